// The festival boosts on the manual clock: the getters, the daily decision, the rotation, the week number, the
// end at local midnight, the switch and table the game refuses, the damaged record, and the boosts as the
// callers read them through the port.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/economy/testing/Levels.h"
#include "game/events/EventsPorts.h"
#include "game/events/FestivalLimit.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/orders/OrderCooking.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/logic/WorkerTask.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"

namespace festival_test {
namespace {

using ::testing::HasSubstr;
using Save = DataFestivalLimit::DataFestivalLimitSave;

// Builds the stamp from local calendar fields through the game's own conversion, so expected times
// follow the same local clock as the code under test.
int64_t LocalAt(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  engine::DateTime d;
  d.year = year, d.month = month, d.day = day, d.hour = hour, d.minute = minute, d.second = second;
  return Utils::DateTimeToTimeStamp(d);
}

// 2026-03-05 is a Thursday (weekday 4); offsets count days from it.
int64_t Thu(int offset, int hour, int minute = 0, int second = 0) {
  // Offsets are added to the day of the month, so Thu(7, 10) is 12 March at 10:00, again a
  // Thursday.
  return LocalAt(2026, 3, 5 + offset, hour, minute, second);
}

// Writes the JSON by hand: Switch(4, 1, {"FastGrow"}) gives {"week": 4, "on": 1, "activitylist":
// ["FastGrow"]}. Keys are not escaped, so they must not contain quotes.
std::string Switch(int week, int on, const std::vector<std::string>& list) {
  std::string items;
  for (const std::string& k : list) items += std::string(items.empty() ? "" : ",") + "\"" + k + "\"";
  return R"({"week": )" + std::to_string(week) + R"(, "on": )" + std::to_string(on) + R"(, "activitylist": [)" +
         items + "]}";
}

// Puts the whole log into one text, so a single substring match can search every line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Each test starts at level 8 on a Thursday noon with the content table loaded and no switch.
// Tests then either send a switch, which goes through the real decision, or write the festival key
// into the record to look at the getters alone.
class FestivalRun : public ::testing::Test {
 public:
  void SetUp() override {
    economy::InstallPorts();
    events::InstallPorts();
    DataUser::Instance()->Init();
    // Above the level 7 gate, so the switches sent by the tests are taken.
    SetLevel(8);
    Boot();
  }
  // Can be called again within a test to swap the table. It also loads the record anew from its
  // saved copy, so changes made through Record() without a save are lost.
  void Boot(board::TableReader read = [](std::string_view table) {
    return economy_testing::ContentTable(table);
  }) {
    FestivalLimitManager::Instance()->Init(std::move(read));
    DataFestivalLimit::Instance()->Init();
  }
  static board::TableReader Rows(std::string text) {
    // Captures the text by value, because the manager keeps the reader after this call has
    // returned.
    return [text](std::string_view) { return text; };
  }
  static void SetLevel(int level) { economy_testing::SetLevel(level); }
  // Goes through the broadcast and not the method, so the listener, the level gate, the parsing
  // and the daily decision are all exercised.
  static void Remote(const std::string& value) { GameEvent::FESTIVAL_LIMIT_ADDITION_ON.Broadcast(value); }
  // The live record, not a copy. Writing to it skips the save, the broadcasts and the popup.
  static Save& Record() { return DataFestivalLimit::Instance()->GetFestivalLimitData(); }
  static FestivalLimitManager& Boosts() { return *FestivalLimitManager::Instance(); }
  static int Queued(ModuleEnum module) {
    int n = 0;
    // Counts the queued entries for one popup; the queue may hold null entries, which are skipped.
    for (const auto& r : UIManager::Instance()->executeQueue)
      if (r && r->moduleName == module) ++n;
    return n;
  }

