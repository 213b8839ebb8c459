/*
 * Drives the reminder sender through whole app pauses and returns, then compares what the local
 * notification facility holds. The fixture sets up an App, fake ports and a hand-set clock; a test
 * changes fields of `sources`, pauses, and reads Pending() or Shown(). In-game tips take another
 * path: Send() starts timers, and RunFor() steps the App until a tip reaches landTips, bubbleTips
 * and the analytics file. Part of the setup goes into singletons and static hooks, so the fixture
 * loads its own values for every test. The last test uses neither fixture nor fakes and reaches
 * the sender through its port.
 */
#include "game/services/notifications/NotificationSender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/services/LocalNotifications.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/ports/Reminders.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/notifications/testing/ReminderSources.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

using ::testing::ElementsAre;

// Loaded as a whole list: the second test loads an empty one and the reminders that have a switch
// stop, so a Uid left out here would count as off.
constexpr const char* kSwitches = R"([
  {"Uid": "BackToGame", "Activate": 1}, {"Uid": "BuildingComplete", "Activate": 1},
  {"Uid": "OrderComplete", "Activate": 1}, {"Uid": "PlantComplete", "Activate": 1},
  {"Uid": "DailyQuestAlmostDone", "Activate": 1}, {"Uid": "FreeChestRefresh", "Activate": 1},
  {"Uid": "FullOfEnergy", "Activate": 1}, {"Uid": "CastleComplete", "Activate": 1},
  {"Uid": "EnergyLotteryAlmostMiss", "Activate": 1}, {"Uid": "MineComplete", "Activate": 1},
  {"Uid": "TreeCutComplete", "Activate": 1}, {"Uid": "GamingEnergyScratchNotice", "Activate": 1},
  {"Uid": "GamingEnergyFullNotice", "Activate": 1}, {"Uid": "GamingWorkerIdle", "Activate": 1}])";

// Keeps the list's order, so ElementsAre on the result checks the sequence as well as the set of
// ids.
std::vector<int> Ids(const std::vector<engine::LocalNotification>& list) {
  std::vector<int> ids;
  for (const auto& n : list) ids.push_back(n.id);
  return ids;
}

