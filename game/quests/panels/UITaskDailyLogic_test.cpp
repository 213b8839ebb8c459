// The daily tasks panel over drawn sets of different sizes: its counts come from the set, each task shows and
// pays one reward entry, and the last claim of the day pays the clear-all reward and closes the panel.
#include "game/quests/panels/UITaskDailyLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/hud/UIFrameLogic.h"
#include "game/quests/panels/testing/QuestPanelRun.h"
#include "game/quests/testing/QuestsRun.h"

namespace {

using ::testing::ElementsAre;
using quests_testing::QuestTable;
using quests_testing::Row;

// Drives the real panel through the UI manager. A test calls Draw first, which loads a quest table
// and puts a fresh set in DataQuestDaily, then Open. After that it reads rows through Item, TextAt
// and Shows. Payments are checked against `credits`, where an entry is the currency's number and
// the amount, so "1 5" is five coins.
class DailyPanel : public quest_panels_testing::QuestPanelRun {
 protected:
  // A drawn set of `tasks` entries: tasks - 1 ordinary ones (d1 ...) and the clear-all one last.
  std::vector<std::string> Draw(int tasks, std::string extra = {}) {
    std::vector<Row> rows;
    std::vector<std::string> ids;
    // Counting starts at 1 and stops before `tasks`, which leaves room for the clear-all entry:
    // Draw(7) makes d1 to d6 plus that one.
    for (int i = 1; i < tasks; ++i) {
      rows.emplace_back("d" + std::to_string(i), "Match", "", 1, "Daily", "Permanent");
      ids.push_back("d" + std::to_string(i));
    }
    // The goal of 5 in this row deliberately matches neither 6 nor 8, the ordinary counts of the
    // two set sizes tested, so a badge built from the table instead of the drawn set would fail.
    rows.emplace_back(QuestManager::kDailyClearAll, "CompleteDailyTask", "", 5, "Daily", "Main");
    // `extra` goes into the table but not into `ids`, so such a task is known without being drawn.
    // A test that wants it in play has to clear the list and draw again.
    Load(QuestTable(rows, std::move(extra)));
    ids.push_back(QuestManager::kDailyClearAll);
    DataQuestDaily::Instance()->questDailyDataSave.questList.clear();  // as the daily reset does
    DataQuestDaily::Instance()->NewDailyQuest(ids);
    return ids;
  }
  UITaskDailyLogic* Open() {
    auto* panel = static_cast<UITaskDailyLogic*>(run.manager->OpenUI(ModuleEnum::UITaskDailyLogic));
    EXPECT_NE(panel, nullptr);
    run.app.RunFor(1.5);  // opened, every item shown
    return panel;
  }
  // Rows are children of the content named by their quest id. The result is null when the set has
  // no such row, and TextAt and Shows dereference it, so check it first where the row is in doubt.
  static engine::GameObject* Item(UITaskDailyLogic* panel, const std::string& id) {
    engine::Transform* item = panel->m_Content->Find(id);
    return item ? item->gameObject() : nullptr;
  }
  static std::string TextAt(engine::GameObject* item, const char* path) {
    engine::Transform* t = item->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Text>()->text() : std::string("<none>");
  }
  static bool Shows(engine::GameObject* item, const char* path) {
    engine::Transform* t = item->transform()->Find(path);
    // Reads the object's own flag, not that of its parents, and a missing child counts as hidden.
    return t && t->gameObject()->activeSelf();
  }
};

// Plays the last two claims of a day for each set size. With 7 tasks, d1 to d5 are already
// claimed, d6 is finished and waits for its claim, and the clear-all task is still running.
TEST_F(DailyPanel, OverSetsOfSevenAndNineTasksTheCountsComeFromTheSet) {
  for (int tasks : {7, 9}) {
    SCOPED_TRACE(tasks);
    // Both passes share one fixture, so payments from the first would otherwise show up in the
    // second.
    credits.clear();
    const std::vector<std::string> ids = Draw(tasks);
    DataQuestDaily* daily = DataQuestDaily::Instance();
    const int ordinary = tasks - 1;
    // The bound leaves out the last ordinary task: with 7 tasks `i` runs from 0 to 4. State 3 is
    // claimed.
    for (int i = 0; i + 1 < ordinary; ++i) daily->SetQuestState(ids[i], 3);
    const std::string last = ids[ordinary - 1];
    // The goal of an ordinary row is 1, so a count of 1 finishes it. State 2, finished but
    // unclaimed, is what puts up the RewardBtn tapped below.
    daily->SetQuestCurTargetValue(last, 1);
    ASSERT_EQ(daily->GetQuestStateByQuestId(last), 2);

    UITaskDailyLogic* panel = Open();
    // Reads null once the panel is destroyed, which is how the closing is observed further down.
    engine::Ref<UITaskDailyLogic> ref(panel);
    EXPECT_EQ(panel->m_Content->childCount(), tasks);
    engine::GameObject* clearAll = Item(panel, QuestManager::kDailyClearAll);
    ASSERT_NE(clearAll, nullptr);
    // The {0} stays a placeholder here and is filled by Format below: with 7 tasks the badge reads
    // a red 5, then /6.
    const std::string badge = "<color=#f44e6a>{0}</color>/" + std::to_string(ordinary);
    EXPECT_EQ(TextAt(clearAll, "Image/Image/Num"), engine::Format(badge, ordinary - 1));
    EXPECT_TRUE(Shows(clearAll, "FindBtn")) << "the clear-all task runs";
    EXPECT_TRUE(panel->m_ScrollView->gameObject()->activeSelf());

    run.Tap(Item(panel, last)->transform()->Find("RewardBtn")->gameObject());
    EXPECT_THAT(credits, ElementsAre("1 5"));
    EXPECT_TRUE(Shows(Item(panel, last), "Finished"));
    EXPECT_EQ(TextAt(clearAll, "Image/Image/Num"), engine::Format("<color=#3c9a3c>{0}</color>/{0}", ordinary))
        << "every task claimed reads as done";
    EXPECT_TRUE(Shows(clearAll, "RewardBtn")) << "the clear-all reward is due without reopening";

    // Read before the tap, so the check is on the increase and does not depend on the count the
    // pass starts with.
    const int day = daily->GetDayRewardCount();
    run.Tap(clearAll->transform()->Find("RewardBtn")->gameObject());
    EXPECT_THAT(credits, ElementsAre("1 5", "1 5")) << "the day's clear-all reward";
    EXPECT_EQ(daily->GetDayRewardCount(), day + 1);
    run.app.RunFor(1.5);
    EXPECT_FALSE(ref.get()) << "the last claim of the day closes the panel";

    // Reopening after the day is done takes the other branch: the completion notice replaces the
    // list.
    UITaskDailyLogic* again = Open();
    EXPECT_TRUE(again->m_AllComplete->gameObject()->activeSelf());
    EXPECT_FALSE(again->m_ScrollView->gameObject()->activeSelf());
    engine::Transform* today = again->m_Top->transform()->Find("Day1");
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->Find("Finished")->gameObject()->activeSelf()) << "today is marked claimed";
    engine::Ref<UITaskDailyLogic> againRef(again);
    run.manager->CloseUI(ModuleEnum::UITaskDailyLogic);
    run.app.RunFor(1.5);
    // The next pass opens the same module, so this one must be gone first.
    ASSERT_FALSE(againRef.get());
    // Puts the reward cycle back to its start, so that today is Day1 in the second pass too.
    daily->questDailyDataSave.dayRewardCount = 0;
  }
}

