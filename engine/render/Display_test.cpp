#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 2 / 255.0f);
  EXPECT_NEAR(actual.g, expected.g, 2 / 255.0f);
  EXPECT_NEAR(actual.b, expected.b, 2 / 255.0f);
}

// Draws straight into the off-screen surface: colour, a tinted and scaled texture (drawn the slow way first,
// then from its cached copy), a clip, and the picture written and read back as a PNG.
TEST(Offscreen, DrawsRectsTexturesAndClipsAndSavesThePicture) {
  App app;
  auto display = Display::CreateOffscreen(64, 48);
  ASSERT_TRUE(display);
  EXPECT_EQ(Screen::width(), 64);
  auto tex = Texture::Create(4, 4, "white");
  tex->Fill(Color::white());
  Renderer& r = display->renderer();
  for (int frame = 0; frame < 3; ++frame) {
    r.BeginFrame(64, 48);
    r.DrawRect(nullptr, {}, {0, 0, 32, 48}, Color(1, 0, 0));
    r.DrawRect(tex.get(), {0, 0, 1, 1}, {32, 0, 16, 16}, Color(0, 0, 1));
    Rect clip{0, 40, 64, 8};
    r.SetClip(&clip);
    r.DrawRect(nullptr, {}, {0, 0, 64, 48}, Color(0, 1, 0));
    r.SetClip(nullptr);
    r.EndFrame();
    ExpectColor(display->ReadPixel(10, 10), Color(1, 0, 0));
    ExpectColor(display->ReadPixel(40, 8), Color(0, 0, 1));
    ExpectColor(display->ReadPixel(60, 30), Color::black());
    ExpectColor(display->ReadPixel(10, 44), Color(0, 1, 0));
  }
  auto file = std::filesystem::temp_directory_path() / "engine_render_offscreen.png";
  ASSERT_TRUE(display->SavePng(file));
  auto back = Texture::Load(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 64);
  EXPECT_EQ(back->height(), 48);
  ExpectColor(back->GetPixel(40, 8), Color(0, 0, 1));
}

TEST(Offscreen, MissingPictureIsAnErrorNotACrash) { EXPECT_EQ(Texture::Load("/no/such/file.png"), nullptr); }

TEST(SortingLayer, ValuesFollowTheListAndUnknownNamesSortAsDefault) {
  SortingLayer::SetLayers({"Background", "UI2", "Top"});
  EXPECT_EQ(SortingLayer::layers().front(), "Default");
  EXPECT_LT(SortingLayer::GetLayerValueFromName("Background"), SortingLayer::GetLayerValueFromName("Top"));
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("nope"), SortingLayer::GetLayerValueFromName("Default"));
  SortingLayer::SetLayers({"Default"});
}

}  // namespace
}  // namespace engine