// A played game with every switch on and nothing in progress, full energy and no daily quest, at 12:30 local
// time in a pinned zone; the facility's clock is the game clock.
class NotificationSenderTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the zone is pinned, the folder exists and the
  // App is up when the calls below use them.
  NotificationSenderTest() {
    engine::Application::SetPersistentDataPath(folder.path());
    // The loader ignores its argument and returns this one table. It has no texts for 10010, which
    // is why the first test finds that title empty.
    engine::LocalizationManager::SetTableLoader([](std::string_view) {
      return std::string(R"([
        {"Key": "notifications.title.player.call.back", "English": "We miss you"},
        {"Key": "notifications.player.call.back", "English": "Your island waits"},
        {"Key": "notifications.title.scratch.ticket.ready", "English": "Free energy"},
        {"Key": "notifications.scratch.ticket.ready", "English": "A free pack is ready"},
        {"Key": "notifications.title.tree.cut.finish", "English": "Path cleared"},
        {"Key": "notifications.tree.cut.finish", "English": "Come and see"},
        {"Key": "tips.island.attention.worker.ready", "English": "A worker is free"}])");
    });
    GameClock::SetSource(clock);
    // Whole seconds from the same manual clock: the division drops the milliseconds, and moving
    // `clock` moves the facility's time with it.
    engine::LocalNotifications::SetClock([this] { return clock->NowUnixMs() / 1000; });
    TimerManager::Init();
    game = GameManager::Instance();
    game->InitWithActivities(R"([{"Name": "Main"}])");  // no bundles are mounted here
    // Set by hand, as the fixture broadcasts no GAME_START; the last test shows that a pause
    // before the game is entered schedules nothing.
    game->enterGame = true;
    ReminderSources& h = sources;
    h.Install();
    h.energy = {10, 10, 0};
    // Not a whole number: the first test expects now + 1800, so the fraction is dropped and not
    // rounded up to 1801.
    h.energySlotDelay = 1800.7;
    h.freeRefreshDelay = 0;
    // Seconds after local midnight: 18 * 3600 = 64,800 is 18:00, which is 5 h 30 min after the
    // fixture's 12:30.
    h.freeEnergySlots = std::vector<int>{18 * 3600};
    h.eventIslandName = "Frost";
    h.lastRushStep = 4;
    NotificationManager::Instance()->Init();
    NotificationManager::Instance()->LoadFrom(kSwitches);
    now = Utils::DateTimeToTimeStamp({.year = 2026, .month = 3, .day = 10, .hour = 12, .minute = 30});
    clock->SetUnixSeconds(now);
    sender = NotificationSender::Instance();
  }

  // Turns the analytics file, one JSON object to a line, into strings of
  // message/level/island/action, such as "WorkerFree/4/Frost/MsgPopup". Events with another name
  // are skipped, a missing field reads as empty text or 0, and a file that cannot be opened gives
  // an empty list.
  std::vector<std::string> IslandNotifications() {
    std::vector<std::string> names;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) {
      auto tree = engine::json::ParseTree(line);
      if (tree.value("name", "") == "island_notification")
        names.push_back(tree["properties"].value("msg_name", "") + "/" + std::to_string(tree["properties"].value("event_level", 0)) +
                        "/" + tree["properties"].value("island_name", "") + "/" +
                        tree["properties"].value("action_type", ""));
    }
    return names;
  }

  // Declaration order matters: members are destroyed in reverse, so the App ends before the
  // sources, the folder and the zone it ran with.
  engine::testing::TimeZoneGuard zone{engine::testing::kZoneUtcPlus8};
  engine::testing::TempFolder folder;
  ReminderSources sources;  // outlives the run that reads it
  engine::App app;
  engine::testing::LogCapture log;
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>();
  GameManager* game = nullptr;
  NotificationSender* sender = nullptr;
  // A reference, not a copy, so setting it changes what the fake tutorial answers. It has to be
  // declared after `sources`, as does landTips below.
  bool& guideFinished = sources.guideFinished;
  int now = 0;
  std::vector<std::string>& landTips = sources.landTips;
};

// Pending() is read after the return to the foreground, so the test also shows that returning
// clears the shown reminders but leaves the scheduled ones.
TEST_F(NotificationSenderTest, PauseSchedulesOnlyTheDueRemindersWithTheirTextsAndResumeDismissesTheShown) {
  sender->Init();
  app.EnterBackground();
  app.ReturnToForeground();
  auto pending = engine::LocalNotifications::Pending();
  // 10002 at 1,800 s, 10010 at 18:00 + 1 h 45 min, 10001 at 23 hours; nothing else is in progress.
  ASSERT_THAT(Ids(pending), ElementsAre(10002, 10010, 10001));
  EXPECT_EQ(pending[0].fireTime, now + 1800);
  EXPECT_EQ(pending[0].title, "Free energy");
  EXPECT_EQ(pending[0].body, "A free pack is ready");
  // 12:30 to 18:00 is 19,800 s, and 6,300 s more makes 26,100 s, which is 19:45 local time.
  EXPECT_EQ(pending[1].fireTime, now + 5 * 3600 + 30 * 60 + 6300);
  EXPECT_EQ(pending[1].title, "") << "a key without a translation reads empty and is still scheduled";
  EXPECT_EQ(pending[2].fireTime, now + 82800);
  EXPECT_EQ(pending[2].title, "We miss you");
  EXPECT_EQ(pending[2].body, "Your island waits");
  EXPECT_EQ(engine::LocalNotifications::channel().id, "Veloria'sBrookmere");

  // 13:00, the exact fire time of 10002: one step at that second is enough to show it, while the
  // other two still wait.
  clock->SetUnixSeconds(now + 1800);
  app.Step();
  EXPECT_THAT(Ids(engine::LocalNotifications::Shown()), ElementsAre(10002));
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_TRUE(engine::LocalNotifications::Shown().empty());
  // 10010 and 10001 were still waiting when the second pause scheduled them, yet each id is listed
  // once, so pausing again leaves no duplicates.
  EXPECT_THAT(Ids(engine::LocalNotifications::Pending()), ElementsAre(10002, 10010, 10001))
      << "the next pause schedules the same ids again";
}

