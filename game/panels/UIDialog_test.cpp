// The older dialog component's ready machine: what runs inside a request and what the frames finish, with and
// without its animator, and the floating dialog's back key and announcements.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/templates/FindAsset.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/UIDialog.h"
#include "game/panels/testing/PanelRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ZenkorGame::UIDialog;
using ZenkorGame::UIFloatDialog;
using State = UIDialog::ReadyState;

// Wraps a dialog class to record its protected hooks. Each note is written before the base hook
// runs, so a broadcast made by the base appears after the hook's own entry.
template <class Base>
class Traced : public Base {
 public:
  std::vector<std::string>* trace = nullptr;

 protected:
  void BeforeShow() override { Note("BeforeShow"); Base::BeforeShow(); }
  void AfterShow() override { Note("AfterShow"); Base::AfterShow(); }
  void BeforeClose() override { Note("BeforeClose"); Base::BeforeClose(); }
  void AfterClose() override { Note("AfterClose"); Base::AfterClose(); }

 private:
  // Adds " (active)" while the object is active, which lets the expected lists check activation
  // order too. The explicit this-> is needed because gameObject comes from a base that depends on
  // the template parameter.
  void Note(const char* what) {
    if (trace) trace->push_back(std::string(what) + (this->gameObject()->activeSelf() ? " (active)" : ""));
  }
};
using TracedDialog = Traced<UIDialog>;
using TracedFloat = Traced<UIFloatDialog>;

// Hooks, callbacks and bus listeners all write to one trace, so a single list checks their order
// relative to each other.
class Dialogs : public ::testing::Test {
 protected:
  Dialogs() {
    hide = PubSub::AddListener(EventDefine::FLOAT_DIALOG_HIDE, [this] { trace.push_back("hide sent"); });
    show = PubSub::AddListener(EventDefine::FLOAT_DIALOG_SHOW, [this] { trace.push_back("show sent"); });
  }
  // The listeners capture this fixture, so they are removed before its members are destroyed.
  ~Dialogs() override {
    PubSub::RemoveListener(EventDefine::FLOAT_DIALOG_HIDE, hide);
    PubSub::RemoveListener(EventDefine::FLOAT_DIALOG_SHOW, show);
  }

  // Starts with an inactive object so that activation by Show is visible in the trace. Without
  // animated the dialog has no animator, and requests for animation are then ignored.
  template <class D = TracedDialog>
  D* Make(bool animated) {
    auto* go = engine::GameObject::Create("Dialog");
    go->SetActive(false);
    D* d = go->AddComponent<D>();
    d->trace = &trace;
    if (animated) {
      auto* animator = go->AddComponent<engine::Animator>();
      animator->SetController(engine::templates::FindController("UIDialog"));
      d->SetAnimator(animator);
    }
    d->beforeShowCallback = [this] { trace.push_back("beforeShowCallback"); };
    d->afterShowCallback = [this] { trace.push_back("afterShowCallback"); };
    d->beforeCloseCallback = [this] { trace.push_back("beforeCloseCallback"); };
    d->afterCloseCallback = [this] { trace.push_back("afterCloseCallback"); };
    return d;
  }
  // Frames until the dialog is IDLE again (at most two seconds), and how many it took.
  int UntilIdle(UIDialog* d) {
    // Steps before it looks, so the result is at least 1 even for a dialog already IDLE. The limit
    // of 120 frames is two seconds at 60 a second.
    for (int frames = 1; frames <= 120; ++frames) {
      run.app.Step();
      if (d->state() == State::IDLE) return frames;
    }
    ADD_FAILURE() << "still in " << UIDialog::Name(d->state());
    // The failure above does not end the test; -1 also falls below any lower bound the caller
    // checks.
    return -1;
  }
  // Empties the trace as it returns it, so each check sees just what happened since the previous
  // one.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }

  PanelRun run;
  std::vector<std::string> trace;
  PubSub::Token hide, show;
};

