// Daily quests: the counters on the bus, the tutorial's gate, the daily reset and the five-day clear-all cycle.
#include "game/quests/DataQuestDaily.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "game/board/MergeObject.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Tutorial.h"
#include "game/ports/testing/TestTutorial.h"
#include "game/quests/QuestGoals.h"
#include "game/quests/QuestsPorts.h"
#include "game/quests/testing/QuestsRun.h"

namespace {

using ::testing::ElementsAre;
using quests_testing::QuestTable;
using quests_testing::Row;

// Gives the tests a set holding a quest for each kind that the manager counts, so one event can be
// checked against one quest.
class DailyQuests : public quests_testing::QuestsRun {
 protected:
  void SetUp() override {
    // The base has to run first, as it provides the record, table and clock helpers used below.
    QuestsRun::SetUp();
    // The goals of 99 lie far above what the cases send, so a quest does not finish and stop
    // counting midway.
    Load(QuestTable({{"match", "Match", "", 99, "Daily", "Permanent"},
                     {"super", "SuperMatch", "", 99, "Daily", "Easy"},
                     {"coins", "CurrencyCollect", "Coins", 99, "Daily", "Normal"},
                     {"gems", "CurrencyCollect", "Crystals", 99, "Daily", "Normal"},
                     {"spend", "CurrencySpend", "Coins", 99, "Daily", "Hard"},
                     {"other", "CurrencyCollect", "Mana", 99, "Daily", "Hard"},
                     {"chest", "OpenChest", "", 99, "Daily", "Hard"},
                     {"market", "PurchaseInMarket", "", 99, "Daily", "Hard"},
                     {"order", "CompleteOrder", "", 99, "Daily", "Hard"},
                     {"hit", "HitTree", "", 99, "Daily", "Hard"},
                     {"harvest", "CollectIngredient", "PR_B4", 99, "Daily", "Hard"},
                     {"worker", "UseWorker", "", 99, "Daily", "Hard"}},
                    R"("Daily_ClearAll": {"Type": "Daily", "Reward": [{"Currency": "Coins", "Amount": 1},)"
                    R"({"Currency": "Coins", "Amount": 2}, {"Currency": "Coins", "Amount": 3},)"
                    R"({"Currency": "Coins", "Amount": 4}, {"Currency": "Coins", "Amount": 5}]})"));
    std::vector<std::string> all;
    // Takes every id in the table instead of a random draw, so no counter lacks its quest.
    for (const auto& [id, quest] : table->quests) all.push_back(id);
    daily->NewDailyQuest(all);
  }
  // The id must be in today's set, because the lookup result is used without a null test.
  int Daily(const std::string& id) { return daily->GetByQuestId(id)->curValue; }
};

// Runs the cases in order against one shared set. Three of them use the super quest and two the
// coins quest, so each checks the difference its own event made, not the total.
TEST_F(DailyQuests, EachCounterStepsItsKindByItsOwnRule) {
  struct Case {
    std::string quest;
    std::function<void()> send;
    int steps;
  };
  Plant plant;
  // Deliberately differs from the harvest quest's PR_B4: the case below still expects a step.
  plant.obid = "PR_A4";
  Chest chest;
  chest.obid = "CH1_A";
  Obstacle obstacle;
  // Super merges count pieces / 5 in whole numbers: 4 gives 0, 7 gives 1 and 14 gives 2. Mana
  // expects 0 even on the quest that asks for it, since the currency counter matches only coins
  // and crystals.
  const Case cases[] = {
      {"match", [] { GameEvent::MERGE.Broadcast(); }, 1},
      {"super", [] { GameEvent::SUPER_MERGE.Broadcast(4); }, 0},
      {"super", [] { GameEvent::SUPER_MERGE.Broadcast(7); }, 1},
      {"super", [] { GameEvent::SUPER_MERGE.Broadcast(14); }, 2},
      {"coins", [] { GameEvent::CURRENCY_ADD.Broadcast(30, Define::Currency::COIN); }, 30},
      {"coins", [] { GameEvent::CURRENCY_ADD.Broadcast(5, Define::Currency::CRYSTAL); }, 0},
      {"gems", [] { GameEvent::CURRENCY_ADD.Broadcast(5, Define::Currency::CRYSTAL); }, 5},
      {"spend", [] { GameEvent::CURRENCY_SPEND.Broadcast(12, Define::Currency::COIN); }, 12},
      {"other", [] { GameEvent::CURRENCY_ADD.Broadcast(3, Define::Currency::MANA); }, 0},
      {"chest", [&] { GameEvent::OPEN_CHEST.Broadcast(&chest); }, 1},
      {"market", [] { GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string("M1")); }, 1},
      {"order", [] { GameEvent::COMPLETE_ORDER_REWARDED.Broadcast(); }, 1},
      {"hit", [&] { GameEvent::OBSTACLE_REMOVED.Broadcast(&obstacle); }, 1},
      {"harvest", [&] { GameEvent::COLLECTION_REWARDED.Broadcast(&plant); }, 1},  // any plant
      {"worker", [] { GameEvent::USE_WORKER.Broadcast(); }, 1},
  };
  for (const Case& c : cases) {
    const int before = Daily(c.quest);
    c.send();
    EXPECT_EQ(Daily(c.quest) - before, c.steps) << c.quest;
  }
}

