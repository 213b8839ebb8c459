// The pictures a player first sees, in both shapes of screen: a new player's island, the first chest opened, the
// first level-up and the main screen's markers after it, played headless from an empty save on the shipped content
// (the steps of app/testdata/FirstMinutesScript.json up to each moment), then framed as the board starts and
// checked for what a picture can be checked for: no ground cell covers another, the open ground and every shown
// counter and icon of the main screen lie inside the screen. With UPDATE_SCREENSHOTS set to a folder the pictures are copied there
// (screenshots/ keeps them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace {

struct Moment {
  const char* name;
  const char* lastStep;  // the "name" of the last step of the first minutes to play; null: none
  const char* extra;     // steps after it, before the framing
};

constexpr Moment kMoments[] = {
    {"NewIsland", nullptr, R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 1.5})"},
    {"FirstChestOpened", "the chest's plants dropped around it", R"({"do": "wait", "seconds": 0.5})"},
    {"LevelUp", "the merges reached level 2", R"({"do": "wait", "control": "ContinueBtn"}, {"do": "wait", "seconds": 1.5})"},
    // Past the first level-up: the main screen's buttons carry their markers.
    {"RedPoints", "take the level-up", R"({"do": "wait", "seconds": 1.5})"},
};

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{1080, 1920}, {1920, 1080}};

class Screenshots : public GameRun, public ::testing::WithParamInterface<std::tuple<Moment, Shape>> {
 protected:
  // The first minutes' steps up to the moment, then the board's first framing and the framing check.
  static std::string ScriptFor(const Moment& m) {
    const auto all = engine::json::ParseTree(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstMinutesScript.json"));
    std::string steps;
    if (m.lastStep) {
      for (const auto& step : all) {
        steps += step.dump() + ",";
        if (step.contains("name") && step["name"] == m.lastStep) break;
      }
    }
    return "[" + steps + m.extra +
           R"(, {"do": "look", "frame": true}, {"do": "wait", "frames": 10}, {"do": "check", "framing": true},)"
           R"( {"do": "check", "noErrors": true, "ignoring": ["module load fail "]}])";
  }
};

TEST_P(Screenshots, TheMomentIsFramedOnTheScreen) {
  const auto& [moment, shape] = GetParam();
  const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
  const std::string file = std::string(moment.name) + "-" + size + ".png";
  const std::filesystem::path shot = data_.string() + "-" + file;
  std::vector<std::string> args = Args(12000, shot.string(), WriteFile("script.json", ScriptFor(moment)).string());
  args.insert(args.end(), {"--size", size});
  std::string output;
  ASSERT_EQ(RunCapturing(args, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), shape.width);
  EXPECT_EQ(picture->height(), shape.height);
  if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / file,
                               std::filesystem::copy_options::overwrite_existing);
}

std::string NameOf(const ::testing::TestParamInfo<std::tuple<Moment, Shape>>& info) {
  const Moment& m = std::get<0>(info.param);
  const Shape& s = std::get<1>(info.param);
  return std::string(m.name) + (s.width > s.height ? "Landscape" : "Portrait");
}

INSTANTIATE_TEST_SUITE_P(BothShapes, Screenshots,
                         ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::ValuesIn(kShapes)), NameOf);

// A window or screen size is read whole; a bad one is refused before anything runs.
class SizeFlag : public GameRun {};

TEST_F(SizeFlag, ABadSizeIsRefusedAndAGoodOneSizesTheHeadlessScreen) {
  for (const char* bad : {"1920", "x1080", "1920x", "0x100", "100x0", "12ax10", "99999x10", "-5x10"}) {
    std::vector<std::string> args = Args(1);
    args.insert(args.end(), {"--size", bad});
    std::string output;
    EXPECT_EQ(RunCapturing(args, output), 2) << bad << ": " << output;
  }
  const std::filesystem::path shot = data_.string() + ".png";
  std::vector<std::string> args = Args(2, shot.string());
  args.insert(args.end(), {"--size", "640x360"});
  std::string output;
  ASSERT_EQ(RunCapturing(args, output), 0) << output;
  const auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 640);
  EXPECT_EQ(picture->height(), 360);
}

}  // namespace
