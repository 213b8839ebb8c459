/*
 * Drives the player record through wallet changes, energy refills, absences, day changes and
 * restarts, and checks both the live record and the text saved in PlayerPrefs. The fixture creates
 * a new player for each of its tests, and small port doubles stand in for the board, shop, quests
 * and analytics, noting the calls they get. Two kinds of time are in play: run.Advance and
 * run.SetNow move the game clock, while run.app->RunFor lets the routines run frame by frame.
 * Tests that need both, such as the one crossing midnight, move them in step. Control enters
 * either by direct calls on DataUser or by GameEvent broadcasts, which reach the listeners it set
 * up in Init.
 */
#include "game/economy/DataUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/Board.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Festival.h"
#include "game/ports/Firefly.h"
#include "game/ports/Analytics.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

using economy_testing::EconomyRun;
using ::testing::HasSubstr;
using Change = Define::CurrencyChangeType;

// Parses the saved text into a separate record, so a check on it proves that the change was
// written and not just made in memory.
DataUserSave Stored() {
  DataUserSave record;
  engine::json::FromText(engine::PlayerPrefs::GetString(DataUser::DataUserSaveName), record);
  return record;
}

// Analytics lines of one name, as written to the local log.
std::vector<std::string> AnalyticsLines(const std::string& name) {
  // The match is on the literal text "name":"x" without spaces, so it relies on the log's compact
  // JSON. Lines come back in the order they were logged.
  std::ifstream in(AnalyticsLog::FilePath());
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"name\":\"" + name + "\"") != std::string::npos) out.push_back(line);
  return out;
}

// The festival's refill factor as the test sets it.
struct TestFestival final : Festival::Absent {
  explicit TestFestival(float factor) : factor(factor) {}
  float EnergyRefillFactor() override { return factor; }
  float factor;
};

// Installing again replaces the former festival, so a test can change the factor between a pause
// and a return.
void SetRefillFactor(float factor) { ports::Install<Festival>(std::make_unique<TestFestival>(factor)); }

// Gives each test a new player with the record open for direct writes. A test that calls
// run.Restart() has to fetch DataUser::Instance() again instead of using the members here.
class DataUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The milestones reach the mobile backend through the game controller.
    struct Backend final : Analytics::Absent {
      explicit Backend(std::vector<std::string>& sent) : sent(sent) {}
      void Send(Channel channel, std::string_view name, const nlohmann::ordered_json&) override {
        // Other channels are dropped, so sdkEvents holds just the milestones and whatever else
        // goes to the backend.
        if (channel == Channel::Backend) sent.emplace_back(name);
      }
      std::vector<std::string>& sent;
    };
    // Installed before Init, so that events sent during Init already reach the double.
    ports::Install<Analytics>(std::make_unique<Backend>(sdkEvents));
    user->Init();
  }

  // Declared first because members are built in order: the run's environment has to exist before
  // Instance() is called below.
  EconomyRun run;
  DataUser* user = DataUser::Instance();
  DataUserSave& record = user->GetDataUser();
  std::vector<std::string> sdkEvents;
};

