// The quest tables as the loader reads them, and the daily draw.
#include "game/quests/QuestManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/foundation/LogCapture.h"
#include "game/quests/QuestGoals.h"
#include "game/quests/testing/QuestsRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using quests_testing::QuestTable;
using quests_testing::Row;
using quests_testing::Rule;
using quests_testing::Rules;

// Cases that load small hand-written tables and check what was kept and, for bad rows, what was
// logged.
class QuestTables : public quests_testing::QuestsRun {
 protected:
  // Gives the ids in the order a scan over quests meets them, so a test can tell table order from
  // sorted order.
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, q] : table->quests) ids.push_back(id);
    return ids;
  }
};

TEST_F(QuestTables, NamesAreMatchedExactlyAndOthersFallBack) {
  using G = Define::QuestGroup;
  using S = Define::QuestSubType;
  using T = Define::QuestTriggerType;
  // One name goes through all four translations, so a row also shows that a name known to one of
  // them means nothing to the others: "Hard" is a group, but as a type it falls back to STORY.
  struct Case {
    std::string name;
    G group;
    Define::QuestType type;
    S sub;
    T trigger;
  };
  const Case cases[] = {
      {"", G::MAIN, Define::QuestType::STORY, S::UNKNOW, T::UNKNOW},
      {"Hard", G::HARD, Define::QuestType::STORY, S::UNKNOW, T::UNKNOW},
      {"Recurring", G::MAIN, Define::QuestType::RECURRING, S::UNKNOW, T::UNKNOW},
      {"Daily", G::MAIN, Define::QuestType::DAILY, S::UNKNOW, T::UNKNOW},
      {"SuperMatch", G::MAIN, Define::QuestType::STORY, S::SUPER_MATCH, T::UNKNOW},
      {"superMatch", G::MAIN, Define::QuestType::STORY, S::UNKNOW, T::UNKNOW},
      {"SuperChestOpend", G::MAIN, Define::QuestType::STORY, S::UNKNOW, T::SUPER_CHEST_OPENED},
      {"TutorialStep", G::MAIN, Define::QuestType::STORY, S::UNKNOW, T::TUTORIAL},
      {"Tutorialstep", G::MAIN, Define::QuestType::STORY, S::UNKNOW, T::UNKNOW},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuestManager::ToQuestGroup(c.name), c.group) << c.name;
    EXPECT_EQ(QuestManager::ToQuestType(c.name), c.type) << c.name;
    EXPECT_EQ(table->ToSubType(c.name), c.sub) << c.name;
    EXPECT_EQ(table->ToTriggerType(c.name), c.trigger) << c.name;
  }
  // The sizes catch a name added to the constructor without a case here, and a name listed twice,
  // which emplace would drop silently.
  EXPECT_EQ(table->subTypeConfig.size(), 19u);
  EXPECT_EQ(table->triggerTypeConfig.size(), 9u);
}

// One table mixes good rows with several kinds of slip, to show that each slip costs only its own
// row or reward entry.
TEST_F(QuestTables, RowsKeepTableOrderAndSlipsOfTheAuthorAreLoggedNotFatal) {
  LogCapture log;
  Load(QuestTable({{"b_Match", "Match"}, {"a_Fog", "ClearFog"}},
                  R"("NoGoal": {"PieceObid": "A1"},)"
                  R"("Coins": {"SubType": "Match", "Reward": [{"Currency": "Coins", "Amount": 3},)"
                  R"({"Currency": "Gold", "Amount": 9}, {"Currency": "Coins", "Amount": 4}, {"Currency": "Crystals", "Amount": 1}]},)"
                  R"("Broken": {"SubType": "Match", "TargetValue": "many"},)"
                  R"("Daily_ClearAll": {"Reward": [{"Currency": "Coins", "Amount": 50}, {"Currency": "Crystals", "Amount": 5}]})"));
  // "b_Match" stands before "a_Fog" in the table, so a container that sorted its keys would fail
  // here.
  EXPECT_THAT(Ids(), ElementsAre("b_Match", "a_Fog", "Coins", "Daily_ClearAll"));
  EXPECT_EQ(table->GetQuest("NoGoal"), nullptr) << "a row without a goal is no quest";
  EXPECT_EQ(table->GetQuest("Broken"), nullptr) << "a row that does not read is left out";

  const Quest* coins = table->GetQuest("Coins");
  ASSERT_TRUE(coins && coins->reward);
  ASSERT_EQ(coins->reward->size(), 2u) << "the unknown currency is skipped, the repeated one summed";
  // 3 + 4 from the two Coins entries; the Gold entry between them adds nothing.
  EXPECT_EQ(coins->reward->at(Define::Currency::COIN), 7);
  EXPECT_EQ(coins->reward->at(Define::Currency::CRYSTAL), 1);

  const Quest* clearAll = table->GetQuest("Daily_ClearAll");
  ASSERT_NE(clearAll, nullptr) << "the clear-all row needs no goal";
  // Its rewards went to dailyClearRewards instead, in row order, so Crystals is entry 1.
  EXPECT_FALSE(clearAll->reward);
  ASSERT_EQ(table->dailyClearRewards.size(), 2u);
  EXPECT_EQ(table->dailyClearRewards[1].Currency, "Crystals");

  const std::vector<std::string> lines = log.Lines();
  // Looks for a fragment in any line, so the checks do not depend on line order or on the parser's
  // own error text.
  auto logged = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("NoGoal SubType Unknow"));
  EXPECT_TRUE(logged("Coins Currency Gold Type Unknow"));
  EXPECT_TRUE(logged("names \"Coins\" twice"));
  EXPECT_TRUE(logged("Quest Broken does not read"));
}

