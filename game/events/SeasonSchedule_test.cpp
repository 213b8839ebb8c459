// The season's schedule decision on the manual clock, the season record's areas, crowns and quest rewards, the
// schedule that does not read, a season of another name at its end, and the damaged record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/MapManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/economy/testing/Levels.h"
#include "game/events/EventsPorts.h"
#include "game/events/ScheduleTime.h"
#include "game/events/SeasonManager.h"
#include "game/events/SeasonRecord.h"
#include "game/events/SeasonTradeTip.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"

namespace season_schedule {
namespace {

using ::testing::HasSubstr;

// 2026-03-10 12:00 UTC.
constexpr int64_t kNow = economy_testing::EconomyRun::kStart;
// Seconds, the unit of the manual clock, so a number of days can be added to kNow or taken from it
// directly.
constexpr int64_t kDay = 86400;

// One entry of the schedule's event list. The times are kept as text, not as timestamps, so a case
// can also hold a date that does not parse or one with a zone offset.
struct Window {
  std::string name;
  std::string start;
  std::string end;
};

std::string At(int64_t timestamp) { return rush_schedule::WriteTime(timestamp); }

// Builds the text the schedule event carries. The windows keep their order, which decides between
// two that hold now, and an empty vector gives an empty list. Names and times are pasted in
// unescaped, so they must hold no quotes or backslashes.
std::string ScheduleJson(const std::vector<Window>& windows, int on = 1) {
  std::string list;
  for (const Window& w : windows)
    list += std::string(list.empty() ? "" : ",") + R"({"rushName": ")" + w.name + R"(", "startTime": ")" + w.start +
            R"(", "endTime": ")" + w.end + R"(", "eventType": "Season"})";
  return R"({"on": )" + std::to_string(on) + R"(, "eventList": [)" + list + "]}";
}

// One text for HasSubstr to search, so a test need not know which captured line holds the message.
// No lines give an empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Runs the real singletons on the manual clock. They outlive a single test, so SetUp has to bring
// them back to a known state, and Restart leans on the same steps to play a new launch of the
// game.
class SeasonRun : public ::testing::Test {
 public:
  // Called by the test framework and again by Restart, so each step here must bear repeating.
  // Level 8 is above the level seven gate, which lets tests that are not about levels leave it
  // alone.
  void SetUp() override {
    economy::InstallPorts();
    events::InstallPorts();
    DataUser::Instance()->Init();
    SetLevel(8);
    // Two mist areas on the season island, as the shipped main island has.
    const std::string island = R"([{"Uid": "Island4", "Level": 99, "Center": {"X": 1, "Y": 1}, "Positions": )"
                               R"([{"X": 1, "Y": 1}], "Price": {"Currency": "Crystals", "Amount": 1}}])";
    // The two ids here are the whole set that the finished check counts against: one entry in the
    // record is unfinished, two are finished.
    const std::string mists = R"([{"Uid": "Mist 1", "Position": {"X": 1, "Y": 1}, "Price": {"Currency": )"
                              R"("MistMana", "Amount": 10}}, {"Uid": "Mist 2", "Position": {"X": 1, "Y": 1}, )"
                              R"("Price": {"Currency": "MistMana", "Amount": 20}}])";
    MapManager::Instance()->Init(board::testing::MapTables(
        {{"Land_00001", R"({"landId":1,"row":1,"col":1,"offsetX":0,"offsetY":0,"grass":[1]})"},
         {"Areas", island},
         {"SnAreas", mists}}));
    // The season rows come from the shipped content table, unlike the areas above, so the quest
    // reward test depends on the real rows and their order.
    SeasonManager::Instance()->Init([](std::string_view table) { return economy_testing::ContentTable(table); });
    DataSeason::Instance()->Init();
  }
  // What was saved is read back by SetUp, while the level returns to 8 whatever the test had set.
  void Restart() {
    run.Restart();
    SetUp();
  }
  // A restart without a season record: each case of a table starts from none.
  void StartAfresh() {
    // Both keys go before the restart, since SetUp reads the record. The copy under ".previous"
    // can stand in for a damaged record, so leaving it would keep something of the case before.
    engine::PlayerPrefs::DeleteKey(DataSeason::SaveName);
    engine::PlayerPrefs::DeleteKey(std::string(DataSeason::SaveName) + ".previous");
    Restart();
  }
  static void SetLevel(int level) { economy_testing::SetLevel(level); }
  // Sends the schedule by the same event the game listens to. The decision is made within the
  // broadcast, so a test can read the record on its next line without stepping the clock.
  static void Schedule(const std::vector<Window>& windows, int on = 1) {
    GameEvent::SEASON_EVENT_CONFIG.Broadcast(ScheduleJson(windows, on));
  }
  // A reference to the live record, not a copy: the reminder test sets flags through it, and later
  // reads see each change.
  static DataSeason::SeasonDataSave& Saved() { return DataSeason::Instance()->GetSeasonData(); }
  static DataSeason& Record() { return *DataSeason::Instance(); }

