// The quest-completed panel: a quest is paid exactly once however many dialogues ask for it and whichever control
// the player taps, and only from status 2.
#include "game/quests/panels/UITaskCompletedLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/foundation/EventDefine.h"
#include "game/quests/panels/UIStoryLogic.h"
#include "game/quests/panels/testing/QuestPanelRun.h"
#include "game/quests/testing/QuestsRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using quests_testing::QuestTable;

// Loads a plain quest, q1, and a recurring one, r1, and collects the id from each QUEST_REWARD
// broadcast in rewards. Together with the credits list, that lets a test tell a payment from a
// panel that merely closed.
class CompletedPanel : public quest_panels_testing::QuestPanelRun {
 protected:
  void SetUp() override {
    Load(QuestTable({{"q1", "Match"}, {"r1", "Match", "", 1, "Recurring", "Main", "A"}}));
    GameManager::Instance()->enterGame = true;  // the panel queue runs
    rewarded = GameEvent::QUEST_REWARD.AddListener([this](const std::string& id) { rewards.push_back(id); });
  }
  // The listener captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { GameEvent::QUEST_REWARD.RemoveListener(rewarded); }
  // Steps the app in 0.05 s slices, about 60 of them for the default 3 s, until an open panel
  // turns up. Null means none appeared in time.
  UITaskCompletedLogic* WaitForPanel(double seconds = 3) {
    for (double t = 0; t < seconds; t += 0.05) {
      if (auto* p = Opened<UITaskCompletedLogic>(ModuleEnum::UITaskCompletedLogic); p && !p->UIIsClose()) {
        // One more step lets OnStart run, so the caller can read filled rows.
        run.app.Step();  // started
        return p;
      }
      run.app.Step(0.05f);
    }
    return nullptr;
  }
  std::vector<std::string> rewards;
  PubSub::Token rewarded{};
};

TEST_F(CompletedPanel, TwoQueuedDialoguesForOneQuestPayItOnceByMaskAndThenByContinue) {
  InPlay("q1", DataQuest::kCompleted);
  for (int i = 0; i < 2; ++i)
    run.manager->PushUI(ModuleEnum::UIStoryLogic, UIArgs::Value(0.1f), {std::vector<std::string>{}, std::string("q1")});
  UITaskCompletedLogic* first = WaitForPanel();
  ASSERT_NE(first, nullptr);
  // Kept as a Ref because the bare pointer cannot be used to ask whether the panel still exists
  // once it has gone.
  engine::Ref<UITaskCompletedLogic> firstRef(first);
  EXPECT_TRUE(first->m_CoinGo->gameObject()->activeSelf());
  EXPECT_EQ(first->m_CoinNum->text(), "5");
  EXPECT_FALSE(first->m_DiamondGo->gameObject()->activeSelf());
  run.app.RunFor(0.5);
  run.Tap(first->m_Mask->gameObject());  // not armed yet
  EXPECT_THAT(credits, IsEmpty());
  // Brings the wait to 0.5 + 0.4 = 0.9 s, just past the 0.8 s arm delay.
  run.app.RunFor(0.4);
  run.Tap(first->m_Mask->gameObject());  // the backdrop acts as Continue
  run.Tap(first->m_ContinueBtn->gameObject());  // a second tap in the same claim
  EXPECT_THAT(credits, ElementsAre("1 5"));
  EXPECT_THAT(rewards, ElementsAre("q1"));
  EXPECT_EQ(DataQuest::Instance()->CheckQuestState("q1"), DataQuest::kRewarded);

  // Gives the exit animation time to end and close the first panel, so the wait below cannot
  // return it again.
  run.app.RunFor(0.6);
  UITaskCompletedLogic* second = WaitForPanel();
  ASSERT_NE(second, nullptr) << "the second dialogue shows its panel";
  EXPECT_FALSE(firstRef.get()) << "a new panel";
  engine::Ref<UITaskCompletedLogic> secondRef(second);
  run.app.RunFor(0.9);
  run.Tap(second->m_ContinueBtn->gameObject());
  // The record is already at kRewarded, so Pay returns before setting its own flag, yet Leave
  // still runs and ends the dialogue.
  EXPECT_FALSE(second->paid()) << "already claimed";
  run.app.RunFor(2);
  EXPECT_FALSE(secondRef.get()) << "the flow went on all the same";
  EXPECT_FALSE(run.manager->IsExistUI(ModuleEnum::UIStoryLogic));
  EXPECT_THAT(credits, ElementsAre("1 5"));
  EXPECT_THAT(rewards, ElementsAre("q1"));
}

// Two cases start q1 outside kCompleted and expect no credit; r1 starts at kCompleted and expects
// one. The callback must run once in all three, because leaving does not depend on payment.
TEST_F(CompletedPanel, OnlyAQuestAtStatusTwoIsPaidAndARecurringOneFreesItsSlot) {
  struct Case {
    const char* id;
    int status;
    bool pays;
  };
  for (const Case c : {Case{"q1", DataQuest::kRunning, false}, Case{"q1", DataQuest::kRewarded, false},
                       Case{"r1", DataQuest::kCompleted, true}}) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.status));
    // The fixture is shared by the cases, so credits from the previous one would spoil the size
    // check.
    credits.clear();
    InPlay(c.id, c.status);
    int called = 0;
    auto* panel = static_cast<UITaskCompletedLogic*>(run.manager->OpenUI(
        ModuleEnum::UITaskCompletedLogic, {std::string(c.id), std::function<void()>([&called] { ++called; })}));
    ASSERT_NE(panel, nullptr);
    run.app.RunFor(0.9);
    run.Tap(panel->m_ContinueBtn->gameObject());
    // Long enough for the exit animation to call back while called is still in scope.
    run.app.RunFor(1.5);
    EXPECT_EQ(called, 1) << "the opener hears back once";
    EXPECT_EQ(credits.size(), c.pays ? 1u : 0u);
    if (c.pays) {
      EXPECT_FALSE(DataQuest::Instance()->QuestIsExist(c.id)) << "a claimed recurring quest frees its slot";
    }
    // Clears the record so the next case, which may use the same quest, starts from its own
    // status.
    DataQuest::Instance()->RemoveQuestByQuestId(c.id);
  }
}

}  // namespace
