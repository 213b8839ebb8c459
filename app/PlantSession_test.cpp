// A plant on the island in scripted sessions from a fixture save (app/testdata/PlantBoard.json: a PR_A4 on tile
// (5, 7) whose growth began long before the session): it has ripened while the game was closed, a tap harvests
// it and its next harvest grows, and a tap on the growing plant shows the growth bubble. A picture of the plant
// with its growth bubble is kept in screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/testing/GameRun.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"

namespace {

const std::string kGrowAndHarvest = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [5, 7], "size": 320},
    {"do": "wait", "frames": 30},
    {"do": "check", "plant": "ripe", "tile": [5, 7], "name": "it grew while the game was closed"},
    {"do": "tap", "tile": [5, 7]}, {"do": "wait", "seconds": 1},
    {"do": "check", "plant": "growing", "tile": [5, 7], "name": "the harvest is out and the next one grows"},
    {"do": "tap", "tile": [5, 7]}, {"do": "wait", "control": "CollectBtn", "within": 3, "name": "the growth bubble"},
    {"do": "wait", "seconds": 1.5}, )";

class PlantSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    SeedRecords({{DataMap::kKey, ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "PlantBoard.json")}});
  }
  int Play(const std::string& script, std::string& output, const std::string& screenshot = {}) const {
    return RunCapturing(Args(6000, screenshot, WriteFile("script.json", script).string()), output);
  }
};

TEST_F(PlantSession, APlantGrownWhileAwayIsHarvestedAndGrowsItsNextHarvestWithItsBubble) {
  const std::string shot = data_.string() + "-plant.png";
  std::string output;
  ASSERT_EQ(Play(kGrowAndHarvest + kNoErrors + "]", output, shot), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  ASSERT_TRUE(engine::Texture::Load(shot));
  std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
  std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / "PlantGrowth.png",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
