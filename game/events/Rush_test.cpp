// The rush schedule on the manual clock, the record's move from its older form and its damaged forms, tokens
// becoming steps, the token sprites, the close with unclaimed rewards, and the step tables the game refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/economy/testing/Levels.h"
#include "game/events/DataRush.h"
#include "game/events/EventsPorts.h"
#include "game/events/RushManager.h"
#include "game/events/ScheduleTime.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/shop/DataOffer.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Slot = DataRush::RushDataSave;

// Takes the parts as local calendar time, because the phases the tests check turn at local
// midnight.
int64_t LocalAt(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  engine::DateTime d;
  d.year = year, d.month = month, d.day = day, d.hour = hour, d.minute = minute, d.second = second;
  return Utils::DateTimeToTimeStamp(d);
}

// 2026-03-05, the schedule's first day.
constexpr int kDay = 5;
// Counts from the schedule's first day: Day(0, 12) is noon on 5 March and Day(1, 0) the midnight
// after it. The offset is simply added to the day number, so it has to stay within March; the
// tests go up to 6, the 11th.
int64_t Day(int offset, int hour, int minute = 0, int second = 0) {
  return LocalAt(2026, 3, kDay + offset, hour, minute, second);
}

// The type comes last with a default, so an entry for the main slot can be written as name, start
// and end.
struct Entry {
  std::string rush;
  int64_t start = 0;
  int64_t end = 0;
  std::string type = "Main";
};

// Builds the text a remote schedule arrives as. Times go through the schedule's own writer, so
// they have the form its reader expects. Names and types are pasted in unescaped and must hold no
// quotes. No entries gives an empty list, which together with `on` at 0 is how a test switches the
// events off.
std::string ScheduleJson(const std::vector<Entry>& entries, int on = 1) {
  std::string list;
  for (const Entry& e : entries)
    list += std::string(list.empty() ? "" : ",") + R"({"rushName": ")" + e.rush + R"(", "startTime": ")" +
            rush_schedule::WriteTime(e.start) + R"(", "endTime": ")" + rush_schedule::WriteTime(e.end) +
            R"(", "eventType": ")" + e.type + R"("})";
  return R"({"on": )" + std::to_string(on) + R"(, "eventList": [)" + list + "]}";
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Keeps the stored order, so an ElementsAre on the result checks the order of the steps as well as
// which were reached.
std::vector<int> Steps(const Slot& slot) {
  std::vector<int> out;
  for (const auto& s : slot.stepRewards) out.push_back(s.step);
  return out;
}

// Runs the rush record and its manager on a clock the test sets. A test moves the clock,
// broadcasts a schedule and reads the slots. Setting the clock is followed by an explicit call,
// such as DataProcess or the daily reset, where a test wants the schedule looked at again.
class RushRun : public ::testing::Test {
 public:
  // The ports and the user's data come first and the level is set before Boot, so the rush code
  // starts with them in place. Level 8 is high enough to keep a rush; the test with level 6 shows
  // the slots being reset.
  void SetUp() override {
    economy::InstallPorts();
    events::InstallPorts();
    DataUser::Instance()->Init();
    SetLevel(8);
    Boot();
  }
  // The order matters: the manager checks its step tables against the slots that DataRush has just
  // read.
  void Boot() {
    DataRush::Instance()->Init();
    RushManager::Instance()->Init([](std::string_view table) { return economy_testing::ContentTable(table); });
  }
  // Ends the run and starts it again as a new launch would. What is in the stored prefs carries
  // over, which the tests of the record rely on; the level goes back to 8.
  void Restart() {
    run.Restart();
    SetUp();
  }
  static void SetLevel(int level) { economy_testing::SetLevel(level); }
  // Sends the schedule as text over the broadcast instead of calling the manager, so reading the
  // JSON is part of what is tested. Boot must have run before it.
  static void Schedule(const std::vector<Entry>& entries, int on = 1) {
    GameEvent::EVENT_CONFIG.Broadcast(ScheduleJson(entries, on));
  }
  // A reference into the live record, so a test can also write to the slot. It is fetched anew on
  // each call and so does not outlive a restart. These helpers are static so that the case
  // lambdas, which capture nothing, can call them.
  static Slot& Main() { return DataRush::Instance()->GetNewRushDataSave().activityData; }
  static Slot& Event() { return DataRush::Instance()->GetNewRushDataSave().eventDataSave; }
  static RushManager& Manager() { return *RushManager::Instance(); }
  static DataRush& Record() { return *DataRush::Instance(); }

