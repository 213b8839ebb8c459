// Runs the game's default start headless: the boot, the loading screen and the loading steps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/render/Texture.h"

namespace {

class BootRun : public GameRun {};

TEST_F(BootRun, DefaultRunReachesTheEndOfTheLoadingStepsWithItsFilesInTheDataFolder) {
  ASSERT_EQ(Run(420), 0);
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_NE(log.find("server time > "), std::string::npos) << log;
  EXPECT_NE(log.find("Loading steps done"), std::string::npos) << log;
  EXPECT_EQ(log.find("Loading step "), std::string::npos) << "a step failed:\n" << log;
  EXPECT_EQ(AbsentPictures(log), std::vector<std::string>{}) << "every picture the boot shows is in the art";
  EXPECT_TRUE(std::filesystem::exists(data_ / "prefs.sqlite"));
}

// Part way: the clock has fallen back (180 frames) and the steps are running; the bar and its text are drawn.
TEST_F(BootRun, LoadingScreenPartWayShowsTheBarAndItsText) {
  const std::filesystem::path shot = data_.string() + ".png";
  std::filesystem::remove(shot);
  ASSERT_EQ(Run(200, shot.string()), 0);
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  int bar = 0, bright = 0;
  for (int y = picture->height() / 2; y < picture->height(); ++y) {
    for (int x = 0; x < picture->width(); ++x) {
      engine::Color c = picture->GetPixel(x, y);
      if (std::abs(c.r - 0.98f) < 0.03f && std::abs(c.g - 0.78f) < 0.03f && std::abs(c.b - 0.22f) < 0.03f) ++bar;
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++bright;
    }
  }
  EXPECT_GT(bar, 2000) << "the bar's fill";
  EXPECT_GT(bright, 200) << "the text under the bar";
}

}  // namespace
