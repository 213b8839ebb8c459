#include "game/panels/UIManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/input/Gestures.h"
#include "engine/time/Time.h"
#include "game/panels/UIViewBase.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/Board.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A panel made in code on the Popup layer; the tests close it through the manager.
class StandInPanel : public UIViewBase {
 public:
  // Lets a test prove that a repeated close never reached the panel.
  int closes = 0;
  void OnClose() override {
    ++closes;
    UIViewBase::OnClose();
  }
};

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (ModuleEnum m : {ModuleEnum::UITaskDailyLogic, ModuleEnum::UIShopLogic, ModuleEnum::UIOrderLogic,
                         ModuleEnum::UIFrameLogic, ModuleEnum::UIGMDebugLogic, ModuleEnum::UIRecoveryDataLogic,
                         ModuleEnum::UIConfirmPopupLogic, ModuleEnum::UIWaitLoadingLogic})
      Bind(m);
    ports::Install<Board>(std::make_unique<NotedBoard>(events));
    ports::Install<EventIsland>(std::make_unique<NotedIsland>(events));
    ports::Install<Hud>(std::make_unique<NotedHud>(events));
  }

  // The boards and the main screen, noting what the manager asks of them.
  struct NotedBoard final : Board::Absent {
    explicit NotedBoard(std::vector<std::string>& events) : events(events) {}
    // Queueing and opening both end up here, so one queued panel on the main land leaves this line
    // twice.
    void EndMainBoardInteraction() override { events.push_back("main board reset"); }
    std::vector<std::string>& events;
  };
  struct NotedIsland final : EventIsland::Absent {
    explicit NotedIsland(std::vector<std::string>& events) : events(events) {}
    void EndIslandInteraction() override { events.push_back("island reset"); }
    std::vector<std::string>& events;
  };
  struct NotedHud final : Hud::Absent {
    explicit NotedHud(std::vector<std::string>& events) : events(events) {}
    void ShowMainBars(bool show) override { events.push_back(show ? "bars shown" : "bars hidden"); }
    std::vector<std::string>& events;
  };

  // Gives a module a class whose `create` records the call and builds a bare panel. The lambda
  // captures the fixture, so the binding must not be used after the test is over.
  void Bind(ModuleEnum module) {
    PanelClass pc;
    pc.name = "StandInPanel";
    pc.create = [this, module](const UIArgList& args) -> UIBase* {
      // Read at open time, so a test may set `failing` long after the module was bound.
      if (failing == module) throw std::runtime_error("no template");
      // Noted after the throw above, so `opened` holds no failed attempts.
      opened.push_back({module, engine::Time::frameCount(), args.size()});
      auto* go = engine::GameObject::CreateWith<engine::RectTransform>(
          std::string(Modules::Name(module)), LayerManager::Instance()->GetTransformLayer(CoreUILayer::Popup));
      return go->AddComponent<StandInPanel>();
    };
    // The cast holds because `create` of the same class makes nothing but `StandInPanel`.
    pc.close = [](UIBase& panel) { static_cast<StandInPanel&>(panel).OnClose(); };
    run.manager->SetModuleClass(module, pc);
  }

  // Not the opposite of `InputOff`: each asks for UI events and gestures to agree, so a state with
  // only one of them switched fails both.
  bool InputOn() {
    return engine::EventSystem::current() && engine::EventSystem::current()->enabled() && engine::Gestures::enabled();
  }
  bool InputOff() { return !engine::GameObject::Find("EventSystem")->GetComponent<engine::EventSystem>()->enabled() &&
                           !engine::Gestures::enabled(); }

  // One successful `create`: which module, in which frame and with how many arguments.
  struct Opened {
    ModuleEnum module;
    int frame;
    size_t args;
    bool operator==(const Opened&) const = default;
  };

  PanelRun run;
  LogCapture log;
  std::vector<Opened> opened;
  std::vector<std::string> events;
  // `None` is never bound, so by default nothing fails.
  ModuleEnum failing = ModuleEnum::None;
};