  economy_testing::EconomyRun run{Day(0, 12)};
};

// ---- The schedule pass ------------------------------------------------------------------------------------------

TEST_F(RushRun, TheSchedulePassTakesEachWindowThroughItsPhases) {
  struct Case {
    const char* name;
    std::function<void(RushRun&)> play;
  };
  const Case cases[] = {
      {"a window on one local day shows its prepare phase, then expires without becoming active",
       [](RushRun& t) {
         // The window runs from 10:00 to 20:00 and the prepare phase lasts until midnight, so the
         // end comes first and the active phase is never reached.
         t.run.SetNow(Day(0, 12));
         Schedule({{"Chest", Day(0, 10), Day(0, 20)}});
         EXPECT_EQ(Main().currentRush, "Chest");
         EXPECT_TRUE(Main().isOpenPrepareUI);
         EXPECT_EQ(Main().delayPrepareTime, Day(1, 0)) << "the prepare countdown runs to the next local midnight";
         EXPECT_EQ(Main().delayActivityEndTime, 0);
         // One second past the end. The false result says that no rush is running after the pass.
         t.run.SetNow(Day(0, 20, 0, 1));
         EXPECT_FALSE(Record().DataProcess());
         EXPECT_EQ(Main().currentRush, "") << "expired silently";
         EXPECT_EQ(Main().lastRush, "Chest");
         EXPECT_FALSE(Main().isActivityIn);
       }},
      {"a start at 23:59 is active after the daily reset at midnight",
       [](RushRun& t) {
         // Twenty seconds after the start, so the prepare phase has just 40 seconds left before
         // midnight.
         t.run.SetNow(Day(0, 23, 59, 20));
         Schedule({{"Chest", Day(0, 23, 59), Day(3, 12)}});
         EXPECT_GT(Main().delayPrepareTime, 0);
         // Five seconds into the next day. The daily reset alone has to move the slot on: the
         // prepare countdown drops to 0 and the other one takes the entry's end.
         t.run.SetNow(Day(1, 0, 0, 5));
         ports::Use<Rush>().DailyReset();
         EXPECT_TRUE(Main().isActivityIn);
         EXPECT_EQ(Main().delayPrepareTime, 0);
         EXPECT_EQ(Main().delayActivityEndTime, Day(3, 12));
       }},
      {"a first play on the second day goes straight to the active phase",
       [](RushRun& t) {
         // The midnight after the start has already passed when the schedule first arrives, so
         // there is no prepare phase left to show.
         t.run.SetNow(Day(1, 9));
         Schedule({{"Order", Day(0, 10), Day(3, 10)}});
         EXPECT_EQ(Main().currentRush, "Order");
         EXPECT_TRUE(Main().isActivityIn);
         EXPECT_FALSE(Main().isOpenPrepareUI) << "the prepare panel is never shown";
         EXPECT_TRUE(Main().isOpenActivityUI);
       }},
      {"of two overlapping entries of one type the first runs, and the other once the slot is free",
       [](RushRun& t) {
         // Both entries are of the main type and share one slot. Chest is listed first and also
         // starts an hour earlier, so the case does not tell which of the two decides.
         t.run.SetNow(Day(1, 9));
         Schedule({{"Chest", Day(0, 10), Day(2, 10)}, {"Gnome", Day(0, 11), Day(3, 10)}});
         EXPECT_EQ(Main().currentRush, "Chest");
         // An hour past Chest's end while Gnome's window is still open until day 3. Chest was
         // active, so unlike the first case its slot is held for the final claim, and Gnome gets
         // in when that claim frees it, without a new schedule.
         t.run.SetNow(Day(2, 11));
         EXPECT_FALSE(Record().DataProcess());
         EXPECT_TRUE(Record().IsLast("Main")) << "the chest rush's window is over: its final claim waits";
         Manager().ActivityExpire(true, false);  // the final claim
         EXPECT_EQ(Main().currentRush, "Gnome");
         EXPECT_EQ(Main().token, 0);
         EXPECT_TRUE(Main().stepRewards.empty());
       }},
      {"an entry of an unknown type never runs",
       [](RushRun& t) {
         // Types are compared exactly: "main" in lower case is as unknown as "Festival", and
         // neither falls back to a slot.
         t.run.SetNow(Day(1, 9));
         Schedule({{"Chest", Day(0, 10), Day(3, 10), "Festival"}, {"Chest", Day(0, 10), Day(3, 10), "main"}});
         EXPECT_EQ(Main().currentRush, "");
         EXPECT_EQ(Event().currentRush, "");
       }},
      {"the clock set back before an active rush's start ends it and waits for the final claim",
       [](RushRun& t) {
         t.run.SetNow(Day(1, 9));
         Schedule({{"Chest", Day(0, 10), Day(3, 10)}});
         ASSERT_TRUE(Main().isActivityIn);
         // Two hours before the start. Because the rush had been active it is not wiped silently:
         // its countdown is cleared, but the name stays so that earned rewards can still be
         // claimed.
         t.run.SetNow(Day(0, 8));
         EXPECT_FALSE(Record().DataProcess());
         EXPECT_EQ(Main().currentRush, "Chest") << "the rush, its tokens and steps stay for the final claim";
         EXPECT_TRUE(Record().IsLast("Main"));
         EXPECT_EQ(Main().delayActivityEndTime, 0);
       }},
      {"a running rush is not moved by a newer schedule",
       [](RushRun& t) {
         t.run.SetNow(Day(1, 9));
         Schedule({{"Chest", Day(0, 10), Day(3, 10)}});
         // The newer schedule puts Order first and gives Chest a later end. Neither may reach the
         // running slot, which keeps the end it started with, on day 3.
         Schedule({{"Order", Day(0, 10), Day(5, 10)}, {"Chest", Day(0, 10), Day(6, 10)}});
         EXPECT_EQ(Main().currentRush, "Chest");
         EXPECT_EQ(Main().endTime, Day(3, 10));
       }},
  };
  // The record is deleted between two restarts, so the second one boots without anything the case
  // before had stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::PlayerPrefs::DeleteKey(DataRush::SaveName);
    Restart();
    c.play(*this);
  }
}

