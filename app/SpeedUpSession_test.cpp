// A building with a running build on the island, in a scripted session of the shipped content: a tap on it
// opens the speed-up panel with its price, its video offer and its stop button, and the session logs no error.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/testing/GameRun.h"
#include "game/board/DataMap.h"

namespace {

const std::string kOpenTheSpeedUp = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [5, 7], "size": 320},
    {"do": "wait", "frames": 30},
    {"do": "tap", "tile": [5, 7]},
    {"do": "wait", "control": "BuyBtn", "within": 3, "name": "the speed-up panel's price"},
    {"do": "wait", "control": "ADBtn", "within": 1, "name": "its video offer"},
    {"do": "wait", "control": "StopBtn", "within": 1, "name": "its stop button"},
    {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 1}, )";

// An A5 on tile (5, 7) whose two-hour build began a minute before the session.
std::string BuildingBoard() {
  const long long start = static_cast<long long>(std::time(nullptr)) - 60;
  return R"({"pieces": {"1": {"objectIndex": 1, "obid": "A5", "grassIndex": 69, "dataType": 1, "level": 5,
    "isBuildingActive": false, "startBuildingTime": )" +
         std::to_string(start) + R"(, "castTime": 7200, "isRedWorker": false, "loots": {}}},
    "areas": [{"areaId": "Fog 0_1", "fogStatus": 0}], "objectIndex": 1, "lootList": {}, "invalidPieceDic": {}})";
}

class SpeedUpSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    SeedRecords({{DataMap::kKey, BuildingBoard()}});
  }
};

TEST_F(SpeedUpSession, ATapOnABuildingUnderConstructionOpensTheSpeedUpPanel) {
  std::string output;
  ASSERT_EQ(RunCapturing(Args(6000, {}, WriteFile("script.json", kOpenTheSpeedUp + kNoErrors + "]").string()), output), 0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

}  // namespace
