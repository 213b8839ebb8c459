// A stored rush record with entries the game cannot use: steps its table has no row for and token sprites whose
// place is not numbers are skipped with an error each, and everything else in the record is read as it stands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataRush.h"
#include "game/events/EventsPorts.h"
#include "game/events/RushManager.h"

namespace {

using ::testing::HasSubstr;
using engine::testing::LogCapture;

// The bad entries sit between good ones on purpose: step 99 stands between steps 1 and 2, and
// sprites 1 and 3 surround sprite 2. A repair that stopped at the first bad entry would lose a
// good one and fail the counts below.
TEST(RushRecordRepair, UnknownStepsAndUnplacedCrownsAreSkippedAndLoggedTheRestIsKept) {
  economy_testing::EconomyRun run;
  economy::InstallPorts();
  events::InstallPorts();
  DataUser::Instance()->Init();
  // Sprite 1 has text for x and sprite 3 a null y, so neither has a full place; sprite 2 has three
  // numbers. The record must be stored before the Init calls below, which read it.
  engine::PlayerPrefs::SetString(DataRush::SaveName, R"({"activityData": {"currentRush": "Chest", "token": 33,
      "eventType": "Main", "isLockPremiumReward": true, "spriteIndex": 3,
      "stepRewards": [{"step": 1, "normalState": 2, "premiumState": 1}, {"step": 99, "normalState": 1},
                      {"step": 2, "normalState": 1}],
      "activitySpriteDataList": {"1": {"obid": "CH1_A", "spriteIndex": 1, "x": "left", "y": 2, "z": 0},
                                 "2": {"obid": "CH1_A", "spriteIndex": 2, "x": 40, "y": 70, "z": 0},
                                 "3": {"obid": "CH1_A", "spriteIndex": 3, "x": 1, "y": null, "z": 0}}},
      "eventDataSave": {"eventType": "EventIsland", "historyRushs": ["SeaIsland_event"]}})");
  // Capturing starts before both Init calls, so the messages of the record's reading and of the
  // step check are caught, whichever of the two logs them.
  LogCapture log;
  DataRush::Instance()->Init();
  RushManager::Instance()->Init([](std::string_view table) { return economy_testing::ContentTable(table); });

  const DataRush::RushDataSave& main = DataRush::Instance()->GetNewRushDataSave().activityData;
  EXPECT_EQ(main.currentRush, "Chest");
  EXPECT_EQ(main.token, 33);
  EXPECT_TRUE(main.isLockPremiumReward);
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(main.stepRewards.size(), 2u);
  EXPECT_EQ(main.stepRewards[0].step, 1);
  EXPECT_EQ(main.stepRewards[0].normalState, 2);
  EXPECT_EQ(main.stepRewards[1].step, 2);
  const std::vector<DataRush::ActivitySpriteData> crowns = DataRush::Instance()->GetActivitySpriteList();
  ASSERT_EQ(crowns.size(), 1u);
  EXPECT_EQ(crowns[0].spriteIndex, 2);
  EXPECT_FLOAT_EQ(crowns[0].y, 70);
  EXPECT_EQ(DataRush::Instance()->GetNewRushDataSave().eventDataSave.historyRushs.size(), 1u);
  const std::string all = [&] {
    std::string s;
    for (const std::string& l : log.Lines()) s += l + "\n";
    return s;
  }();
  EXPECT_THAT(all, HasSubstr("token sprite 1 has no readable place; skipped"));
  EXPECT_THAT(all, HasSubstr("token sprite 3 has no readable place; skipped"));
  EXPECT_THAT(all, HasSubstr("step 99 of \"Chest\" is not in its table; skipped"));
  // A record that cannot be read as a whole is kept under a key ending in ".corrupt". No such name
  // in the log shows that the entries were dropped one by one.
  EXPECT_EQ(all.find(".corrupt"), std::string::npos) << all;

  // The skipped entries stay gone on the next read, with nothing more to log.
  LogCapture again;
  DataRush::Instance()->Init();
  RushManager::Instance()->Init([](std::string_view table) { return economy_testing::ContentTable(table); });
  EXPECT_EQ(DataRush::Instance()->GetNewRushDataSave().activityData.stepRewards.size(), 2u);
  // Looks for the word "skipped" alone, so unrelated messages of a normal start do not fail the
  // test.
  for (const std::string& l : again.Lines()) EXPECT_THAT(l, ::testing::Not(HasSubstr("skipped")));
}

}  // namespace
