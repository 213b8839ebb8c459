#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// The surface is drawn partly by SDL (triangles) and partly straight (fills, cached copies): blending, cuts,
// the order of draws across both and the frame's clear must all hold, on the first frame and the cached ones.
TEST(Offscreen, BlendsCutsAndKeepsOrderAcrossDirectAndSdlDraws) {
  App app;
  auto display = Display::CreateOffscreen(64, 48);
  ASSERT_TRUE(display);
  auto edge = Texture::Create(4, 4, "edge");  // columns: clear, half, opaque, opaque
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) edge->SetPixel(x, y, Color(1, 1, 1, x == 0 ? 0.0f : x == 1 ? 0.5f : 1.0f));
  auto white = Texture::Create(2, 2, "white");
  white->Fill(Color::white());
  auto quad = [](float x0, float y0, float x1, float y1, Color c) {
    return std::vector<DeviceVertex>{{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
  };
  const std::vector<int> tris{0, 1, 2, 0, 2, 3};
  const Color grey(0.2f, 0.2f, 0.2f);
  Renderer& r = display->renderer();
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    r.BeginFrame(64, 48);
    r.Clear({0, 0, 64, 48}, grey);
    r.DrawRect(nullptr, {}, {0, 0, 16, 16}, Color(1, 0, 0, 0.5f));
    r.DrawRect(edge.get(), {0, 0, 1, 1}, {16, 0, 16, 16}, Color(0, 1, 0));
    Rect cut{40, 0, 8, 48};
    r.SetClip(&cut);
    r.DrawRect(white.get(), {0, 0, 1, 1}, {36, 0, 8, 8}, Color(0, 0, 1));
    r.SetClip(nullptr);
    r.DrawMesh(nullptr, quad(0, 24, 32, 48, Color(1, 0, 0)), tris);
    r.DrawRect(nullptr, {}, {16, 24, 16, 24}, Color::white());
    r.DrawRect(nullptr, {}, {32, 24, 32, 24}, Color(1, 1, 0));
    r.DrawMesh(nullptr, quad(48, 24, 64, 48, Color(0, 0, 1)), tris);
    r.EndFrame();
    ExpectColor(display->ReadPixel(60, 4), grey);
    ExpectColor(display->ReadPixel(8, 8), Color(0.6f, 0.1f, 0.1f));
    ExpectColor(display->ReadPixel(18, 8), grey);
    ExpectColor(display->ReadPixel(22, 8), Color(0.1f, 0.6f, 0.1f));
    ExpectColor(display->ReadPixel(28, 8), Color(0, 1, 0));
    ExpectColor(display->ReadPixel(38, 4), grey);
    ExpectColor(display->ReadPixel(42, 4), Color(0, 0, 1));
    ExpectColor(display->ReadPixel(42, 12), grey);
    ExpectColor(display->ReadPixel(8, 36), Color(1, 0, 0));
    ExpectColor(display->ReadPixel(24, 36), Color::white());
    ExpectColor(display->ReadPixel(40, 36), Color(1, 1, 0));
    ExpectColor(display->ReadPixel(56, 36), Color(0, 0, 1));
  }
  // A frame with nothing drawn is still cleared.
  r.BeginFrame(64, 48);
  r.EndFrame();
  ExpectColor(display->ReadPixel(24, 36), Color::black());
}

// A rectangle far bigger than the screen, or far off it, or not a number, is cut before it becomes pixels: one that
// covers the screen fills it, the others draw nothing, and none wraps round onto the screen.
TEST(Offscreen, HugeOffScreenAndNonNumberRectanglesAreCutBeforeDrawing) {
  App app;
  auto display = Display::CreateOffscreen(64, 48);
  ASSERT_TRUE(display);
  auto white = Texture::Create(4, 4, "white");
  white->Fill(Color::white());
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Rect dest;
    bool covers;
  };
  const Case cases[] = {
      {"covering the screen from far away", {-1e12f, -1e12f, 2e12f, 2e12f}, true},
      {"covering it from just past the far edge", {-20000, -20000, 40000, 40000}, true},
      {"far right", {1e12f, 10, 10, 10}, false},
      {"far left and up", {-3e9f, -3e9f, 10, 10}, false},
      {"endless", {0, 0, inf, inf}, false},
      {"not a number", {nan, 0, 10, 10}, false},
  };
  Renderer& r = display->renderer();
  for (const Case& c : cases)
    for (const Texture* texture : {static_cast<const Texture*>(nullptr), static_cast<const Texture*>(white.get())}) {
      SCOPED_TRACE(std::string(c.what) + (texture ? ", textured" : ", plain"));
      r.BeginFrame(64, 48);
      r.Clear({0, 0, 64, 48}, Color::black());
      r.DrawRect(texture, {0, 0, 1, 1}, c.dest, Color(0, 1, 0));
      r.Clear(c.dest, Color(0, 1, 0));
      r.SetClip(&c.dest);
      r.DrawRect(nullptr, {}, {0, 0, 64, 48}, Color(0, 1, 0));
      r.SetClip(nullptr);
      std::vector<DeviceVertex> quad{{c.dest.x, c.dest.y, 0, 0, Color(1, 0, 0)},
                                     {c.dest.xMax(), c.dest.y, 1, 0, Color(1, 0, 0)},
                                     {c.dest.xMax(), c.dest.yMax(), 1, 1, Color(1, 0, 0)}};
      if (!c.covers) r.DrawMesh(nullptr, quad, std::vector<int>{0, 1, 2});
      r.EndFrame();
      for (auto [x, y] : {std::pair{0, 0}, {32, 24}, {63, 47}})
        ExpectColor(display->ReadPixel(x, y), c.covers ? Color(0, 1, 0) : Color::black());
    }
}

// A screenshot replaces the file whole, through a temporary beside it, and leaves nothing else behind; a folder
// that cannot be written is an error.
TEST(Offscreen, AScreenshotReplacesItsFileWholeOrReportsWhyNot) {
  App app;
  auto display = Display::CreateOffscreen(16, 16);
  ASSERT_TRUE(display);
  const auto folder = std::filesystem::temp_directory_path() / "engine_render_shot";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "shot.png";
  { std::ofstream(file) << "an older picture that is much longer than nothing at all"; }
  display->renderer().BeginFrame(16, 16);
  display->renderer().DrawRect(nullptr, {}, {0, 0, 16, 16}, Color(1, 0, 0));
  display->renderer().EndFrame();
  ASSERT_TRUE(display->SavePng(file));
  auto back = Texture::Load(file);
  ASSERT_TRUE(back);
  ExpectColor(back->GetPixel(8, 8), Color(1, 0, 0));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  EXPECT_FALSE(display->SavePng(folder / "no such folder" / "shot.png"));
  std::filesystem::remove_all(folder);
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