// The goal table's daily column names only goals the daily counter counts, so the draw that trusts it never deals
// a task the day cannot advance.
TEST_F(DailyQuests, EveryDailySourceTheGoalTableNamesIsCounted) {
  using S = Define::QuestSubType;
  table->quests.find("spend")->second.pieceObid = "Crystals";
  Plant plant;
  Chest chest;
  Obstacle obstacle;
  // Keyed by goal kind and target, as a goal table row is; the value is the quest to watch and the
  // event that should advance it.
  const std::map<std::pair<S, std::string>, std::pair<std::string, std::function<void()>>> sends = {
      {{S::MATCH, ""}, {"match", [] { GameEvent::MERGE.Broadcast(); }}},
      {{S::SUPER_MATCH, ""}, {"super", [] { GameEvent::SUPER_MERGE.Broadcast(5); }}},
      {{S::CURRENCY_COLLECT, "Coins"}, {"coins", [] { GameEvent::CURRENCY_ADD.Broadcast(3, Define::Currency::COIN); }}},
      {{S::CURRENCY_COLLECT, "Crystals"},
       {"gems", [] { GameEvent::CURRENCY_ADD.Broadcast(3, Define::Currency::CRYSTAL); }}},
      {{S::CURRENCY_SPEND, "Crystals"},
       {"spend", [this] {
          // One quest serves both spend rows. Its target is rewritten just before the event, which
          // works because the counter reads the table again for each event.
          table->quests.find("spend")->second.pieceObid = "Crystals";
          GameEvent::CURRENCY_SPEND.Broadcast(3, Define::Currency::CRYSTAL);
        }}},
      {{S::CURRENCY_SPEND, "Coins"},
       {"spend", [this] {
          table->quests.find("spend")->second.pieceObid = "Coins";
          GameEvent::CURRENCY_SPEND.Broadcast(3, Define::Currency::COIN);
        }}},
      {{S::PURCHASE_IN_MARKET, ""}, {"market", [] { GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string()); }}},
      {{S::OPEN_CHEST, ""}, {"chest", [&] { GameEvent::OPEN_CHEST.Broadcast(&chest); }}},
      {{S::COMPLETE_ORDER, ""}, {"order", [] { GameEvent::COMPLETE_ORDER_REWARDED.Broadcast(); }}},
      {{S::HIT_TREE, ""}, {"hit", [&] { GameEvent::OBSTACLE_REMOVED.Broadcast(&obstacle); }}},
      {{S::COLLECT_INGREDIENT, ""}, {"harvest", [&] { GameEvent::COLLECTION_REWARDED.Broadcast(&plant); }}},
      {{S::USE_WORKER, ""}, {"worker", [] { GameEvent::USE_WORKER.Broadcast(); }}},
  };
  for (const quest_goals::GoalSource& row : quest_goals::Sources()) {
    // The clear-all task is the panel's own count of claims.
    if (row.daily.empty() || row.kind == S::COMPLETE_DAILY_TASK) continue;
    auto send = sends.find({row.kind, std::string(row.target)});
    // A new daily row in the goal table fails here until an event for it is added to the map
    // above.
    ASSERT_NE(send, sends.end()) << row.daily << ": no counter is tried for it";
    const int before = Daily(send->second.first);
    send->second.second();
    // Only some advance is required; the exact steps are checked in the test before this one.
    EXPECT_GT(Daily(send->second.first), before) << row.daily;
  }
}

