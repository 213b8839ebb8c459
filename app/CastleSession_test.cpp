// The island's castle in scripted sessions from a fixture save (app/testdata/CastleBoard.json: the "AM" base on
// tile (5, 7), four top A buildings around it and a red worker): the buildings are dragged onto the base one by
// one, the red worker builds it, the celebration is taken, the production panel's collect pays energy and a tap
// drops the loot, after which the castle waits for its next production. Pictures of the base on the board and of
// the production panel are kept in screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/testing/GameRun.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"

namespace {

// A finger from one tile onto another, resting there until the piece has caught up, then lifted.
std::string Drag(int fromX, int fromY, int toX, int toY) {
  auto tile = [](int x, int y) { return "\"tile\": [" + std::to_string(x) + ", " + std::to_string(y) + "]"; };
  return R"({"do": "down", )" + tile(fromX, fromY) + R"(}, {"do": "wait", "frames": 2},
      {"do": "move", )" + tile(fromX, fromY) + R"(, "offset": [30, 30]}, {"do": "move", )" + tile(toX, toY) +
         R"(, "offset": [-30, -30]},
      {"do": "move", )" + tile(toX, toY) + R"(}, {"do": "wait", "seconds": 0.3},
      {"do": "move", )" + tile(toX, toY) + R"(, "offset": [2, 0]}, {"do": "up"}, {"do": "wait", "seconds": 0.6}, )";
}

// The four buildings onto the base: the castle counts each slot as it fills.
std::string FeedAll() {
  std::string steps = R"({"do": "check", "castle": "feeding 0", "tile": [5, 7]}, )";
  const int from[][2] = {{3, 8}, {4, 8}, {5, 8}, {6, 7}};
  for (int i = 0; i < 4; ++i) {
    steps += Drag(from[i][0], from[i][1], 5, 7);
    steps += i < 3 ? R"({"do": "check", "castle": "feeding )" + std::to_string(i + 1) + R"(", "tile": [5, 7]}, )"
                   : std::string(R"({"do": "check", "castle": "full", "tile": [5, 7]}, )");
  }
  return steps;
}

const std::string kCastleStart = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [5, 7], "size": 700},
    {"do": "wait", "frames": 30}, )";

class CastleSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    SeedRecords({{DataMap::kKey, ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "CastleBoard.json")}});
  }
  int Play(const std::string& script, std::string& output, const std::string& screenshot = {}) const {
    return RunCapturing(Args(6000, screenshot, WriteFile("script.json", script).string()), output);
  }
  static void Keep(const std::string& shot, const char* name) {
    std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
    std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(CastleSession, TheBaseIsFedBuiltByARedWorkerAndItsProductionCollected) {
  const std::string script = kCastleStart + FeedAll() + Drag(6, 10, 5, 7) +
      R"({"do": "check", "castle": "building", "tile": [5, 7], "name": "the red worker builds it"},
      {"do": "wait", "seconds": 4},
      {"do": "wait", "control": "ContinueBtn", "within": 5, "name": "the castle's celebration"},
      {"do": "wait", "seconds": 1.2}, {"do": "tap", "control": "ContinueBtn"}, {"do": "wait", "seconds": 1},
      {"do": "check", "castle": "ready", "tile": [5, 7]},
      {"do": "tap", "tile": [5, 7]}, {"do": "wait", "control": "CollectBtn", "name": "the production panel"},
      {"do": "wait", "seconds": 0.6}, {"do": "tap", "control": "CollectBtn"}, {"do": "wait", "seconds": 2.5},
      {"do": "check", "castle": "loot", "tile": [5, 7]},
      {"do": "tap", "tile": [5, 7]}, {"do": "wait", "seconds": 1.5},
      {"do": "check", "castle": "producing", "tile": [5, 7], "name": "the loot is out and the wait runs"}, )" +
      kNoErrors + "]";
  std::string output;
  ASSERT_EQ(Play(script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// Kept as screenshots/CastleBase.png and CastleProduction.png: the base with two buildings fed, and the built
// castle's production panel in collect mode.
TEST_F(CastleSession, PicturesOfTheBaseOnTheBoardAndOfTheProductionPanel) {
  const std::string base = data_.string() + "-base.png";
  std::string output;
  const std::string close = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [5, 7], "size": 320},
      {"do": "wait", "frames": 30}, )";
  ASSERT_EQ(Play(close + Drag(3, 8, 5, 7) + Drag(4, 8, 5, 7) + R"({"do": "wait", "seconds": 2}, )" + kNoErrors + "]",
                 output, base),
            0)
      << output;
  ASSERT_TRUE(engine::Texture::Load(base));
  Keep(base, "CastleBase.png");

  const std::string panel = data_.string() + "-production.png";
  ASSERT_EQ(Play(kCastleStart + Drag(5, 8, 5, 7) + Drag(6, 7, 5, 7) + Drag(6, 10, 5, 7) +
                     R"({"do": "wait", "seconds": 4}, {"do": "wait", "control": "ContinueBtn", "within": 5},
                     {"do": "wait", "seconds": 1.2}, {"do": "tap", "control": "ContinueBtn"},
                     {"do": "wait", "seconds": 1}, {"do": "tap", "tile": [5, 7]},
                     {"do": "wait", "control": "CollectBtn"}, {"do": "wait", "seconds": 1}, )" +
                     kNoErrors + "]",
                 output, panel),
            0)
      << output;
  ASSERT_TRUE(engine::Texture::Load(panel));
  Keep(panel, "CastleProduction.png");
}

}  // namespace