TEST_F(DataUserTest, AFreshInstallStoresANewPlayerRecord) {
  const DataUserSave s = Stored();
  EXPECT_EQ(s.version, 8);
  EXPECT_EQ(s.firstLoginTime, run.Now());
  // The clock has not moved since the record was created, so creation, login and reset share one
  // second.
  EXPECT_EQ(s.lastLoginTime, run.Now());
  EXPECT_EQ(s.resetDataTime, run.Now());
  // The default for curEnergy is 0; 78 shows that the new player was filled up to the capacity.
  EXPECT_EQ(s.curEnergy, 78);
  EXPECT_EQ(s.energy, 78);
  EXPECT_EQ(s.curWorker, 2);
  EXPECT_EQ(s.worker, 2);
  EXPECT_TRUE(s.isFirstDay);
  EXPECT_TRUE(s.freeScratchEnergyPack);
  EXPECT_TRUE(s.freebigEnergyPack);
  EXPECT_TRUE(s.firstDropPlant);
  EXPECT_TRUE(s.showMineMerge);
  EXPECT_TRUE(s.newRushActivityOnline);
  EXPECT_TRUE(s.newRushEventOnline);
  EXPECT_EQ(s.gameCameraPos, (engine::Vector3{-383.204f, -700.0f, -3000.0f}));
  EXPECT_FLOAT_EQ(s.cameraSize, 312.0f);
  EXPECT_EQ(s.landGameCameraPos, (engine::Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(s.landCameraSize, 3.12f);
  // Still 0 because the game has not been paused yet.
  EXPECT_EQ(s.offlineTime, 0);
  EXPECT_EQ(s.userDataRecord.record_time, 0);
}

TEST_F(DataUserTest, SignedChangesClampAtZeroAnnounceTheTotalAndSave) {
  struct Case {
    const char* name;
    std::function<void(int, bool)> change;
    // A pointer to member lets one row read the same field from the live record and from the
    // stored copy.
    int DataUserSave::*field;
    const char* event;
  } cases[] = {
      {"coin", [&](int n, bool q) { user->UpdateCoin(n, q); }, &DataUserSave::coin, "coin_updated"},
      {"crystal", [&](int n, bool q) { user->UpdateCrystal(n, q); }, &DataUserSave::crystal, "crystal_updated"},
      {"mana", [&](int n, bool q) { user->UpdateMana(n, q); }, &DataUserSave::mana, "mana_updated"},
      {"energy", [&](int n, bool q) { user->UpdateEnergy(n, q); }, &DataUserSave::curEnergy, "energy_updated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> announced;
    auto token = PubSub::AddListener<int>(c.event, std::function<void(const int&)>(
                                                        [&](const int& v) { announced.push_back(v); }));
    // From 50, -80 clamps to 0 and announces 0. The silent +30 gives 30 with no announcement, and
    // +5 gives 35, so the listener sees 0 and 35: totals, not amounts.
    record.*(c.field) = 50;
    c.change(-80, false);
    EXPECT_EQ(record.*(c.field), 0);
    EXPECT_EQ(Stored().*(c.field), 0);
    c.change(30, true);  // silent: credited and saved, not announced
    EXPECT_EQ(Stored().*(c.field), 30);
    c.change(5, false);
    EXPECT_EQ(announced, (std::vector<int>{0, 35}));
    // The listener holds a reference to this row's vector, so it has to go before the row ends.
    PubSub::RemoveListener(c.event, token);
  }
  // No upper cap: a reward may pass the capacity.
  record.curEnergy = 78;
  // 78 + 10 gives 88 while the capacity stays 78.
  user->UpdateEnergy(10, false);
  EXPECT_EQ(record.curEnergy, 88);
  EXPECT_EQ(record.energy, 78);
}

TEST_F(DataUserTest, CoinsAndCrystalsAnnounceGainsAndSpendsZeroCountingAsASpend) {
  std::vector<std::string> seen;
  GameEvent::CURRENCY_ADD.AddListener(
      [&](int n, Define::Currency c) { seen.push_back("add " + std::to_string(n) + " " + std::to_string(int(c))); });
  GameEvent::CURRENCY_SPEND.AddListener(
      [&](int n, Define::Currency c) { seen.push_back("spend " + std::to_string(n) + " " + std::to_string(int(c))); });
  record.coin = 50;
  user->UpdateCoin(-80);
  user->UpdateCoin(0);
  user->UpdateCrystal(7);
  // Events carry the amount asked for, not the amount taken: with 50 coins, a spend of 80 is
  // announced as 80. The last number is the Currency value, 1 for coins and 6 for crystals.
  EXPECT_EQ(seen, (std::vector<std::string>{"spend 80 1", "spend 0 1", "add 7 6"}));
  // 80 + 0; the day's count also takes the full amount asked for, though the balance held only 50.
  EXPECT_EQ(record.addDayCoin, 80);
}

TEST_F(DataUserTest, DailyMilestonesAreSentOnceADayWhenTheCountFirstReachesThem) {
  struct Case {
    const char* event;
    std::function<void(int)> spend;  // an amount to count
    // The two amounts add up exactly to the threshold: 60 + 40 = 100, 30 + 30 = 60, 100 + 80 = 180
    // and 5 + 1 = 6.
    int first, second;                // the second reaches the threshold
  } cases[] = {
      {"fa_coin_100_one_day", [&](int n) { user->UpdateCoin(-n); }, 60, 40},
      {"fa_ruby_60_one_day", [&](int n) { user->UpdateCrystal(-n); }, 30, 30},
      {"fa_energy_180_one_day", [&](int n) { user->UpdateEnergy(-n, false); }, 100, 80},
      {"fa_rewardad_6_one_day", [&](int n) { user->UpdateRewardAD(n); }, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    sdkEvents.clear();
    // No coins or crystals are granted first. The spend clamps at 0 but still counts towards the
    // milestone.
    c.spend(c.first);
    EXPECT_TRUE(sdkEvents.empty());
    c.spend(c.second);
    EXPECT_EQ(sdkEvents, std::vector<std::string>{c.event});
    // The count is now past the threshold, and the event must not be sent a second time.
    c.spend(c.second);
    EXPECT_EQ(sdkEvents.size(), 1u);
  }
  // The daily reset starts the count again.
  user->ResetData();
  sdkEvents.clear();
  // One spend can reach the threshold by itself; it needs no smaller step before it.
  user->UpdateCoin(-100);
  EXPECT_EQ(sdkEvents, std::vector<std::string>{"fa_coin_100_one_day"});
}

TEST_F(DataUserTest, SpendAnalyticsNameTheChange) {
  // The running-data holder's last worker records.
  GamingData::Instance()->SetWorkerRubyTimingData(WorkerRubyTiming{.change_type = "finish_now"});
  // These values come back in the "plant" event below as piece_id, piece_level, require_energy,
  // cur_energy and time. The 42 is the held record's figure, not the player's own energy.
  GamingData::Instance()->SetWorkerWorkingData(WorkerWorking{"mine_1", 3, 10, 42, 600});
  record.crystal = 25;
  user->UpdateCrystal(-10, false, Change::SPEEDUP, "castle_A2");
  // MERGE has no name among the crystal spends, so the event falls back to "unknown_type" and
  // "unknown_detail", and the detail passed in is dropped.
  user->UpdateCrystal(-1, false, Change::MERGE, "ignored");
  user->UpdateEnergy(-5, false, Change::UNKNOW);
  user->UpdateEnergy(-2, false, Change::PLANT);
  auto ruby = AnalyticsLines("ruby_cost");
  ASSERT_EQ(ruby.size(), 2u);
  // current_num is the balance after the spend: 25 - 10 = 15.
  EXPECT_THAT(ruby[0], HasSubstr(R"("change_type":"speedup","change_detail":"castle_A2","change_num":10,)"
                                 R"("current_num":15,"worker_change_type":"finish_now")"));
  EXPECT_THAT(ruby[1], HasSubstr(R"("change_type":"unknown_type","change_detail":"unknown_detail")"));
  auto energy = AnalyticsLines("energy_cost");
  ASSERT_EQ(energy.size(), 1u);  // no event for an unknown spend, which still counts for the day
  EXPECT_THAT(energy[0], HasSubstr(R"("change_type":"plant","change_num":2)"));
  EXPECT_THAT(energy[0], HasSubstr(R"("piece_id":"mine_1","piece_level":3,"require_energy":10,"cur_energy":42,)"
                                   R"("time":600)"));
  // 5 + 2: the spend that sent no event is counted too.
  EXPECT_EQ(record.addDayEnergy, 7);
}

TEST_F(DataUserTest, ExperienceStopsAtTheCapButIsStillAnnounced) {
  std::vector<int> announced;
  GameEvent::EXP_UPDATED.AddListener([&](int n) { announced.push_back(n); });
  user->UpdateExp(40);
  EXPECT_EQ(record.exp, 40);
  int total = 0;
  // Adds up the first 31 rows. One point more is beyond row 31, so row 32 is the first whose
  // running total reaches it.
  for (int i = 0; i < 31; ++i) total += LevelManager::Instance()->levelConfig()[i].exp;
  LevelManager::Instance()->SetLevelData(total + 1);  // level 32, the cap
  record.exp = total + 1;
  user->UpdateExp(50);
  EXPECT_EQ(record.exp, total + 1);
  // At the cap the record stays put, yet 50 is still sent. The event carries the amount gained,
  // not the new total.
  EXPECT_EQ(announced, (std::vector<int>{40, 50}));
}

// A board whose tasks under way hold `busy` workers.
struct BusyWorkerBoard final : Board::Absent {
  // Keeps a reference, so the test changes its own `busy` variable and the installed board reports
  // the new count at once.
  explicit BusyWorkerBoard(const int& busy) : busy(busy) {}
  int BusyWorkers() override { return busy; }
  const int& busy;
};

TEST_F(DataUserTest, IdleWorkersStayWithinTheCapacity) {
  int busy = 0;
  ports::Install<Board>(std::make_unique<BusyWorkerBoard>(busy));
  std::vector<std::string> errors;
  // Collects what is logged at Error level or above; a refused change has to pass without such a
  // line.
  int logId = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level >= engine::LogLevel::Error) errors.emplace_back(text);
  });
  struct Case {
    // The capacity is the new player's 2, so a gain may bring the idle count up to 2 - busy at
    // most: 1 with one task under way, 2 with none. With both slots busy the +1 is refused and the
    // idle count is left as it was.
    int busy, idle, num, idleAfter;
    const char* error;
  } cases[] = {
      {1, 0, 1, 1, nullptr},
      {1, 1, 1, 1, nullptr},  // a worker given back by no task: idle plus busy stays within the capacity
      {0, 2, 1, 2, nullptr},
      {2, 1, 1, 1, nullptr},  // every slot busy: refused
      {2, 1, -1, 0, nullptr},
      {1, 1, -1, 1, nullptr},  // the new task not yet counted busy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.busy << " busy, " << c.idle << " idle, " << c.num);
    busy = c.busy;
    record.curWorker = c.idle;
    errors.clear();
    user->UpdateWorker(c.num);
    EXPECT_EQ(record.curWorker, c.idleAfter);
    if (c.error) {
      EXPECT_THAT(errors, ::testing::ElementsAre(c.error));
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
  // The listener writes into a local vector, so it is removed before the test leaves.
  engine::Log::RemoveListener(logId);
  busy = 0;
  record.curWorker = 2;
  // The argument is the number of slots on top of the base 2, not a new total: 1 gives a capacity
  // of 3, and the idle count rises with it.
  user->UpdateMaxWorker(1);
  EXPECT_EQ(record.worker, 3);
  EXPECT_EQ(record.curWorker, 3);
  // Back to 2 slots; the idle count of 3 is cut to fit.
  user->UpdateMaxWorker(0);
  EXPECT_EQ(record.worker, 2);
  EXPECT_EQ(record.curWorker, 2);
}

// When the board is shown, the record's idle workers are what the capacity leaves after the tasks the board has
// under way, whatever the record said.
TEST_F(DataUserTest, TheBoardsStartSettlesTheIdleWorkersAgainstItsBusyTasks) {
  int busy = 0;
  ports::Install<Board>(std::make_unique<BusyWorkerBoard>(busy));
  std::vector<int> announced;
  GameEvent::WORKER_UPDATED.AddListener([&](int n) { announced.push_back(n); });
  struct Case {
    // Idle becomes 2 - busy with a floor of 0, so three busy workers give 0 and not -1. The former
    // idle count plays no part in the result.
    int busy, idle, idleAfter;
  } cases[] = {{2, 2, 0}, {1, 2, 1}, {0, 0, 2}, {3, 1, 0}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.busy << " busy, " << c.idle << " idle");
    busy = c.busy;
    record.curWorker = c.idle;
    announced.clear();
    // The broadcast stands for the board being shown, which leads to LoginGame and the settling.
    GameEvent::GAME_START.Broadcast();
    EXPECT_EQ(record.curWorker, c.idleAfter);
    // When the count is already right, nothing is announced.
    if (c.idle == c.idleAfter) {
      EXPECT_TRUE(announced.empty());
    } else {
      EXPECT_EQ(announced, std::vector<int>{c.idleAfter});
      EXPECT_EQ(Stored().curWorker, c.idleAfter) << "saved";
    }
  }
}

TEST_F(DataUserTest, EnergyRefillsOnePointPerPeriodPlusTheArmingStep) {
  record.curEnergy = 70;
  std::vector<int> shown;
  // The first step only arms the countdown at 180. The 181st brings it to 0 and pays the point,
  // and the 182nd arms it again, so a full round takes 181 steps.
  for (int i = 0; i < 182; ++i) {
    user->EnergyTimeUpdate();
    shown.push_back(user->GetEnergyTime());
  }
  EXPECT_EQ(shown[0], 180);
  EXPECT_EQ(shown[179], 1);
  EXPECT_EQ(shown[180], 0);  // the point arrives with 0
  EXPECT_EQ(record.curEnergy, 71);
  EXPECT_EQ(shown[181], 180);
  // The point that fills the capacity stops the countdown; it then stays 0, the tick still announced.
  record.curEnergy = 77;
  // The loop above ended with a freshly armed 180, so exactly 180 steps lead to the next point.
  for (int i = 0; i < 180; ++i) user->EnergyTimeUpdate();
  EXPECT_EQ(record.curEnergy, 78);
  EXPECT_EQ(user->GetEnergyTime(), 0);
  int ticks = 0;
  GameEvent::ENERGY_TIME_UPDATE.AddListener([&] { ++ticks; });
  for (int i = 0; i < 3; ++i) user->EnergyTimeUpdate();
  EXPECT_EQ(user->GetEnergyTime(), 0);
  EXPECT_EQ(ticks, 3);
}

// Energy that reaches the capacity by a reward or a purchase during a countdown stops the countdown at once;
// regeneration never takes it above the capacity.
TEST_F(DataUserTest, EnergyFilledDuringACountdownStopsItAndGainsNothingMore) {
  // A gift of 1 lands exactly on the capacity; a gift of 5 goes past it.
  for (int gift : {1, 5}) {
    SCOPED_TRACE(gift);
    record.curEnergy = record.energy - 1;
    // The first step arms 180 and the other 89 count down, which leaves 91: well inside a
    // countdown.
    for (int i = 0; i < 90; ++i) user->EnergyTimeUpdate();
    ASSERT_GT(user->GetEnergyTime(), 0);
    user->UpdateEnergy(gift, false, Define::CurrencyChangeType::UNKNOW);
    EXPECT_EQ(user->GetEnergyTime(), 0);
    // 400 steps are more than two full rounds of 181, so a countdown still running would show up
    // as extra points.
    for (int i = 0; i < 400; ++i) user->EnergyTimeUpdate();
    EXPECT_EQ(record.curEnergy, record.energy - 1 + gift) << "a gift may go above the capacity, refills never";
    EXPECT_EQ(user->GetEnergyTime(), 0);
  }
}

TEST_F(DataUserTest, TheRoutineStepsOncePerSecondOfGameTime) {
  record.curEnergy = 70;
  // 20 frames of 0.25 s give 5 steps, which shows that the routine goes by seconds and not by
  // frames.
  run.app->RunFor(5.0, 0.25f);
  EXPECT_EQ(user->GetEnergyTime(), 176);  // armed at 1 s, then four steps
}

TEST_F(DataUserTest, TimeAwayIsCaughtUpInSinglePrecision) {
  struct Case {
    const char* name;
    // For "the example", 180 - 100 = 80 s were already done; with 500 s away that makes 580, which
    // is 3 periods and 40 s. Exact arithmetic would leave 140 on the countdown; 139 is the
    // single-precision result. Ten hours are worth 200 points, but the refill stops at 78 and the
    // countdown at 0. In the festival row, 30 + 150 = 180 s against a period of 90 give 2 points
    // and a new full 90.
    int curEnergy, countdownAtPause, away;
    float factor;
    int energyAfter, countdownAfter;
  } cases[] = {
      {"the example", 70, 100, 500, 1.0f, 73, 139},
      {"ten hours", 10, 0, 36000, 1.0f, 78, 0},
      // A countdown armed before a festival is counted against the base period: done = 180 - 150 = 30.
      {"festival", 70, 150, 150, 0.5f, 72, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.Restart();
    DataUser* fresh = DataUser::Instance();
    fresh->Init();
    // The countdown has to be armed under the base period; the row's own factor comes in only
    // after the pause.
    SetRefillFactor(1.0f);
    fresh->GetDataUser().curEnergy = c.curEnergy;
    // Steps the countdown down to the wanted value. The first step arms it at 180, and the energy
    // is below the capacity, so it does run.
    if (c.countdownAtPause > 0)
      while (fresh->GetEnergyTime() != c.countdownAtPause) fresh->EnergyTimeUpdate();
    fresh->ApplicationPause();
    EXPECT_EQ(Stored().energyTime, c.countdownAtPause);
    // Changed during the absence: the period in force at the return is the one that divides the
    // time away.
    SetRefillFactor(c.factor);
    run.Advance(c.away);
    fresh->ApplicationFocus();
    EXPECT_EQ(fresh->GetDataUser().curEnergy, c.energyAfter);
    EXPECT_EQ(fresh->GetEnergyTime(), c.countdownAfter);
    // The saved countdown is used up and the pause time moves to now, so the same absence cannot
    // be credited again.
    EXPECT_EQ(Stored().energyTime, 0);
    EXPECT_EQ(Stored().offlineTime, run.Now());
  }
}

TEST_F(DataUserTest, ALongAbsenceAsksForACloudUploadAndAGreeting) {
  std::vector<std::string> seen;
  GameEvent::TRIGGER_GREETING.AddListener([&](int s) { seen.push_back("greeting " + std::to_string(s)); });
  GameEvent::STORE_USER_DATA.AddListener(
      [&](StorageType t) { seen.push_back("store " + std::to_string(static_cast<int>(t))); });
  user->ApplicationPause();
  run.Advance(2000);
  user->ApplicationFocus();
  // The greeting carries the seconds away and comes before the upload request. The 3 is the
  // numeric value of the StorageType sent.
  EXPECT_EQ(seen, (std::vector<std::string>{"greeting 2000", "store 3"}));
}

TEST_F(DataUserTest, AReturnFromAnEventIslandAddsNoEnergyTwice) {
  record.curEnergy = 60;
  user->ApplicationPause();
  // 360 s are two periods of 180.
  run.Advance(360);
  user->ApplicationFocus();  // two points for the time away
  EXPECT_EQ(record.curEnergy, 62);
  GameEvent::GAME_START.Broadcast();
  // Ten minutes on an event island, counted live by the routine, then the main board is built again.
  run.Advance(600);
  // Counted as time away, the 600 s would add three more points. The absence was already settled
  // at the resume, so the board's start has nothing to catch up.
  GameEvent::GAME_START.Broadcast();
  EXPECT_EQ(record.curEnergy, 62);
}

TEST_F(DataUserTest, ARefillPeriodNeverFallsToZero) {
  // 180 × 0.001 rounds down to 0, which is raised to 1. At one point per second, 30 s away take
  // the energy from 10 to 40.
  SetRefillFactor(0.001f);
  EXPECT_EQ(DataUser::RefillPeriod(), 1);
  record.curEnergy = 10;
  user->ApplicationPause();
  run.Advance(30);
  user->ApplicationFocus();
  EXPECT_EQ(record.curEnergy, 40);
}

TEST_F(DataUserTest, PlayTimeCountsEachStretchFromStartOrResumeToPause) {
  run.app->RunFor(10.0, 0.5f);
  GameEvent::APPLICATION_PAUSE.Broadcast();
  // Ten seconds of play read as 10: the value is in seconds, whatever its name says.
  EXPECT_FLOAT_EQ(user->GetLoginHours(), 10.0f);
  // Between pause and focus no stretch is open, so these 5 s are left out and the total becomes 10
  // + 20 = 30.
  run.app->RunFor(5.0, 0.5f);  // in the background
  GameEvent::APPLICATION_FOCUS.Broadcast();
  run.app->RunFor(20.0, 0.5f);
  GameEvent::APPLICATION_PAUSE.Broadcast();
  EXPECT_FLOAT_EQ(user->GetLoginHours(), 30.0f);
  EXPECT_FLOAT_EQ(Stored().loginHours, 30.0f);
}

TEST_F(DataUserTest, TheDayCheckRunsOnceHoweverOftenTheGameStarts) {
  // Every check asks the shop's offers, then the extra-worker period.
  struct Offers final : Shop::Absent {
    // Both doubles write into one list, which makes the order between the two ports visible.
    explicit Offers(std::vector<std::string>& seen) : seen(seen) {}
    void OnDayCheck() override { seen.push_back("offers"); }
    std::vector<std::string>& seen;
  };
  struct ExtraWorker final : Rewards::Absent {
    explicit ExtraWorker(std::vector<std::string>& seen) : seen(seen) {}
    void CheckExtraWorkerPeriod() override { seen.push_back("extra worker"); }
    std::vector<std::string>& seen;
  };
  std::vector<std::string> seen;
  ports::Install<Shop>(std::make_unique<Offers>(seen));
  ports::Install<Rewards>(std::make_unique<ExtraWorker>(seen));
  GameEvent::GAME_START.Broadcast();
  GameEvent::GAME_START.Broadcast();
  GameEvent::GAME_START.Broadcast();
  // Three checks fit into 3.1 s, hence three pairs. If each of the three starts had its own
  // routine, there would be nine.
  run.app->RunFor(3.1, 0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"offers", "extra worker", "offers", "extra worker", "offers",
                                            "extra worker"}));
}

TEST_F(DataUserTest, TheDailyResetRunsOnceAtTheLocalDateChangeInItsOrder) {
  engine::testing::TimeZoneGuard zone("JST-9");
  // 23:59:57 local time on 2026-03-10 is 14:59:57 UTC: the UTC date does not change at local midnight.
  const int64_t beforeMidnight = 1773154797;
  run.SetNow(beforeMidnight);
  // One hour earlier is 22:59:57 on the same local date, so no reset is due yet.
  record.resetDataTime = static_cast<int>(beforeMidnight) - 3600;
  record.isFirstDay = true;
  record.addDayCoin = 70;
  // A non-zero count serves as a probe: each step below can tell whether it ran before or after
  // the clearing.
  record.bigEnergyPackCount = 2;
  std::vector<std::string> order;
  // Each step notes whether the big-pack count and the ad counters were cleared before it.
  DataVideo::Instance()->datasave.curInsertADMaxLimit = 5;
  // "+packs" means the pack count is not cleared yet, "+video" that the ad counters already are.
  // So "quests+packs" runs before the packs are cleared, and "firefly+video" is the first step
  // after the ad counters are.
  auto note = [&order, this](const char* name) {
    order.push_back(name + std::string(record.bigEnergyPackCount == 0 ? "" : "+packs") +
                    (DataVideo::Instance()->datasave.curInsertADMaxLimit == 0 ? "+video" : ""));
  };
  using Note = decltype(note);
  struct QuestSteps final : Quests::Absent {
    explicit QuestSteps(Note& note) : note(note) {}
    void DailyReset() override { note("quests"); }
    void GreetingDailyReset() override { note("greeting"); }
    Note& note;
  };
  // The shop takes part twice: DailyReset as the second step and OnNewDay as the very last.
  struct ShopStep final : Shop::Absent {
    explicit ShopStep(Note& note) : note(note) {}
    void DailyReset() override { note("shop"); }
    void OnNewDay() override { note("cards"); }
    Note& note;
  };
  struct RushStep final : Rush::Absent {
    explicit RushStep(Note& note) : note(note) {}
    void DailyReset() override { note("rush"); }
    Note& note;
  };
  struct FestivalStep final : Festival::Absent {
    explicit FestivalStep(Note& note) : note(note) {}
    void DailyReset() override { note("festival"); }
    Note& note;
  };
  struct FireflyStep final : Firefly::Absent {
    explicit FireflyStep(Note& note) : note(note) {}
    void DailyReset() override { note("firefly"); }
    Note& note;
  };
  struct EventLandStep final : EventIsland::Absent {
    explicit EventLandStep(Note& note) : note(note) {}
    void DailyReset() override { note("eventland"); }
    Note& note;
  };
  ports::Install<Quests>(std::make_unique<QuestSteps>(note));
  ports::Install<Shop>(std::make_unique<ShopStep>(note));
  ports::Install<Rush>(std::make_unique<RushStep>(note));
  ports::Install<Festival>(std::make_unique<FestivalStep>(note));
  ports::Install<Firefly>(std::make_unique<FireflyStep>(note));
  ports::Install<EventIsland>(std::make_unique<EventLandStep>(note));
  GameEvent::GAME_START.Broadcast();
  // The clock moves only after each second of frames, so these three checks see 57, 58 and 59 and
  // must not reset.
  for (int second = 0; second < 3; ++second) {  // 23:59:57 .. 23:59:59
    run.app->RunFor(1.0, 0.25f);
    run.Advance(1);
  }
  EXPECT_TRUE(order.empty());
  // Five more checks from midnight on; the steps still appear once each, because the first of them
  // moves the last reset to the new date.
  for (int second = 0; second < 5; ++second) {
    run.app->RunFor(1.0, 0.25f);
    run.Advance(1);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"quests+packs", "shop", "rush", "festival", "firefly+video",
                                             "greeting+video", "eventland+video", "cards+video"}));
  const DataUserSave s = Stored();
  EXPECT_FALSE(s.isFirstDay);
  EXPECT_EQ(s.addDayCoin, 0);
  EXPECT_EQ(s.bigEnergyPackCount, 0);
  // The local day is 11 although the UTC date is still the 10th.
  EXPECT_EQ(Utils::TimeStampToDateTime(s.resetDataTime).day, 11);
}

