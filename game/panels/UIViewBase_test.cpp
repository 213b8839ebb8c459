#include "game/panels/UIViewBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/testing/LogCapture.h"
#include "engine/ui/UiTestUtil.h"
#include "game/panels/testing/PanelTesting.h"

namespace panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ViewTest = PanelTest;

TEST_F(ViewTest, ControlFieldsAreBoundFromTheListByIndexAndAnEmptyEntryBindsNone) {
  UITestPanel* panel = Create(false);
  EXPECT_EQ(panel->m_Mask->gameObject()->name(), "Mask");
  EXPECT_EQ(panel->m_OkBtn->gameObject()->name(), "OkBtn");
  EXPECT_EQ(panel->m_Desc->gameObject()->name(), "Desc");
  EXPECT_EQ(panel->m_CloseBtn->gameObject()->name(), "CloseBtn");
  EXPECT_EQ(panel->m_Empty, nullptr);
  EXPECT_EQ(panel->uiView->GetAll().size(), 7u);
}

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
  panel->m_Toggle->SetIsOn(!panel->m_Toggle->isOn());
  EXPECT_THAT(panel->calls, IsEmpty()) << "every control event is dropped during the close animation";
  EXPECT_THAT(Sounds(), ElementsAre("button_click", "button_click")) << "dropped clicks play nothing";
}

TEST_F(ViewTest, ARealTapOnTheOkButtonReachesOnClick) {
  engine::Screen::SetResolution(1080, 1920);
  engine::test::MakeEventSystem();
  layer->gameObject()->AddComponent<engine::GraphicRaycaster>();
  UITestPanel* panel = Create(false);
  auto* ok = panel->m_OkBtn->gameObject()->transformAs<engine::RectTransform>();
  ok->SetSizeDelta({200, 100});
  ok->SetAnchoredPosition({300, 0});  // clear of the other controls at the centre
  app.Step();
  engine::test::Pointer pointer{app};
  pointer.Tap({840, 960});
  EXPECT_THAT(panel->calls, ::testing::Contains("OnClick:OkBtn"));
}

TEST_F(ViewTest, TogglesAndInputFieldsAreRoutedWithTheirNamesAndValues) {
  UITestPanel* panel = Create(false);
  app.Step();
  panel->calls.clear();
  panel->m_Toggle->SetIsOn(!panel->m_Toggle->isOn());
  panel->m_Name->SetText("Ann");
  panel->m_Name->onEndEdit().Invoke("Ann");
  EXPECT_THAT(panel->calls, ElementsAre(::testing::StartsWith("OnToggleChanged:Toggle:"),
                                        "OnInputFieldChanged:Name:Ann", "OnInputFieldChanged:Name:Ann:end"));
}

// A view whose list points a button entry at a label: binding stops there with a logged error.
class UIWrongKindPanel : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_Desc;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Desc, 2, "Desc");
    Bind(m_CloseBtn, 5, "CloseBtn");
  }
};

TEST_F(ViewTest, AnEntryOfTheWrongKindIsLoggedAndStopsTheBindingsAfterIt) {
  if (!engine::Templates::IsRegistered("UIWrongKindPanel"))
    engine::Templates::RegisterComponent<UIWrongKindPanel>("UIWrongKindPanel");
  AddTemplate("Prefabs/UI/UIWrongKindPanel", PanelTemplate(false, "UIWrongKindPanel"));
  engine::testing::LogCapture log;
  auto* panel = UIBase::CreateUI<UIWrongKindPanel>("Prefabs/UI/UIWrongKindPanel", 3000);
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->m_Mask, nullptr);
  EXPECT_EQ(panel->m_CloseBtn, nullptr);
  EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::HasSubstr("is a Text")));
}

TEST(UIViewList, GetFailsOutsideTheListAndForAnotherKind) {
  engine::App app;
  auto* go = engine::GameObject::Create("root");
  auto* view = go->AddComponent<UIView>();
  auto* label = go->AddComponent<engine::Text>();
  view->Add(label);
  view->Add(nullptr);
  EXPECT_EQ(view->Get(0), label);
  EXPECT_EQ(view->Get<engine::Text>(0), label);
  EXPECT_EQ(view->Get<engine::Button>(1), nullptr);
  EXPECT_THROW(view->Get(2), std::out_of_range);
  EXPECT_THROW(view->Get(-1), std::out_of_range);
  EXPECT_THROW(view->Get<engine::Button>(0), InvalidCastException);
  view->ClearComponent();
  EXPECT_TRUE(view->GetAll().empty());
}

}  // namespace
}  // namespace panels_test