  // As a member it is built before SetUp runs, so the clock already stands at noon when the
  // managers start.
  economy_testing::EconomyRun run{Thu(0, 12)};
};

// ---- The getters ------------------------------------------------------------------------------------------------

TEST_F(FestivalRun, WithNoFestivalEveryGetterGivesItsNeutralValue) {
  ASSERT_EQ(DataFestivalLimit::Instance()->GetCurrentFestival(), "");
  FestivalLimitManager& m = Boosts();
  EXPECT_EQ(m.GetEnergyIncreaseRefillRateFactor(), 1);
  EXPECT_EQ(m.GetBuildingDelayModifier(), 1);
  EXPECT_EQ(m.GetShortenHarvestTimeFactor(), 1);
  EXPECT_EQ(m.GetOrderDelayModifier(), 1);
  EXPECT_EQ(m.GetTimersPriceModifier(), 0);
  // Starts at -1 to show that the getter writes its default of 3 even while it answers false.
  int reward = -1;
  EXPECT_FALSE(m.GetShoppingEnergyReward(reward));
  EXPECT_EQ(reward, 3);
  EXPECT_FALSE(m.isActiveEnergyShopping());
  EXPECT_FALSE(m.GetEnergyFirefly());
}

TEST_F(FestivalRun, EachGetterAnswersOnlyItsOwnFestivalFromTheFirstRowOfItsKey) {
  // The two rows with one key show which of them wins, and the unknown key with 7 shows that only
  // known keys are range-checked.
  Boot(Rows(R"([{"Key": "BuildingDelayModifier", "Value": 0.25}, {"Key": "BuildingDelayModifier", "Value": 0.9},
                {"Key": "ShoppingEnergyReward", "Value": 4.9}, {"Key": "Other", "Value": 7}])"));
  Record().currentFestival = "FastWorker";
  // 1 - 0.25 from the first row; the second would have given 0.1.
  EXPECT_FLOAT_EQ(Boosts().GetBuildingDelayModifier(), 0.75f) << "the first of two rows counts";
  Record().currentFestival = "FastGrow";
  EXPECT_EQ(Boosts().GetBuildingDelayModifier(), 1) << "another festival leaves the row alone";
  EXPECT_EQ(Boosts().GetShortenHarvestTimeFactor(), 1) << "a festival without its row keeps the neutral value";
  Record().currentFestival = "EnergyShopping";
  int reward = 0;
  EXPECT_TRUE(Boosts().GetShoppingEnergyReward(reward));
  EXPECT_EQ(reward, 4) << "truncated toward zero";
  EXPECT_TRUE(Boosts().isActiveEnergyShopping());
  Boot(Rows("[]"));
  // Set again after each Boot, since Init has just replaced the record with the saved one.
  Record().currentFestival = "EnergyShopping";
  EXPECT_TRUE(Boosts().GetShoppingEnergyReward(reward)) << "no row: the festival still pays the default";
  EXPECT_EQ(reward, 3);
  Record().currentFestival = "EnergyFirefly";
  EXPECT_TRUE(Boosts().GetEnergyFirefly());
  Boot(Rows(R"([{"Key": "BuildingDelayModifier", "Value": 0.25}])"));
  // The matching row is in the table, so only the spelling of the festival key can keep the boost
  // away.
  Record().currentFestival = "fastworker";
  EXPECT_EQ(Boosts().GetBuildingDelayModifier(), 1) << "keys compare case-sensitively";
}

// ---- The decision -----------------------------------------------------------------------------------------------

TEST_F(FestivalRun, TheRotationContinuesAfterTheLastFestival) {
  struct Case {
    std::vector<std::string> list;
    std::string last;
    std::string expected;
  };
  // For the second case the last festival stands at index 0, so the choice is index 1, FastGrow.
  // For the third it stands at index 2 and wraps to 0.
  const Case cases[] = {
      {{"FastWorker", "FastGrow", "FastOrder"}, "", "FastWorker"},
      {{"FastWorker", "FastGrow", "FastOrder"}, "FastWorker", "FastGrow"},
      {{"FastWorker", "FastGrow", "FastOrder"}, "FastOrder", "FastWorker"},  // the last entry wraps
      {{"FastWorker", "FastGrow", "FastOrder"}, "CoinSpeedUp", "FastWorker"},  // unknown: the first
      {{"FastEnergy"}, "FastEnergy", "FastEnergy"},                            // one entry repeats weekly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    // Clears the running festival from the case before; while one runs, no new key would be
    // chosen.
    Record() = {};
    Record().lastFestival = c.last;
    Remote(Switch(4, 1, c.list));
    EXPECT_EQ(Record().currentFestival, c.expected);
    EXPECT_EQ(Record().weekOfYear, Utils::GetWeekOfYear());
  }
}

TEST_F(FestivalRun, TheSwitchNamesTheWeekdayFromSundayAndOnlyOnOneSwitchesOn) {
  run.SetNow(LocalAt(2026, 3, 8, 9));  // a Sunday
  Remote(Switch(0, 1, {"FastGrow"}));
  EXPECT_EQ(Record().currentFestival, "FastGrow") << "week 0 is Sunday";
  // The same weekday with on at 2 takes the ending branch, which moves FastGrow from current to
  // last.
  Remote(Switch(0, 2, {"FastGrow"}));
  EXPECT_EQ(Record().currentFestival, "") << "on 2 is off";
  EXPECT_EQ(Record().lastFestival, "FastGrow");
  Remote(Switch(1, 1, {"FastGrow"}));
  EXPECT_EQ(Record().currentFestival, "") << "another weekday";
}

TEST_F(FestivalRun, ASwitchBelowLevelSevenIsIgnoredAndTheLevelUpRefetchStartsTheFestivalThatDay) {
  SetLevel(6);
  Remote(Switch(4, 1, {"FastWorker"}));
  // The switch was not even stored, so the direct pass below has nothing to start from either.
  EXPECT_FALSE(Boosts().GetFestivalLimitOnObject().has_value());
  DataFestivalLimit::Instance()->DataProcess();
  EXPECT_EQ(Record().currentFestival, "");
  SetLevel(7);  // the level-up asks for the remote values again; their broadcast brings the switch
  // Sent by hand in place of the answer to the request that the level-up makes.
  Remote(Switch(4, 1, {"FastWorker"}));
  EXPECT_EQ(Record().currentFestival, "FastWorker");
}

TEST_F(FestivalRun, TwoPassesOnTheDayQueueOnePopupAndSendTheEventTwice) {
  std::vector<std::string> sent;
  int updates = 0;
  auto t1 = GameEvent::EVENTTYPE.AddListener([&](const std::string& e) { sent.push_back(e); });
  auto t2 = GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.AddListener([&] { ++updates; });
  Remote(Switch(4, 1, {"FastOrder", "FastGrow"}));
  // The second pass: the broadcast above has already run the first. It finds a festival running,
  // so it queues no popup but still sends both events.
  DataFestivalLimit::Instance()->DataProcess();
  EXPECT_EQ(Queued(ModuleEnum::UIMasterChefLogic), 1);
  EXPECT_EQ(sent, (std::vector<std::string>{"FastOrder", "FastOrder"}));
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(Record().currentFestival, "FastOrder") << "the same day keeps its festival";
  // The listeners refer to locals of this test and must go before those do.
  GameEvent::EVENTTYPE.RemoveListener(t1);
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.RemoveListener(t2);
}

TEST_F(FestivalRun, AFestivalStartedAt2359EndsAtThatMidnightAndTheDailyResetEndsIt) {
  // One minute before the end, the case where a fixed length of a day would run far into Friday.
  run.SetNow(Thu(0, 23, 59));
  int resets = 0;
  auto t = GameEvent::RESET_FESTIVAL_LIMIT_DATA.AddListener([&] { ++resets; });
  Remote(Switch(4, 1, {"FastEnergy"}));
  EXPECT_EQ(Record().delayActivityEndTime, Thu(1, 0)) << "that midnight, not a day later";
  // Five seconds past the end. Reading the festival does not compare the clock with the end time;
  // only the daily pass ends it.
  run.SetNow(Thu(1, 0, 0, 5));
  EXPECT_EQ(ports::Use<Festival>().CurrentFestival().name, "FastEnergy") << "it runs until the reset's pass";
  // Friday is weekday 5 and the switch names 4, so this pass resets the festival.
  ports::Use<Festival>().DailyReset();
  EXPECT_EQ(Record().currentFestival, "");
  EXPECT_EQ(Record().lastFestival, "FastEnergy");
  EXPECT_EQ(Record().delayActivityEndTime, 0);
  EXPECT_EQ(resets, 1);
  GameEvent::RESET_FESTIVAL_LIMIT_DATA.RemoveListener(t);
}

TEST_F(FestivalRun, ALaterWeeksFestivalDayEndsTheOldOneAndStartsTheNextKey) {
  Remote(Switch(4, 1, {"FastWorker", "FastGrow"}));
  ASSERT_EQ(Record().currentFestival, "FastWorker");
  run.Restart();  // the record is kept; the switch is not
  // Called by hand, because the test framework runs it only once for each test and the restart
  // needs the ports and managers set up again.
  SetUp();
  // The same weekday seven days on, so only the changed week number can end the old festival.
  run.SetNow(Thu(7, 10));
  EXPECT_EQ(Record().currentFestival, "FastWorker") << "the record answers before the switch arrives";
  Remote(Switch(4, 1, {"FastWorker", "FastGrow"}));
  // The reset put FastWorker into lastFestival, at index 0, and the same pass then chose index 1.
  EXPECT_EQ(Record().currentFestival, "FastGrow");
  EXPECT_EQ(Record().lastFestival, "FastWorker");
  EXPECT_EQ(Record().delayActivityEndTime, Thu(8, 0));
  EXPECT_EQ(Queued(ModuleEnum::UIGrowWildlyLogic), 1);
}

TEST_F(FestivalRun, AnEmptyRotationStartsNothingAndAKeyOutsideTheSevenRunsWithoutAPopup) {
  Remote(Switch(4, 1, {}));
  EXPECT_EQ(Record().currentFestival, "");
  // The key is taken from the list as it stands; nothing checks it against the known festivals.
  Remote(Switch(4, 1, {"Parade"}));
  EXPECT_EQ(Record().currentFestival, "Parade");
  EXPECT_EQ(UIManager::Instance()->executeQueue.size(), 0u);
  EXPECT_EQ(ports::Use<Festival>().BuildingDelayModifier(), 1);
  // The running festival is noticed before the list is looked at, so an empty list does not end it
  // on its own day.
  Remote(Switch(4, 1, {}));
  EXPECT_EQ(Record().currentFestival, "Parade") << "a running festival goes on";
}

// ---- What the game refuses --------------------------------------------------------------------------------------

TEST_F(FestivalRun, ASwitchThatDoesNotReadKeepsThePreviousOneAndIsLogged) {
  Remote(Switch(4, 1, {"FastWorker"}));
  engine::testing::LogCapture log;
  // Three ways to fail: text that is not JSON, JSON that is not an object, and an object with text
  // where a number belongs.
  for (const char* bad : {"{not json", "[1, 2]", R"({"week": "Thursday"})"}) {
    SCOPED_TRACE(bad);
    Remote(bad);
    ASSERT_TRUE(Boosts().GetFestivalLimitOnObject().has_value());
    EXPECT_EQ(Boosts().GetFestivalLimitOnObject()->activitylist, std::vector<std::string>{"FastWorker"});
  }
  EXPECT_THAT(Joined(log.Lines()), HasSubstr("festival_limit_addition_on: the remote switch does not read"));
  // Returns before any parsing, so an empty value neither replaces the switch nor logs an error.
  Remote("");
  EXPECT_TRUE(Boosts().GetFestivalLimitOnObject().has_value()) << "an empty value is ignored";
  EXPECT_EQ(Record().currentFestival, "FastWorker");
}

TEST_F(FestivalRun, AFactorRowOutsideZeroToOneIsRefusedWithTheRowNamedAndNoFestivalRuns) {
  struct Case {
    const char* rows;
    const char* error;
  };
  // Covers a factor above 1, one below 0, a negative reward, and an object in place of the list of
  // rows. The first case has a good row in front to show that the message names the second.
  const Case cases[] = {
      {R"([{"Key": "OrderDelayModifier", "Value": 0.5}, {"Key": "BuildingDelayModifier", "Value": 1.5}])",
       "row 2 \"BuildingDelayModifier\": 1.500000 is outside 0 to 1"},
      {R"([{"Key": "ShortenHarvestTimeFactor", "Value": -0.1}])", "row 1 \"ShortenHarvestTimeFactor\""},
      {R"([{"Key": "ShoppingEnergyReward", "Value": -2}])", "row 1 \"ShoppingEnergyReward\""},
      {R"({"Key": "OrderDelayModifier"})", "table \"FestivalLimit\""},
  };
  // Started under the content table and saved, so each Boot in the loop loads this festival back.
  Remote(Switch(4, 1, {"FastWorker"}));
  ASSERT_EQ(Record().currentFestival, "FastWorker");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    engine::testing::LogCapture log;
    Boot(Rows(c.rows));
    EXPECT_THAT(Joined(log.Lines()), HasSubstr(c.error));
    EXPECT_THAT(Joined(log.Lines()), HasSubstr("FestivalLimit"));
    EXPECT_TRUE(Boosts().TableRefused());
    // No festival runs on a refused table; the saved one waits untouched for a table that reads.
    DataFestivalLimit::Instance()->DataProcess();
    // The port and the getters see no festival, while the record checked below still holds it.
    EXPECT_EQ(ports::Use<Festival>().CurrentFestival().name, "");
    EXPECT_FLOAT_EQ(Boosts().GetBuildingDelayModifier(), 1);
    EXPECT_EQ(Record().currentFestival, "FastWorker");
  }
  // The content table reads again, which lifts the refusal, and the saved festival counts at once
  // without a new switch.
  Boot();
  EXPECT_FALSE(Boosts().TableRefused());
  EXPECT_EQ(ports::Use<Festival>().CurrentFestival().name, "FastWorker");
}

TEST_F(FestivalRun, ADamagedRecordIsSetAsideAndTheFestivalStartsFresh) {
  // JSON cut off in the middle, written straight into the stored preferences before the record is
  // loaded.
  engine::PlayerPrefs::SetString(DataFestivalLimit::SaveName, "{\"currentFestival\": ");
  engine::testing::LogCapture log;
  DataFestivalLimit::Instance()->Init();
  EXPECT_THAT(Joined(log.Lines()), HasSubstr(DataFestivalLimit::SaveName));
  EXPECT_EQ(Record().currentFestival, "");
  // The default of a fresh record, which shows that nothing of the damaged text was kept.
  EXPECT_EQ(Record().weekOfYear, -1);
  // The damaged text is still stored under its own key after the fresh record has taken its place.
  EXPECT_FALSE(engine::PlayerPrefs::GetString(std::string(DataFestivalLimit::SaveName) + ".corrupt").empty());
  Remote(Switch(4, 1, {"FastWorker"}));
  EXPECT_EQ(Record().currentFestival, "FastWorker");
}

// ---- The callers, through the port ------------------------------------------------------------------------------

TEST_F(FestivalRun, TheCallersReadEachBoostOnlyWhileItsFestivalRuns) {
  Boot(Rows(R"([{"Key": "EnergyIncreaseRefillRateFactor", "Value": 0.5}, {"Key": "BuildingDelayModifier", "Value": 0.25},
                {"Key": "ShortenHarvestTimeFactor", "Value": 0.4}, {"Key": "OrderDelayModifier", "Value": 0.5},
                {"Key": "TimersPriceModifier", "Value": 0.8}, {"Key": "ShoppingEnergyReward", "Value": 5}])"));
  Festival& port = ports::Use<Festival>();
  // Measured before any festival is set, as the base for the comparisons below.
  const int plainRefill = DataUser::Instance()->RefillPeriod();
  Record().currentFestival = "FastEnergy";
  // A row of 0.5 gives the factor 1 - 0.5, so the period is halved.
  EXPECT_EQ(DataUser::Instance()->RefillPeriod(), plainRefill / 2);
  EXPECT_EQ(worker_task::CastTime(0, 600, port.BuildingDelayModifier()), 600) << "not its festival";
  Record().currentFestival = "FastWorker";
  EXPECT_EQ(DataUser::Instance()->RefillPeriod(), plainRefill);
  // 600 * (1 - 0.25) is 450.
  EXPECT_EQ(worker_task::CastTime(0, 600, port.BuildingDelayModifier()), 450);
  Record().currentFestival = "FastGrow";
  EXPECT_FLOAT_EQ(port.ShortenHarvestTimeFactor(), 0.6f);
  Record().currentFestival = "FastOrder";
  // 100 * (1 - 0.5) is 50.
  EXPECT_EQ(order_cooking::StartCookTime(100, port.OrderDelayModifier()), 50);
  Record().currentFestival = "CoinSpeedUp";
  // The row's own 0.8, not 1 - 0.8, unlike the time factors above.
  EXPECT_FLOAT_EQ(port.TimersPriceModifier(), 0.8f);
  // Empty and not the default of 3, since the default belongs to the shopping festival alone.
  EXPECT_EQ(port.ShoppingEnergyReward(), std::nullopt);
  Record().currentFestival = "EnergyShopping";
  EXPECT_EQ(port.ShoppingEnergyReward(), 5);
  EXPECT_EQ(port.CurrentFestival().name, "EnergyShopping");
}

}  // namespace
}  // namespace festival_test