// Sets the two outcomes of a bad condition side by side: r1 loses conditions but stays, while r2
// goes as a whole because its level gate cannot be read.
TEST_F(QuestTables, ConditionsWithoutKindOrValueAreDroppedAndARuleWithAnUnreadableLevelIsLeftOut) {
  LogCapture log;
  Load(QuestTable({{"q1", "Match"}}),
       R"([{"Id": "r1", "Conditions": [{"Type": "QuestCompleted", "Value": "q0"}, {"Type": "FogCleared"},)"
       R"({"Value": "3"}, {"Type": "NoSuchKind", "Value": "x"}, {"Type": "PlayerLevel", "Value": 4}], "QuestUnlock": ["q1"]},)"
       R"({"Id": "r2", "Conditions": [{"Type": "PlayerLevel", "Value": "four"}], "QuestUnlock": ["q1"]},)"
       R"({"Id": "r3", "Conditions": [{"Type": "QuestCompleted", "Value": "q1"}], "QuestUnlock": ["q2", "q3"]}])");
  // r1 and r3 remain, so r3 moves up to index 1.
  ASSERT_EQ(table->conditions.size(), 2u);
  const QuestCondition& r1 = table->conditions[0];
  EXPECT_EQ(r1.id, "r1");
  // Of the five entries, "FogCleared" has no value, one has no type and "NoSuchKind" is unknown,
  // which leaves the quest condition and the level.
  ASSERT_EQ(r1.conditions.size(), 2u);
  EXPECT_EQ(r1.conditions[0], std::pair(Define::QuestTriggerType::QUEST_COMPLETED, std::string("q0")));
  // The table holds the bare number 4; it is stored as text, like the other values.
  EXPECT_EQ(r1.conditions[1], std::pair(Define::QuestTriggerType::PLAYER_LEVEL, std::string("4")));
  EXPECT_EQ(table->conditions[1].id, "r3");
  // r1 unlocks q1 but waits for q0, so the rule found for a completed q1 is r3.
  const auto* unlocked = table->GetUnlockQuestListByQuestId("q1");
  ASSERT_NE(unlocked, nullptr);
  EXPECT_THAT(*unlocked, ElementsAre("q2", "q3"));
  EXPECT_EQ(table->GetUnlockQuestListByQuestId("q9"), nullptr);
  const std::vector<std::string> lines = log.Lines();
  // Two, not three: the unknown kind has both fields and is logged by ToTriggerType with other
  // words.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("without \"Type\" and \"Value\"") != std::string::npos; }),
            2);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("r2: player level \"four\"") != std::string::npos; }));
}

// Covers a table that is absent and one that is cut off in the middle.
TEST_F(QuestTables, AMissingOrMalformedTableStopsTheLoadWithItsName) {
  // An empty object is a valid quest table without quests, so the load gets past it and fails at
  // the rule table.
  tables = {{"Quest", "{}"}};
  try {
    table->LoadData(Reader());
    FAIL() << "no rule table";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("QuestCondition"));
  }
  // The quest table is read first, so its broken JSON throws although the rule table is well
  // formed.
  tables = {{"Quest", "[1, 2"}, {"QuestCondition", "[]"}};
  EXPECT_THROW(table->LoadData(Reader()), std::runtime_error);
}