TEST_F(RushRun, AStaleWindowIsClearedUnderANameSoItsOffersGoAndTheNextPassStartsAfresh) {
  // The offer is tied to the event name "Order", so its removal at the end shows that the slot was
  // cleared under that name and not under an empty one.
  DataOffer::Instance()->Init();
  DataOffer::OfferData offer;
  offer.uid = "OrderRushPack";
  offer.eventName = "Order";
  DataOffer::Instance()->GetOfferData().offerDatas.push_back(offer);
  // Gives the slot a window but no rush name, the stale state under test. No schedule is sent
  // here, so the events are switched on by hand below.
  Main().startTime = static_cast<int32_t>(Day(0, 10));
  Main().endTime = static_cast<int32_t>(Day(3, 10));
  Manager().isStartEvent = true;
  EXPECT_FALSE(Record().DataActivityProcess());
  EXPECT_EQ(Main().lastRush, "Order");
  EXPECT_EQ(Main().endTime, 0);
  EXPECT_FALSE(DataOffer::Instance()->isOfferExist("OrderRushPack"));
}

// Runs the same switch-off twice. With the tutorial island pending the events must stay on, so
// that round ends early; the other round checks the reward ships.
TEST_F(RushRun, EventsSwitchedOffCloseBothSlotsWithTheirUnclaimedRewardsUnlessTheTutorialIslandIsPending) {
  for (bool tutorialPending : {false, true}) {
    SCOPED_TRACE(tutorialPending ? "tutorial island pending" : "no tutorial island");
    Restart();
    run.SetNow(Day(1, 9));
    Schedule({{"Chest", Day(0, 10), Day(3, 10)}, {"TutorialIsland_event", Day(0, 10), Day(3, 10), "EventIsland"}});
    ASSERT_EQ(Main().currentRush, "Chest");
    ASSERT_EQ(Event().currentRush, "TutorialIsland_event");
    // 25 tokens land exactly on the second threshold, 10 + 15, so meeting a threshold is enough to
    // reach its step.
    Record().UpdateToken(25, false, "Main");         // steps 1 and 2 of the chest rush (10, 15)
    Record().UpdateToken(10, false, "EventIsland");  // step 1 of the tutorial island (10)
    Record().UpdateNomralStepReward(1, "Main");      // step 1's normal reward already taken
    // Opens the main slot's premium rewards, whatever the name suggests: that slot pays its
    // premium Crystals below, while the island, which gets no such call, pays none.
    Record().SetLockPremiumReward("Main");
    ASSERT_THAT(Steps(Main()), ElementsAre(1, 2));
    ASSERT_THAT(Steps(Event()), ElementsAre(1));
    Record().SetTutorialState(tutorialPending);
    // Counted beforehand, so that ships already in the list do not disturb the check.
    const size_t shipsBefore = DataShip::Instance()->GetShipList().size();
    Schedule({}, 0);
    if (tutorialPending) {
      EXPECT_TRUE(Manager().isStartEvent) << "events stay on";
      EXPECT_EQ(Main().currentRush, "Chest");
      continue;
    }
    EXPECT_FALSE(Manager().isStartEvent);
    EXPECT_EQ(Main().currentRush, "");
    EXPECT_EQ(Event().currentRush, "");
    const std::vector<DataShip::ShipData*> ships = DataShip::Instance()->GetShipList();
    ASSERT_EQ(ships.size(), shipsBefore + 2) << "one reward ship a slot, written before the slots were reset";
    std::vector<LootTable> loots;
    for (const DataShip::ShipData* ship : ships) loots.push_back(ship->loots);
    // The new ships are at the end of the list, the main slot's before the island's, because the
    // main slot is closed first.
    const LootTable& main = loots[loots.size() - 2];
    EXPECT_EQ(main.at("Energy"), 30) << "step 2's normal reward; step 1's was taken";
    EXPECT_EQ(main.at("Crystals"), 5 + 10) << "both premium rewards, unlocked";
    const LootTable& island = loots.back();
    EXPECT_EQ(island.at("Coins"), 40);
    EXPECT_EQ(island.count("Crystals"), 0u) << "the island's premium rewards were locked";
  }
}

