// Event energy: the catch-up for time away as a table, adding and spending, the spend analytics, and the
// one-second routine's rhythm on the game clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/Utils.h"
#include "game/islands/land/DataEventLand.h"
#include "game/services/analytics/AnalyticsLog.h"

namespace {

using ::testing::HasSubstr;
using Change = Define::CurrencyChangeType;

// Base stamp in seconds. Each row's away is added to it, and the largest row, 360,000 s, still
// keeps the sum inside int32_t.
constexpr int32_t kThen = 1773140000;

// Rereads the whole log on each call, so the result holds every matching line so far, in file
// order. The match is on raw text and breaks if the log puts a space after the colon.
std::vector<std::string> EnergyAnalytics(const std::string& name) {
  std::ifstream in(AnalyticsLog::FilePath());
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"name\":\"" + name + "\"") != std::string::npos) out.push_back(line);
  return out;
}

// Only the three energy fields are given. The tests store this text before Init, which is how each
// one gets its starting energy.
std::string EnergyRecord(int32_t cur, int32_t energyTime, int32_t offlineTime) {
  return R"({"curEnergy":)" + std::to_string(cur) + R"(,"energyTime":)" + std::to_string(energyTime) +
         R"(,"offlineTime":)" + std::to_string(offlineTime) + "}";
}

// One row: the stored record, the time away and what must come out. A wantStamp of -1 stands for
// now, which the row cannot name itself.
struct CatchUp {
  const char* name;
  int32_t cur, savedTime, offline;
  int64_t away;  // seconds from the time stamp to now
  int32_t wantCur, wantCountdown, wantStamp;
};

class EventEnergyCatchUp : public ::testing::TestWithParam<CatchUp> {};

