/*
 * Checks how a panel's control fields are bound from its view's component list and how control
 * events then reach the panel's handlers. The fixture builds the test panel from an in-memory
 * template, and the panel's overrides write to `calls`, which most tests clear before the events
 * they look at. The parameterised cases edit the template text before the panel is made, so
 * unchanged binding code meets a list that disagrees with it. The last test drives a view's list
 * directly, with no panel.
 */
#include "game/panels/UIViewBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/testing/LogCapture.h"
#include "engine/ui/UiTestUtil.h"
#include "game/panels/testing/PanelTesting.h"

namespace panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ViewTest = PanelTest;

// The null at index 4 is bound without a name, so the field stays null and nothing is logged;
// under a named binding the same null logs a line, as the EmptyEntry case shows. The null still
// takes a slot, which is why CloseBtn stays at 5 and the list counts 7.
TEST_F(ViewTest, ControlFieldsAreBoundFromTheListByIndexAndAnEmptyEntryBindsNone) {
  engine::testing::LogCapture log;
  UITestPanel* panel = Create(false);
  EXPECT_THAT(log.Lines(), IsEmpty()) << "an empty entry bound as a field only is no mismatch";
  EXPECT_EQ(panel->m_Mask->gameObject()->name(), "Mask");
  EXPECT_EQ(panel->m_OkBtn->gameObject()->name(), "OkBtn");
  EXPECT_EQ(panel->m_Desc->gameObject()->name(), "Desc");
  EXPECT_EQ(panel->m_CloseBtn->gameObject()->name(), "CloseBtn");
  EXPECT_EQ(panel->m_Empty, nullptr);
  EXPECT_EQ(panel->uiView->GetAll().size(), 7u);
}

// The animated template matters here: its close clip lasts 0.5 s, so after the Mask click the
// panel is still closing and "Closed" is not yet recorded.
TEST_F(ViewTest, ClicksAreRoutedByControlNameAndTheCloseControlsClose) {
  engine::Ref<UITestPanel> panel(Create(true));
  app.Step();
  panel->calls.clear();
  panel->m_OkBtn->onClick().Invoke();
  EXPECT_THAT(panel->calls, ElementsAre("OnClick:OkBtn"));
  panel->calls.clear();
  panel->m_Mask->onClick().Invoke();
  EXPECT_THAT(panel->calls, ElementsAre("ActiveClose", "OnClose")) << "OnClick never sees a close control";
  panel->calls.clear();
  panel->m_OkBtn->onClick().Invoke();
  panel->m_CloseBtn->onClick().Invoke();
  // The value is flipped rather than set to a constant, so a real change happens and the empty
  // `calls` proves it was dropped.
  panel->m_Toggle->SetIsOn(!panel->m_Toggle->isOn());
  EXPECT_THAT(panel->calls, IsEmpty()) << "every control event is dropped during the close animation";
  panel->RouteClick("OkBtn");  // the routers drop them too, whoever calls
  panel->RouteClick("CloseBtn");
  panel->RouteToggleChanged("Toggle", true);
  panel->RouteInputFieldChanged("Name", "x", true);
  EXPECT_THAT(panel->calls, IsEmpty());
  // The two sounds belong to the first OkBtn click and the Mask click.
  EXPECT_THAT(Sounds(), ElementsAre("button_click", "button_click")) << "dropped clicks play nothing";
}

TEST_F(ViewTest, ARealTapOnTheOkButtonReachesOnClick) {
  engine::Screen::SetResolution(1080, 1920);
  engine::test::MakeEventSystem();
  // The fixture gives the layer a canvas but no raycaster, and without one the pointer would find
  // no graphic to hit.
  layer->gameObject()->AddComponent<engine::GraphicRaycaster>();
  UITestPanel* panel = Create(false);
  auto* ok = panel->m_OkBtn->gameObject()->transformAs<engine::RectTransform>();
  ok->SetSizeDelta({200, 100});
  ok->SetAnchoredPosition({300, 0});  // clear of the other controls at the centre
  app.Step();
  engine::test::Pointer pointer{app};
  // The screen's centre is (540, 960), so the offset of 300 puts the button's centre at (840,
  // 960).
  pointer.Tap({840, 960});
  // `calls` was not cleared, so the opening calls are still in it and the match is Contains.
  EXPECT_THAT(panel->calls, ::testing::Contains("OnClick:OkBtn"));
}

TEST_F(ViewTest, TogglesAndInputFieldsAreRoutedWithTheirNamesAndValues) {
  UITestPanel* panel = Create(false);
  app.Step();
  panel->calls.clear();
  panel->m_Toggle->SetIsOn(!panel->m_Toggle->isOn());
  panel->m_Name->SetText("Ann");
  panel->m_Name->onEndEdit().Invoke("Ann");
  // The toggle's starting state is left open, so just the prefix is matched. Setting the text
  // reports a change, and ending the edit reports the same text again with ":end".
  EXPECT_THAT(panel->calls, ElementsAre(::testing::StartsWith("OnToggleChanged:Toggle:"),
                                        "OnInputFieldChanged:Name:Ann", "OnInputFieldChanged:Name:Ann:end"));
}