TEST_F(DailyPanel, ATaskWithSeveralRewardsShowsAndPaysItsFirst) {
  const std::string two =
      R"("d_two": {"SubType": "Match", "TargetValue": 1, "Type": "Daily", "Group": "Permanent", "PieceObid": "",
                   "Reward": [{"Currency": "Coins", "Amount": 20}, {"Currency": "Crystals", "Amount": 3}]})";
  Draw(2, two);
  // Draw put only d1 and the clear-all task in play, so the set is drawn again with d_two in it.
  DataQuestDaily::Instance()->questDailyDataSave.questList.clear();
  DataQuestDaily::Instance()->NewDailyQuest({"d_two", "d1", QuestManager::kDailyClearAll});
  DataQuestDaily::Instance()->SetQuestCurTargetValue("d_two", 1);
  UITaskDailyLogic* panel = Open();
  engine::GameObject* item = Item(panel, "d_two");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(TextAt(item, "Currency/Box/Num"), "20");
  run.Tap(item->transform()->Find("RewardBtn")->gameObject());
  // The 3 crystals of the second entry must not appear as a payment of their own.
  EXPECT_THAT(credits, ElementsAre("1 20")) << "the entry it shows";
  EXPECT_FALSE(Shows(item, "RewardBtn")) << "claimed once";
  EXPECT_TRUE(Shows(item, "Finished"));
}