// Asking for animation changes nothing without an animator: the show passes READY,
// OPEN_ANIM_START, OPEN_ANIM_COMPLETE and IDLE in one call. IDLE is logged ahead of the after-show
// hooks. The close needs one step, which takes it from CLOSE_ANIM_START through HIDDEN to IDLE.
TEST_F(Dialogs, WithoutAnimatorAShowRunsWhollyInsideTheCallAndACloseEndsInTheNextFrame) {
  auto* d = Make(false);
  LogCapture info(engine::LogLevel::Info);
  d->Show(true);
  EXPECT_EQ(d->state(), State::IDLE);
  EXPECT_TRUE(d->GetDialogActiveSelf());
  EXPECT_THAT(Take(), ElementsAre("beforeShowCallback", "BeforeShow (active)", "AfterShow (active)",
                                  "afterShowCallback"));
  EXPECT_THAT(info.Lines(), ElementsAre("Dialog:READY", "Dialog:OPEN_ANIM_START", "Dialog:OPEN_ANIM_COMPLETE",
                                        "Dialog:IDLE"));

  d->Close(true);
  EXPECT_EQ(d->state(), State::CLOSE_ANIM_START) << "the close finishes in the frame step";
  EXPECT_THAT(Take(), ElementsAre("beforeCloseCallback", "BeforeClose (active)"));
  run.app.Step();
  EXPECT_EQ(d->state(), State::IDLE);
  EXPECT_FALSE(d->GetDialogActiveSelf());
  EXPECT_THAT(Take(), ElementsAre("AfterClose", "afterCloseCallback"));
}

// Before-hooks run inside the request, while after-hooks wait for the animation to end. The object
// stays active until the closing state is over.
TEST_F(Dialogs, WithItsAnimatorTheOpenAndCloseStatesRunTheirLengthFirst) {
  auto* d = Make(true);
  d->Show(true);
  EXPECT_EQ(d->state(), State::OPEN_ANIM_PLAYING);
  EXPECT_TRUE(d->animator()->enabled());
  EXPECT_THAT(Take(), ElementsAre("beforeShowCallback", "BeforeShow (active)"));
  // "Open" is 0.3 s: 18 frames at 60 a second, and the frame that sees it over.
  const int openFrames = UntilIdle(d);
  EXPECT_GE(openFrames, 18);
  EXPECT_LE(openFrames, 20);
  EXPECT_THAT(Take(), ElementsAre("AfterShow (active)", "afterShowCallback"));

  d->Close(true);
  EXPECT_EQ(d->state(), State::CLOSE_ANIM_START);
  run.app.Step();
  EXPECT_EQ(d->state(), State::CLOSE_ANIM_PLAYING);
  EXPECT_TRUE(d->GetDialogActiveSelf()) << "on screen while it animates out";
  const int closeFrames = UntilIdle(d);
  // 0.25 s is 15 frames at 60 a second, and the step above already started the animation, so 14
  // more can be enough.
  EXPECT_GE(closeFrames, 14);  // "Close" is 0.25 s
  EXPECT_LE(closeFrames, 17);
  EXPECT_FALSE(d->GetDialogActiveSelf());
  EXPECT_THAT(Take(), ElementsAre("beforeCloseCallback", "BeforeClose (active)", "AfterClose",
                                  "afterCloseCallback"));
}

// Request disables the animator, and PlayAnimation returns before enabling it when no animation is
// wanted. The close still needs its frame step.
TEST_F(Dialogs, ARequestWithoutAnimationLeavesTheAnimatorDisabled) {
  auto* d = Make(true);
  d->Show(false);
  EXPECT_EQ(d->state(), State::IDLE);
  EXPECT_FALSE(d->animator()->enabled());
  d->Close(false);
  run.app.Step();
  EXPECT_EQ(d->state(), State::IDLE);
  EXPECT_FALSE(d->GetDialogActiveSelf());
  EXPECT_FALSE(d->animator()->enabled());
}

TEST_F(Dialogs, ACloseDuringTheOpenNeverReachesTheAfterShowHooks) {
  auto* d = Make(true);
  d->Show(true);
  // Five frames are well short of the 18 that "Open" lasts, so the close arrives in
  // OPEN_ANIM_PLAYING. It replaces that state, and OPEN_ANIM_COMPLETE, which would call the
  // after-show hooks, is not reached.
  run.app.RunFrames(5);
  d->Close(true);
  EXPECT_EQ(d->state(), State::CLOSE_ANIM_START);
  UntilIdle(d);
  EXPECT_FALSE(d->GetDialogActiveSelf());
  EXPECT_THAT(Take(), ElementsAre("beforeShowCallback", "BeforeShow (active)", "beforeCloseCallback",
                                  "BeforeClose (active)", "AfterClose", "afterCloseCallback"));
}

