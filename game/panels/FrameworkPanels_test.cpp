// Every panel the framework registers, from one table: its template loads, every control its view binds is in
// the template's control list with the right kind, control names are unique, the close controls the view routes
// exist and close it, and it opens and closes headless. A new panel is covered by adding its row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/assets/Template.h"
#include "engine/ui/Text.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIView.h"
#include "game/panels/testing/PanelRun.h"

namespace {

using ::testing::IsEmpty;

// The indices of a row must be 0 to size minus 1, each used once: the test compares the sizes and
// then reads the view's list at each index with no bound check of its own.
struct Control {
  int index;
  const char* name;  // the object's name, which is also the word after m_ in the view
  const char* kind;  // the component type
};

// `view` does double duty: it is the last part of the template path under "Prefabs/UI/" and the
// test's name suffix, so it may hold only letters, digits and underscores and must differ from row
// to row. `args` is a function so that every opening gets a newly built list.
struct PanelRow {
  ModuleEnum module;
  const char* view;
  std::function<UIArgList()> args;  // what a caller passes to Create
  std::vector<Control> controls;
  std::vector<const char*> closeControls;  // routed by the view to close the panel
};

// Both fixtures below run the real view against the real template, so a control added, removed or
// reordered there must be changed in its row here too.
const PanelRow kPanels[] = {
    {ModuleEnum::UIExplainLogic, "UIExplain", [] { return UIArgList{std::string("Merge two to make one.")}; },
     {{0, "Mask", "Button"}, {1, "Desc", "Text"}, {2, "OkBtn", "Button"}, {3, "CloseBtn", "Button"}},
     {"Mask", "CloseBtn"}},
};

class EveryPanel : public ::testing::TestWithParam<PanelRow> {
 protected:
  // Null when the manager refuses the request, which is why callers assert on the result before
  // using it. One frame is enough for the bindings, but leaves the panel in its opening state.
  UIBase* Open() {
    UIBase* panel = run.manager->OpenUI(GetParam().module, GetParam().args());
    run.app.Step();  // the first frame: bindings on the first frame, OnStart, OnCreate
    return panel;
  }
  // Searches the view's bound list rather than the scene, skipping empty entries, and gives null
  // for a name that is not bound. The first match wins, which is sound because the test above it
  // checks that names are unique.
  engine::GameObject* ControlObject(UIBase* panel, const char* name) {
    for (const auto& c : panel->uiView->GetAll())
      if (c && c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
  }

  PanelRun run;
};

TEST_P(EveryPanel, TemplateAndViewAgreeAndItOpensAndClosesHeadless) {
  const PanelRow& row = GetParam();
  const std::string path = std::string("Prefabs/UI/") + row.view;
  ASSERT_NE(engine::Resources::Load<engine::GameObjectTemplate>(path), nullptr) << path;

  // Capturing starts after the template has loaded and before the panel opens, so the lines
  // checked below come from creating and binding it.
  LogCapture log(engine::LogLevel::Error);
  UIBase* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(log.Lines(), IsEmpty()) << "template fields and bindings are all sound";
  ASSERT_TRUE(panel->uiView);
  const auto& list = panel->uiView->GetAll();
  // An assert, not an expect: the loop below indexes the list by the row's numbers and would read
  // past its end if the list were shorter.
  ASSERT_EQ(list.size(), row.controls.size());
  std::set<std::string> names;
  for (const Control& c : row.controls) {
    SCOPED_TRACE(c.name);
    engine::Component* entry = list[c.index].get();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->gameObject()->name(), c.name);
    EXPECT_EQ(entry->TypeName(), c.kind);
    EXPECT_TRUE(names.insert(entry->gameObject()->name()).second) << "control names are unique";
  }
  // Only one frame has run since the request, so the opening animation cannot have finished. The
  // other tests run 0.6 s first when they need an opened panel.
  EXPECT_EQ(panel->uiState(), UIState::Opening);