  // Built with the fixture, before SetUp, so the clock already stands at kNow when the managers
  // start.
  economy_testing::EconomyRun run{kNow};
};

// ---- The decision -------------------------------------------------------------------------------------------

TEST_F(SeasonRun, TheDecisionRecordsTheFirstWindowThatStrictlyHoldsNow) {
  struct Case {
    const char* name;
    std::vector<Window> schedule;
    // Also tells whether a season should be running: a first character other than the terminator
    // means yes.
    const char* recorded;  // empty: none
  };
  // In the first case SeasonB both starts and ends earlier, so only the list order can explain
  // SeasonA. The day-first date would hold now if it were read as 9 March, so an empty result
  // shows it was refused. In the zone case 11:00 and 13:00 UTC lie on either side of noon.
  const Case cases[] = {
      {"two windows hold now: the first in list order",
       {{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}, {"SeasonB", At(kNow - 2 * kDay), At(kNow + kDay)}},
       "SeasonA"},
      {"a start equal to now is not recorded, the next window is",
       {{"SeasonA", At(kNow), At(kNow + kDay)}, {"SeasonB", At(kNow - kDay), At(kNow + kDay)}},
       "SeasonB"},
      {"an end equal to now is not recorded", {{"SeasonA", At(kNow - kDay), At(kNow)}}, ""},
      {"an end before its start is skipped", {{"SeasonA", At(kNow + kDay), At(kNow - kDay)}}, ""},
      {"a day-first date is not the schedule's form", {{"SeasonA", "09/03/2026 10:00:00", At(kNow + kDay)}}, ""},
      {"a zone offset names its instant", {{"SeasonA", "2026-03-10T11:00:00Z", "2026-03-10T13:00:00+00:00"}},
       "SeasonA"},
      {"no entries", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A season recorded by one case would otherwise still be in the record when the next schedule
    // arrives.
    StartAfresh();
    Schedule(c.schedule);
    EXPECT_EQ(Saved().currSeason, c.recorded);
    EXPECT_EQ(Saved().isActivityIn, *c.recorded != '\0');
    if (*c.recorded) {
      // The delayed end starts out equal to the window's end. It is checked only where a season
      // was recorded.
      EXPECT_EQ(Saved().delayActivityEndTime, Saved().endTime);
    }
    // Other modules ask through the port, so it must give the same answer as the record, the empty
    // one included.
    EXPECT_EQ(ports::Use<Season>().CurrentSeason(), c.recorded);
  }
}

TEST_F(SeasonRun, NothingRunsBelowLevelSevenOrBeforeASwitchedOnScheduleAndLevelSevenStartsTheSeason) {
  EXPECT_FALSE(Record().DataProcess()) << "no schedule in this run";
  // The level is lowered before the schedule arrives, because a switched-on schedule is decided on
  // at once.
  SetLevel(6);
  Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}});
  EXPECT_EQ(Saved().currSeason, "") << "level 6";
  SetLevel(7);
  // No second schedule is sent: the one received at level 6 was kept, and the level event alone
  // makes the decision run again.
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(7);
  EXPECT_EQ(Saved().currSeason, "SeasonA") << "the level-up starts it";
  EXPECT_TRUE(Saved().isActivityIn);
}

