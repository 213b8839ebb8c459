/*
 * Checks the reminder delays and switches against settable sources, with a manual clock and a
 * pinned time zone, so each expected second can be worked out by hand. The fixture enters the game
 * and loads its own switch rows; each test then changes the sources or the clock and asks the
 * manager again, which reads them afresh on every call. One table of cases covers the countdowns,
 * and the other tests cover the evening target, the free energy slots, and the remote switches
 * with the play gate.
 */
#include "game/services/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/services/notifications/testing/ReminderSources.h"
#include "game/startup/GameManager.h"

namespace {

// Holds the five switches the manager's delay methods test themselves; the other delays need no
// row to be answered here.
constexpr const char* kAllOn = R"([
  {"Uid": "BackToGame", "Activate": 1}, {"Uid": "OrderComplete", "Activate": 1},
  {"Uid": "PlantComplete", "Activate": 1}, {"Uid": "DailyQuestAlmostDone", "Activate": 1},
  {"Uid": "FreeChestRefresh", "Activate": 1}])";

// The game entered, the tutorial over, all switches on, and the clock at a local time of a fixed day in a
// pinned zone (UTC+8).
class NotificationManagerTest : public ::testing::Test {
 protected:
  // Init must come before LoadFrom, because it loads the built-in table and would otherwise
  // overwrite these rows. It also adds the listener that the remote-value test broadcasts to.
  NotificationManagerTest() {
    GameClock::SetSource(clock);
    GameManager::Instance()->enterGame = true;
    sources.Install();
    manager = NotificationManager::Instance();
    manager->Init();
    EXPECT_TRUE(manager->LoadFrom(kAllOn));
    SetLocalTime(12, 30, 0);
  }
  // Moves `now` and the clock together, so start times that cases derive from `now` agree with
  // what the manager reads.
  void SetLocalTime(int hour, int minute, int second) {
    now = Utils::DateTimeToTimeStamp({.year = 2026, .month = 3, .day = 10, .hour = hour, .minute = minute,
                                      .second = second});
    clock->SetUnixSeconds(now);
  }

  // Members are destroyed in reverse order, so the zone, declared first, stays pinned until all
  // the others are gone.
  engine::testing::TimeZoneGuard zone{engine::testing::kZoneUtcPlus8};
  ReminderSources sources;  // outlives the run that reads it
  engine::App app;
  engine::testing::LogCapture log;
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>();
  NotificationManager* manager = nullptr;
  int now = 0;
};

TEST_F(NotificationManagerTest, EachDelayCountsOnlyWhatIsWorthAnnouncing) {
  struct Case {
    const char* name;
    // Receives `now` so a case can place its start times relative to the clock.
    std::function<void(ReminderSources&, int now)> setUp;
    std::function<int(const NotificationManager&)> delay;
    int expected;
  };
  using M = const NotificationManager&;
  auto twoBuildings = [](ReminderSources& h, int now) {
    // Only the second survives: 600 is under the floor, the 5,000 s piece is active, and the last
    // has no delay.
    h.buildings = {{false, now, 600}, {false, now, 1200}, {true, now, 5000},
                                               {false, now, std::nullopt}};
  };
  const Case cases[] = {
      {"buildings of 600 and 1,200 s: 600 is not worth a notification", twoBuildings,
       [](M m) { return m.GetBuildingFinishedDelay(); }, 1200},
      {"buildings of 600 and 1,200 s: the worker tip counts every one, active ones too",
       [](ReminderSources& h, int now) {
         // The active piece has 700 - 100 = 600 s left, which beats 1,200; the third has no start
         // time and is left out.
         h.buildings = {{false, now, 1200}, {true, now - 100, 700}, {false, 0, 50}};
       },
       [](M m) { return m.GetBuildingFinishedDelayGaming(); }, 600},
      // The overdue one has no time left (never less than none), so no reminder is scheduled.
      {"a ripe plant 30 s overdue beside one due in 100 s",
       [](ReminderSources& h, int now) {
         // The first has 100 - 130, held at 0, and wins over the second's 100. The third is not
         // level 4 and the fourth has no limit left.
         h.plants = {
               {4, now - 130, 1, 100}, {4, now, 1, 100}, {3, now - 500, 1, 100}, {4, now - 900, 0, 100}};
       },
       [](M m) { return m.GetPlantFinishedDelay(); }, 0},
      {"an order due in exactly 900 s is ignored",
       [](ReminderSources& h, int) { h.orderSecondsLeft = {900}; },
       [](M m) { return m.GetOrderFinishedDelay(); }, 0},
      {"an order due in 901 s is announced",
       [](ReminderSources& h, int) { h.orderSecondsLeft = {900, 901, 5000}; },
       [](M m) { return m.GetOrderFinishedDelay(); }, 901},
      {"energy 5 of 10, 40 s to the next point, no festival boost",
       [](ReminderSources& h, int) { h.energy = {5, 10, 40}; },
       [](M m) { return m.GetFullEnergyDelay(); }, 940},
      {"full energy", [](ReminderSources& h, int) { h.energy = {10, 10, 40}; },
       [](M m) { return m.GetFullEnergyDelay(); }, 0},
      {"two obstacles in their last step with 1,000 and 3,000 s left: the longer",
       [](ReminderSources& h, int) {
         // The first passes with a step of exactly 900. The third is at step 1 of 2 and the
         // fourth's step is 899, so their longer remaining times do not count.
         h.obstacles = {
               {1, 2, 2, 900, 1000}, {1, 2, 2, 1800, 3000}, {1, 1, 2, 1800, 5000}, {1, 2, 2, 899, 4000}};
       },
       [](M m) { return m.GetRemoveObstacleDelay(); }, 3000},
      {"the worker tip counts every obstacle being cleared",
       [](ReminderSources& h, int) {
         // The second was never started, so its 9,000 s is ignored; the first counts despite its
         // 10 s step.
         h.obstacles = {{1, 1, 2, 10, 5000}, {0, 2, 2, 1800, 9000}};
       },
       [](M m) { return m.GetRemoveObstacleDelayGaming(); }, 5000},
      {"the first base castle being built",
       [](ReminderSources& h, int now) {
         // The first is no base. The second gives 500 - 10 = 490 and wins over the later one with
         // 9 s, because order decides.
         h.castles = {{false, now, 50}, {true, now - 10, 500}, {true, now, 9}};
       },
       [](M m) { return m.GetCastleDelay(); }, 490},
      {"the first mine being rebuilt",
       [](ReminderSources& h, int) { h.mines = {{0, 50}, {7, 300}, {8, 9}}; },
       [](M m) { return m.GetMineDelay(); }, 300},
      {"come back after 23 hours", [](ReminderSources&, int) {}, [](M m) { return m.GetBackGame(); }, 82800},
  };
  for (const auto& c : cases) {
    // Resets the same object, so nothing carries over between cases. Its defaults must leave the
    // tutorial finished, or every delay would be 0.
    sources = {};
    c.setUp(sources, now);
    EXPECT_EQ(c.delay(*manager), c.expected) << c.name;
  }
}