TEST_F(UIManagerTest, QueuedPanelsOpenByPriorityThenArrivalOnePerFrameEachAfterThePreviousLeft) {
  UIManager& m = *run.manager;
  // The int and float overload: priority 2 and no delay. Pushed first, yet expected last.
  m.PushUI(ModuleEnum::UITaskDailyLogic, UIArgs::Value(2, 0.0f));  // A
  m.PushUI(ModuleEnum::UIShopLogic, UIArgs::Value(1, 0.0f), {std::string("tab")});  // B
  m.PushUI(ModuleEnum::UIOrderLogic, UIArgs::Value(1, 0.0f));  // C
  // `Update` returns before it touches the queue, so all three requests are still there
  // afterwards.
  run.app.RunFrames(5);
  EXPECT_THAT(opened, IsEmpty()) << "nothing opens before the game is entered";
  EXPECT_EQ(m.WaitOpenUICount(), 3);

  run.EnterGame();
  // Each frame: whatever opened is closed at once, so the next may open on the very next frame.
  for (int i = 0; i < 6; ++i) {
    // One step opens at most one panel. Closing all three modules afterwards is harmless, as
    // `CloseUI` ignores a module that has no entry.
    run.app.Step();
    for (ModuleEnum open : {ModuleEnum::UITaskDailyLogic, ModuleEnum::UIShopLogic, ModuleEnum::UIOrderLogic})
      m.CloseUI(open);
  }
  ASSERT_EQ(opened.size(), 3u);
  const int f = opened[0].frame;
  // B and C share priority 1 and keep their order of arrival, then A follows. The frames are f, f
  // + 1 and f + 2, and only B carries an argument.
  EXPECT_THAT(opened, ElementsAre(Opened{ModuleEnum::UIShopLogic, f, 1}, Opened{ModuleEnum::UIOrderLogic, f + 1, 0},
                                  Opened{ModuleEnum::UITaskDailyLogic, f + 2, 0}));
  EXPECT_EQ(m.WaitOpenUICount(), 0);
}

TEST_F(UIManagerTest, AQueuedPanelWaitsWhileACountedPanelIsOpenAndTheUncountedNeverHoldItBack) {
  UIManager& m = *run.manager;
  run.EnterGame();
  // These three take indices 0 to 2 of the open list and stay open to the end of the test.
  for (ModuleEnum free : {ModuleEnum::UIFrameLogic, ModuleEnum::UIGMDebugLogic, ModuleEnum::UIRecoveryDataLogic})
    ASSERT_NE(m.OpenUI(free), nullptr);
  EXPECT_EQ(m.GetUICount(), 0);
  ASSERT_NE(m.OpenUI(ModuleEnum::UIShopLogic), nullptr);
  m.PushUI(ModuleEnum::UIOrderLogic, UIArgs::Value(false, 0.5f));
  m.PushUI(ModuleEnum::UIWaitLoadingLogic, UIArgs::Value(false, 0.5f));
  EXPECT_EQ(m.WaitOpenUICount(), 3) << "one counted panel open and two queued";
  EXPECT_TRUE(m.IsExistUI(ModuleEnum::UIOrderLogic));
  EXPECT_FALSE(m.IsExistAndOpenedUI(ModuleEnum::UIOrderLogic));
  ASSERT_NE(m.GetQueueUI(ModuleEnum::UIOrderLogic), nullptr);
  EXPECT_FALSE(m.GetQueueUI(ModuleEnum::UIOrderLogic)->isHideUI);

  // Four times the 0.5 s delay, so from here on only the open shop can be what holds the request
  // back.
  run.app.RunFor(2.0);
  EXPECT_FALSE(m.IsExistAndOpenedUI(ModuleEnum::UIOrderLogic)) << "held back by the open shop";
  m.CloseUI(ModuleEnum::UIShopLogic);
  run.app.Step();
  EXPECT_TRUE(m.IsExistAndOpenedUI(ModuleEnum::UIOrderLogic)) << "its delay ran out meanwhile: opens at once";
  // The shop's entry at index 3 was erased, so the new panel is appended in its place behind the
  // three uncounted ones.
  EXPECT_EQ(m.GetUIIndex(ModuleEnum::UIOrderLogic), 3);
  EXPECT_EQ(m.GetUIIndex(ModuleEnum::UISettingLogic), -1);
  EXPECT_EQ(m.GetOpenedUI(ModuleEnum::UISettingLogic), nullptr);
  EXPECT_EQ(m.GetUICount(), 1);
}

// The first start's consent is no panel: while it stands the queue is held, so the first story waits behind it.
TEST_F(UIManagerTest, AHeldQueueOpensNothingUntilReleasedAndLeavesInputOn) {
  UIManager& m = *run.manager;
  run.EnterGame();
  m.HoldQueue(true);
  // With no delay, the hold alone keeps it back. The push switches input off, and the held branch
  // of `Update` has to switch it on again.
  m.PushUI(ModuleEnum::UIOrderLogic, UIArgs::Value(false, 0.0f));
  run.app.RunFor(2.0);
  EXPECT_FALSE(m.IsExistAndOpenedUI(ModuleEnum::UIOrderLogic));
  EXPECT_TRUE(m.IsUIEventSystemActive()) << "the question outside the panels takes the taps";
  m.HoldQueue(false);
  run.app.Step();
  EXPECT_TRUE(m.IsExistAndOpenedUI(ModuleEnum::UIOrderLogic));
}

