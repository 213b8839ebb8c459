// A grey and a hue-shifted image in one headless screenshot: materials change the pixels that reach the picture,
// not only a property somewhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeImage;

// Hue in degrees [0, 360) of a saturated colour.
float Hue(Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  float h = mx == c.r ? std::fmod((c.g - c.b) / d + 6, 6.0f) : mx == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
  return h * 60;
}

// The signed difference a − b of two angles, in (−180, 180].
float AngleBetween(float a, float b) {
  float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
  return d == -180.0f ? 180.0f : d;
}

TEST(MaterialScreenshot, AGreyImageIsGreyAndAShiftedOneIsTurnedByItsAngle) {
  constexpr int kBlock = 20;  // screen pixels per texel
  constexpr float kShift = 100;
  App app;
  auto display = Display::CreateOffscreen(400, 200);
  ASSERT_TRUE(display);
  RenderPipeline::SetRenderer(&display->renderer());

  // Eight saturated colours round the hue circle, 4 × 2 texels.
  const uint8_t rgb[8][3] = {{230, 40, 40},  {230, 180, 40}, {120, 230, 40}, {40, 230, 160},
                             {40, 160, 230}, {100, 40, 230}, {230, 40, 200}, {200, 120, 60}};
  auto texture = Texture::Create(4, 2, "swatches");
  for (int i = 0; i < 8; ++i) texture->SetPixel(i % 4, i / 4, Color::FromBytes(rgb[i][0], rgb[i][1], rgb[i][2]));
  texture->Apply();
  auto sprite = Sprite::Create(texture);

  Canvas* canvas = MakeCanvas("Canvas", {400, 200});
  const Vector2 size{4 * kBlock, 2 * kBlock};
  Image* grey = MakeImage("Grey", canvas->transform(), {-100, 0}, size);
  grey->SetSprite(sprite);
  grey->SetMaterial(Material::Create(Shader::Find("UI/Gray"), "Gray"));
  Image* shifted = MakeImage("Shifted", canvas->transform(), {100, 0}, size);
  shifted->SetSprite(sprite);
  auto hsv = Material::Create(Shader::Find("UI/ColorGradation_HSV"), "ColorGradation_HSV");
  hsv->SetFloat("_Hue", kShift);
  shifted->SetMaterial(hsv);
  app.RunFrames(2);

  auto file = std::filesystem::temp_directory_path() / ("material_screenshot_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(display->SavePng(file));
  auto shot = Texture::Load(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(shot);

  // Images centred at (200 ∓ 100, 100), y down in the picture; texel (x, y) is the block from the top left.
  auto texelCentre = [&](int centreX, int x, int y) {
    return shot->GetPixel(centreX - 2 * kBlock + x * kBlock + kBlock / 2, 100 - kBlock + y * kBlock + kBlock / 2);
  };
  for (int i = 0; i < 8; ++i) {
    const Color source = texture->GetPixel(i % 4, i / 4);
    const Color g = texelCentre(100, i % 4, i / 4);
    EXPECT_EQ(g.r8(), g.g8()) << "texel " << i;
    EXPECT_EQ(g.g8(), g.b8()) << "texel " << i;
    EXPECT_NE(g.r8(), 0) << "grey, not black";
    const Color s = texelCentre(300, i % 4, i / 4);
    EXPECT_NEAR(AngleBetween(Hue(s), Hue(source)), kShift, 2.0f) << "texel " << i;
  }
  // Every pixel of the grey image, edges included.
  for (int y = 100 - kBlock; y < 100 + kBlock; ++y)
    for (int x = 100 - 2 * kBlock; x < 100 + 2 * kBlock; ++x) {
      const Color g = shot->GetPixel(x, y);
      ASSERT_TRUE(g.r8() == g.g8() && g.g8() == g.b8()) << x << ", " << y;
    }
  RenderPipeline::SetRenderer(nullptr);
}

}  // namespace
}  // namespace engine