TEST_F(RushRun, APlayerAtLevelSixAtLoginHasBothSlotsReset) {
  run.SetNow(Day(1, 9));
  Schedule({{"Chest", Day(0, 10), Day(3, 10)}, {"TutorialIsland_event", Day(0, 10), Day(3, 10), "EventIsland"}});
  ASSERT_EQ(Main().currentRush, "Chest");
  Record().UpdateToken(3, false, "Main");
  // Loot kept in the event slot. It is not part of the rush, so the reset below must leave it
  // while it clears the slot's name.
  Record().UpdateEventLooks("CH1_A", 2);
  Restart();
  // Restart has put the level back to 8, so 6 has to be set after it and before the schedule
  // arrives. The schedule names the same Chest window again, and the slot still ends up empty.
  SetLevel(6);
  Schedule({{"Chest", Day(0, 10), Day(3, 10)}});
  EXPECT_EQ(Main().currentRush, "");
  EXPECT_EQ(Main().token, 0);
  EXPECT_EQ(Event().currentRush, "");
  EXPECT_EQ(Event().eventLooks.at("CH1_A"), 2) << "the island's loot still waits for the main island";
}

// ---- Tokens and steps -------------------------------------------------------------------------------------------

TEST_F(RushRun, ThreeThresholdsPassedInOneLandingRecordThreeStepsInTableOrder) {
  run.SetNow(Day(1, 9));
  Schedule({{"Chest", Day(0, 10), Day(3, 10)}});
  // The chest table's thresholds run 10, 25, 45, ...
  Record().UpdateToken(44, true, "Main");
  EXPECT_TRUE(Main().stepRewards.empty()) << "tokens kept as data only reach no step";
  // 44 + 2 = 46 tokens pass 10, 25 and 45 in one go. The 44 were stored with the data-only flag
  // and reached nothing, so this landing has to catch up on three steps instead of recording just
  // the newest.
  ports::Use<Rush>().CreditRushToken(2);
  EXPECT_THAT(Steps(Main()), ElementsAre(1, 2, 3));
  // Both states stand at 1 for a step that is reached and still unclaimed, hence the sum of 2.
  for (const auto& s : Main().stepRewards) EXPECT_EQ(s.normalState + s.premiumState, 2) << "reached, not claimed";
  EXPECT_TRUE(Record().CheckStepRewardState("Main"));
  // Claims the normal rewards and leaves the premium ones, which are still locked in this slot.
  // Nothing is then left to claim, yet the last step reached stays 3.
  for (int step : {1, 2, 3}) Record().UpdateNomralStepReward(step, "Main");
  EXPECT_FALSE(Record().CheckStepRewardState("Main")) << "locked premium rewards do not count";
  EXPECT_EQ(ports::Use<Rush>().LastRushStep(), 3);
}

