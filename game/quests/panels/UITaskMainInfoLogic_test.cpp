// The quest detail panel: what it shows of a quest, and where Find takes the player for each goal.
#include "game/quests/panels/UITaskMainInfoLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/foundation/EventDefine.h"
#include "game/quests/panels/testing/QuestPanelRun.h"
#include "game/quests/testing/QuestsRun.h"

namespace {

using quests_testing::QuestTable;
using A = quest_panels::FindAction;
using S = Define::QuestSubType;

// Checks the mapping without opening a panel. The id "q" stands for a quest with no special
// treatment, so the chest sub-type appears twice, once with it and once with "21_OpenChest". The
// order sub-type appears with the order shown and not shown. The value 42 is outside the named
// sub-types and must fall through to no action.
TEST(DetailFind, TheFindTableBySubType) {
  struct Case {
    S sub;
    const char* quest;
    bool orderShown;
    A action;
  };
  const Case cases[] = {
      {S::CREATE_PIECE, "q", false, A::CameraToPiece},   {S::USE_MINE, "q", false, A::CameraToPiece},
      {S::USE_MONUMENT, "q", false, A::CameraToPiece},   {S::SEASONAL_PIECE, "q", false, A::CameraToPiece},
      {S::CLEAR_FOG, "q", false, A::NearestFogBubble},   {S::KILL_TREE, "q", false, A::KillTree},
      {S::HIT_TREE, "q", false, A::KillTree},            {S::COLLECT_INGREDIENT, "q", false, A::CollectIngredient},
      {S::OPEN_CHEST, "q", false, A::GoToChest},         {S::OPEN_CHEST_TYPE, "q", false, A::GoToChest},
      {S::OPEN_CHEST, "21_OpenChest", false, A::ChestTip},
      {S::COMPLETE_ORDER, "q", true, A::OrderPanel},     {S::COMPLETE_ORDER, "q", false, A::OrderPieceCamera},
      {S::SUPER_MATCH, "q", false, A::Match},            {S::MATCH, "q", false, A::Match},
      {S::CONVERT_PRODUCT, "q", false, A::Nothing},      {S::COMPLETE_DAILY_TASK, "q", false, A::Nothing},
      {S::USE_WORKER, "q", false, A::AnyObstacle},       {S::PURCHASE_IN_MARKET, "q", false, A::ShopSpecial},
      {S::CURRENCY_COLLECT, "q", false, A::Currency},    {S::CURRENCY_SPEND, "q", false, A::ShopArrow},
      {S::UNKNOW, "q", false, A::Nothing},               {static_cast<S>(42), "q", false, A::Nothing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UITaskMainInfoLogic::FindActionOf(c.sub, c.quest, c.orderShown), c.action)
        << static_cast<int>(c.sub) << " " << c.quest;
}

class DetailPanel : public quest_panels_testing::QuestPanelRun {};

// Runs two quests through one fixture: an ordinary one that may be closed freely, then the chest
// quest that holds the player until Find.
TEST_F(DetailPanel, ShowsTheQuestsProgressAndRewardAndFindClosesIt) {
  Load(QuestTable({{"12_Match", "Match", "", 5}, {"21_OpenChest", "OpenChest"}}));
  // The progress text is built from the play record and not from the table, so the goal of 5 is
  // given here as well.
  InPlay("12_Match", DataQuest::kRunning, 5);
  DataQuest::Instance()->SetQuestCurTargetValue("12_Match", 2);
  auto* panel = static_cast<UITaskMainInfoLogic*>(
      run.manager->OpenUI(ModuleEnum::UITaskMainInfoLogic, {std::string("12_Match")}));
  ASSERT_NE(panel, nullptr);
  engine::Ref<UITaskMainInfoLogic> ref(panel);
  // Gives the opening time to finish before the controls are read and tapped.
  run.app.RunFor(0.6);
  // Red because 2 is short of 5.
  EXPECT_EQ(panel->m_TaskNum->text(), "<color=#f44e6a>2</color>/5");
  EXPECT_TRUE(panel->m_CoinGO->gameObject()->activeSelf());
  EXPECT_EQ(panel->m_CoinNum->text(), "5");
  // The quest pays coins alone, so the experience row stays as OnCreate left it, hidden.
  EXPECT_FALSE(panel->m_ExpGO->gameObject()->activeSelf());
  EXPECT_TRUE(panel->m_TaskMessage->gameObject()->activeSelf()) << "no piece chain: the description";
  run.Tap(panel->m_FindBtn->gameObject());
  run.app.RunFor(1.5);
  // Find has no close of its own to wait for: the tap runs the action, closes the panel, and the
  // reference goes null once it is destroyed.
  EXPECT_FALSE(ref.get());

  // The tutorial's chest quest keeps the panel until Find, which tells the walk to go on.
  InPlay("21_OpenChest", DataQuest::kRunning);
  // Collects the steps in order, so the check below fails on a repeated step as well as on a wrong
  // one.
  std::vector<int> steps;
  auto token = GameEvent::GUIDE_TASK_TIP_STEP.AddListener([&](int s) { steps.push_back(s); });
  auto* chest = static_cast<UITaskMainInfoLogic*>(
      run.manager->OpenUI(ModuleEnum::UITaskMainInfoLogic, {std::string("21_OpenChest")}));
  ASSERT_NE(chest, nullptr);
  run.app.RunFor(0.6);
  EXPECT_FALSE(chest->m_CloseBtn->IsInteractable());
  EXPECT_FALSE(chest->m_Mask->IsInteractable());
  // The arrow accompanies the disabled buttons, since Find is then the way out.
  EXPECT_TRUE(chest->mIsShowGuideArrow);
  run.Tap(chest->m_FindBtn->gameObject());
  EXPECT_THAT(steps, ::testing::ElementsAre(2));
  // The listener holds a reference to the local `steps`, so it must be gone before the test
  // returns.
  GameEvent::GUIDE_TASK_TIP_STEP.RemoveListener(token);
}

}  // namespace
