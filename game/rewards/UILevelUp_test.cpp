// The level-up panel opened by the panel manager over the shipped level table, the crediting entry answered by
// recording ports: what it shows, when Continue works, and that every way out grants the level's rewards once.
#include "game/rewards/UILevelUpLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/rewards/Rewards.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens the panel at level 2 for each test, with recording ports in place of the wallet and the
// reward flights. The ports go in before the panel opens, so every credit it causes lands in
// `credits`.
class LevelUpPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    LevelManager::Instance()->SetLevelData(12);  // level 2: level 1's rewards are 60 coins and 5 crystals
    // Writes each credit as currency number and amount, so level 1's 60 coins read "1 60" and its
    // 5 crystals "6 5". It holds a reference to the fixture's list because the wallet itself is
    // given away to the port.
    struct Wallet final : PlayerRecord::Absent {
      explicit Wallet(std::vector<std::string>& credits) : credits(credits) {}
      void Credit(Define::Currency c, int amount, bool) override {
        credits.push_back(std::to_string(int(c)) + " " + std::to_string(amount));
      }
      std::vector<std::string>& credits;
    };
    // Accepts every flight without playing it.
    struct Flights final : Rewards::Absent {
      bool PushFlight(Define::Currency, int, engine::Vector3, bool, int) override { return true; }
    };
    ports::Install<PlayerRecord>(std::make_unique<Wallet>(credits));
    ports::Install<Rewards>(std::make_unique<Flights>());
    GameEvent::PLANT_RECOVER.AddListener([this] { ++recovered; });
    panel = static_cast<UILevelUpLogic*>(run.manager->OpenUI(ModuleEnum::UILevelUpLogic));
    ASSERT_NE(panel, nullptr);
    // One frame, so that the panel has started and its texts are filled before a test reads them.
    run.app.Step();
  }

  // Before the panel manager reads the registry.
  struct Registered {
    Registered() { rewards::RegisterPanels(); }
  } registered;
  PanelRun run;
  UILevelUpLogic* panel = nullptr;
  std::vector<std::string> credits;
  int recovered = 0;
};

TEST_F(LevelUpPanelTest, ShowsTheNewLevelAndOnlyTheRewardGroupsTheRowHolds) {
  EXPECT_EQ(panel->m_LevelTxt->text(), "2");
  EXPECT_TRUE(panel->m_CoinGo->gameObject()->activeSelf());
  EXPECT_EQ(panel->m_CoinNum->text(), "60");
  EXPECT_TRUE(panel->m_DiamondGo->gameObject()->activeSelf());
  EXPECT_EQ(panel->m_DiamondNum->text(), "5");
  EXPECT_FALSE(panel->m_ExpGo->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_EnergyGo->gameObject()->activeSelf());
  // Showing the rewards must not pay them yet.
  EXPECT_THAT(credits, IsEmpty());
}

// Each way out, then a second try at every way: the rewards of the level arrive exactly once.
TEST_F(LevelUpPanelTest, EveryWayOutGrantsTheLevelsRewardsExactlyOnce) {
  enum class Way { Continue, Mask, Manager };
  for (Way way : {Way::Continue, Way::Mask, Way::Manager}) {
    SCOPED_TRACE(int(way));
    // The first round uses the panel from SetUp; later rounds open a new one, since the previous
    // round ended with its panel gone.
    if (!panel) {
      panel = static_cast<UILevelUpLogic*>(run.manager->OpenUI(ModuleEnum::UILevelUpLogic));
      ASSERT_NE(panel, nullptr);
      run.app.Step();
    }
    credits.clear();
    recovered = 0;
    engine::Ref<UILevelUpLogic> open(panel);
    // Just past kArmDelay (1.0 s), so Continue is armed in every round.
    run.app.RunFor(1.1);
    switch (way) {
      case Way::Continue: run.Tap(panel->m_ContinueBtn->gameObject()); break;
      case Way::Mask: run.Tap(panel->m_Mask->gameObject()); break;
      case Way::Manager: run.manager->CloseUI(ModuleEnum::UILevelUpLogic); break;
    }
    // A panel playing its exit is still there and can be tapped, so both ways are tried again at
    // once; a second grant would show up as extra entries in `credits`.
    if (UILevelUpLogic* still = open.get()) {
      if (still->m_ContinueBtn) run.Tap(still->m_ContinueBtn->gameObject());
      if (still->m_Mask) run.Tap(still->m_Mask->gameObject());
    }
    // Long enough for the exit and the removal, so anything paid late is counted as well.
    run.app.RunFor(2.0);
    EXPECT_THAT(credits, ElementsAre("1 60", "6 5"));
    EXPECT_EQ(recovered, 1);
    EXPECT_FALSE(open.get()) << "the panel is gone";
    panel = nullptr;
  }
}