TEST_F(RushRun, TheChestCrownGoesOutAtTheLastStepWhileTheRushRunsOn) {
  run.SetNow(Day(1, 9));
  Schedule({{"Chest", Day(0, 10), Day(3, 10)}});
  EXPECT_TRUE(Manager().IsActiveChest());
  EXPECT_FALSE(Manager().IsActiveOrder());
  EXPECT_FALSE(Manager().IsActiveGnome());
  const std::vector<int> thresholds = rush_tables::Thresholds(*Manager().GetCurrActivityData());
  // The last running threshold is the price of the whole table. One token less leaves the final
  // step open, and the single token added afterwards closes it.
  Record().UpdateToken(thresholds.back() - 1, false, "Main");
  EXPECT_TRUE(Manager().IsActiveChest()) << "one step left";
  Record().UpdateToken(1, false, "Main");
  EXPECT_EQ(Main().stepRewards.size(), thresholds.size());
  // The crown depends on steps being left, not on the rush running: the slot keeps its name and
  // its countdown.
  EXPECT_FALSE(Manager().IsActiveChest());
  EXPECT_FALSE(ports::Use<Rush>().IsChestRushActive());
  EXPECT_EQ(Main().currentRush, "Chest") << "the rush itself runs on";
  EXPECT_GT(Main().delayActivityEndTime, 0);
}

TEST_F(RushRun, TokenSpritesPayTheirPieceOnceAndTheirIndexesStartAgainAfterAReset) {
  run.SetNow(Day(1, 9));
  Schedule({{"Chest", Day(0, 10), Day(3, 10)}});
  struct Case {
    std::string obid;
    int pays;
  };
  // The amounts come from the pieces' rows in the reward table. The index returned by the record
  // is what ties a sprite to its saved entry, so a second removal with the same index finds
  // nothing to pay.
  for (const Case& c : {Case{"Event_CH5_Token", 5}, Case{"Event_CH10_Token", 10}, Case{"CH3_A", 8}}) {
    const int before = Main().token;
    const int index = Record().CreateActivitySprite(c.obid, 1, 2, 0);
    Manager().RemoveActivitySprite(c.obid, index, {});
    EXPECT_EQ(Main().token - before, c.pays) << c.obid;
    Manager().RemoveActivitySprite(c.obid, index, {});
    EXPECT_EQ(Main().token - before, c.pays) << c.obid << ": a second tap finds no record and pays nothing";
  }
  EXPECT_EQ(Manager().GetToken("OB1_A"), 0) << "a piece without a row is worth nothing";
  // The three sprites above took indexes 1 to 3. They are gone by now, but their numbers are not
  // given out again until the slot is reset.
  ASSERT_EQ(Record().CreateActivitySprite("CH1_A", 0, 0, 0), 4);
  Record().ResetData(true, false);
  EXPECT_EQ(Record().CreateActivitySprite("CH1_A", 0, 0, 0), 1);
  const int before = Main().token;
  // The entry with index 1 does exist here, so it is the missing rush, not a missing entry, that
  // keeps the tokens from being paid.
  Manager().RemoveActivitySprite("CH1_A", 1, {});
  EXPECT_EQ(Main().token, before) << "the slot has no rush after its reset: nothing is paid";
}

