// The festival popups opened by the panel manager over their shipped templates: the countdown to the record's end,
// the character's states, and every way out.
#include "game/events/panels/UIFestivalPopups.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/localization/LocalizationManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/FestivalLimit.h"
#include "game/foundation/GameClock.h"
#include "game/panels/testing/PanelRun.h"

namespace {

// In seconds: Festival() adds its offset to this value directly, while the manual clock is built
// from kNow * 1000. The sum must also fit the record's int32_t end time.
constexpr int64_t kNow = 1773144000;

class FestivalPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is installed before a test opens a popup, so the time left is worked out
    // from kNow and not from the real time of day.
    GameClock::SetSource(clock);
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    run.app.Step();
  }
  // Writes straight into the singleton's record. A popup has to be opened after this call to show
  // the new time on its first text.
  void Festival(const char* key, int secondsLeft) {
    auto& r = DataFestivalLimit::Instance()->GetFestivalLimitData();
    r.currentFestival = key;
    r.delayActivityEndTime = static_cast<int32_t>(kNow + secondsLeft);
  }
  // The cast gives null when the manager returns no panel or one of another family, so callers
  // assert on the result before using it. The step lets the new panel run once before its texts
  // and states are read.
  UIFestivalPopup* Open(ModuleEnum module) {
    auto* p = dynamic_cast<UIFestivalPopup*>(run.manager->OpenUI(module));
    run.app.Step();
    return p;
  }
  // One second of the game: the clock and the panel timers.
  void Second() {
    // Game clock and app time are separate and both have to move. The clock goes first, so a timer
    // that fires during the second already sees the new time.
    clock->AdvanceSeconds(1);
    run.app.RunFor(1.0);
  }
  // An empty animator reference gives "none", which matches no state name, so the comparison fails
  // with a readable message instead of a null access.
  std::string State(UIFestivalPopup* p) {
    engine::Animator* a = p->effects_UIcharacter_Animator.get();
    return a ? a->currentStateName() : "none";
  }

  // Members are built in the order they are declared, so this one stays above run: the popup
  // classes are registered before the panel manager's fixture is constructed.
  struct Registered {
    Registered() { event_panels::RegisterFestivalPopups(); }
  } registered;
  PanelRun run;
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(kNow * 1000);
};

TEST_F(FestivalPopup, EachModuleOpensItsTemplateWithItsTextControls) {
  struct Case {
    ModuleEnum module;
    bool desc, text;
  };
  // The flags follow the counts given to FESTIVAL_POPUP: 0 is neither control, 1 is Desc alone, 2
  // is Desc and Text. A changed count needs its row changed here too.
  const Case cases[] = {
      {ModuleEnum::UIBuildingPowerLogic, false, false}, {ModuleEnum::UIEnergeticTimeLogic, true, false},
      {ModuleEnum::UIEnergyFireflyLogic, true, false},  {ModuleEnum::UIGoldAcceleratorLogic, true, true},
      {ModuleEnum::UIGrowWildlyLogic, true, true},      {ModuleEnum::UILuckyShopperLogic, true, true},
      {ModuleEnum::UIMasterChefLogic, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.module));
    UIFestivalPopup* p = Open(c.module);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_Mask && p->m_ExpireTime && p->m_BoxTime && p->m_OpenBtn && p->m_CloseBtn);
    EXPECT_EQ(bool(p->m_Desc), c.desc);
    EXPECT_EQ(bool(p->m_Text), c.text);
    ASSERT_NE(p->effects_UIcharacter_Animator.get(), nullptr);
    if (p->m_Desc) {
      // rfind with position 0 tests only the start of the text, so npos means that the label no
      // longer begins with the key's prefix.
      EXPECT_EQ(p->m_Desc->text().rfind("festival.", 0), std::string::npos) << "translated";
    }
    run.manager->CloseUI(c.module);
    run.app.RunFor(1.0);
  }
}