TEST_F(Dialogs, AnAfterCallbackMayStartTheNextRequestAtOnce) {
  auto* d = Make(false);
  // The state is already IDLE when this runs, so the nested Show goes through all its states
  // inside the close's last step. Nothing after the callback changes the state, so the dialog
  // stays visible.
  d->afterCloseCallback = [d] { d->Show(false); };
  d->Show(false);
  d->Close(false);
  run.app.Step();
  EXPECT_EQ(d->state(), State::IDLE);
  EXPECT_TRUE(d->GetDialogActiveSelf()) << "shown again from its after-close callback";
}

TEST_F(Dialogs, EscapeClosesAShownFloatingDialogWithItsAnimation) {
  auto* d = Make<TracedFloat>(true);
  d->Show(true);
  UntilIdle(d);
  // Discards the entries of the opening, leaving the close to be checked by itself.
  Take();
  engine::InputFeed::PushKey(engine::Key::Escape, true);
  run.app.Step();
  engine::InputFeed::PushKey(engine::Key::Escape, false);
  // The same frame's step goes on to start "Close".
  EXPECT_EQ(d->state(), State::CLOSE_ANIM_PLAYING) << "animated";
  EXPECT_TRUE(d->animator()->enabled());
  UntilIdle(d);
  EXPECT_FALSE(d->GetDialogActiveSelf());
  // The hide broadcast comes from the floating dialog's AfterClose, hence its place between that
  // hook and the callback.
  EXPECT_THAT(Take(), ElementsAre("beforeCloseCallback", "BeforeClose (active)", "AfterClose", "hide sent",
                                  "afterCloseCallback"));
}

// Covers both reasons to stay open: the plain dialog does not read the key, and the floating one
// has its escape flag off.
TEST_F(Dialogs, EscapeLeavesADialogAloneThatDoesNotAskForIt) {
  auto* plain = Make(false);
  auto* fixed = Make<TracedFloat>(false);
  fixed->escape = false;
  plain->Show(false);
  fixed->Show(false);
  engine::InputFeed::PushKey(engine::Key::Escape, true);
  run.app.Step();
  engine::InputFeed::PushKey(engine::Key::Escape, false);
  // A close may need a further frame to deactivate its object, so this second step would expose
  // one begun in the first.
  run.app.Step();
  EXPECT_TRUE(plain->GetDialogActiveSelf());
  EXPECT_TRUE(fixed->GetDialogActiveSelf());
}

// The first show is silent but sets the flag again, so the hide after it and the second show are
// both announced.
TEST_F(Dialogs, AClearedMessageFlagSilencesOnlyTheFirstAnnouncement) {
  auto* d = Make<TracedFloat>(false);
  d->dialogMsg = false;
  d->Show(false);
  EXPECT_THAT(Take(), ElementsAre("beforeShowCallback", "BeforeShow (active)", "AfterShow (active)",
                                  "afterShowCallback"));
  d->Close(false);
  run.app.Step();
  EXPECT_THAT(Take(), ElementsAre("beforeCloseCallback", "BeforeClose (active)", "AfterClose", "hide sent",
                                  "afterCloseCallback"));
  d->Show(false);
  EXPECT_THAT(Take(), ElementsAre("beforeShowCallback", "BeforeShow (active)", "show sent", "AfterShow (active)",
                                  "afterShowCallback"));
}

TEST_F(Dialogs, CreateCopiesTheClassesTemplateUnderTheParentAtItsOrigin) {
  auto* parent = engine::GameObject::Create("Parent");
  // An offset parent tells the local origin from the world origin: a copy that kept its world
  // position would not sit at local zero.
  parent->transform()->SetLocalPosition({300, 200, 0});
  // No name is given, so the class name selects the template "Prefabs/UIFloatDialog".
  auto* d = UIDialog::Create<UIFloatDialog>(parent->transform());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->transform()->parent(), parent->transform());
  EXPECT_EQ(d->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(d->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(d->gameObject()->transformAs<engine::RectTransform>()->sizeDelta(), engine::Vector2(0, 0));
  ASSERT_NE(d->animator(), nullptr) << "the template sets its animator";
  EXPECT_TRUE(d->escape);

  LogCapture errors(engine::LogLevel::Error);
  EXPECT_EQ(UIDialog::Create<UIFloatDialog>(parent->transform(), "UI/NoSuchDialog"), nullptr);
  EXPECT_EQ(UIDialog::Create<UIFloatDialog>(parent->transform(), "UI/UIExplain"), nullptr) << "no dialog on it";
  // One error comes from each way to fail: a template that cannot be loaded, and a copy without
  // the requested component, which is destroyed.
  EXPECT_EQ(errors.Lines().size(), 2u);
}

}  // namespace