TEST_F(DataUserTest, TheDailySetIsDrawnOncePerCalendarDayHoweverTheClockMoves) {
  engine::testing::TimeZoneGuard zone("UTC0");
  struct CountedQuests final : Quests::Absent {
    explicit CountedQuests(int& draws) : draws(draws) {}
    void DailyReset() override { ++draws; }
    int& draws;
  };
  int draws = 0;
  ports::Install<Quests>(std::make_unique<CountedQuests>(draws));
  // The fixture's new player drew 2026-03-10's set at 12:00; each row moves the clock from the row before.
  constexpr int64_t kMar10 = EconomyRun::kStart - 12 * 3600;
  constexpr int64_t kDay = 86400;
  const struct {
    // `draws` is the running total after the row, not the row's own count. Skipping three days
    // draws once, not three times. Going back to the 11th and forward again to the 14th draws
    // nothing, since the last reset stayed at the 14th; the 15th brings the third set.
    const char* move;
    int64_t now;
    int draws;
  } moves[] = {
      {"back a day", kMar10 - kDay + 12 * 3600, 0},
      {"forward again", kMar10 + 12 * 3600, 0},
      {"past midnight", kMar10 + kDay + 30, 1},
      {"back across midnight", kMar10 + kDay - 30, 1},
      {"forward past midnight again", kMar10 + kDay + 60, 1},
      {"forward three days", kMar10 + 4 * kDay + 60, 2},
      {"back three days", kMar10 + kDay + 60, 2},
      {"forward to that later day again", kMar10 + 4 * kDay + 9 * 3600, 2},
      {"the next day", kMar10 + 5 * kDay + 5, 3},
  };
  GameEvent::GAME_START.Broadcast();
  int lastReset = record.resetDataTime;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.move);
    // Both counters are set again in each row, so a clearing can be tied to that row's move.
    record.bigEnergyPackCount = 1;  // a pack count the day's reset would clear
    DataVideo::Instance()->datasave.curInsertADMaxLimit = 4;
    run.SetNow(m.now);
    // Long enough for one day check after the clock has moved.
    run.app->RunFor(1.1, 0.25f);
    EXPECT_EQ(draws, m.draws);
    // A changed reset time tells that the row ran a reset; both counters must then be 0, and
    // otherwise untouched.
    const bool drawnNow = Stored().resetDataTime != lastReset;
    EXPECT_EQ(record.bigEnergyPackCount, drawnNow ? 0 : 1);
    EXPECT_EQ(DataVideo::Instance()->datasave.curInsertADMaxLimit, drawnNow ? 0 : 4);
    EXPECT_GE(Stored().resetDataTime, lastReset) << "the last reset never moves back";
    lastReset = Stored().resetDataTime;
  }
}