TEST_F(FestivalPopup, NinetySecondsCountDownAndTheCallThatShows0001ClosesIt) {
  Festival("FastWorker", 90);
  UIFestivalPopup* p = Open(ModuleEnum::UIBuildingPowerLogic);
  ASSERT_NE(p, nullptr);
  engine::Ref<UIFestivalPopup> open(p);
  EXPECT_EQ(p->m_ExpireTime->text(), "01:30");
  // Only the app moves here, not the clock. The half second keeps later samples away from the
  // moments when the countdown fires, so a small rounding of time cannot change which text is
  // seen.
  run.app.RunFor(0.5);  // between two calls of the countdown
  Second();
  EXPECT_EQ(p->m_ExpireTime->text(), "01:29");
  engine::Ref<engine::Text> label(p->m_ExpireTime.get());  // the view drops its references as it closes
  // Every later call, a quarter second at a time, until the popup closes itself.
  std::vector<std::string> shown{"01:30", "01:29"};
  // 400 quarter seconds are 100 seconds, more than the 89 still to go, so a popup that never
  // closes ends the loop and fails the checks below instead of hanging the test.
  for (int i = 0; i < 400 && run.manager->IsExistAndOpenedUI(ModuleEnum::UIBuildingPowerLogic); ++i) {
    clock->AdvanceSeconds(0.25);
    run.app.RunFor(0.25);
    // Four samples fall in each second, and a text is stored only when it differs from the last
    // one, so each shown value is listed once.
    if (label.get() && label->text() != shown.back()) shown.push_back(label->text());
  }
  // From 01:30 down to 00:01 there are 90 texts, and index i holds 90 - i seconds: index 88 is
  // 00:02. The assert also guards the indexed read that follows.
  ASSERT_EQ(shown.size(), 90u) << "one call per second, none skipped";
  EXPECT_EQ(shown[88], "00:02");
  EXPECT_EQ(shown.back(), "00:01") << "the call that shows 00:01 closes it";
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIBuildingPowerLogic));
}

TEST_F(FestivalPopup, FiveHoursShowHoursAndNoFestivalLeavesTheTemplatesTimeUntilAButton) {
  Festival("FastGrow", 5 * 3600);
  UIFestivalPopup* p = Open(ModuleEnum::UIGrowWildlyLogic);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_ExpireTime->text(), "05:00:00");
  run.Tap(p->m_OpenBtn->gameObject());
  run.app.RunFor(1.0);
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIGrowWildlyLogic)) << "the open button closes it";

  Festival("", 0);
  // Festival("", 0) has just set the end to kNow + 0, which is still a real time. No festival
  // means an end of zero, so it is written separately.
  DataFestivalLimit::Instance()->GetFestivalLimitData().delayActivityEndTime = 0;
  p = Open(ModuleEnum::UIGrowWildlyLogic);
  ASSERT_NE(p, nullptr);
  const std::string shown = p->m_ExpireTime->text();
  for (int i = 0; i < 5; ++i) Second();
  EXPECT_EQ(p->m_ExpireTime->text(), shown);
  EXPECT_TRUE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIGrowWildlyLogic)) << "it stays until a button";
  run.Tap(p->m_CloseBtn->gameObject());
  run.app.RunFor(1.0);
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIGrowWildlyLogic));
}

TEST_F(FestivalPopup, TheCharacterComesInLoopsAndGoesOutAndAnEarlyCloseNeverLoops) {
  UIFestivalPopup* p = Open(ModuleEnum::UIMasterChefLogic);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(State(p), UIFestivalPopup::kIn);
  // Half a second is past kLoopAfter (0.4), so the change from the in state to the loop is due by
  // now.
  run.app.RunFor(0.5);
  EXPECT_EQ(State(p), UIFestivalPopup::kLoop);
  run.Tap(p->m_Mask->gameObject());
  EXPECT_EQ(State(p), UIFestivalPopup::kOut);
  run.app.RunFor(1.0);

  p = Open(ModuleEnum::UIMasterChefLogic);
  ASSERT_NE(p, nullptr);
  // Lets the test ask whether the panel still exists: after the close has begun, p alone can't
  // tell, so later reads go through this reference.
  engine::Ref<UIFestivalPopup> open(p);
  run.Tap(p->m_CloseBtn->gameObject());
  EXPECT_EQ(State(p), UIFestivalPopup::kOut);
  if (open.get() && open->m_OpenBtn) run.Tap(open->m_OpenBtn->gameObject());  // a second click while closing
  run.app.RunFor(0.3);
  if (open.get()) {
    EXPECT_EQ(State(open.get()), UIFestivalPopup::kOut) << "the loop never starts after the close";
  }
  run.app.RunFor(1.0);
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIMasterChefLogic));
}

}  // namespace