// After Continue the celebration plays its exit; the panel closes when that ends, not at the tap.
TEST_F(LevelUpPanelTest, ContinueClosesThePanelOnlyWhenItsExitStateEnds) {
  engine::Transform* effects = panel->transform()->Find("effects_UILevelup");
  ASSERT_NE(effects, nullptr);
  auto* animator = effects->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr) << "the celebration has its animator";
  ASSERT_TRUE(animator->HasState("effects_UILevelup_out"));
  // Measures the exit by playing it once, then goes back to "Idle"; otherwise the later check that
  // the exit is playing would pass without Continue having done anything.
  const float exit = [&] {
    animator->Play("effects_UILevelup_out");
    const float length = animator->currentStateLength();
    animator->Play("Idle");
    return length;
  }();
  // The next wait is the exit less 0.15 s, so a very short exit would leave nothing to observe.
  ASSERT_GT(exit, 0.2f);
  engine::Ref<UILevelUpLogic> open(panel);
  run.app.RunFor(1.1);
  run.Tap(panel->m_ContinueBtn->gameObject());
  EXPECT_THAT(credits, ElementsAre("1 60", "6 5")) << "granted at the tap";
  EXPECT_TRUE(animator->IsInState("effects_UILevelup_out"));
  // Looks on both sides of the end: for an exit of 0.5 s, at 0.35 s the panel must still be open
  // and at 0.65 s it must be closing or gone.
  run.app.RunFor(exit - 0.15f);
  ASSERT_TRUE(open.get());
  EXPECT_FALSE(open->UIIsClose()) << "still in its exit";
  run.app.RunFor(0.3f);
  EXPECT_TRUE(!open.get() || open->UIIsClose()) << "closing once the exit has ended";
  run.app.RunFor(2.0);
  EXPECT_FALSE(open.get());
}

TEST_F(LevelUpPanelTest, ContinueIsIgnoredDuringTheFirstSecond) {
  run.app.RunFor(0.5);
  run.Tap(panel->m_ContinueBtn->gameObject());
  run.app.Step();
  EXPECT_THAT(credits, IsEmpty());
  EXPECT_FALSE(panel->granted());
  // 0.5 s and 0.7 s make 1.2 s, past the 1 s delay. The early tap is dropped, not remembered: the
  // rewards come only with the second one.
  run.app.RunFor(0.7);
  run.Tap(panel->m_ContinueBtn->gameObject());
  EXPECT_THAT(credits, ElementsAre("1 60", "6 5"));
}

}  // namespace

namespace {

// Both fireworks are authored and play behind the card, so its texts stay readable.
TEST_F(LevelUpPanelTest, ItsFireworksPlayBehindTheCard) {
  engine::Transform* card = panel->transform()->Find("Panel");
  ASSERT_NE(card, nullptr);
  // Sibling indices compare only under one parent, so the parent is checked before the order.
  for (const auto* fx : {&panel->bgfireworks1, &panel->bgfireworks2}) {
    ASSERT_TRUE(fx->get());
    EXPECT_EQ(fx->get()->transform()->parent(), panel->transform());
    EXPECT_LT(fx->get()->transform()->GetSiblingIndex(), card->GetSiblingIndex());
  }
}

}  // namespace