TEST_F(DailyQuests, AGoalIsReachedOnceProgressStaysAboveItAndClaimedQuestsCountNoMore) {
  int marks = 0;
  auto token = GameEvent::QUEST_DAILY_REDPOINT.AddListener([&] { ++marks; });
  // Lowered so that one gain of 50 goes past the goal and shows that the value is not cut back to
  // 40.
  daily->GetByQuestId("coins")->targetValue = 40;
  GameEvent::CURRENCY_ADD.Broadcast(50, Define::Currency::COIN);
  EXPECT_EQ(Daily("coins"), 50);
  EXPECT_TRUE(daily->CheckQuestFinished("coins"));
  // The quest now has status 2, so the counter passes over it and not even a red-point event is
  // sent.
  GameEvent::CURRENCY_ADD.Broadcast(50, Define::Currency::COIN);
  EXPECT_EQ(Daily("coins"), 50) << "a reached goal counts no further";
  daily->SetQuestState("coins", 3);
  EXPECT_FALSE(daily->CheckQuestFinished("coins")) << "claimed is not finished here";
  EXPECT_TRUE(daily->CheckQuestRewarded("coins"));
  daily->SetQuestState("nope", 2);
  // Removed before the test returns, since the listener holds a reference to the local counter.
  GameEvent::QUEST_DAILY_REDPOINT.RemoveListener(token);
  // One mark comes from the first gain, none from the second, one from the claim and one from the
  // unknown id.
  EXPECT_EQ(marks, 3) << "also for an id not in today's set";
}

TEST_F(DailyQuests, TheSetListsGoalsReachedFirstThenRunningThenClaimed) {
  // The fields are id, goal, progress and status, so b and d have reached their goal, a runs and c
  // is claimed.
  daily->questDailyDataSave.questList = {{"a", 1, 0, 1}, {"b", 1, 1, 2}, {"c", 1, 1, 3}, {"d", 1, 1, 2}};
  std::vector<std::string> ids;
  for (const QuestDailyData* q : daily->GetAllQuest()) ids.push_back(q->questId);
  EXPECT_THAT(ids, ElementsAre("b", "d", "a", "c"));
  // Counts a, b and d, leaving out the claimed c.
  EXPECT_EQ(daily->GetAllQuestWithNoReward().size(), 3u);
  EXPECT_EQ(daily->GetQuestStateByQuestId("z"), -1);
}

TEST_F(DailyQuests, NothingCountsUntilTheTutorialIsPastItsEarlySteps) {
  TestTutorial& tutorial = TestTutorial::Install();
  tutorial.finished = false;
  // Step 23 still holds counting back; the change to 24 below is the first step that lets it
  // through.
  tutorial.step = Tutorial::Step{.id = 23, .isLockMap = false, .handStart = {}, .handEnd = {}, .tileLight = {}};
  GameEvent::MERGE.Broadcast();
  EXPECT_EQ(Daily("match"), 0) << "dropped, not deferred";
  tutorial.step->id = 24;
  GameEvent::MERGE.Broadcast();
  // A result of 1, not 2, shows that the merge made during step 23 was not kept for later.
  EXPECT_EQ(Daily("match"), 1);
}

TEST_F(DailyQuests, FiveClaimedDaysPayTheFiveClearAllRewardsAndTheCycleStartsAgain) {
  // The reset is reached through the Quests port, so the port has to be installed before the loop.
  quests::InstallPorts();
  std::vector<int> paid;
  // Seven days cover a full cycle of five and two days of the next, which shows the restart as
  // well as the order.
  for (int day = 0; day < 7; ++day) {
    ports::Use<Quests>().DailyReset();
    EXPECT_TRUE(daily->QuestIsExist("Daily_ClearAll"));
    // Read before the claim, because claiming raises the count and would move the index to the
    // next day's reward.
    paid.push_back(table->dailyClearRewards[static_cast<size_t>(daily->ClearAllRewardIndex())].Amount);
    daily->SetQuestState("Daily_ClearAll", 3);
    // One day in seconds, so each reset falls on a new day.
    run.Advance(24 * 3600);
  }
  EXPECT_THAT(paid, ElementsAre(1, 2, 3, 4, 5, 1, 2));
  // A day without a claim does not move the cycle on, and an index past the table's list stays on its end.
  ports::Use<Quests>().DailyReset();
  ports::Use<Quests>().DailyReset();
  // The two claims after the restart leave the count at 2, so the next reward is day 3. Both
  // resets above leave it there.
  EXPECT_EQ(daily->GetDayRewardCount(), 3);
  daily->questDailyDataSave.dayRewardCount = 4;
  // Four claims would point at index 4, but with three rewards left the last index is 2.
  table->dailyClearRewards.resize(3);
  EXPECT_EQ(daily->ClearAllRewardIndex(), 2);
  EXPECT_TRUE(ports::Use<Quests>().HasUnrewardedDailyQuest());
}

}  // namespace
