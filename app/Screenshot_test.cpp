// Runs the game headless on the demo scene and checks the picture it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/UiDemo.h"
#include "engine/render/Texture.h"

namespace {

// Pixel of a canvas point: the picture is 1080 × 1920 with the canvas centre in its middle, y down.
engine::Color At(const engine::Texture& t, engine::Vector2 canvas) {
  return t.GetPixel(static_cast<int>(540 + canvas.x), static_cast<int>(960 - canvas.y));
}

void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 3 / 255.0f) << what;
  EXPECT_NEAR(actual.g, expected.g, 3 / 255.0f) << what;
  EXPECT_NEAR(actual.b, expected.b, 3 / 255.0f) << what;
}

TEST(Screenshot, DemoSceneDrawnHeadlessShowsItsControls) {
  namespace L = UiDemoLayout;
  std::filesystem::path out = std::filesystem::path(TEST_OUTPUT_DIR) / "ui-demo.png";
  std::filesystem::remove(out);
  std::string cmd = std::string("\"") + GAME_BINARY + "\" --headless --scene ui-demo --frames 5 --screenshot \"" +
                    out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto shot = engine::Texture::Load(out);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1080);
  EXPECT_EQ(shot->height(), 1920);

  ExpectColor(shot->GetPixel(8, 8), L::kBackground, "background in a corner");
  ExpectColor(At(*shot, L::kSwatch), L::kSwatchColor, "the plain image");
  // The button's face, clear of its label and rounded corners.
  ExpectColor(At(*shot, {L::kButton.x - L::kButtonSize.x / 2 + 40, L::kButton.y}), L::kButtonColor, "the button");
  // The slider: filled left of its value, bare track right of it (away from the handle).
  float left = L::kSliderTrack.x - L::kSliderTrackSize.x / 2;
  ExpectColor(At(*shot, {left + L::kSliderTrackSize.x * L::kSliderValue * 0.5f, L::kSliderTrack.y}),
              L::kSliderFillColor, "the slider's fill");
  ExpectColor(At(*shot, {left + L::kSliderTrackSize.x * 0.8f, L::kSliderTrack.y}), L::kSliderTrackColor,
              "the slider's track");
}

TEST(Screenshot, BadFlagsExitWithTwo) {
  std::string cmd = std::string("\"") + GAME_BINARY + "\" --headless --scene no-such-scene --frames 1 2>/dev/null";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 2);
}

}  // namespace
