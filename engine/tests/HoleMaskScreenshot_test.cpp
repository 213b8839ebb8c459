// The soft-holed cover in a headless screenshot at a scale that puts its band edges between pixels: every
// pixel of the cover shows one of its band levels, and outward from the hole it only darkens, so no seam
// between two quads shows as a darker line (a pixel blended twice) or a brighter one (a pixel left out).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

TEST(HoleMaskScreenshot, TheCoversBandsMeetWithoutALineBetweenThem) {
  constexpr int kWidth = 400, kHeight = 300;
  constexpr float kAlpha = 0.6f;
  constexpr int kBands = 4;
  App app;
  auto display = Display::CreateOffscreen(kWidth, kHeight);
  ASSERT_TRUE(display);
  RenderPipeline::SetRenderer(&display->renderer());
  // 1080 units across 400 pixels: every edge of the cover's cells falls at a fraction of a pixel.
  Canvas* canvas = MakeCanvas("Canvas", {1080, 1920});
  MakeImage("Below", canvas->transform(), {0, 0}, {1080, 810});
  GameObject* root = MakeUi("Guide", canvas->transform());
  Rt(root)->SetSizeDelta({1080, 810});
  GameObject* bkg = MakeUi("Bkg", root->transform());
  Rt(bkg)->SetSizeDelta({1080, 810});
  auto* cover = bkg->AddComponent<HoleMask>();
  cover->SetColor({0, 0, 0, kAlpha});
  cover->SetBands(kBands);
  GameObject* h = MakeUi("Hole", root->transform());
  Rt(h)->SetSizeDelta({301, 163});
  Rt(h)->SetAnchoredPosition({13.3f, 7.7f});
  h->AddComponent<MaskHole>()->SetSoftness(71);
  app.RunFrames(2);

  auto file = std::filesystem::temp_directory_path() / ("hole_mask_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(display->SavePng(file));
  auto shot = Texture::Load(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(shot);
  RenderPipeline::SetRenderer(nullptr);

  // White below the cover: a band of cover c leaves 255 × (1 − alpha × c).
  std::vector<int> levels{255};
  for (int band = 0; band < kBands; ++band)
    levels.push_back(static_cast<int>(255 * (1 - kAlpha * (band + 0.5f) / kBands) + 0.5f));
  levels.push_back(static_cast<int>(255 * (1 - kAlpha) + 0.5f));
  auto red = [&](int x, int y) { return static_cast<int>(shot->GetPixel(x, y).r8()); };
  int strays = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int v = red(x, y);
      const bool level = std::any_of(levels.begin(), levels.end(), [v](int l) { return std::abs(v - l) <= 2; });
      if (!level && ++strays <= 5) ADD_FAILURE() << "pixel " << x << ", " << y << " is " << v << ", no band's level";
    }
  EXPECT_EQ(strays, 0);

  // Outward from the hole's middle along its row and its column the cover only darkens, band by band.
  const int cx = static_cast<int>((540 + 13.3f) * kWidth / 1080.0f);
  const int cy = static_cast<int>((405 - 7.7f) * kWidth / 1080.0f);
  auto darkens = [&](int x0, int y0, int dx, int dy) {
    int last = red(x0, y0), steps = 0;
    for (int x = x0 + dx, y = y0 + dy; x >= 0 && y >= 0 && x < kWidth && y < kHeight; x += dx, y += dy) {
      const int v = red(x, y);
      EXPECT_LE(v, last) << "a lighter pixel at " << x << ", " << y << " after a darker one";
      if (v < last) ++steps;
      last = v;
    }
    EXPECT_GE(steps, kBands) << "the fade passes every band";
  };
  darkens(cx, cy, 1, 0);
  darkens(cx, cy, -1, 0);
  darkens(cx, cy, 0, 1);
  darkens(cx, cy, 0, -1);
}

}  // namespace
}  // namespace engine