// ---- The record: its move from the older form, and damage -------------------------------------------------------

TEST_F(RushRun, TheOlderRecordIsMovedInAtOnceAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::string older;
    bool toEvent;
  };
  // The stored type picks the slot, and a record without one counts as a main slot.
  const Case cases[] = {
      {"a main slot", R"({"currentRush": "Gnome", "token": 17, "eventType": "Main"})", false},
      {"a main slot without its type", R"({"currentRush": "Gnome", "token": 17})", false},
      {"an island slot", R"({"currentRush": "Halloween_event", "token": 17, "eventType": "EventIsland"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no record under the current key the boot turns to the older one. The seeded text is
    // saved before the restart, so the new run finds it.
    engine::PlayerPrefs::DeleteKey(DataRush::SaveName);
    engine::PlayerPrefs::SetString(DataRush::OldSaveName, c.older);
    engine::PlayerPrefs::Save();
    Restart();
    const Slot& moved = c.toEvent ? Event() : Main();
    EXPECT_EQ(moved.token, 17);
    EXPECT_EQ((c.toEvent ? Main() : Event()).currentRush, "") << "the other slot starts fresh";
    EXPECT_EQ(Event().eventType, "EventIsland");
    // The run ends right after the move, before any change is saved: the next start still has the moved rush.
    Restart();
    EXPECT_EQ((c.toEvent ? Event() : Main()).token, 17);
    EXPECT_EQ((c.toEvent ? Event() : Main()).currentRush, c.toEvent ? "Halloween_event" : "Gnome");
    EXPECT_EQ(engine::PlayerPrefs::GetString(DataRush::OldSaveName), c.older) << "the older record stays";
  }
}

TEST_F(RushRun, ADamagedRecordIsSetAsideWithAnErrorAndTheBootGoesOn) {
  struct Case {
    const char* name;
    std::string text;
    bool withOlder;
  };
  // The third case is valid JSON with a value of the wrong kind. It costs the whole record, unlike
  // a token sprite with an unreadable place, which is dropped on its own.
  const Case cases[] = {
      {"cut short", R"({"activityData": {"currentRush": "Chest", "tok)", false},
      {"a slot that is no object", R"({"activityData": 5})", false},
      {"a token that is no number", R"({"activityData": {"token": "many"}})", false},
      {"cut short, with an older record beside it", R"({"eventDataSave": [)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteKey(DataRush::OldSaveName);
    engine::PlayerPrefs::DeleteKey(std::string(DataRush::SaveName) + ".previous");  // no whole copy to go back to
    if (c.withOlder) engine::PlayerPrefs::SetString(DataRush::OldSaveName, R"({"currentRush": "Order", "token": 9})");
    engine::PlayerPrefs::SetString(DataRush::SaveName, c.text);
    engine::PlayerPrefs::Save();
    // The two halves of Restart are called separately so that the capture is in place before the
    // boot that reads the damaged record.
    run.Restart();
    engine::testing::LogCapture log;
    SetUp();
    EXPECT_THAT(Joined(log.Lines()), HasSubstr(DataRush::SaveName));
    // With an older record at hand the slot is filled from that; otherwise it starts empty with 0
    // tokens.
    EXPECT_EQ(Main().currentRush, c.withOlder ? "Order" : "");
    EXPECT_EQ(Main().token, c.withOlder ? 9 : 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataRush::SaveName) + ".corrupt"), c.text)
        << "the damaged text is kept aside";
  }
}

// ---- Step tables ------------------------------------------------------------------------------------------------

