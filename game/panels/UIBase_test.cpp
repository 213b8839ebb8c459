/*
 * Drives UIBase panels through their life with simulated time: creation, opening, closing, removal
 * from the manager's list and destruction, with and without an animator. The test panel records
 * its callbacks in a list, so the order of the steps can be compared, and references are used to
 * see when the object is really gone. Waiting times are chosen just below and just above each
 * limit. Further tests cover timers and their tags, the delay measured over a pause, the two ways
 * of creating a panel and sorting orders.
 */
#include "game/panels/UIBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/testing/PanelTesting.h"

namespace panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UIBaseTest = PanelTest;

TEST_F(UIBaseTest, AnimatedPanelOpensAfterHalfASecondAndIsRemovedOnePointOneSecondsAfterTheClose) {
  UITestPanel* panel = Create(true);
  ASSERT_NE(panel, nullptr);
  Manage(panel);
  // A raw pointer would dangle at the end of this test; the reference turns false when the panel
  // is destroyed.
  engine::Ref<UITestPanel> ref(panel);
  EXPECT_EQ(panel->uiState(), UIState::None);
  app.Step();
  EXPECT_EQ(ref->uiState(), UIState::Opening);
  EXPECT_EQ(ref->gameObject()->GetComponent<engine::Animator>()->currentStateName(), "Open");
  // Opening lasts 0.5 s, so 0.45 s is still inside it and the further 0.1 s passes the end.
  Run(0.45);
  EXPECT_EQ(ref->uiState(), UIState::Opening);
  Run(0.1);
  EXPECT_EQ(ref->uiState(), UIState::Opened);
  EXPECT_THAT(ref->calls, ElementsAre("OnStart", "OnCreate", "Opened"));

  // Emptied so that the next comparison holds just the callbacks of the close.
  ref->calls.clear();
  ref->m_CloseBtn->onClick().Invoke();
  EXPECT_THAT(ref->calls, ElementsAre("ActiveClose", "OnClose"));
  EXPECT_EQ(ref->uiState(), UIState::Closing);
  EXPECT_EQ(ref->gameObject()->GetComponent<engine::Animator>()->currentStateName(), "Close");
  Run(0.45);
  EXPECT_TRUE(Listed()) << "the module still counts as open during the close animation";
  EXPECT_TRUE(ref->gameObject()->activeSelf());
  // Now 0.55 s after the close, past the 0.5 s animation: the module leaves the list and the
  // object is hidden, but it still exists.
  Run(0.1);
  EXPECT_FALSE(Listed()) << "the manager took the module off its list";
  EXPECT_EQ(ref->uiState(), UIState::Closed);
  EXPECT_FALSE(ref->gameObject()->activeSelf()) << "hidden when the close animation ends";
  EXPECT_EQ(ref->m_CloseBtn, nullptr) << "control fields are none once hidden";
  // Hidden at 0.5 s and destroyed 0.6 s later, so the limit is 1.1 s after the close. This wait
  // reaches 1.05 s and the next one 1.2 s.
  Run(0.5);
  EXPECT_TRUE(ref) << "destroyed 0.6 s after it was hidden, not before";
  Run(0.15);
  EXPECT_FALSE(ref);
}