// An interval is 180 s. With no countdown saved, 179 s away gives no point and leaves 180 - 179 =
// 1 s. A hundred hours would be 2000 points, but the catch-up stops at 75 and shows no countdown.
TEST_P(EventEnergyCatchUp, CreditsWholeIntervalsAndRestartsTheCountdown) {
  const CatchUp& c = GetParam();
  economy_testing::EconomyRun run;
  engine::PlayerPrefs::SetString(DataEventLand::kKey, EnergyRecord(c.cur, c.savedTime, c.offline));
  DataEventLand& land = *DataEventLand::Instance();
  land.Init();
  const int32_t now = static_cast<int32_t>(kThen + c.away);
  land.UpdateEnergy(now);
  EXPECT_EQ(land.CurEnergy(), c.wantCur);
  EXPECT_EQ(land.GetEnergyTime(), c.wantCountdown);
  EXPECT_EQ(land.GetHoliday3Data().offlineTime, c.wantStamp == -1 ? now : c.wantStamp);
  // Once a stamped record is caught up, the saved countdown is used up and must read 0, or the
  // same seconds would be credited again.
  if (c.offline > 0) {
    EXPECT_EQ(land.GetHoliday3Data().energyTime, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventEnergyCatchUp,
    ::testing::Values(
        // 300 s away with 40 s left: 140 s of the interval had run, 440 s make two points and 100 s remain.
        CatchUp{"FortySecondsLeftFiveMinutesAway", 10, 40, kThen, 300, 12, 100, -1},
        CatchUp{"HundredHoursFillExactlyToTheCap", 10, 0, kThen, 100 * 3600, 75, 0, -1},
        CatchUp{"AboveTheCapAfterAPurchaseUnchanged", 80, 0, kThen, 3600, 80, 0, -1},
        CatchUp{"FirstStartWithoutATimeStamp", 10, 0, 0, 3600, 10, 0, 0},
        // The clock reads earlier than the stamp: no time away, no points taken, the stamp moved to now.
        CatchUp{"ClockSetBack", 10, 40, kThen, -100000, 10, 40, -1},
        CatchUp{"LessThanAnInterval", 10, 0, kThen, 179, 10, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The energy runs 3 - 5, held at 0, then 90, 86 and 84. The second argument silences the event,
// which is why 90 is missing from the values heard.
TEST(EventEnergy, SpendingNeverGoesBelowZeroAndObstacleAndBuildingSpendsAreReported) {
  economy_testing::EconomyRun run;
  engine::PlayerPrefs::SetString(DataEventLand::kKey, EnergyRecord(3, 0, 0));
  DataEventLand& land = *DataEventLand::Instance();
  land.Init();
  std::vector<int> heard;
  // Listeners get the new total, not the change.
  auto token = GameEvent::EVENT_ENERGY_UPDATED.AddListener([&](int v) { heard.push_back(v); });
  land.UpdateEnergy(-5, false, Change::UNKNOW);
  EXPECT_EQ(land.CurEnergy(), 0);
  EXPECT_TRUE(EnergyAnalytics("eventenergy_cost").empty()) << "an unknown spend sends nothing";
  land.UpdateEnergy(90, true, Change::SHOP);
  EXPECT_EQ(land.CurEnergy(), 90) << "no upper limit";
  land.UpdateEnergy(-4, false, Change::BUILDING);
  land.UpdateEnergy(-2, false, Change::OBSTACLE);
  EXPECT_EQ(heard, (std::vector<int>{0, 86, 84})) << "a silent change tells nobody";
  const auto sent = EnergyAnalytics("eventenergy_cost");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_THAT(sent[0], HasSubstr(R"("change_type":"building","change_num":4)"));
  EXPECT_THAT(sent[1], HasSubstr(R"("change_type":"obstacle","change_num":2)"));
  EXPECT_THAT(engine::PlayerPrefs::GetString(DataEventLand::kKey), HasSubstr(R"("curEnergy":84)"));
  GameEvent::EVENT_ENERGY_UPDATED.RemoveListener(token);
}

// From an empty countdown one tick sets it to 180 and 180 more run it down, so points fall due at
// ticks 181 and 362.
TEST(EventEnergy, WhileAnIslandIsShownAPointComesEvery181Ticks) {
  economy_testing::EconomyRun run;
  engine::PlayerPrefs::SetString(DataEventLand::kKey, EnergyRecord(73, 0, 0));
  DataEventLand& land = *DataEventLand::Instance();
  land.Init();
  GameEvent::LAND_GAME_START.Broadcast();
  ASSERT_TRUE(land.EnergyRunning());
  // Takes seconds since the start, not a step: at remembers how far the run has come. The game
  // clock moves before the app's frames. The half seconds in the calls keep each check away from a
  // tick's edge.
  auto runTo = [&](double seconds, double& at) {
    run.Advance(seconds - at);
    run.app->RunFor(seconds - at, 0.25f);
    at = seconds;
  };
  double at = 0;
  runTo(180.5, at);
  EXPECT_EQ(land.CurEnergy(), 73);
  runTo(181.5, at);
  EXPECT_EQ(land.CurEnergy(), 74) << "the tick that starts the countdown does not count";
  runTo(361.5, at);
  EXPECT_EQ(land.CurEnergy(), 74);
  runTo(362.5, at);
  EXPECT_EQ(land.CurEnergy(), 75);
  runTo(400.5, at);
  EXPECT_EQ(land.GetEnergyTime(), 0) << "a full tank shows no countdown";
  // From 75 to 74, one below the cap, which is what lets the countdown start again.
  land.UpdateEnergy(-1, false, Change::UNKNOW);
  runTo(401.5, at);
  EXPECT_EQ(land.GetEnergyTime(), 180) << "after a spend the next tick restarts it";

  GameEvent::LAND_GAME_LEAVE.Broadcast();
  EXPECT_FALSE(land.EnergyRunning());
  EXPECT_EQ(land.GetHoliday3Data().energyTime, 180) << "the leave keeps the countdown";
  EXPECT_EQ(land.GetHoliday3Data().offlineTime, Utils::GetTimeStamp());
}

}  // namespace
