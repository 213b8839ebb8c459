/*
 * Checks the control bindings of UIBase by raising events directly on the controls and recording
 * which handlers ran and which sounds were played. The tests reach one control through several
 * forms (list index, path, object, transform) to show that they share a single listener slot. They
 * then vary the audio id, the state of the binding panel and the presence of the control. Handlers
 * write to locals of the test, so what ran and in what order can be compared as a list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/panels/UIBase.h"
#include "game/panels/testing/PanelTesting.h"

namespace panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using BindingTest = PanelTest;

TEST_F(BindingTest, ABindingReplacesWhatWasAttachedBeforeWhateverTheForm) {
  UITestPanel* panel = Create(false);
  engine::Button* ok = panel->m_OkBtn.get();
  std::vector<std::string> ran;
  ok->onClick().AddListener([&] { ran.push_back("attached by code"); });
  // List entry 1 is the same button as ok, so this binding drops the listener attached by code and
  // is itself dropped by the next one.
  panel->AddButtonClick(1, [&] { ran.push_back("by index"); });
  panel->AddButtonClick(ok->gameObject(), [&] { ran.push_back("by object"); });
  ok->onClick().Invoke();
  EXPECT_THAT(ran, ElementsAre("by object"));
  EXPECT_THAT(Sounds(), ElementsAre("button_click")) << "one click, one sound";

  ran.clear();
  // "Panel" with "CloseBtn" and the panel's transform with "Panel/CloseBtn" name the same button,
  // so the second binding wins.
  panel->AddButtonClick("Panel", [&] { ran.push_back("by path"); }, "CloseBtn");
  panel->AddButtonClick(panel->transform(), [&] { ran.push_back("by transform"); }, "Panel/CloseBtn");
  panel->m_CloseBtn->onClick().Invoke();
  EXPECT_THAT(ran, ElementsAre("by transform"));
}

TEST_F(BindingTest, TheClickSoundFollowsTheAudioId) {
  UITestPanel* panel = Create(false);
  struct Case {
    int audioId;
    bool sound;
  };
  // The cases sit on both sides of the limit: 0 is the last id with the default sound and 1 the
  // first without it.
  for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, false}, Case{5, false}}) {
    int ran = 0;
    const size_t before = Sounds().size();
    // Each pass rebinds the same button, which also removes the previous handler. That handler
    // refers to a counter that ended with its pass, so it must not run again.
    panel->AddButtonClick(panel->m_OkBtn.get(), [&] { ++ran; }, c.audioId);
    panel->m_OkBtn->onClick().Invoke();
    EXPECT_EQ(ran, 1) << "audioId " << c.audioId;
    // Compares the growth of the sound list, since sounds from earlier passes stay in it.
    EXPECT_EQ(Sounds().size() - before, c.sound ? 1u : 0u) << "audioId " << c.audioId;
  }
}

TEST_F(BindingTest, EventsPassWhileOpeningAndAreDroppedOnceTheBindingPanelCloses) {
  UITestPanel* panel = Create(true);
  app.Step();
  ASSERT_EQ(panel->uiState(), UIState::Opening);
  // A row control outside the panel, bound by the panel: the panel's state decides, at event time.
  engine::GameObject* row = engine::GameObject::CreateWith<engine::RectTransform>("Row");
  auto* buy = row->AddComponent<engine::Button>();
  auto* slider = row->AddComponent<engine::Slider>();
  auto* scroll = row->AddComponent<engine::ScrollRect>();
  auto* dropdown = row->AddComponent<engine::Dropdown>();
  std::vector<std::string> ran;
  panel->AddButtonClick(row, [&] { ran.push_back("buy"); });
  // The value is scaled and cut to a whole number to give a stable string: 0.5 becomes "slider 5".
  panel->AddSliderChanged(slider, [&](float v) { ran.push_back("slider " + std::to_string(static_cast<int>(v * 10))); });
  // Passes the row object rather than the control, so the scroll rect is looked up on the row
  // itself.
  panel->AddScrollChanged(row, [&](engine::Vector2 p) { ran.push_back("scroll " + std::to_string(static_cast<int>(p.y))); });
  panel->AddDropdownChanged(dropdown, [&](int v) { ran.push_back("dropdown " + std::to_string(v)); });
  buy->onClick().Invoke();
  slider->onValueChanged().Invoke(0.5f);
  scroll->onValueChanged().Invoke({0, 1});
  dropdown->onValueChanged().Invoke(2);
  EXPECT_THAT(ran, ElementsAre("buy", "slider 5", "scroll 1", "dropdown 2"));

  ran.clear();
  // With the animator the panel is now closing but still exists, so what stops the events is its
  // state and not a lost reference.
  panel->OnClose();
  buy->onClick().Invoke();
  slider->onValueChanged().Invoke(0.1f);
  scroll->onValueChanged().Invoke({0, 0});
  dropdown->onValueChanged().Invoke(1);
  panel->m_Name->onEndEdit().Invoke("late");
  EXPECT_THAT(ran, IsEmpty());
  // The one sound is from the click before the close; the dropped click added none.
  EXPECT_THAT(Sounds(), ElementsAre("button_click"));

  engine::Object::DestroyImmediate(panel->gameObject());
  buy->onClick().Invoke();  // the binding panel is gone: treated as closed
  EXPECT_THAT(ran, IsEmpty());
}

TEST_F(BindingTest, AnInputFieldReportsEachChangeAndTheEndOfTheEdit) {
  UITestPanel* panel = Create(false);
  std::vector<std::string> seen;
  // Entry 6 of the control list is the name field. The suffix makes the end flag visible in the
  // recorded text.
  panel->AddInputFieldChanged(6, [&](const std::string& text, bool end) { seen.push_back(text + (end ? "|end" : "")); });
  // SetText raises the change event itself, while the end of the edit has to be invoked by hand
  // below.
  panel->m_Name->SetText("A");
  panel->m_Name->SetText("Ab");
  panel->m_Name->onEndEdit().Invoke("Ab");
  EXPECT_THAT(seen, ElementsAre("A", "Ab", "Ab|end"));
}

TEST_F(BindingTest, AnAbsentControlBindsNothingAndLeavesItsListenersAlone) {
  UITestPanel* panel = Create(false);
  int before = 0;
  panel->m_OkBtn->onClick().AddListener([&] { ++before; });
  // The handler fails the test if it runs, but the button is not clicked here; only the listener
  // count matters.
  panel->AddButtonClick("OkBtn", [] { FAIL(); }, "");
  EXPECT_EQ(panel->m_OkBtn->onClick().listenerCount(), 1);  // by path: the button itself, replaced
  panel->AddToggleChanged(panel->m_OkBtn->gameObject(), [](bool) { FAIL(); });  // no toggle there
  // The cast picks the button overload, as a bare nullptr would fit several pointer forms.
  panel->AddButtonClick(static_cast<engine::Button*>(nullptr), [] {});
  panel->AddButtonClick(4, [] {});  // the empty entry
  EXPECT_EQ(panel->m_Desc->gameObject()->GetComponent<engine::Button>(), nullptr);
}

}  // namespace
}  // namespace panels_test