// Tells two states apart: rules never loaded, where the optional is empty, and rules loaded for an
// unknown event, where it holds an empty entry.
TEST_F(QuestTables, EventStoryRulesStayAbsentUntilLoadedAndAnUnknownEventHasNone) {
  Load(QuestTable({}));
  EXPECT_FALSE(table->EventStoryConditions);
  // Returns before it reads a table, as there are no loaded rules to replace.
  table->ClearStoryEventConditions("Halloween");
  EXPECT_FALSE(table->EventStoryConditions) << "nothing to forget";
  // The table does hold rules for this event, so the empty result below comes from the name check
  // and not from missing data.
  tables["EventStoryCondition"] =
      R"([{"Id": "Halloween", "EventConditions": [{"Id": "s", "Conditions": [{"Type": "NewEvent", "Value": ""}], "QuestUnlock": ["k1"]}]}])";
  table->LoadEventStoryConditionData("Halloween", Reader());
  ASSERT_TRUE(table->EventStoryConditions);
  EXPECT_TRUE(table->EventStoryConditions->id.empty()) << "the game controller knows no such event";
  EXPECT_TRUE(table->EventStoryConditions->eventConditions.empty());
}

// ---- the daily draw

class DailyDraw : public quests_testing::QuestsRun {
 protected:
  // Permanent P1, P2; easy E1..E3; normal N1..N4; hard H1, H2; a main-group daily and a story quest.
  void FullTable() {
    // The quests share the goal "Match", which a daily counter advances, so only type and group
    // decide what can be drawn. M1 fails on its group and S1 on its type, although S1 is in the
    // easy group.
    std::vector<Row> rows;
    for (const char* id : {"P1", "P2"}) rows.push_back({id, "Match", "", 5, "Daily", "Permanent"});
    for (const char* id : {"E1", "E2", "E3"}) rows.push_back({id, "Match", "", 5, "Daily", "Easy"});
    for (const char* id : {"N1", "N2", "N3", "N4"}) rows.push_back({id, "Match", "", 5, "Daily", "Normal"});
    for (const char* id : {"H1", "H2"}) rows.push_back({id, "Match", "", 5, "Daily", "Hard"});
    rows.push_back({"M1", "Match", "", 5, "Daily", "Main"});
    rows.push_back({"S1", "Match", "", 5, "Story", "Easy"});
    Load(QuestTable(rows));
  }
  // The first letter of an id names its group in FullTable; the empty check keeps id[0] from being
  // read on an empty id.
  static bool Starts(const std::string& id, char group) { return !id.empty() && id[0] == group; }
};

// Checks the make-up and order of the set on several dates, not which quest a date draws, so
// another generator would still pass.
TEST_F(DailyDraw, TheSetHoldsEveryPermanentQuestOneEasyTwoDifferentNormalOneHardAndTheClearAll) {
  FullTable();
  for (int date : {20260310, 20260311, 20261231, 20270101}) {
    const std::vector<std::string> set = table->NewDaiyList(date);
    // 2 permanent + 1 easy + 2 normal + 1 hard + the clear-all = 7. It is an ASSERT because the
    // lines below index up to 6.
    ASSERT_EQ(set.size(), 7u) << date;
    EXPECT_EQ(set[0], "P1");
    EXPECT_EQ(set[1], "P2");
    EXPECT_TRUE(Starts(set[2], 'E')) << set[2];
    EXPECT_TRUE(Starts(set[3], 'N') && Starts(set[4], 'N') && set[3] != set[4]) << set[3] << " " << set[4];
    EXPECT_TRUE(Starts(set[5], 'H')) << set[5];
    EXPECT_EQ(set[6], "Daily_ClearAll");
  }
}

// Uses the overload without a date, so the run's clock decides the day.
TEST_F(DailyDraw, TheSetStaysTheSameThroughADayAndChangesAcrossDaysWithoutFixingTheSharedGenerator) {
  FullTable();
  const std::vector<std::string> morning = table->NewDaiyList();
  run.Advance(8 * 3600);  // 20:00 the same day
  EXPECT_EQ(table->NewDaiyList(), morning);
  // Holds whole lists, so two sets with the same quests in another order count as different.
  std::set<std::vector<std::string>> seen;
  for (int day = 0; day < 10; ++day) {
    run.Advance(24 * 3600);
    seen.insert(table->NewDaiyList());
  }
  // The table allows 3 easy x 4 x 3 ordered normal x 2 hard = 72 lists, so ten days have ample
  // room for four different ones.
  EXPECT_GE(seen.size(), 4u) << "ten days draw more than a few sets";
  // The shared generator goes on where it was: two draws around a daily draw are not those of a fresh seed.
  GameRandom::InitState(7);
  const int first = GameRandom::Range(0, 1 << 30);
  GameRandom::InitState(7);
  // The result is dropped on purpose: only a possible effect on GameRandom matters. Had the draw
  // taken a number from it, the next Range would give a later number of the stream than first.
  table->NewDaiyList();
  EXPECT_EQ(GameRandom::Range(0, 1 << 30), first) << "the daily draw does not touch the shared stream";
}

