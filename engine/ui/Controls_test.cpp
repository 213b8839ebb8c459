/*
 * Drives buttons, toggles, sliders, scroll views, input fields and dropdowns with a simulated
 * pointer and fed keys, then checks their state and what their listeners were told. The fixture
 * supplies an app, a canvas that matches the screen pixel for pixel, an event system and the
 * pointer. A test typically builds its controls, steps once, and then taps or drags at points
 * given relative to the canvas centre. Listeners usually append to a log, so the order of calls is
 * checked as well as their number. Several tests destroy a control or a listener's owner from
 * within a callback or between clicks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using ::testing::ElementsAre;
using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    canvas = MakeCanvas();
    test::MakeEventSystem();
  }
  // Puts the control on an object that already has an image, which gives the pointer a graphic to
  // hit.
  template <class T>
  T* Control(const std::string& name, Vector2 pos, Vector2 size) {
    Image* img = MakeImage(name, canvas->transform(), pos, size);
    return img->gameObject()->AddComponent<T>();
  }
  // Screen point of a canvas position (the canvas is 1:1 with the screen here).
  static Vector2 At(Vector2 p) { return {540 + p.x, 960 + p.y}; }
  App app;
  Canvas* canvas = nullptr;
  // Initialised from app, so it has to be declared after it.
  test::Pointer mouse{app};
};

TEST_F(Controls, ButtonListenersAddRemoveAndNeedAnInteractableButton) {
  auto* b = Control<Button>("Button", {}, {300, 100});
  std::vector<std::string> got;
  int first = b->onClick().AddListener([&] { got.push_back("first"); });
  b->onClick().AddListener([&] { got.push_back("second"); });
  app.Step();
  mouse.Tap(At({}));
  // The number returned by AddListener is the handle for removing that one listener; the other
  // stays.
  b->onClick().RemoveListener(first);
  mouse.Tap(At({}));
  EXPECT_THAT(got, ElementsAre("first", "second", "second"));

  got.clear();
  b->onClick().AddListener([&] { got.push_back("third"); });
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  mouse.Tap(At({}));
  EXPECT_TRUE(got.empty());
  // The group above is enough to disable the button, though the button's own flag is still set.
  // The lines below swap the two, with the group on and the button off, and the tap is again
  // refused.
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
  group->SetInteractable(true);
  b->SetInteractable(false);
  mouse.Tap(At({}));
  EXPECT_TRUE(got.empty());
  b->SetInteractable(true);
  b->onClick().RemoveAllListeners();
  mouse.Tap(At({}));
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(b->onClick().listenerCount(), 0);
}

// The panel a close button sits on: closing removes it, button and all, at once.
struct ClosingPanel : public Cloneable<ClosingPanel, MonoBehaviour> {
  std::vector<std::string>* got = nullptr;
  // The entry is logged first because destroying the object frees this panel, and its fields
  // cannot be read afterwards.
  void Close() {
    got->push_back("close");
    Object::DestroyImmediate(gameObject());
  }
  void Count() { got->push_back("count"); }  // reads the panel: freed memory if called after Close
};

TEST_F(Controls, AListenerThatDestroysTheButtonAtOnceSkipsTheListenersOfWhatItDestroyed) {
  auto* b = Control<Button>("Close", {}, {300, 100});
  auto* panel = b->gameObject()->AddComponent<ClosingPanel>();
  std::vector<std::string> got;
  panel->got = &got;
  b->onClick().AddListener(panel, &ClosingPanel::Close);
  // The lambda hides the panel from the event, so the panel is also passed as the owner. That is
  // what lets the event skip this call once Close has destroyed it.
  b->onClick().AddListener([panel] { panel->Count(); }, panel);
  b->onClick().AddListener([&got] { got.push_back("sound"); });  // nobody's: runs whatever was destroyed
  // The raw pointer dangles after the tap; the weak reference reads as null instead and can be
  // tested.
  Ref<Button> ref(b);
  app.Step();
  mouse.Tap(At({}));
  EXPECT_FALSE(ref);
  EXPECT_THAT(got, ElementsAre("close", "sound"));
  mouse.Tap(At({}));
  EXPECT_THAT(got, ElementsAre("close", "sound")) << "nothing is left to click";
}

TEST_F(Controls, ListenersOwnedByADestroyedObjectAreSkippedAndDropped) {
  auto* b = Control<Button>("Button", {}, {300, 100});
  GameObject* owner = GameObject::Create("hud");
  int calls = 0;
  b->onClick().AddListener([&calls] { ++calls; }, owner);
  b->onClick().AddListener([] {});
  app.Step();
  mouse.Tap(At({}));
  EXPECT_EQ(calls, 1);
  // The owner is separate from the button, so the button survives and can be tapped again with a
  // dead listener on it.
  Object::Destroy(owner);
  app.Step();
  mouse.Tap(At({}));
  EXPECT_EQ(calls, 1);
  // What is left is the listener that was added without an owner.
  EXPECT_EQ(b->onClick().listenerCount(), 1);
}

TEST_F(Controls, ButtonTintFollowsPressAndDisable) {
  auto* b = Control<Button>("Button", {}, {300, 100});
  ColorBlock colors;
  // Without a fade the tint is at its new value immediately, so it can be compared without letting
  // time pass.
  colors.fadeDuration = 0;
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
  colors.disabledColor = Color(1, 1, 1, 0.5f);
  b->SetColors(colors);
  app.Step();
  mouse.Down(At({}));
  EXPECT_EQ(b->targetGraphic()->tint(), Color(0.5f, 0.5f, 0.5f));
  mouse.Up(At({}));
  b->SetInteractable(false);
  EXPECT_EQ(b->targetGraphic()->tint(), Color(1, 1, 1, 0.5f));
}

TEST_F(Controls, ToggleGroupSwitchesOthersOffBeforeTheNewOneOn) {
  GameObject* holder = MakeUi("Group", canvas->transform());
  auto* group = holder->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The toggles sit at x = -200, 0 and 200, so the tap at 200 below lands on T2.
    auto* t = Control<Toggle>("T" + std::to_string(i), {i * 200.0f - 200, 0}, {150, 150});
    t->SetGroup(group);
    t->onValueChanged().AddListener([&log, i](bool on) { log.push_back("T" + std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  app.Step();  // the group turns its first toggle on
  EXPECT_THAT(log, ElementsAre("T0+"));
  log.clear();
  mouse.Tap(At({200, 0}));
  // The old toggle reports going off before the new one reports coming on.
  EXPECT_THAT(log, ElementsAre("T0-", "T2+"));
  // Pressing the one that is on changes nothing while the group needs one on.
  log.clear();
  mouse.Tap(At({200, 0}));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(toggles[2]->isOn());
  group->SetAllowSwitchOff(true);
  mouse.Tap(At({200, 0}));
  EXPECT_THAT(log, ElementsAre("T2-"));
  EXPECT_FALSE(group->AnyTogglesOn());
  // Setting the same state again fires nothing; without notify fires nothing either.
  log.clear();
  // T1 is already off, so this is no change; the next line does change it, but silently.
  toggles[1]->SetIsOn(false);
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(Controls, SliderTakesItsValueFromWhereTheTrackIsPressedAndDragged) {
  GameObject* track = MakeUi("Slider", canvas->transform());
  Rt(track)->SetSizeDelta({400, 40});
  track->AddComponent<Image>();  // the track's background takes the presses
  auto* slider = track->AddComponent<Slider>();
  GameObject* fill = MakeUi("Fill", track->transform());
  // With no size of its own the fill takes its extent from its anchors, which are what the slider
  // moves.
  Rt(fill)->SetSizeDelta({0, 0});
  fill->AddComponent<Image>();
  GameObject* handle = MakeUi("Handle", track->transform());
  Rt(handle)->SetSizeDelta({40, 40});
  handle->AddComponent<Image>();
  slider->SetFillRect(Rt(fill));
  slider->SetHandleRect(Rt(handle));
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
  app.Step();
  // The track runs from -200 to 200, so x = 100 is 300 of 400 along, and three quarters of the
  // range 0 to 10 is 7.5.
  mouse.Down(At({100, 0}));  // three quarters along
  EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
  EXPECT_NEAR(Rt(fill)->anchorMax().x, 0.75f, 1e-4f);
  EXPECT_NEAR(Rt(handle)->anchorMin().x, 0.75f, 1e-4f);
  // Lies 100 beyond the left end of the track, so the value stops at the minimum.
  mouse.MoveTo(At({-300, 0}));
  mouse.Up(At({-300, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // One call each for 7.5, 0 and 3. Releasing where the pointer already was and asking for whole
  // numbers while at 0 report nothing.
  EXPECT_EQ(values.size(), 3u);
}

struct ScrollFixture {
  ScrollRect* view;
  RectTransform* content;
  Scrollbar* bar;
};

// Builds a 400-high view over content 1200 high, which leaves 800 to scroll, with a vertical bar
// tied to it.
ScrollFixture MakeScrollView(Transform* parent) {
  GameObject* v = MakeUi("Scroll View", parent);
  Rt(v)->SetSizeDelta({400, 400});
  v->AddComponent<Image>();
  v->AddComponent<RectMask2D>();
  auto* view = v->AddComponent<ScrollRect>();
  GameObject* c = MakeUi("Content", v->transform());
  auto* content = Rt(c);
  // Anchored and pivoted at the top edge, so an anchored y of 0 shows the top and a larger y shows
  // parts further down.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1200});
  view->SetContent(content);
  view->SetHorizontal(false);
  // Without inertia the content stays where a drag leaves it, so positions can be compared right
  // after the release.
  view->SetInertia(false);
  GameObject* b = MakeUi("Scrollbar", v->transform());
  Rt(b)->SetSizeDelta({20, 400});
  Rt(b)->SetAnchoredPosition({210, 0});
  auto* bar = b->AddComponent<Scrollbar>();
  bar->SetDirection(SliderDirection::BottomToTop);
  GameObject* h = MakeUi("Handle", b->transform());
  Rt(h)->SetSizeDelta({0, 0});
  h->AddComponent<Image>();
  bar->SetHandleRect(Rt(h));
  view->SetVerticalScrollbar(bar);
  return {view, content, bar};
}

TEST_F(Controls, ScrollViewDragsItsContentAndSpringsBackFromTheEdge) {
  auto sv = MakeScrollView(canvas->transform());
  std::vector<Vector2> positions;
  sv.view->onValueChanged().AddListener([&](Vector2 p) { positions.push_back(p); });
  app.Step();
  // The normalized position counts from the bottom: 1 is the top and 0 the end of the content.
  EXPECT_NEAR(sv.view->verticalNormalizedPosition(), 1, 1e-4f);
  // The bar's size is the share of the content that is in view.
  EXPECT_NEAR(sv.bar->size(), 400.0f / 1200, 1e-4f);

  // The content follows the pointer from where the drag began (the first step, past the threshold).
  mouse.Drag(At({0, -100}), At({0, 200}));
  // The pointer travels 300 in all, and the first 75 go to starting the drag.
  EXPECT_NEAR(sv.content->anchoredPosition().y, 225, 1e-3f);
  EXPECT_NEAR(sv.view->verticalNormalizedPosition(), 1 - 225.0f / 800, 1e-4f);
  EXPECT_NEAR(sv.bar->value(), sv.view->verticalNormalizedPosition(), 1e-4f);
  ASSERT_FALSE(positions.empty());

  // Pulled past the top edge, the content comes back once released.
  mouse.Drag(At({0, 100}), At({0, -500}));
  // Only the sign matters here: a negative y means the content has been pulled below its top
  // position.
  EXPECT_LT(sv.content->anchoredPosition().y, 0);
  app.RunFor(1.0);
  EXPECT_NEAR(sv.content->anchoredPosition().y, 0, 0.5f);

  // The bar moves the view, and the view can be placed by code.
  sv.bar->SetValue(0);
  // The far end of the range: 1200 of content less the 400 in view.
  EXPECT_NEAR(sv.content->anchoredPosition().y, 800, 1e-2f);
  sv.view->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(sv.content->anchoredPosition().y, 400, 1e-2f);
  mouse.Scroll(At({}), {0, 1});
  // A scroll of one notch upwards moves the content towards its top, so y gets smaller.
  EXPECT_NEAR(sv.content->anchoredPosition().y, 400 - sv.view->scrollSensitivity(), 1e-2f);
}

TEST_F(Controls, InputFieldReportsChangesAndTheEndOfTheEdit) {
  auto* field = Control<InputField>("Input", {}, {400, 80});
  GameObject* label = MakeUi("Text", field->transform());
  auto* text = label->AddComponent<Text>();
  field->SetTextComponent(text);
  // The limit counts characters, not bytes: "héllo" takes six bytes in UTF-8 and still fits, and
  // only the "!" is dropped.
  field->SetCharacterLimit(5);
  std::vector<std::string> log;
  field->onValueChanged().AddListener([&](std::string s) { log.push_back("change:" + s); });
  field->onEndEdit().AddListener([&](std::string s) { log.push_back("end:" + s); });
  app.Step();
  mouse.Tap(At({}));
  EXPECT_TRUE(field->isFocused());
  InputFeed::PushText("héllo!");
  app.Step();
  InputFeed::PushKey(Key::Backspace, true);
  app.Step();
  InputFeed::PushKey(Key::Return, true);
  app.Step();
  // The pushed text is reported as one change, not one per letter, and Return ends the edit
  // without a further change.
  EXPECT_THAT(log, ElementsAre("change:héllo", "change:héll", "end:héll"));
  EXPECT_FALSE(field->isFocused());

  // Numbers only; Escape puts the old text back and ends the edit.
  log.clear();
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetTextWithoutNotify("");
  mouse.Tap(At({}));
  InputFeed::PushText("-12a3");
  app.Step();
  // The letter is filtered out and the digits around it are kept.
  EXPECT_EQ(field->text(), "-123");
  InputFeed::PushKey(Key::Escape, true);
  app.Step();
  // The text was empty when this edit began, so Escape reports a change back to the empty string
  // before the end.
  EXPECT_THAT(log, ElementsAre("change:-123", "change:", "end:"));
  field->SetTextWithoutNotify("héll");
  // A press elsewhere ends an edit too.
  log.clear();
  mouse.Tap(At({}));
  // The field is 80 high and centred, so y = 600 is well outside it. The text was not altered,
  // which is why only the end is logged.
  mouse.Tap(At({0, 600}));
  EXPECT_THAT(log, ElementsAre("end:héll"));
}

TEST_F(Controls, AValueListenerThatDestroysItsControlAtOnceEndsTheChangeCleanly) {
  // A pick from the open list: the row that was tapped goes on to close a list whose dropdown is gone.
  auto* dd = Control<Dropdown>("Dropdown", {0, 300}, {400, 80});
  dd->AddOptions(std::vector<std::string>{"Red", "Green"});
  Ref<Dropdown> dropdown(dd);
  dd->onValueChanged().AddListener([dd](int) { Object::DestroyImmediate(dd->gameObject()); }, dd);
  app.Step();
  mouse.Tap(At({0, 300}));
  ASSERT_TRUE(dd->IsExpanded());
  // The control's lower edge is at 300 - 40, and the second row's centre lies one and a half rows
  // of 80 below that.
  mouse.Tap(At({0, 300 - 40 - 120}));
  EXPECT_FALSE(dropdown);
  app.Step();
  EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr) << "the list went with its dropdown";

  // A toggle switched on in a group: the one going off destroys it while the group is still at work.
  auto* group = MakeUi("Group", canvas->transform())->AddComponent<ToggleGroup>();
  auto* first = Control<Toggle>("First", {-200, -300}, {150, 150});
  auto* second = Control<Toggle>("Second", {200, -300}, {150, 150});
  first->SetGroup(group);
  second->SetGroup(group);
  // Switched on before its listener is added, so the listener first runs when the toggle goes off.
  first->SetIsOn(true);
  first->onValueChanged().AddListener([second](bool) { Object::DestroyImmediate(second->gameObject()); });
  Ref<Toggle> doomed(second);
  app.Step();
  // The group turns First off before Second comes on, so the listener destroys Second in the
  // middle of its own switch. First has to stay off all the same.
  mouse.Tap(At({200, -300}));
  EXPECT_FALSE(doomed);
  EXPECT_FALSE(first->isOn());
}

TEST_F(Controls, DropdownOpensAListAboveEverythingAndPicks) {
  auto* dd = Control<Dropdown>("Dropdown", {0, 300}, {400, 80});
  dd->AddOptions({"Red", "Green", "Blue"});
  GameObject* caption = MakeUi("Label", dd->transform());
  auto* text = caption->AddComponent<Text>();
  dd->SetCaptionText(text);
  Button* behind = Control<Button>("Behind", {0, 140}, {400, 80});
  int behindClicks = 0;
  behind->onClick().AddListener([&] { ++behindClicks; });
  std::vector<int> picks;
  dd->onValueChanged().AddListener([&](int v) { picks.push_back(v); });
  app.Step();
  // The first option is selected by default, and its text has reached the caption after one step.
  EXPECT_EQ(text->text(), "Red");

  mouse.Tap(At({0, 300}));
  ASSERT_TRUE(dd->IsExpanded());
  // Rows hang below the control, 80 high: the third row's centre is 200 below the control's bottom.
  mouse.Tap(At({0, 300 - 40 - 200}));
  EXPECT_THAT(picks, ElementsAre(2));
  EXPECT_EQ(text->text(), "Blue");
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(behindClicks, 0);

  // A press outside the list closes it and reaches nothing else.
  mouse.Tap(At({0, 300}));
  mouse.Tap(At({0, -600}));
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_THAT(picks, ElementsAre(2));
  app.Step();
  // With the list gone, the same area belongs to the button behind again: it covers y from 100 to
  // 180, where the second row had been.
  mouse.Tap(At({0, 140}));
  EXPECT_EQ(behindClicks, 1);
}

}  // namespace
}  // namespace engine