  run.manager->CloseUI(row.module);
  EXPECT_TRUE(panel->UIIsClose());
  // The raw pointer dangles once the panel is destroyed. The handle turns false instead, so it is
  // the one to ask after the run.
  engine::Ref<UIBase> handle(panel);
  run.app.RunFor(1.2);
  EXPECT_FALSE(handle) << "removed from the scene after its close";
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(row.module));
}

// One manager serves all the controls of the row, so each round must leave nothing behind that
// would make the next opening fail.
TEST_P(EveryPanel, EachRoutedCloseControlClosesIt) {
  const PanelRow& row = GetParam();
  for (const char* name : row.closeControls) {
    SCOPED_TRACE(name);
    UIBase* panel = Open();
    ASSERT_NE(panel, nullptr);
    run.app.RunFor(0.6);  // opened
    engine::GameObject* control = ControlObject(panel, name);
    ASSERT_NE(control, nullptr) << "the view routes it, so the template has it";
    run.Tap(control);
    EXPECT_TRUE(panel->UIIsClose());
    // Two waits: after the first 0.6 s the manager no longer counts the panel as open, and the
    // second brings the total to the 1.2 s in which the test above sees it removed, before the
    // next round opens it again.
    run.app.RunFor(0.6);
    EXPECT_FALSE(run.manager->IsExistAndOpenedUI(row.module));
    run.app.RunFor(0.6);
  }
}

// The suffix is the view's name, so a failure for the first row reads as ".../UIExplain" instead
// of ".../0".
INSTANTIATE_TEST_SUITE_P(Framework, EveryPanel, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.view); });

// The explanation popup.

class ExplainPopup : public ::testing::Test {
 protected:
  // Runs past the opening animation, so the popup is Opened when it is handed back. A refused
  // request gives null, which the cast leaves null.
  UIExplainLogic* Open(UIArgList args) {
    auto* popup = static_cast<UIExplainLogic*>(run.manager->OpenUI(ModuleEnum::UIExplainLogic, args));
    run.app.RunFor(0.6);
    return popup;
  }
  // Takes the address of the caller's pointer because the callback has to exist before the popup
  // does. The pointer is read when the callback runs, so the variable must outlive the popup's
  // close and be assigned before it starts.
  std::function<void()> Counting(UIExplainLogic** popup) {
    return [this, popup] {
      ++calls;
      // The close has begun, and with its animator the popup is still on screen.
      EXPECT_TRUE((*popup)->UIIsClose());
      EXPECT_TRUE((*popup)->gameObject()->activeInHierarchy());
    };
  }

  PanelRun run;
  int calls = 0;
};

TEST_F(ExplainPopup, ShowsItsTextOnTheGuideLayer) {
  UIExplainLogic* popup = Open({"Tap to collect"});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_Desc->text(), "Tap to collect");
  EXPECT_EQ(popup->transform()->parent(), LayerManager::Instance()->GetTransformLayer(CoreUILayer::Guide));
  EXPECT_EQ(popup->uiState(), UIState::Opened);
  // The refusal shows as a null result. The first popup is untouched and is the one tapped next.
  EXPECT_EQ(run.manager->OpenUI(ModuleEnum::UIExplainLogic, {std::string("again")}), nullptr)
      << "a second request while it is open is refused";
  run.Tap(popup->m_Mask->gameObject());
  EXPECT_TRUE(popup->UIIsClose()) << "without a callback the backdrop just closes it";
}