TEST_F(UIManagerTest, AModuleOpenedTwiceOpensOnceButStillEndsTheBoardsInteraction) {
  UIManager& m = *run.manager;
  UIBase* first = m.OpenUI(ModuleEnum::UIShopLogic);
  ASSERT_NE(first, nullptr);
  // Switched off by hand, so that finding it on below proves the refused open restored it.
  m.SetUIEventSystem(false);
  EXPECT_EQ(m.OpenUI(ModuleEnum::UIShopLogic), nullptr);
  EXPECT_TRUE(InputOn()) << "a refused open still gives input back";
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(m.uiList.size(), 1u);
  EXPECT_EQ(m.GetOpenedUI(ModuleEnum::UIShopLogic), first);
  EXPECT_EQ(LayerManager::Instance()->GetTransformLayer(CoreUILayer::Popup)->childCount(), 1);
  // One reset for each call, the refused one included, because the interaction ends before the
  // manager looks for an open entry.
  EXPECT_THAT(events, ElementsAre("main board reset", "main board reset"));
}

TEST_F(UIManagerTest, TheBoardThatIsResetDependsOnTheModuleAndTheLand) {
  UIManager& m = *run.manager;
  // The main screen leaves `EndPieceInteraction` at its first line, whatever the land; the
  // confirmation is spared only while the land is "Main".
  m.OpenUI(ModuleEnum::UIFrameLogic);
  m.OpenUI(ModuleEnum::UIConfirmPopupLogic);
  EXPECT_THAT(events, IsEmpty()) << "the main screen and the main board's own merge prompt leave it alone";
  m.CloseUI(ModuleEnum::UIConfirmPopupLogic);
  // Off the main land the confirmation is treated like any other panel, so both opens below reset
  // the island.
  GameManager::Instance()->currentLandName = "Halloween";
  m.OpenUI(ModuleEnum::UIConfirmPopupLogic);
  m.OpenUI(ModuleEnum::UIShopLogic);
  EXPECT_THAT(events, ElementsAre("island reset", "island reset"));
  events.clear();
  m.PushUI(ModuleEnum::UIOrderLogic);
  EXPECT_THAT(events, IsEmpty()) << "a counted panel is open";
  m.CloseUI(ModuleEnum::UIShopLogic);
  m.CloseUI(ModuleEnum::UIConfirmPopupLogic);
  // The land is still "Halloween" here, yet the push resets the main board, since `PushUI` does
  // not look at the land.
  m.PushUI(ModuleEnum::UIOrderLogic);
  EXPECT_THAT(events, ElementsAre("main board reset")) << "queueing resets the main board whatever land is current";
}

TEST_F(UIManagerTest, QueueingWithNothingOpenTurnsInputOffUntilThePanelOpens) {
  UIManager& m = *run.manager;
  run.EnterGame();
  m.PushUI(ModuleEnum::UIShopLogic);  // the default: hide the bars, priority 1, 1 s
  EXPECT_TRUE(InputOff());
  // Just short of the 1 s delay; the 0.2 s further down takes the total to 1.1 s and past it.
  run.app.RunFor(0.9);
  EXPECT_TRUE(InputOff());
  EXPECT_THAT(opened, IsEmpty());
  run.app.RunFor(0.2);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(InputOn());
  // The first reset comes from the push and the second from the open. The bars go last, because
  // `Update` sets them after `OpenUI` returns.
  EXPECT_THAT(events, ElementsAre("main board reset", "main board reset", "bars hidden"));

  events.clear();
  m.CloseUI(ModuleEnum::UIShopLogic);
  run.app.Step();
  EXPECT_THAT(events, ElementsAre("bars shown")) << "the queue is empty and nothing counted is open";
}

