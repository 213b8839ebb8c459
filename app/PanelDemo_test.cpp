// Runs the game headless on the panel demo and checks the explanation popup in the picture it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/PanelDemo.h"
#include "engine/render/Texture.h"

namespace {

// Pixel of a point of the 1920-unit-wide UI canvas on the 1080 × 1920 picture (its centre in the middle, y down).
engine::Color CanvasPixel(const engine::Texture& t, engine::Vector2 canvas) {
  constexpr float kPixelsPerUnit = 1080.0f / 1920.0f;
  return t.GetPixel(static_cast<int>(540 + canvas.x * kPixelsPerUnit), static_cast<int>(960 - canvas.y * kPixelsPerUnit));
}

void ExpectNearColor(engine::Color actual, engine::Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 3 / 255.0f) << what;
  EXPECT_NEAR(actual.g, expected.g, 3 / 255.0f) << what;
  EXPECT_NEAR(actual.b, expected.b, 3 / 255.0f) << what;
}

TEST(PanelDemo, ThePopupIsDrawnOverItsBackdropHeadless) {
  std::filesystem::path out = std::filesystem::path(TEST_OUTPUT_DIR) / "panel-demo.png";
  std::filesystem::remove(out);
  std::string cmd = std::string("\"") + GAME_BINARY + "\" --headless --scene panel-demo --frames 40 --screenshot \"" +
                    out.string() + "\" 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto shot = engine::Texture::Load(out);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1080);
  ASSERT_EQ(shot->height(), 1920);

  const engine::Color bg = PanelDemoLayout::kBackground;
  ExpectNearColor(shot->GetPixel(8, 8), {bg.r * 0.4f, bg.g * 0.4f, bg.b * 0.4f, 1}, "the background under the backdrop");
  ExpectNearColor(CanvasPixel(*shot, {-700, -420}), {0.97f, 0.93f, 0.84f, 1}, "the popup's face");
  ExpectNearColor(CanvasPixel(*shot, {-240, -360}), {0.30f, 0.68f, 0.32f, 1}, "the OK button, beside its caption");
  ExpectNearColor(CanvasPixel(*shot, {715, 460}), {0.85f, 0.30f, 0.25f, 1}, "the close button, above its cross");
}

}  // namespace