// Five ways of closing, one popup each. The count is read both when the close begins and after the
// popup is gone, so neither a second trigger nor the removal may run the callback again.
TEST_F(ExplainPopup, TheCallbackRunsOnceOnEveryWayOfClosing) {
  for (const char* way : {"OkBtn", "Mask", "CloseBtn", "CloseUI", "OkBtn then CloseUI"}) {
    SCOPED_TRACE(way);
    calls = 0;
    // Declared before Open is called, since the callback is given its address. Open fills it in
    // well before any tap.
    UIExplainLogic* popup = nullptr;
    popup = Open({std::string("text"), Counting(&popup)});
    ASSERT_NE(popup, nullptr);
    const std::string w = way;
    if (w == "CloseUI") {
      run.manager->CloseUI(ModuleEnum::UIExplainLogic);
    } else {
      engine::GameObject* target = w == "Mask"       ? popup->m_Mask->gameObject()
                                   : w == "CloseBtn" ? popup->m_CloseBtn->gameObject()
                                                     : popup->m_OkBtn->gameObject();
      run.Tap(target);
      run.Tap(target);  // dropped: the popup is closing
      // The manager's close arrives while the player's own close is still running, and must not
      // add a second call.
      if (w == "OkBtn then CloseUI") run.manager->CloseUI(ModuleEnum::UIExplainLogic);
    }
    EXPECT_EQ(calls, 1);
    // The popup's controls are still bound here, as it is only animating out. After the run below
    // only the handle may be used.
    EXPECT_FALSE(popup->m_OkBtn == nullptr);
    engine::Ref<UIBase> handle(popup);
    run.app.RunFor(1.2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIExplainLogic));
  }
}

// Three requests for one module are queued and only the first opens. The test then times when the
// next one appears: after a tap it waits for the animation, after CloseUI it comes on the next
// frame.
TEST_F(ExplainPopup, ClosedByThePlayerItHoldsTheQueueForItsCloseAnimationClosedByTheManagerItDoesNot) {
  UIManager& m = *run.manager;
  run.EnterGame();
  for (const char* text : {"first", "second", "third"})
    m.PushUI(ModuleEnum::UIExplainLogic, UIArgs::Value(1, 0.0f), {std::string(text)});
  run.app.RunFor(0.6);
  auto* first = static_cast<UIExplainLogic*>(m.GetOpenedUI(ModuleEnum::UIExplainLogic));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->desc, "first");

  run.Tap(first->m_OkBtn->gameObject());
  // At 0.4 s after the tap the first popup still holds the queue. The further 0.2 s makes 0.6 s,
  // by which time it has let go and the second is open.
  run.app.RunFor(0.4);
  EXPECT_EQ(m.GetOpenedUI(ModuleEnum::UIExplainLogic), first) << "still counted while it animates out";
  run.app.RunFor(0.2);
  auto* second = static_cast<UIExplainLogic*>(m.GetOpenedUI(ModuleEnum::UIExplainLogic));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->desc, "second");

  m.CloseUI(ModuleEnum::UIExplainLogic);
  // A single frame, far shorter than the closing animation, so the third popup can only be here if
  // the queue did not wait for the second.
  run.app.Step();
  auto* third = static_cast<UIExplainLogic*>(m.GetOpenedUI(ModuleEnum::UIExplainLogic));
  ASSERT_NE(third, nullptr) << "the manager's close releases the queue at once";
  EXPECT_EQ(third->desc, "third");
  EXPECT_TRUE(second->gameObject()->activeInHierarchy()) << "while the second is still animating out";
  // Long enough for the second popup to finish closing. Both share one module, so its late end
  // must not clear the manager's entry for the third.
  run.app.RunFor(0.6);
  EXPECT_EQ(m.GetOpenedUI(ModuleEnum::UIExplainLogic), third) << "the second's close clears nothing of the third";
}

TEST_F(ExplainPopup, ArgumentsOfTheWrongKindAreRefusedWithTheReason) {
  LogCapture log(engine::LogLevel::Error);
  // An empty list fails on the count and a number on the kind of the first argument. Each refusal
  // returns null and logs exactly one error, which the ordered comparison below pins down word for
  // word.
  EXPECT_EQ(run.manager->OpenUI(ModuleEnum::UIExplainLogic, {}), nullptr);
  EXPECT_EQ(run.manager->OpenUI(ModuleEnum::UIExplainLogic, {42}), nullptr);
  EXPECT_THAT(log.Lines(),
              ::testing::ElementsAre("UIExplainLogic.Create takes 1 to 2 arguments, not 0 module = UIExplainLogic",
                                     "UIExplainLogic.Create: argument 1 is int, not text module = UIExplainLogic"));
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIExplainLogic));
}

}  // namespace