// A daily counter never counts a made piece: it is never drawn, whatever the day, while the goals something
// advances (the shop's purchases and coin spending among them) still fill the set.
TEST_F(DailyDraw, AGoalNothingAdvancesIsNeverDrawn) {
  Load(QuestTable({{"E1", "Match", "", 5, "Daily", "Easy"},
                   {"E_made", "CreatePiece", "A2", 2, "Daily", "Easy"},
                   {"N1", "SuperMatch", "", 2, "Daily", "Normal"},
                   {"N_spend", "CurrencySpend", "Coins", 30, "Daily", "Normal"},
                   {"N2", "CurrencySpend", "Crystals", 3, "Daily", "Normal"},
                   {"H1", "CompleteOrder", "", 2, "Daily", "Hard"},
                   {"H_shop", "PurchaseInMarket", "", 1, "Daily", "Hard"}}));
  std::set<std::string> drawn;
  for (int day = 0; day < 400; ++day) {
    // Runs from 20260101 to 20260500, so some values, such as 20260132, are no calendar dates. The
    // draw uses the number only as a seed and does not mind.
    const int date = 20260101 + day;  // a seed per day
    const std::vector<std::string> set = table->NewDaiyList(date);
    // With E_made left out, E1 is the only easy quest and so is there on every date, while the
    // normal and hard places vary.
    EXPECT_THAT(set, ElementsAre("E1", ::testing::AnyOf("N1", "N2", "N_spend"), ::testing::AnyOf("N1", "N2", "N_spend"),
                                 ::testing::AnyOf("H1", "H_shop"), "Daily_ClearAll"))
        << date;
    drawn.insert(set.begin(), set.end());
  }
  // Collected over all the dates, as a single set need not hold either of them.
  EXPECT_TRUE(drawn.count("N_spend") && drawn.count("H_shop")) << "the shop advances both";
}

// Runs the draw on the game's own quest table, so an edit to that table can fail this test without
// a change in the code.
TEST_F(DailyDraw, TheShippedDailySetIsAlwaysOneEveryGoalOfWhichSomethingAdvances) {
  Load(economy_testing::ContentTable("Quest"));
  std::set<std::string> drawn;
  for (int day = 0; day < 400; ++day) {
    const int date = 20260101 + day;  // a seed per day
    const std::vector<std::string> set = table->NewDaiyList(date);
    // Six is what one permanent quest gives when the other groups are full: 1 + 1 + 2 + 1 and the
    // clear-all.
    EXPECT_EQ(set.size(), 6u) << date;
    for (const std::string& id : set) {
      drawn.insert(id);
      // The draw appends the clear-all without asking whether its goal advances, so it is exempt
      // here too.
      if (id == QuestManager::kDailyClearAll) continue;
      const Quest* quest = table->GetQuest(id);
      // Stops the test before the pointer is used below.
      ASSERT_NE(quest, nullptr) << id;
      EXPECT_TRUE(quest_goals::Advances(*quest)) << id << " drawn on " << date;
    }
  }
  EXPECT_TRUE(drawn.count("Daily_CoinsSpend")) << "the shop's coin purchases advance it";
  EXPECT_TRUE(drawn.count("Daily_SuperMatch") && drawn.count("Daily_Match_More"));
}

// Covers groups that are short or empty, up to a table without quests.
TEST_F(DailyDraw, GroupsWithTooFewQuestsGiveWhatTheyHave) {
  Load(QuestTable({{"N1", "Match", "", 5, "Daily", "Normal"}, {"H1", "Match", "", 5, "Daily", "Hard"}}));
  // The first normal pick removes N1 and the second finds nothing, so N1 appears once; the
  // permanent and easy groups add nothing.
  EXPECT_THAT(table->NewDaiyList(20260310), ElementsAre("N1", "H1", "Daily_ClearAll"));
  Load(QuestTable({}));
  EXPECT_THAT(table->NewDaiyList(20260310), ElementsAre("Daily_ClearAll"));
}

}  // namespace