TEST_F(SeasonRun, TheClockTurnedBackBeforeTheStartEndsTheSeasonAndKeepsTokensAndAreas) {
  Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}});
  ASSERT_EQ(Saved().currSeason, "SeasonA");
  // With true the tokens change in the record without the update event, so this only prepares
  // data.
  Record().UpdateToken(12, true);
  Record().UnlockArea("Mist 1");
  Record().CreateActivitySprite("SN_A3", 1, 2, 0);
  // The season started at kNow minus one day, so two days back puts the clock one day before its
  // start, outside the window from the other side.
  run.SetNow(kNow - 2 * kDay);
  EXPECT_FALSE(Record().DataProcess());
  EXPECT_EQ(Saved().currSeason, "");
  EXPECT_EQ(Saved().delayActivityEndTime, 0);
  EXPECT_FALSE(Saved().isActivityIn);
  EXPECT_EQ(Saved().token, 12) << "the reset keeps the tokens";
  EXPECT_EQ(Record().FogAreaState("Mist 1"), 1) << "and the areas";
  EXPECT_EQ(Record().GetActivitySpriteList().size(), 1u) << "and the crown records";
}

TEST_F(SeasonRun, TheRemindersFireOnceEachAtTenAndFiveDaysLeftOnlyAfterThePanelWasShown) {
  struct Case {
    // Seconds from the moved clock to the season's end.
    int64_t left;
    bool panelShown;
    bool ten, five;
  };
  // Ten days are 864000 seconds and five are 432000. The ten-day reminder covers 864000 down to
  // 432000 with both ends included, and 431999 is the first value that gets the five-day one
  // instead. Each case begins with clear flags, so the two are never expected together.
  const Case cases[] = {
      {864001, true, false, false},  // one second more than ten days: none
      {864000, true, true, false},   {432000, true, true, false},  // ten days, down to exactly five
      {431999, true, false, true},                                 // below five days
      {432000, false, false, false},  // the panel never shown: no reminder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + (c.panelShown ? " shown" : " not shown"));
    // The reminder flags live in the record, so one set by an earlier case would spoil the next.
    StartAfresh();
    Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 30 * kDay)}});
    ASSERT_EQ(Saved().currSeason, "SeasonA");
    // Written straight into the record in place of opening the panel. The two flags are set as a
    // pair, opposite to each other.
    Saved().isOpenActivityUI = c.panelShown;
    Saved().isFirstOpenActivityUI = !c.panelShown;  // a shown panel: the first mist was paid
    // The end lies 30 days after kNow, so even the largest value, 864001, puts the clock almost 20
    // days ahead, well inside the window.
    run.SetNow(Saved().endTime - c.left);
    EXPECT_TRUE(Record().DataProcess());
    EXPECT_EQ(Saved().TenMoreDaysTips, c.ten);
    EXPECT_EQ(Saved().FiveMoreDaysTips, c.five);
  }
}

TEST_F(SeasonRun, ASeasonOfAnyNameEndsAtItsEndDateSoTheNextOneStarts) {
  // The windows meet at kNow plus one day. SeasonA is still to come when the schedule arrives, so
  // SeasonB is the only one to record.
  Schedule({{"SeasonB", At(kNow - kDay), At(kNow + kDay)}, {"SeasonA", At(kNow + kDay), At(kNow + 10 * kDay)}});
  ASSERT_EQ(Saved().currSeason, "SeasonB");
  Record().UpdateToken(5, true);
  // Now one day past the end of SeasonB and one day into SeasonA. The false below speaks for the
  // season that ended, so a caller must not read it as no season running.
  run.SetNow(kNow + 2 * kDay);
  EXPECT_FALSE(Record().DataProcess()) << "this pass ends the entered season";
  EXPECT_EQ(Saved().currSeason, "SeasonA") << "and the expiry's own decision starts the next at once";
  EXPECT_TRUE(Saved().isActivityIn);
  EXPECT_EQ(Saved().token, 5);
}

TEST_F(SeasonRun, TheSwitchTurnedOffClosesTheSeasonAtOnceAndKeepsTheTokens) {
  Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}});
  Record().UpdateToken(7, true);
  // The same window with only the switch changed, so the closing cannot come from the dates.
  Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}}, 0);
  EXPECT_EQ(Saved().currSeason, "");
  EXPECT_EQ(Saved().token, 7);
  EXPECT_FALSE(SeasonManager::Instance()->isStartEvent);
  EXPECT_FALSE(Record().DataProcess()) << "no decision until a switched-on schedule arrives";
}