// Puts something due of each kind into the sources, then compares a map of id to delay, so a
// missing or an extra id fails just as a wrong delay does.
TEST_F(NotificationSenderTest, EveryReminderIsScheduledAtItsDelayWhileItsSwitchIsOn) {
  sender->Init();
  ReminderSources& h = sources;
  h.buildings = {{false, now, 2000}};
  h.orderSecondsLeft = {3000};
  h.plants = {{4, now, 1, 400}};
  h.dailyQuest = true;
  h.freeRefreshDelay = 700;
  h.energy = {9, 10, 60};
  h.castles = {{true, now, 800}};
  h.mines = {{1, 900}};
  // The last number, 1500, is the delay expected for 10012; the 1800 before it is not.
  h.obstacles = {{1, 2, 2, 1800, 1500}};
  // 10006 at 27,000 s is 7 h 30 min after 12:30, so 20:00 local time. The building, plant and
  // castle start at `now`, so their full durations remain: 2,000, 400 and 800 s.
  const std::map<int, int> expected = {{10001, 82800}, {10002, 1800}, {10003, 2000}, {10004, 3000},
                                       {10005, 400},   {10006, 27000}, {10007, 700},  {10008, 240},
                                       {10009, 800},   {10010, 26100}, {10011, 900},  {10012, 1500}};
  app.EnterBackground();
  app.ReturnToForeground();
  std::map<int, int> scheduled;
  for (const auto& n : engine::LocalNotifications::Pending()) {
    scheduled[n.id] = static_cast<int>(n.fireTime - now);
    if (n.id == 10012) {
      EXPECT_EQ(n.title, "Path cleared");
      EXPECT_EQ(n.body, "Come and see");
    }
  }
  EXPECT_EQ(scheduled, expected);

  // Scheduled reminders survive the return to the foreground, so without this the twelve from the
  // first pause would still be listed below.
  engine::LocalNotifications::CancelAll();
  NotificationManager::Instance()->LoadFrom("[]");
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_THAT(Ids(engine::LocalNotifications::Pending()), ElementsAre(10002, 10001))
      << "with every switch off only the reminders without one";
}

TEST_F(NotificationSenderTest, AFirstPauseBeforeInitLosesOnlyItsFirstReminderAndTheTutorialSchedulesNothing) {
  // `sender` already exists, but its Init() has not run: 10001 is missing from this pause, while
  // 10002 and 10010 come through as usual.
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_THAT(Ids(engine::LocalNotifications::Pending()), ElementsAre(10002, 10010));

  engine::LocalNotifications::CancelAll();
  // An unfinished tutorial holds back even the reminders that the pause above scheduled. The list
  // is emptied first, or those two would still be in it.
  guideFinished = false;
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_TRUE(engine::LocalNotifications::Pending().empty());
}

TEST_F(NotificationSenderTest, TheWorkerTipWaitsForTheLongestJobOnlyWhenNoWorkerIsFree) {
  sender->Init();
  ReminderSources& h = sources;
  struct Case {
    const char* name;
    int freeWorkers;
    std::vector<Board::Building> buildings;
    std::vector<Board::Obstacle> obstacles;
    int firesAfter;  // 0: no tip
  };
  // Between kinds of job the longer wait counts, so a building of 300 s and an obstacle of 1,200 s
  // give 1,200. Among buildings the shortest stands for the kind, so 300 and 1,200 give 300. The
  // first case has the same jobs as the second but one free worker, and starts no timer.
  const Case cases[] = {
      {"a free worker", 1, {{false, now, 300}}, {{1, 1, 2, 10, 1200}}, 0},
      {"an obstacle of 1,200 s and a building of 300 s", 0, {{false, now, 300}}, {{1, 1, 2, 10, 1200}}, 1200},
      {"buildings of 300 and 1,200 s: the building delay is the smallest", 0,
       {{false, now, 300}, {false, now, 1200}}, {}, 300},
      {"nothing in progress", 0, {}, {}, 0},
  };
  for (const auto& c : cases) {
    // Drops the timer of the case before, so the size checked below counts this case's tip alone.
    // Tips are recorded by appending, hence the two clears that follow.
    sender->ReInitGamingNote();
    landTips.clear();
    game->bubbleTips.clear();
    h.freeWorkers = c.freeWorkers;
    h.buildings = c.buildings;
    h.obstacles = c.obstacles;
    sender->Send(NotificationSender::NOTIFICATIONS_GAMING_WORKERS);
    ASSERT_EQ(sender->timer.size(), c.firesAfter ? 1u : 0u) << c.name;
    if (!c.firesAfter) continue;
    // Brackets the fire time in steps of 0.5 s: for 300 s it runs to 299 with no tip, then to
    // 300.5 with exactly one.
    app.RunFor(c.firesAfter - 1, 0.5f);
    EXPECT_TRUE(landTips.empty()) << c.name;
    app.RunFor(1.5, 0.5f);
    EXPECT_THAT(landTips, ElementsAre("A worker is free")) << c.name;
    EXPECT_THAT(game->bubbleTips, ElementsAre("workerIdle")) << c.name;
  }
  // The analytics file is not emptied between cases, so it holds one event for each of the two
  // cases that fire. 4 and Frost are the fixture's lastRushStep and eventIslandName.
  EXPECT_THAT(IslandNotifications(), ElementsAre("WorkerFree/4/Frost/MsgPopup", "WorkerFree/4/Frost/MsgPopup"));
}