// A goal passed by one large count ("89/36" of coins) shows the goal reached, not the count beyond it; a task
// under way keeps the shortfall's red.
TEST_F(DailyPanel, ACountPastTheGoalShowsTheGoalAsDone) {
  const std::string coins =
      R"("d_coins": {"SubType": "CurrencyCollect", "TargetValue": 36, "Type": "Daily", "Group": "Easy",
                     "PieceObid": "Coins", "Reward": [{"Currency": "Coins", "Amount": 20}]})";
  Draw(2, coins);
  DataQuestDaily* daily = DataQuestDaily::Instance();
  daily->questDailyDataSave.questList.clear();
  daily->NewDailyQuest({"d_coins", "d1", QuestManager::kDailyClearAll});
  daily->SetQuestCurTargetValue("d_coins", 89);
  UITaskDailyLogic* panel = Open();
  EXPECT_EQ(TextAt(Item(panel, "d_coins"), "Image/Image/Num"), "<color=#3c9a3c>36</color>/36");
  EXPECT_EQ(TextAt(Item(panel, "d1"), "Image/Image/Num"), "<color=#f44e6a>0</color>/1");
}

TEST(DailyFind, EachGoalHasItsWayToTheBoard) {
  using A = quest_panels::FindAction;
  using S = Define::QuestSubType;
  // Differs from the detail panel's table: trees lead to any obstacle, chests to any chest, an
  // order straight to the order panel, and creating a piece, using a mine or clearing fog has no
  // action.
  const std::pair<S, A> table[] = {
      {S::KILL_TREE, A::AnyObstacle}, {S::HIT_TREE, A::AnyObstacle},       {S::USE_WORKER, A::AnyObstacle},
      {S::COLLECT_INGREDIENT, A::CollectIngredient}, {S::OPEN_CHEST, A::AnyChest},
      {S::COMPLETE_ORDER, A::OrderPanelNow},     {S::MATCH, A::Match},           {S::SUPER_MATCH, A::Match},
      {S::PURCHASE_IN_MARKET, A::ShopSpecial},   {S::CURRENCY_COLLECT, A::Currency}, {S::CURRENCY_SPEND, A::ShopArrow},
      {S::CLEAR_FOG, A::Nothing},                {S::CREATE_PIECE, A::Nothing},  {S::USE_MINE, A::Nothing},
  };
  for (const auto& [sub, action] : table)
    EXPECT_EQ(UITaskDailyLogic::FindActionOf(sub), action) << static_cast<int>(sub);
}

TEST(DailyCountdown, TheTimeLeftRunsToTheNextLocalMidnight) {
  // TZ=UTC in the test environment: 2026-03-10 23:59:59 is one second before midnight.
  EXPECT_EQ(UITaskDailyLogic::SecondsToMidnight(1773187199), 1);
  // This is 43200 seconds before that same midnight, so noon.
  EXPECT_EQ(UITaskDailyLogic::SecondsToMidnight(1773144000), 12 * 3600);
}

}  // namespace