TEST_F(SeasonRun, AScheduleThatDoesNotReadIsLoggedAndThePreviousOneStays) {
  // The window opens tomorrow, so nothing is recorded yet. That leaves a later start to prove that
  // this schedule was still held after the broken ones.
  Schedule({{"SeasonA", At(kNow + kDay), At(kNow + 20 * kDay)}});
  ASSERT_EQ(Saved().currSeason, "");
  // Text cut off in the middle, valid JSON that is not an object, and a switch of the wrong type:
  // each fails at a different point of the reading.
  for (const char* broken : {R"({"on": 1, "eventList": [)", "[1, 2]", R"({"on": "yes"})"}) {
    SCOPED_TRACE(broken);
    // A new capture for each text, so a message from the one before cannot satisfy the check.
    engine::testing::LogCapture log;
    GameEvent::SEASON_EVENT_CONFIG.Broadcast(std::string(broken));
    EXPECT_THAT(Joined(log.Lines()), HasSubstr("sea_event_config: the season schedule does not read"));
  }
  GameEvent::SEASON_EVENT_CONFIG.Broadcast(std::string());  // an empty value is ignored
  // One day after the kept window opens. Had a broken or empty text replaced the schedule, nothing
  // would start here.
  run.SetNow(kNow + 2 * kDay);
  EXPECT_TRUE(Record().DataProcess()) << "the previous schedule decides";
  EXPECT_EQ(Saved().currSeason, "SeasonA");
}

// ---- The record ---------------------------------------------------------------------------------------------

TEST_F(SeasonRun, MistAreasKeepOneEntryEachAndTheSeasonIsFinishedWhenEveryAreaHasOne) {
  Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}});
  // The state is -1 without an entry, 1 for an unlocked area and 0 for a cleared one, so 0 does
  // not mean untouched.
  EXPECT_EQ(Record().FogAreaState("Mist 1"), -1) << "never touched";
  EXPECT_FALSE(Record().IsUnlockArea("Mist 1"));
  EXPECT_TRUE(SeasonManager::Instance()->IsActiveSeason());
  Record().UnlockArea("Mist 1");
  EXPECT_TRUE(Record().IsUnlockArea("Mist 1"));
  Record().ClearArea("Mist 1");
  ASSERT_EQ(Saved().areas.size(), 1u) << "unlock then clear: one entry";
  EXPECT_EQ(Record().FogAreaState("Mist 1"), 0);
  // "Mist" is the beginning of both ids, so a prefix or substring search would find an entry here.
  EXPECT_EQ(Record().FogAreaState("Mist"), -1) << "ids compare exactly";
  EXPECT_FALSE(Record().IsFinished());
  // Leaves one area cleared and the other merely unlocked, which shows that finishing counts
  // entries and not their state.
  Record().UnlockArea("Mist 2");
  EXPECT_TRUE(Record().IsFinished()) << "two entries for the two areas, unlocked or cleared";
  EXPECT_FALSE(SeasonManager::Instance()->IsActiveSeason()) << "no more crowns";
}

TEST_F(SeasonRun, CrownIndexesCountUpAndAreNeverReusedAndTheirPlacesOutlastARestart) {
  // No schedule was sent: crowns can be recorded without a running season.
  EXPECT_EQ(Record().CreateActivitySprite("SN_A1", 1, 2, 3), 1);
  EXPECT_EQ(Record().CreateActivitySprite("SN_A2", 4, 5, 6), 2);
  // Removes the highest index. A next index taken from the list's size or from the largest one
  // left would be 2 again, but the expected one is 3.
  EXPECT_TRUE(Record().RemoveActivitySprite(2));
  EXPECT_FALSE(Record().RemoveActivitySprite(2)) << "gone already";
  EXPECT_EQ(Record().CreateActivitySprite("SN_A3", 0, 0, 0), 3);
  Record().UpdateActivitySpritePos(1, 10, 20, 0);
  Record().UpdateActivitySpritePos(9, 1, 1, 1);  // an unknown index changes nothing
  // The moved place and the removal must both come back from the saved record, not from memory.
  Restart();
  const auto crowns = Record().GetActivitySpriteList();
  ASSERT_EQ(crowns.size(), 2u);
  EXPECT_EQ(crowns[0].obid, "SN_A1");
  EXPECT_FLOAT_EQ(crowns[0].x, 10);
  EXPECT_FLOAT_EQ(crowns[0].y, 20);
  EXPECT_EQ(crowns[1].spriteIndex, 3);
}