TEST_F(UIBaseTest, PanelWithoutTheAnimatorOpensAtOnceAndIsHiddenAtOnceOnClose) {
  engine::Ref<UITestPanel> ref(Create(false));
  Manage(ref.get());
  app.Step();
  EXPECT_EQ(ref->uiState(), UIState::Opened);
  // Without an animation to wait for, Opened runs during the start and so comes before OnCreate.
  // With the animator the order is OnStart, OnCreate, Opened.
  EXPECT_THAT(ref->calls, ElementsAre("OnStart", "Opened", "OnCreate"));
  ref->m_Mask->onClick().Invoke();
  EXPECT_EQ(ref->uiState(), UIState::Closed);
  EXPECT_FALSE(Listed());
  EXPECT_FALSE(ref->gameObject()->activeSelf());
  // With no close animation the 0.6 s until destruction count from the close itself: 0.55 s is
  // before it, 0.65 s after.
  Run(0.55);
  EXPECT_TRUE(ref);
  Run(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(UIBaseTest, ClosingDuringTheOpenAnimationNeverRunsOpened) {
  engine::Ref<UITestPanel> ref(Create(true));
  app.Step();
  Run(0.2);
  ASSERT_EQ(ref->uiState(), UIState::Opening);
  ref->OnClose();
  EXPECT_EQ(ref->uiState(), UIState::Closing);
  // Passes both the rest of the opening time and the 0.5 s close, so a leftover opening timer
  // would have shown up as "Opened" in the list.
  Run(0.6);
  EXPECT_EQ(ref->uiState(), UIState::Closed);
  EXPECT_THAT(ref->calls, ElementsAre("OnStart", "OnCreate", "OnClose", "Closed"));
}

TEST_F(UIBaseTest, ASecondCloseRunsTheBaseChainOnce) {
  engine::Ref<UITestPanel> ref(Create(true));
  Manage(ref.get());
  app.Step();
  ref->m_CloseBtn->onClick().Invoke();
  ref->m_CloseBtn->onClick().Invoke();  // dropped by the router
  // A direct call does not go through the button's listener, so it is not dropped. OnClose is
  // recorded a second time, but the steps behind it do not start again and Closed appears once.
  ref->OnClose();                       // a close through the manager: CloseAnimation stops at once
  // Long enough for the close to end at 0.5 s, yet short of the destruction at 1.1 s, so the list
  // can still be read through ref.
  Run(1.0);
  EXPECT_FALSE(Listed());
  EXPECT_THAT(ref->calls, ElementsAre("OnStart", "OnCreate", "ActiveClose", "OnClose", "OnClose", "Closed"));
}

TEST_F(UIBaseTest, AClassNamedForNoModuleClearsNoneAndTheCloseGoesOnWithoutAManager) {
  engine::Ref<UITestPanel> ref(Create(false));
  Manage(ref.get());
  app.Step();
  // Starts capturing just before the close, so that lines logged during creation do not count.
  LogCapture log;
  ref->OnClose();
  EXPECT_EQ(ref->uiState(), UIState::Closed);
  EXPECT_THAT(log.Lines(), ::testing::Contains("UITestPanel")) << "the class name alone is the warning";
  EXPECT_FALSE(Listed()) << "no module: the manager is asked to clear None";

  engine::Object::DestroyImmediate(UIManager::Instance()->gameObject());  // the run ending
  // This panel is not handed to a manager, as none is left; its close must still reach the final
  // state.
  engine::Ref<UITestPanel> other(Create(false));
  app.Step();
  other->OnClose();
  EXPECT_EQ(other->uiState(), UIState::Closed);
}

TEST_F(UIBaseTest, APanelDestroyedBeforeItsCloseTimerStillClearsItsModule) {
  engine::Ref<UITestPanel> ref(Create(true));
  Manage(ref.get());
  app.Step();
  ref->OnClose();
  // Destroy takes effect with the next step, well before the 0.5 s close timer. The module is
  // still listed then, which shows that the timer does not depend on the panel being alive.
  engine::Object::Destroy(ref->gameObject());
  app.Step();
  ASSERT_FALSE(ref);
  ASSERT_TRUE(Listed());
  Run(0.6);
  EXPECT_FALSE(Listed());
}

TEST_F(UIBaseTest, TimersWithATagReplaceEachOtherAndDefaultOnesPileUp) {
  UITestPanel* panel = Create(false);
  std::vector<std::string> fired;
  panel->AddTimer(0.1f, [&](int) { fired.push_back("task first"); }, "task_7");
  panel->AddTimer(0.1f, [&](int) { fired.push_back("task second"); }, "task_7");
  // Given no tag, so both share the default one, which does not replace earlier timers.
  panel->AddTimer(0.1f, [&](int) { fired.push_back("default a"); });
  panel->AddTimer(0.1f, [&](int) { fired.push_back("default b"); });
  EXPECT_EQ(panel->TimersOf("task_7").size(), 1u);
  Run(0.2);
  EXPECT_THAT(fired, ElementsAre("task second", "default a", "default b"));
  // Code that reads this list must expect ids of timers that have already fired.
  EXPECT_EQ(panel->TimersOf(UIBase::kDefaultTimerTag).size(), 2u) << "fired one-shot ids stay listed";
}

TEST_F(UIBaseTest, ALoopTimerOnATagInUseIsLoggedAndReplacesIt) {
  UITestPanel* panel = Create(false);
  int first = 0, second = 0;
  // The comma expression counts the tick and then returns true, which keeps the loop going.
  panel->AddLoopTimer(0.1f, 0.1f, [&](int) { return ++first, true; }, "tick");
  LogCapture log;
  panel->AddLoopTimer(0.1f, 0.1f, [&](int) { return ++second, true; }, "tick");
  EXPECT_THAT(log.Lines(), ::testing::Contains("only one timer per tag is allowed, tag=tick"));
  Run(0.35);
  EXPECT_EQ(first, 0);
  // About three ticks fit into 0.35 s; asking for two leaves room for the length of a frame.
  EXPECT_GE(second, 2);
}

TEST_F(UIBaseTest, TimersStopWhenTheCloseBeginsAndNoneCanBeAddedAfter) {
  engine::Ref<UITestPanel> ref(Create(true));
  app.Step();
  int fired = 0;
  ref->AddTimer(0.3f, [&](int) { ++fired; });
  ref->AddLoopTimer(0.1f, 0.1f, [&](int) { return ++fired, true; }, "loop");
  ref->OnClose();
  // A refused timer gives -1 in place of an id, and the refusal must not create the timer map
  // again, which is checked below.
  EXPECT_EQ(ref->AddTimer(0.1f, [&](int) { ++fired; }), -1);
  EXPECT_EQ(ref->AddLoopTimer(0.1f, 0.1f, [&](int) { return ++fired, true; }), -1);
  EXPECT_FALSE(ref->hasTimerMap());
  Run(1.0);
  EXPECT_EQ(fired, 0);
  // Uses a new panel that is not closing, so the missing handler is the reason for the -1.
  EXPECT_EQ(Create(false)->AddTimer(0.1f, nullptr), -1) << "no handler, no timer";
}

TEST_F(UIBaseTest, ResumingAfterAPauseOf125SecondsSeesThatDelayBeforeSyncing) {
  auto clock = std::make_shared<ManualGameClock>();
  clock->SetUnixSeconds(1'700'000'000);
  // The test keeps its own pointer to the clock, so it can move the time after installing it as
  // the source.
  GameClock::SetSource(clock);
  UITestPanel* panel = Create(false);
  PubSub::Broadcast(EventDefine::APPLICATION_PAUSE);
  // The delay is the difference between the two broadcasts: 1,700,000,125 minus 1,700,000,000
  // gives 125.
  clock->AdvanceSeconds(125);
  PubSub::Broadcast(EventDefine::APPLICATION_FOCUS);
  EXPECT_EQ(panel->delayTime, 125);
  EXPECT_EQ(panel->delaySeen, 125);

  engine::Object::DestroyImmediate(panel->gameObject());
  PubSub::Broadcast(EventDefine::APPLICATION_PAUSE);  // a destroyed panel has left the bus
}

TEST_F(UIBaseTest, CreateUIStretchesTheShownCopyOverTheLayerAndStoresArgumentsBeforeTheFirstFrame) {
  UITestPanel* panel = Create(false, "the text");
  ASSERT_NE(panel, nullptr);
  auto* rect = panel->gameObject()->transformAs<engine::RectTransform>();
  EXPECT_EQ(rect->parent(), layer);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // Anchors from (0, 0) to (1, 1) with a size delta of zero make the panel fill its parent at any
  // size.
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(0, 0));
  app.Step();
  // Awake has already run when the arguments are stored, so it sees an empty text. Code that needs
  // the arguments belongs in OnStart or OnCreate, which run with the first frame.
  EXPECT_EQ(panel->descInAwake, "");
  EXPECT_EQ(panel->descInStart, "the text");
  EXPECT_EQ(panel->descInCreate, "the text");
}

TEST_F(UIBaseTest, CreateUIOfATemplateWithoutThePanelLeavesNothingAndAMissingTemplateThrows) {
  EXPECT_EQ(UIBase::CreateUI<UITestPanel>("Prefabs/UI/UINoPanel", 3000), nullptr);
  EXPECT_EQ(layer->childCount(), 0) << "the copy is destroyed, not left on the layer";
  // Written as a try block instead of EXPECT_THROW so that the message can be checked for the
  // path.
  try {
    UIBase::CreateUI<UITestPanel>("Prefabs/UI/Nowhere", 3000);
    ADD_FAILURE() << "no throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Prefabs/UI/Nowhere"));
  }
}

