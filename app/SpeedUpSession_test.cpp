// A building with a running build on the island, in a scripted session of the shipped content: a tap on it
// opens the speed-up panel with its price, its video offer and its stop button, and the session logs no error.
// Its video watched to the end leaves no crash marker for the next start, and a damaged marker list is bounded.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/DataUserSave.h"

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

// The main screen's note when it queues the compensation for lost videos.
constexpr const char* kCompensation = "compensation queued for ";

std::vector<int> StoredMarkers(const std::string& text) {
  DataUserSave user;
  engine::json::FromText(text, user);
  return user.crashVideoRewards;
}

class SpeedUpVideo : public SpeedUpSession {
 protected:
  SpeedUpVideo() { withAds = true; }
};

TEST_F(SpeedUpVideo, AVideoWatchedToItsEndLeavesNoCrashMarkerForTheNextStart) {
  const std::string watch = R"([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "mAgreeBtn", "within": 5, "name": "the consent"}, {"do": "tap", "control": "mAgreeBtn"},
      {"do": "wait", "seconds": 2}, {"do": "look", "tile": [5, 7], "size": 320}, {"do": "wait", "frames": 30},
      {"do": "tap", "tile": [5, 7]},
      {"do": "wait", "control": "ADBtn", "within": 3, "name": "the speed-up panel's video offer"},
      {"do": "tap", "control": "ADBtn"}, {"do": "wait", "seconds": 8}, )";
  std::string output;
  ASSERT_EQ(RunCapturing(Args(6000, {}, WriteFile("watch.json", watch + kNoErrors + "]").string()), output), 0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(output.find("video_finish"), std::string::npos) << "the video played to its end: " << output;
  EXPECT_TRUE(StoredMarkers(StoredRecord(DataUser::DataUserSaveName)).empty()) << "no marker saved";

  const std::string again = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}])";
  ASSERT_EQ(RunCapturing(Args(3000, {}, WriteFile("again.json", again).string()), output), 0) << output;
  EXPECT_EQ(output.find(kCompensation), std::string::npos) << "no compensation queued: " << output;
}

// A damaged list (ids of videos that finished in place of the marker, or ten thousand entries) boots bounded: the
// next start owes at most the bound, once.
TEST_F(SpeedUpSession, ADamagedCrashMarkerListBootsBoundedAndPaysOnce) {
  const std::vector<int> finishedIds = {17, 42, 99, 123, 7};
  const std::vector<int> huge(10000, 1);
  for (const std::vector<int>* list : {&finishedIds, &huge}) {
    DataUserSave user;
    user.version = 8;
    user.firstLoginTime = user.lastLoginTime = user.resetDataTime = static_cast<int>(std::time(nullptr));
    user.crashVideoRewards = *list;
    SeedRecords({{DataUser::DataUserSaveName, engine::json::ToText(user)}});
    const std::string boot = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "crash-video list"]}])";
    std::string output;
    ASSERT_EQ(RunCapturing(Args(3000, {}, WriteFile("boot.json", boot).string()), output), 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
    EXPECT_NE(output.find("crash-video list held " + std::to_string(list->size())), std::string::npos) << output;
    const std::vector<int> kept = StoredMarkers(StoredRecord(DataUser::DataUserSaveName));
    EXPECT_EQ(kept, std::vector<int>(DataUser::kMaxCrashVideoMarkers, 1));
    size_t queued = 0;
    for (size_t at = output.find(kCompensation); at != std::string::npos; at = output.find(kCompensation, at + 1))
      ++queued;
    EXPECT_EQ(queued, 1u) << output;
    EXPECT_NE(output.find(kCompensation + std::to_string(DataUser::kMaxCrashVideoMarkers) + " lost videos"),
              std::string::npos)
        << "one compensation, for the bounded list: " << output;
  }
}

}  // namespace