TEST_F(SeasonRun, TheQuestRewardsComeStepByStepFromTheSeasonTableThenNothing) {
  ASSERT_EQ(SeasonManager::Instance()->Seasons.size(), 3u) << "the shipped table's three rows";
  using C = Define::Currency;
  // Each call pays the current row and moves the step on, so the order of these lines is the order
  // of the table's rows.
  EXPECT_EQ(Record().GetQuestReward(), (std::map<C, int>{{C::COIN, 100}}));
  EXPECT_EQ(Record().GetQuestReward(), (std::map<C, int>{{C::CRYSTAL, 10}}));
  EXPECT_EQ(Record().GetQuestReward(), (std::map<C, int>{{C::ENERGY, 50}}));
  EXPECT_TRUE(Record().GetQuestReward().empty());
  EXPECT_TRUE(Record().GetQuestReward().empty());
  // Five calls were made but the step stops at 3, the number of rows, so asking again after the
  // end does not push it further.
  EXPECT_EQ(Saved().QuestIndex, 3);
}

TEST_F(SeasonRun, TokensMoveOnlyWhileASeasonIsRecorded) {
  int heard = 0;
  // Counts the events, to tell a change that is announced from one that only alters the record.
  const PubSub::Token token = GameEvent::SEASON_TOKEN_UPDATED.AddListener([&heard] { ++heard; });
  ports::Use<Season>().CreditSeasonToken(4);
  EXPECT_EQ(ports::Use<Season>().Tokens(), 0) << "no season: nothing";
  Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}});
  ports::Use<Season>().CreditSeasonToken(4);
  // 0 + 4 - 6 gives -2. The refused credit before the season raised no event, so these two changes
  // account for both that were heard.
  ports::Use<Season>().UpdateTokens(-6);
  EXPECT_EQ(ports::Use<Season>().Tokens(), -2) << "no lower bound: callers check the balance";
  EXPECT_EQ(heard, 2);
  Record().UpdateToken(3, true);
  EXPECT_EQ(heard, 2) << "data only";
  // The listener holds a reference to the local counter, and the event outlives the test, so it
  // must be removed before the counter goes.
  GameEvent::SEASON_TOKEN_UPDATED.RemoveListener(token);
}

TEST_F(SeasonRun, ADamagedRecordIsSetAsideWithAnErrorAndTheSeasonGoesOnFromItsLastGoodCopyElseFromNothing) {
  Schedule({{"SeasonA", At(kNow - kDay), At(kNow + 20 * kDay)}});
  Record().UpdateToken(9, true);
  Restart();  // the record read back whole: it is the last good copy now
  ASSERT_EQ(Saved().token, 9);
  // The good copy has to be tried first, since the second pass deletes it.
  for (bool lastGood : {true, false}) {
    SCOPED_TRACE(lastGood ? "with its last good copy" : "without one");
    if (!lastGood) engine::PlayerPrefs::DeleteKey(std::string(DataSeason::SaveName) + ".previous");
    // The closing brace is missing. Its token of 4 differs from both expected results, so a value
    // salvaged from the damaged text would show.
    const std::string damaged = R"({"currSeason": "SeasonA", "token": 4)";
    engine::PlayerPrefs::SetString(DataSeason::SaveName, damaged);
    engine::PlayerPrefs::Save();
    // The two halves of Restart are called apart so that the capture starts right before the
    // record is read.
    run.Restart();
    engine::testing::LogCapture log;
    SetUp();
    EXPECT_THAT(Joined(log.Lines()), HasSubstr(DataSeason::SaveName));
    // 9 comes from the copy made when the whole record was read back; without that copy the record
    // starts empty.
    EXPECT_EQ(Saved().token, lastGood ? 9 : 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataSeason::SaveName) + ".corrupt"), damaged)
        << "the damaged text is kept aside";
  }
}

// ---- The trade tip's price ----------------------------------------------------------------------------------

TEST(TradeTip, ASpecialSellsForAThirdOfItsTokenValueAndAtLeastOne) {
  // 0, 1 and 2 divide to 0 and are lifted to 1, while 3 reaches 1 by itself. 7 gives 2 and 31
  // gives 10, since the remainder is dropped.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {7, 2}, {30, 10}, {31, 10}};
  for (auto [value, sells] : cases) EXPECT_EQ(UITradeTipsLogic::TokensFor(value), sells) << value;
}

}  // namespace
}  // namespace season_schedule