TEST_F(NotificationManagerTest, TheDailyQuestReminderAimsAtTwentyHundredLocalTime) {
  sources.dailyQuest = true;
  SetLocalTime(19, 59, 30);
  EXPECT_EQ(manager->GetTaskDailyDelay(), 30);
  // Target and clock are equal here, which already counts as past.
  SetLocalTime(20, 0, 0);
  EXPECT_EQ(manager->GetTaskDailyDelay(), 0);
  SetLocalTime(21, 0, 0);
  EXPECT_EQ(manager->GetTaskDailyDelay(), 0);
  // Back before 20:00, so the 0 below can only come from the missing quest.
  SetLocalTime(19, 0, 0);
  sources.dailyQuest = false;
  EXPECT_EQ(manager->GetTaskDailyDelay(), 0);
}

TEST_F(NotificationManagerTest, TheFreeEnergyReminderComesBeforeAnOpenSlotClosesOrAfterTheNextOpens) {
  std::vector<int> taken;
  sources.freeEnergySlots = std::vector<int>{0, 12 * 3600, 18 * 3600};
  // Reads `taken` by reference, so later changes to the list reach the manager without setting the
  // source again.
  sources.isSlotTaken = [&](int i) { return std::find(taken.begin(), taken.end(), i) != taken.end(); };
  // At 12:30 there are 5,400 s until 14:00, less 900.
  EXPECT_EQ(manager->GetScratchEnergyDelay(), 4500) << "12:00 open until 14:00, reminded 15 minutes before";
  taken = {1};
  EXPECT_EQ(manager->GetScratchEnergyDelay(), 26100) << "5.5 hours to 18:00, then 1 h 45 min";
  SetLocalTime(13, 50, 0);
  // Slot 1 is claimable again, so the next check meets an open window of 600 s, too short for the
  // 900 s lead.
  taken.clear();
  EXPECT_EQ(manager->GetScratchEnergyDelay(), 597) << "10 minutes left: 3 s before the end";
  SetLocalTime(21, 0, 0);
  // 39,600 s to the opening plus 6,300 gives 45,900.
  EXPECT_EQ(manager->GetScratchEnergyDelay(), 11 * 3600 + 6300) << "after the last slot: tomorrow 08:00";
  sources.holdsFreeEnergyPack = true;
  EXPECT_EQ(manager->GetScratchEnergyDelay(), 0);
  sources.holdsFreeEnergyPack = false;
  sources.freeEnergySlots.reset();
  EXPECT_EQ(manager->GetScratchEnergyDelay(), 0);
}

TEST_F(NotificationManagerTest, SwitchesComeFromTheTableOrAUsableRemoteValueAndNothingIsDueBeforePlay) {
  // This plant makes the switch visible: 500 while PlantComplete is on, 0 once it is off.
  sources.plants = {{4, now, 1, 500}};
  EXPECT_EQ(manager->GetPlantFinishedDelay(), 500);

  // An empty or unusable remote value keeps the rows in force.
  for (const char* unusable : {"", "{\"Uid\": 1", "{\"Uid\": \"PlantComplete\"}", "[{\"Activate\": \"on\"}]"}) {
    // The values are an empty text, one cut short, an object where a list is needed, and a word
    // where a number is needed.
    GameEvent::NOTIFICATION_CONFIG.Broadcast(std::string(unusable));
    EXPECT_TRUE(manager->IsActivate("PlantComplete")) << unusable;
  }
  GameEvent::NOTIFICATION_CONFIG.Broadcast(std::string(R"([{"Uid": "PlantComplete", "Activate": 0},
                                                           {"Uid": "BackToGame", "Activate": 1}])"));
  EXPECT_EQ(manager->GetPlantFinishedDelay(), 0);
  EXPECT_FALSE(manager->IsActivate("OrderComplete")) << "the remote list replaces the whole table";
  // Keys are matched with their case.
  EXPECT_FALSE(manager->IsActivate("backtogame"));
  EXPECT_EQ(manager->GetBackGame(), 82800);

  sources.guideFinished = false;
  EXPECT_EQ(manager->GetBackGame(), 0);
  // Restored first, so the last check fails the gate on enterGame alone.
  sources.guideFinished = true;
  GameManager::Instance()->enterGame = false;
  EXPECT_EQ(manager->GetBackGame(), 0);
}

}  // namespace