TEST_F(UIBaseTest, CreateUIUnderAParentKeepsTheSavedShownStateAtLocalZero) {
  engine::GameObject* island = engine::GameObject::CreateWith<engine::RectTransform>("gameUI");
  // A parent scale other than 1 shows that the new panel's values are local: its scale stays (1,
  // 1, 1) although it appears at twice the size.
  island->transform()->SetLocalScale({2, 2, 2});
  UITestPanel* panel = UIBase::CreateUI<UITestPanel>("Prefabs/UI/UITestPanel", island->transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform()->parent(), island->transform());
  EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(panel->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(UIBaseTest, SetOrderInLayerGivesTheObjectAnOverridingCanvas) {
  UITestPanel* panel = Create(false);
  panel->SetOrderInLayer("OkBtn", 12);
  auto* canvas = panel->FindChild("OkBtn")->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Without the override flag a nested canvas would follow its parent's sorting and the order 12
  // would have no effect.
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingLayerName(), "UI2");
  EXPECT_EQ(canvas->sortingOrder(), 12);
  panel->SetOrderInLayer(static_cast<engine::GameObject*>(nullptr), 3);  // nothing
  EXPECT_EQ(panel->GetLayer(3000), layer);
  // This fixture registers no layer 4000, and asking for an unknown layer gives null rather than
  // an error.
  EXPECT_EQ(panel->GetLayer(4000), nullptr);
}

}  // namespace
}  // namespace panels_test
