#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/foundation/scene/CameraExtension.h"

using namespace engine;

namespace {

// The capture shows the given camera alone: another camera drawn later does not cover it.
TEST(CameraExtension, CapturesARectangleOfOneCamerasPicture) {
  App app;
  Screen::SetResolution(64, 48);
  Camera* red = GameObject::Create("red")->AddComponent<Camera>();
  red->SetClearFlags(CameraClearFlags::SolidColor);
  red->SetBackgroundColor({1, 0, 0, 1});
  red->SetRect({0, 0, 0.5f, 1});  // the left half of the screen
  Camera* blue = GameObject::Create("blue")->AddComponent<Camera>();
  blue->SetClearFlags(CameraClearFlags::SolidColor);
  blue->SetBackgroundColor({0, 0, 1, 1});
  blue->SetDepth(10);

  auto shot = CameraExtension::CaptureCamera(red, {16, 8, 32.9f, 10});
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 32);
  EXPECT_EQ(shot->height(), 10);
  EXPECT_EQ(shot->GetPixel(0, 0), Color(1, 0, 0, 1));   // x 16: inside the red half
  EXPECT_EQ(shot->GetPixel(31, 9), Color(0, 0, 0, 1));  // x 47: outside it, nothing drawn there
  EXPECT_EQ(blue->clearFlags(), CameraClearFlags::SolidColor) << "put back";
  EXPECT_EQ(blue->cullingMask(), ~0);
}

}  // namespace