TEST_F(NotificationSenderTest, TipsStartOnlyWhenDueAndASecondIslandCancelsTheFirstIslandsTips) {
  sender->Init();
  ReminderSources& h = sources;
  h.holdsFreeEnergyPack = true;  // no scratch delay
  sender->Send(NotificationSender::NOTIFICATIONS_GAMING_ENERGYSCRATCH);
  EXPECT_TRUE(sender->timer.empty());

  h.energy = {9, 10, 60};
  sender->Send(NotificationSender::NOTIFICATIONS_GAMING_ENERGYFULL);
  ASSERT_EQ(sender->timer.size(), 1u);
  // Copied out, because the id is checked again after ReInitGamingNote has dropped the timer.
  const int first = sender->timer[0];
  EXPECT_TRUE(TimerManager::IsExist(first));
  sender->ReInitGamingNote();
  EXPECT_FALSE(TimerManager::IsExist(first));
  // Checks the effect as well as the id: a cancelled tip must reach neither the travel button nor
  // the bubbles.
  app.RunFor(300, 0.5f);
  EXPECT_TRUE(landTips.empty());
  EXPECT_TRUE(game->bubbleTips.empty());
}

}  // namespace

namespace {

// As in play: no fakes, the sender answering the ad start-up's port, and no tutorial in the game (which counts as
// finished), so the first pause after entering the game schedules the reminders.
TEST(RemindersInPlay, StartedThroughTheirPortTheyScheduleAtThePauseOnceTheGameIsEntered) {
  engine::testing::TempFolder folder;
  engine::Application::SetPersistentDataPath(folder.path());
  engine::App app;
  // No zone is pinned here: the one reminder expected is a plain delay of 82,800 s from this clock
  // and does not depend on local time.
  auto clock = std::make_shared<ManualGameClock>();
  GameClock::SetSource(clock);
  clock->SetUnixSeconds(1'773'144'000);
  engine::LocalNotifications::SetClock([clock] { return clock->NowUnixMs() / 1000; });
  GameManager* game = GameManager::Instance();
  game->InitWithActivities(R"([{"Name": "Main"}])");
  NotificationSender::InstallPorts();
  ports::Use<Reminders>().Start();  // what the ad start-up does at its start
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_TRUE(engine::LocalNotifications::Pending().empty()) << "nothing before the game is entered";

  // The one step between the two pauses: the first schedules nothing and the second schedules
  // 10001, so this event is what lets the sender work.
  PubSub::Broadcast(EventDefine::GAME_START);
  app.EnterBackground();
  const auto pending = engine::LocalNotifications::Pending();
  ASSERT_THAT(Ids(pending), ElementsAre(10001)) << "the call-back reminder; nothing else is in progress";
  EXPECT_EQ(pending[0].fireTime, 1'773'144'000 + 82800);
  app.ReturnToForeground();
}

}  // namespace