// A template that does not match its view: each named binding that misses logs one line naming the panel, the
// control and the field; the field binds none, and the panel opens, binds the rest and closes as before.
struct MismatchCase {
  // Serves as the template path's suffix and as the test's name, so it must be unique and hold no
  // spaces or punctuation.
  const char* what;
  // Applied in order, each to the first match in the text the previous edit left.
  std::vector<std::pair<std::string, std::string>> edits;  // text replaced in the test panel's template
  std::vector<std::string> lines;
  bool okBound;  // whether m_OkBtn still binds
};

class ViewMismatch : public PanelTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(ViewMismatch, IsLoggedOnceByControlAndFieldAndThePanelGoesOn) {
  const MismatchCase& c = GetParam();
  std::string text = PanelTemplate(false);
  for (const auto& [from, to] : c.edits) {
    const size_t at = text.find(from);
    // An edit that matches nothing would leave a template without the mismatch, so it stops the
    // test.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  const std::string path = std::string("Prefabs/UI/UITestPanel_") + c.what;
  AddTemplate(path, text);
  engine::testing::LogCapture log;
  engine::Ref<UITestPanel> panel(UIBase::CreateUI<UITestPanel>(path, 3000));
  ASSERT_TRUE(panel);
  EXPECT_THAT(log.Lines(), ::testing::ElementsAreArray(c.lines));
  EXPECT_EQ(panel->m_OkBtn != nullptr, c.okBound);
  EXPECT_NE(panel->m_Desc, nullptr);
  EXPECT_NE(panel->m_Toggle, nullptr);
  app.Step();
  panel->calls.clear();
  // Just the Renamed case has this child; an OnClick entry from it would break the exact list at
  // the end.
  if (engine::Transform* ok = panel->transform()->Find("OkButton"))  // the renamed button routes nothing
    ok->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
  ASSERT_NE(panel->m_CloseBtn, nullptr);
  panel->m_CloseBtn->onClick().Invoke();
  EXPECT_THAT(panel->calls, ElementsAre("ActiveClose", "OnClose", "Closed"));
}

// Renamed changes both the list's path and the child's name, so the path still resolves and the
// name alone is wrong. StaleIndex shows that a control found at another index is reported with
// that index but not bound. ShortList also drops the comma after CloseBtn, which keeps the JSON
// valid; index 6 is then past the end and reads as a missing control.
const MismatchCase kMismatches[] = {
    {"Renamed",
     {{R"({"path": "OkBtn")", R"({"path": "OkButton")"}, {R"({"name": "OkBtn")", R"({"name": "OkButton")"}},
     {R"(UITestPanel: no control "OkBtn" for field m_OkBtn)"},
     false},
    {"WrongKind",
     {{R"({"path": "OkBtn", "type": "Button"})", R"({"path": "OkBtn", "type": "Image"})"}},
     {R"(UITestPanel: control "OkBtn" for field m_OkBtn is Image, not Button)"},
     false},
    {"EmptyEntry",
     {{R"({"path": "OkBtn", "type": "Button"})", "null"}},
     {R"(UITestPanel: no control "OkBtn" for field m_OkBtn)"},
     false},
    {"StaleIndex",  // the list's first two entries swapped
     {{R"({"path": "Mask", "type": "Button"}, {"path": "OkBtn", "type": "Button"})",
       R"({"path": "OkBtn", "type": "Button"}, {"path": "Mask", "type": "Button"})"}},
     {R"(UITestPanel: no control "Mask" for field m_Mask at 0 (it is at 1))",
      R"(UITestPanel: no control "OkBtn" for field m_OkBtn at 1 (it is at 0))"},
     false},
    {"ShortList",
     {{R"({"path": "Panel/CloseBtn", "type": "Button"},)", R"({"path": "Panel/CloseBtn", "type": "Button"})"},
      {R"({"path": "Name", "type": "InputField"})", ""}},
     {R"(UITestPanel: no control "Name" for field m_Name)"},
     true},
};

INSTANTIATE_TEST_SUITE_P(Templates, ViewMismatch, ::testing::ValuesIn(kMismatches),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(UIViewList, GetFailsOutsideTheListAndForAnotherKind) {
  engine::App app;
  auto* go = engine::GameObject::Create("root");
  auto* view = go->AddComponent<UIView>();
  auto* label = go->AddComponent<engine::Text>();
  view->Add(label);
  view->Add(nullptr);
  EXPECT_EQ(view->Get(0), label);
  EXPECT_EQ(view->Get<engine::Text>(0), label);
  // A null entry answers null for whatever kind is asked, while a present entry of another kind
  // throws, as index 0 does below.
  EXPECT_EQ(view->Get<engine::Button>(1), nullptr);
  EXPECT_THROW(view->Get(2), std::out_of_range);
  EXPECT_THROW(view->Get(-1), std::out_of_range);
  EXPECT_THROW(view->Get<engine::Button>(0), InvalidCastException);
  view->ClearComponent();
  EXPECT_TRUE(view->GetAll().empty());
}

}  // namespace
}  // namespace panels_test