TEST(RushTables, AStepTableIsTakenOnlyWhole) {
  // One complete row that the reader accepts: a cost of 10 tokens and both reward lists. The
  // refused cases differ from it in one point, so the reason given can be matched to that point.
  auto step = [](int n, const std::string& extra = "") {
    return R"({"Step": )" + std::to_string(n) +
           R"(, "Prices": [{"Currency": "Token", "Amount": 10}], "SourceNormalRewards": [{"Currency": "Coins", "Amount": 5}], )"
           R"("SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 5}])" +
           extra + "}";
  };
  auto table = [&](int steps) {
    std::string rows;
    for (int i = 1; i <= steps; ++i) rows += std::string(i > 1 ? "," : "") + step(i);
    return R"({"Chest": [)" + rows + "]}";
  };
  struct Case {
    const char* name;
    std::string text;
    const char* why;  // empty: taken
  };
  // Twelve steps is the most a table may have and thirteen is one too many. The rows numbered 1,
  // 3, 2 are refused at the second row, where 2 was due, so the reason names 3.
  const Case cases[] = {
      {"twelve steps", table(12), ""},
      {"not JSON", R"({"Chest": [)", "not JSON"},
      {"a list, not an object of rushes", "[" + step(1) + "]", "not an object"},
      {"a rush that is no list", R"({"Chest": {"Step": 1}})", "not a list"},
      {"steps out of order", R"({"Chest": [)" + step(1) + "," + step(3) + "," + step(2) + "]}", "numbered 3"},
      {"thirteen steps", table(13), "13 steps"},
      {"a missing price", R"({"Chest": [{"Step": 1, "SourceNormalRewards": [{"Currency": "Coins", "Amount": 5}], )"
                          R"("SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 5}]}]})",
       "no Prices"},
      {"a missing reward list", R"({"Chest": [{"Step": 1, "Prices": [{"Currency": "Token", "Amount": 10}], )"
                                R"("SourceNormalRewards": [{"Currency": "Coins", "Amount": 5}]}]})",
       "no SourcePremiumRewards"},
      {"a step of no tokens", R"({"Chest": [{"Step": 1, "Prices": [{"Currency": "Token", "Amount": 0}], )"
                              R"("SourceNormalRewards": [{"Currency": "Coins", "Amount": 5}], )"
                              R"("SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 5}]}]})",
       "costs no tokens"},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto read = rush_tables::Read(c.text, &why);
    // An empty reason marks a table that must be taken; for the others the message has to name the
    // right cause, not merely fail.
    if (*c.why == '\0') {
      EXPECT_TRUE(read.has_value()) << c.name << ": " << why;
    } else {
      EXPECT_FALSE(read.has_value()) << c.name;
      EXPECT_THAT(why, HasSubstr(c.why)) << c.name;
    }
  }
  // The packed tables go through the same reader, so an edit that breaks their numbering, length
  // or rewards is caught here.
  for (const char* shipped : {RushManager::kActivityTable, RushManager::kEventTable}) {
    std::string why;
    EXPECT_TRUE(rush_tables::Read(economy_testing::ContentTable(shipped), &why)) << shipped << ": " << why;
  }
}

TEST_F(RushRun, AStoredStepTableThatDoesNotReadGivesWayToTheBuiltInOneForTheRunAndTheRestStays) {
  run.SetNow(Day(1, 9));
  Schedule({{"Chest", Day(0, 10), Day(3, 10)}});
  // 12 tokens pass the first threshold of 10 but not the second at 25, which leaves one reached
  // step to look for after the restart.
  Record().UpdateToken(12, false, "Main");
  ASSERT_THAT(Steps(Main()), ElementsAre(1));
  // The single row is numbered 2 where 1 is due, so the reader refuses the table. It is written
  // into the slot and saved, and the next start has to deal with it.
  Main().dataJson = R"({"Chest": [{"Step": 2}]})";
  Record().Save();
  run.Restart();
  engine::testing::LogCapture log;
  SetUp();
  EXPECT_THAT(Joined(log.Lines()), HasSubstr("stored step table does not read"));
  ASSERT_NE(Manager().GetCurrActivityData(), nullptr);
  EXPECT_EQ(Manager().GetCurrActivityData()->size(), 10u) << "the built-in chest table";
  EXPECT_EQ(Main().token, 12);
  // Step 1 survives because the built-in table has a row for it; reached steps are checked against
  // the table that is really in use.
  EXPECT_THAT(Steps(Main()), ElementsAre(1));
}

}  // namespace