TEST_F(UIManagerTest, ALongDelayGivesInputBackAfterThreeSecondsOfRealTime) {
  UIManager& m = *run.manager;
  run.EnterGame();
  // The float overload sets the delay, not the priority, so the panel is due after 10 s, long
  // after the input guard has acted.
  m.PushUI(ModuleEnum::UIShopLogic, UIArgs::Value(10.0f));
  // Just under the 3 s guard; the next 0.2 s brings the total to 3.1 s and over it.
  run.app.RunFor(2.9);
  EXPECT_TRUE(InputOff());
  run.app.RunFor(0.2);
  EXPECT_TRUE(InputOn());
  EXPECT_THAT(opened, IsEmpty());
  // 2.9 + 0.2 + 7.0 makes 10.1 s, so the delay has run out and the panel opens although input came
  // back earlier.
  run.app.RunFor(7.0);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(UIManagerTest, FailuresAreLoggedWithTheModuleAndOpenNothing) {
  UIManager& m = *run.manager;
  m.SetUIEventSystem(false);
  failing = ModuleEnum::UIShopLogic;
  EXPECT_EQ(m.OpenUI(ModuleEnum::UIShopLogic), nullptr);
  EXPECT_TRUE(InputOff()) << "a failed Create leaves input as it was";
  EXPECT_FALSE(m.IsExistAndOpenedUI(ModuleEnum::UIShopLogic));
  EXPECT_THAT(log.Lines(), ::testing::Contains("no template module = UIShopLogic"));

  // No class is bound, which is a warning and not an exception, so the call reaches the end of
  // `OpenUI` and input is switched on.
  EXPECT_EQ(m.OpenUI(ModuleEnum::UISettingLogic), nullptr);
  EXPECT_TRUE(InputOn()) << "a module without a class is refused, and input comes back";

  // Queued: the request is dropped, the bars still follow it.
  events.clear();
  run.EnterGame();
  // `failing` is still the shop, so this request throws when its turn comes.
  m.PushUI(ModuleEnum::UIShopLogic, UIArgs::Value(false, 0.0f));
  m.PushUI(ModuleEnum::None, UIArgs::Value(true, 0.0f));
  run.app.RunFrames(3);
  // Two resets come from the pushes and the third from the failed open. The shop's request then
  // shows the bars, the `None` request hides them in the second frame, and the empty queue shows
  // them in the third.
  EXPECT_THAT(events, ElementsAre("main board reset", "main board reset", "main board reset", "bars shown",
                                  "bars hidden", "bars shown"));
  EXPECT_EQ(m.WaitOpenUICount(), 0);
}

TEST_F(UIManagerTest, CloseUIRemovesTheEntryFirstAndClosesAPanelOnce) {
  UIManager& m = *run.manager;
  auto* panel = static_cast<StandInPanel*>(m.OpenUI(ModuleEnum::UIShopLogic));
  ASSERT_NE(panel, nullptr);
  m.CloseUI(ModuleEnum::UIShopLogic);
  EXPECT_EQ(panel->closes, 1);
  EXPECT_FALSE(m.IsExistAndOpenedUI(ModuleEnum::UIShopLogic));
  // No entry is left, so neither this call nor `ClearUI` can reach the panel, and the count stays
  // at 1.
  m.CloseUI(ModuleEnum::UIShopLogic);
  m.ClearUI(ModuleEnum::UIShopLogic);
  EXPECT_EQ(panel->closes, 1);

  // An entry whose panel is gone is only removed.
  UIBase* other = m.OpenUI(ModuleEnum::UIOrderLogic);
  // Destroyed behind the manager's back: the entry remains, but its reference is now empty.
  engine::Object::DestroyImmediate(other->gameObject());
  m.CloseUI(ModuleEnum::UIOrderLogic);
  EXPECT_TRUE(m.uiList.empty());
}

TEST(UIManagerInit, MapsEveryModuleWithARegisteredClassAndLogsTheRest) {
  engine::App app;
  UIModules::RegisterFrameworkPanels();
  LogCapture log(engine::LogLevel::Error);
  UIManager::Instance()->Init();
  const auto lines = log.Lines();
  // `Init` tries `kCount` - 1 values, leaving out `None`, and one of them has a registered class,
  // so `kCount` - 2 errors remain.
  EXPECT_EQ(lines.size(), static_cast<size_t>(Modules::kCount - 2)) << "all but None and the explanation popup";
  EXPECT_THAT(lines, ::testing::Contains("module load fail ZenkorGame.UIShopLogic"));
  EXPECT_THAT(lines, ::testing::Not(::testing::Contains(HasSubstr("UIExplainLogic"))));
  EXPECT_EQ(UIManager::Instance()->moduleTypeList.count(ModuleEnum::UIExplainLogic), 1u);
  EXPECT_EQ(Modules::Name(ModuleEnum::UIFogClearedLogic), "UIFogClearedLogic");
  // Pins the number as well as the name, so renumbering the enumeration fails here.
  EXPECT_EQ(static_cast<int>(ModuleEnum::UIFogClearedLogic), 97);
}

}  // namespace