TEST_F(DataUserTest, TimeTheClockWasSetBackEarnsNoEnergy) {
  // From 11 of 78 the clock goes three days back and returns; ten real minutes pass in all: three points.
  const struct {
    const char* name;
    // Decides whether the clock jumps back between pause and resume or between resume and the next
    // pause; either way the row ends paused with the clock three days early.
    bool setBackWhileAway;
  } cases[] = {{"set back while away", true}, {"set back during play", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.Restart();
    DataUser* fresh = DataUser::Instance();
    fresh->Init();
    fresh->GetDataUser().curEnergy = 11;
    const int start = run.Now();
    fresh->ApplicationPause();
    if (c.setBackWhileAway) {
      run.Advance(-3 * 86400);
      fresh->ApplicationFocus();
      EXPECT_EQ(fresh->GetDataUser().curEnergy, 11);
      fresh->ApplicationPause();
    } else {
      fresh->ApplicationFocus();
      run.Advance(-3 * 86400);
      fresh->ApplicationPause();
    }
    // Had the pause been saved at the earlier time, the return would count three extra days, worth
    // 1440 points, and fill the energy to 78.
    EXPECT_GE(Stored().offlineTime, start) << "the pause never lies before the time already counted";
    // 600 s after the start are three whole periods and 60 s, so 11 becomes 14.
    run.SetNow(start + 600);
    fresh->ApplicationFocus();
    EXPECT_EQ(fresh->GetDataUser().curEnergy, 14);
  }
}

TEST_F(DataUserTest, CameraMovesAreSavedOnceTwoSecondsLater) {
  // The raw text is kept because any save would change it once the camera has moved.
  const std::string before = engine::PlayerPrefs::GetString(DataUser::DataUserSaveName);
  user->SetGameCameraPos({1, 2, 3});
  run.app->RunFor(0.5);
  // Later moves join the save already waiting and do not put it off.
  user->SetGameCameraPos({4, 5, 6});
  user->SetGameCameraSize(311.9f);
  user->SetGameCameraSize(600.1f);
  user->SetGameCameraSize(450.0f);
  run.app->RunFor(1.0);
  // 1.5 s after the first move nothing has been written.
  EXPECT_EQ(engine::PlayerPrefs::GetString(DataUser::DataUserSaveName), before);
  // 2.1 s after the first move, but only 1.6 s after the last, the save is done, and it holds the
  // latest values.
  run.app->RunFor(0.6);
  EXPECT_EQ(Stored().gameCameraPos, (engine::Vector3{4, 5, 6}));
  EXPECT_FLOAT_EQ(Stored().cameraSize, 450.0f);
  // Written straight into the record, past the setter: for a stored size of 700 the getter answers
  // the default 312.
  record.cameraSize = 700.0f;
  EXPECT_FLOAT_EQ(user->GetGameCameraSize(), 312.0f);
}

TEST_F(DataUserTest, OrderStockAndSmallRecords) {
  user->UpdateOrderPrices("X", 3);
  user->UpdateOrderPrices("X", -5);
  // 3 - 5 = -2: the stock may go below zero, unlike the wallet.
  EXPECT_EQ(Stored().orders.at("X"), -2);
  // An id that was never stocked reads as 0.
  EXPECT_EQ(user->GetOrderPricesCount("Y"), 0);
  int logins = 0;
  GameEvent::FACEBOOK_LOGIN_SUCCESS.AddListener([&] { ++logins; });
  user->SetFacebookUserId("");
  user->SetFacebookUserId("fb-1");
  EXPECT_EQ(logins, 1);
  // Taking a marker from an empty list changes nothing. Two adds and one removal then leave a
  // single marker, whose value is 1.
  user->OnSetCrashVideoRewards(false);
  user->OnSetCrashVideoRewards(true);
  user->OnSetCrashVideoRewards(true);
  user->OnSetCrashVideoRewards(false);
  EXPECT_EQ(Stored().crashVideoRewards, std::vector<int>{1});
}

// Works without the fixture because it calls Init itself, once before the restart and once after.
TEST(DataUserRestartTest, TheRecordSurvivesARestart) {
  EconomyRun run;
  DataUser::Instance()->Init();
  const int created = run.Now();
  DataUser::Instance()->UpdateCoin(250);
  DataUser::Instance()->UpdateExp(12);
  DataUser::Instance()->SetGameCameraPos({7, 8, 9});
  // The hour makes a record created anew after the restart stand out, as its time stamps would be
  // later than `created`.
  run.Advance(3600);
  run.Restart();  // the camera move was still waiting for its delayed save
  DataUser* user = DataUser::Instance();
  // Loads the stored record instead of making a new player, so the coins, experience and first-day
  // flag are as they were.
  user->Init();
  const DataUserSave& s = user->GetDataUser();
  EXPECT_EQ(s.coin, 250);
  EXPECT_EQ(s.exp, 12);
  EXPECT_EQ(s.firstLoginTime, created);
  EXPECT_EQ(s.resetDataTime, created);  // not a new player
  EXPECT_TRUE(s.isFirstDay);
}

}  // namespace
