// The UI action queue: one action completes per late frame, each kind's completion, the components that feed
// the queue, and the chopping-sound cap of the animation-event receiver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/templates/FindAsset.h"
#include "engine/ui/Text.h"
#include "game/panels/UIActionManager.h"
#include "game/panels/UIActionQueue.h"
#include "game/panels/UIDialog.h"
#include "game/panels/testing/PanelRun.h"

namespace {

using ::testing::ElementsAre;
using ZenkorGame::UIAction;
using ZenkorGame::UIActionManager;
using ZenkorGame::UIDialog;
using Type = UIAction::ActionType;
using Ready = UIActionManager::ReadyState;

// Gives each test a panel run, the shared manager and a trace in which the dialogs record their
// callbacks, so a test can check both what happened and in which order.
class ActionQueue : public ::testing::Test {
 protected:
  // Makes a hidden dialog that records "<name> shown" and "<name> closed". Without an animator it
  // settles as soon as it is opened or closed, so its action is done at the first poll; with one,
  // the action lasts as long as the animation.
  UIDialog* Dialog(const std::string& name, bool animated = false) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* d = go->AddComponent<UIDialog>();
    if (animated) {
      auto* animator = go->AddComponent<engine::Animator>();
      animator->SetController(engine::templates::FindController("UIDialog"));
      d->SetAnimator(animator);
    }
    d->afterShowCallback = [this, name] { trace.push_back(name + " shown"); };
    d->afterCloseCallback = [this, name] { trace.push_back(name + " closed"); };
    return d;
  }
  // Empties the trace as it returns it, so each expectation sees only what happened since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }

  // Members are initialised in the order of declaration, so the run exists before Instance() is
  // asked for the manager.
  PanelRun run;
  UIActionManager& manager = *UIActionManager::Instance();
  std::vector<std::string> trace;
};

// Three actions need three frames after RunQueue: the first completes a and opens b, the second
// completes b and opens c, and the third completes c, finds the queue dry and runs the callback.
TEST_F(ActionQueue, QueuedActionsCompleteOnePerLateFrame) {
  UIDialog* a = Dialog("a");
  UIDialog* b = Dialog("b");
  UIDialog* c = Dialog("c");
  int finished = 0;
  manager.OnQueueComplete([&] { ++finished; });
  manager.AppendQueue(a, Type::DIALOG_OPEN, true).AppendQueue(b, Type::DIALOG_OPEN, true)
      .AppendQueue(c, Type::DIALOG_OPEN, true).RunQueue();
  EXPECT_THAT(Take(), ElementsAre("a shown")) << "the head starts inside RunQueue";
  EXPECT_TRUE(manager.IsQueueRunning());
  run.app.Step();
  EXPECT_THAT(Take(), ElementsAre("b shown"));
  run.app.Step();
  EXPECT_THAT(Take(), ElementsAre("c shown"));
  EXPECT_EQ(finished, 0);
  run.app.Step();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(manager.IsQueueRunning());
  EXPECT_EQ(manager.queueLength(), 0u);
  run.app.RunFrames(3);
  EXPECT_EQ(finished, 1) << "a completion callback serves one run";
}

// An empty queue goes straight from IDLE to QUEUE_FINISHED inside RunQueue, so no frame has to
// pass. The second run has no callback left and takes the branch that only returns to IDLE.
TEST_F(ActionQueue, AnEmptyIdleQueueFinishesAtOnce) {
  int finished = 0;
  manager.OnQueueComplete([&] { ++finished; });
  manager.RunQueue();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(manager.state(), Ready::IDLE);
  manager.RunQueue();
  EXPECT_EQ(finished, 1) << "the reset cleared it";
  EXPECT_EQ(manager.state(), Ready::IDLE);
}

TEST_F(ActionQueue, AFloatArgumentOnlyMakesAWait) {
  // Comparing addresses shows that the refused call still returns the manager, so a chain of
  // appends can go on after it.
  EXPECT_EQ(&manager.AppendQueue(Type::DIALOG_OPEN, 1.5f), &manager);
  EXPECT_EQ(manager.queueLength(), 0u);
  manager.AppendQueue(Type::WAIT_FOR_SECONDS, 1.5f);
  EXPECT_EQ(manager.queueLength(), 1u);

  UIAction action;
  action.SetActionObject(Type::ANIMATOR_PLAY, 2.0f);
  // DIALOG_OPEN is the type a new UIAction starts with, so it shows that the refused call changed
  // nothing.
  EXPECT_EQ(action.type, Type::DIALOG_OPEN) << "unchanged";
  EXPECT_EQ(action.arg(), "");
  action.SetActionObject(Type::WAIT_FOR_SECONDS, 0.25f);
  EXPECT_EQ(action.arg(), "0.25");
}

// After 0.4 s the 0.5 s wait still holds; by 0.6 s it has passed, and the late frame that sees
// this also opens the dialog.
TEST_F(ActionQueue, AWaitHoldsTheQueueForItsGameTime) {
  UIDialog* after = Dialog("after");
  manager.AppendQueue(Type::WAIT_FOR_SECONDS, 0.5f).AppendQueue(after, Type::DIALOG_OPEN, true).RunQueue();
  run.app.RunFor(0.4);
  EXPECT_THAT(Take(), ::testing::IsEmpty());
  run.app.RunFor(0.2);
  EXPECT_THAT(Take(), ElementsAre("after shown"));
}

TEST_F(ActionQueue, AnAnimatedDialogActionWaitsForTheDialogToSettle) {
  UIDialog* a = Dialog("a", true);
  UIDialog* b = Dialog("b");
  manager.AppendQueue(a, Type::DIALOG_OPEN, true).AppendQueue(b, Type::DIALOG_OPEN, true).RunQueue();
  run.app.RunFor(0.2);
  EXPECT_THAT(Take(), ::testing::IsEmpty()) << "'Open' is still playing";
  run.app.RunFor(0.2);
  // Both names arrive in one window: a settles during it, and the poll that finds a idle opens b,
  // which has no animation to wait for.
  EXPECT_THAT(Take(), ElementsAre("a shown", "b shown"));
}

// Covers the two ways an animator action ends: the state's normalized time reaches 1, or the
// animator is not in the named state when polled.
TEST_F(ActionQueue, AnAnimatorPlayCompletesWhenItsStateEndsOrIsNotEntered) {
  auto* go = engine::GameObject::Create("Animated");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetController(engine::templates::FindController("UIDialog"));
  UIDialog* next = Dialog("next");

  manager.AppendQueue(animator, Type::ANIMATOR_PLAY, "Close").AppendQueue(next, Type::DIALOG_OPEN, true).RunQueue();
  // The state is entered inside RunQueue, so the first poll already finds the animator in it and
  // does not take the action for finished.
  EXPECT_TRUE(animator->IsInState("Close"));
  run.app.RunFor(0.15);
  EXPECT_THAT(Take(), ::testing::IsEmpty());
  run.app.RunFor(0.2);
  EXPECT_THAT(Take(), ElementsAre("next shown"));

  // A state the animator never enters: done at the first test.
  UIDialog* other = Dialog("other");
  manager.AppendQueue(animator, Type::ANIMATOR_PLAY, "NoSuchState").AppendQueue(other, Type::DIALOG_OPEN, true);
  {
    // The head is played inside RunQueue, so whatever the animator logs about the unknown state
    // falls within this capture.
    LogCapture quiet;
    manager.RunQueue();
  }
  run.app.Step();
  EXPECT_THAT(Take(), ElementsAre("other shown"));
}

TEST_F(ActionQueue, AnActionWithoutTargetFinishesAtItsFirstTest) {
  UIDialog* d = Dialog("d");
  // The casts choose the overload, since a bare nullptr would fit more than one. RunQueue plays
  // the empty close, the first frame completes it and plays the empty status change, and the
  // second completes that and opens d.
  manager.AppendQueue(static_cast<UIDialog*>(nullptr), Type::DIALOG_CLOSE, true)
      .AppendQueue(static_cast<ZenkorGame::UIStatusController*>(nullptr), Type::STATUS_CHANGE, 2)
      .AppendQueue(d, Type::DIALOG_OPEN, true)
      .RunQueue();
  run.app.RunFrames(2);
  EXPECT_THAT(Take(), ElementsAre("d shown"));
}

TEST_F(ActionQueue, TheActionButtonClosesShowsTheLoadingDialogThenOpens) {
  UIDialog* old1 = Dialog("old1");
  UIDialog* old2 = Dialog("old2");
  UIDialog* loading = Dialog("loading");
  UIDialog* fresh = Dialog("new");
  old1->Show(false);
  old2->Show(false);
  // Drops the two "shown" entries made by the setup above.
  Take();
  auto* button = engine::GameObject::Create("Button")->AddComponent<ZenkorGame::UIActiveButton>();
  button->from = {old1, old2};
  button->loading = loading;
  button->to = {fresh};
  button->onClick().AddListener([this] { trace.push_back("listener"); });
  engine::PointerEventData click(nullptr);
  button->OnPointerClick(click);
  // The click itself starts closing old1. Four frames then bring on old2's close, the loading
  // dialog's opening, its close and the new dialog, and a fifth ends the queue, so eight leave
  // room to spare.
  run.app.RunFrames(8);
  EXPECT_THAT(Take(), ElementsAre("listener", "old1 closed", "old2 closed", "loading shown", "loading closed",
                                  "new shown"));
  EXPECT_TRUE(fresh->GetDialogActiveSelf());
  EXPECT_FALSE(loading->GetDialogActiveSelf());

  // OnPointerClick tests this before Press, so not even the listener runs.
  button->interactable = false;
  button->OnPointerClick(click);
  run.app.RunFrames(2);
  EXPECT_THAT(Take(), ::testing::IsEmpty());
}

TEST_F(ActionQueue, TheStatusControllerSwitchesObjectsAndTheOpenedDialogsStatus) {
  auto* shown = engine::GameObject::Create("Shown");
  auto* hidden = engine::GameObject::Create("Hidden");
  shown->SetActive(false);
  UIDialog* target = Dialog("target");
  auto* targetStatus = target->gameObject()->AddComponent<ZenkorGame::UIStatusController>();
  // Three configs make status 2 a valid index for the change queued after the opening.
  targetStatus->statusConfigs.resize(3);

  auto* label = engine::GameObject::Create("Index");
  label->AddComponent<engine::Text>();
  auto* item = engine::GameObject::Create("Item")->AddComponent<ZenkorGame::UIStatusController>();
  item->uiIndex = label;
  item->statusConfigs.resize(2);
  item->statusConfigs[1].objShow = {shown};
  item->statusConfigs[1].objHide = {hidden};
  item->statusConfigs[1].to = target;
  item->statusConfigs[1].status = 2;

  // With two configs only 0 and 1 are valid, so SetStatus returns before it touches an object or
  // the current status.
  item->SetStatus(5);
  EXPECT_EQ(item->currentStatus(), 0) << "outside the configs: nothing";
  item->SetStatus(1);
  EXPECT_EQ(item->currentStatus(), 1);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  item->SetIndexText(7);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "7");

  engine::PointerEventData click(nullptr);
  item->OnPointerClick(click);
  // The click opens the target, the first frame applies status 2 to it, and the second completes
  // that and empties the queue; the third is spare.
  run.app.RunFrames(3);
  EXPECT_THAT(Take(), ElementsAre("target shown"));
  EXPECT_EQ(targetStatus->currentStatus(), 2);
  EXPECT_FALSE(manager.IsQueueRunning());
}

TEST_F(ActionQueue, TheListFillerNumbersOneItemPerStatus) {
  auto* parent = engine::GameObject::Create("List");
  auto* templ = engine::GameObject::Create("ItemTemplate");
  auto* controller = templ->AddComponent<ZenkorGame::UIStatusController>();
  controller->statusConfigs.resize(3);
  // The label is a child of the template, so it is copied along and each copy's `uiIndex` is
  // remapped to its own label. A label outside the template would be shared, and the numbers would
  // overwrite each other.
  auto* index = engine::GameObject::Create("Index", templ->transform());
  index->AddComponent<engine::Text>();
  controller->uiIndex = index;
  auto* list = parent->AddComponent<ZenkorGame::UIListManager>();
  list->uiListParent = parent->transform();
  list->itemTemplate = templ;
  list->statusConfig = {2, 0, 1};
  // The items appear during the first frame, not when the fields are set.
  run.app.Step();
  ASSERT_EQ(parent->transform()->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* c = parent->transform()->GetChild(i)->gameObject()->GetComponent<ZenkorGame::UIStatusController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->currentStatus(), list->statusConfig[static_cast<size_t>(i)]);
    // Labels count from 1: the item at index 0 has status 2 and reads "1".
    EXPECT_EQ(c->uiIndex->GetComponent<engine::Text>()->text(), std::to_string(i + 1));
  }
}

TEST_F(ActionQueue, OnlyTheChoppingSoundIsCappedPerEnabling) {
  // The cast is unchecked, so it relies on the panel run using the headless device.
  auto& device = static_cast<engine::HeadlessAudioDevice&>(engine::Audio::device());
  auto* go = engine::GameObject::Create("Worker");
  auto* helper = go->AddComponent<ZenkorGame::UIAnimationHelper>();
  run.app.Step();
  // Forgets requests made before the calls under test.
  device.ClearRequests();
  // Returns the names of the sound effects requested since the last call, then clears every
  // request, those of other kinds included.
  auto effects = [&] {
    std::vector<std::string> names;
    for (const auto& r : device.requests())
      if (r.kind == engine::AudioRequest::Kind::Effect) names.push_back(r.name);
    device.ClearRequests();
    return names;
  };
  for (int i = 0; i < 5; ++i) {
    helper->PlaySoundEffect("Sounds/worker_chop.ogg");
    helper->PlaySoundEffect("Sounds/ui/button_click.wav");
  }
  // Five rounds ask for ten sounds. The first three rounds play both, and the last two play only
  // the click, which leaves eight.
  EXPECT_THAT(effects(), ElementsAre("worker_chop", "button_click", "worker_chop", "button_click", "worker_chop",
                                     "button_click", "button_click", "button_click"));
  helper->SetEnabled(false);
  helper->SetEnabled(true);
  // A bare name works like a path, because only the file's stem reaches the audio manager.
  helper->PlaySoundEffect("worker_chop");
  EXPECT_THAT(effects(), ElementsAre("worker_chop")) << "the count starts over";
}

TEST_F(ActionQueue, TheAnimationReceiverPlaysItsQueuesSendsAndDeletes) {
  UIDialog* d = Dialog("d");
  auto* go = engine::GameObject::Create("Receiver");
  auto* queue = go->AddComponent<ZenkorGame::UIActionQueue>();
  queue->actions = {{Type::WAIT_FOR_SECONDS, nullptr, nullptr, nullptr, "0.1"},
                    {Type::DIALOG_OPEN, d, nullptr, nullptr, ""}};
  auto* helper = go->AddComponent<ZenkorGame::UIAnimationHelper>();
  helper->actions = {queue};
  // The receiver has one queue, so index 3 is out of range and the call returns without touching
  // the manager.
  helper->PlayActionQueue(3);
  EXPECT_FALSE(manager.IsQueueRunning()) << "no such queue";
  helper->PlayActionQueue(0);
  run.app.RunFor(0.2);
  EXPECT_THAT(Take(), ElementsAre("d shown"));

  int heard = 0;
  auto token = PubSub::AddListener("island_ready", [&] { ++heard; });
  helper->SendMessage("island_ready");
  // The listener captures the local `heard` by reference, so it must be gone before the test
  // returns.
  PubSub::RemoveListener("island_ready", token);
  EXPECT_EQ(heard, 1);

  auto* doomed = engine::GameObject::Create("Doomed");
  helper->self = doomed;
  // A Ref turns null once its object is destroyed, so the deletion can be checked without touching
  // a dead pointer.
  engine::Ref<engine::GameObject> handle(doomed);
  helper->OnDeleteSelf();
  run.app.Step();
  EXPECT_FALSE(handle);
  helper->OnDeleteSelf();  // already gone: nothing
}

}  // namespace

namespace {

// Reads the components from template text, plays the queue they describe, then checks that
// references inside the copied list items were remapped.
TEST_F(ActionQueue, TheComponentsReadTheirFieldsFromATemplate) {
  // References are paths from the root, which is why the Item's own component writes "Item/Index"
  // and not "Index".
  auto original = engine::GameObjectTemplate::Parse("QueueTemplate", R"({
    "name": "Root",
    "components": [
      {"type": "UIActionQueue", "fields": {"actions": [
        {"type": "WAIT_FOR_SECONDS", "arg": "0.1"},
        {"type": "DIALOG_OPEN", "dialog": "Dialog"},
        {"type": "STATUS_CHANGE", "stController": "Item", "arg": "1"}]}},
      {"type": "UIListManager", "fields": {"uiListParent": "List", "statusConfig": [1, 0], "itemTemplate": "Item"}}
    ],
    "children": [
      {"name": "Dialog", "active": false, "components": [{"type": "UIFloatDialog", "fields": {"dialogMsg": false}}]},
      {"name": "List"},
      {"name": "Item", "components": [{"type": "UIStatusController", "fields": {
        "uiIndex": "Item/Index", "statusConfigs": [{"objHide": ["Item/Index"]}, {"objShow": ["Item/Index"], "status": 3}]}}],
       "children": [{"name": "Index", "components": [{"type": "Text"}]}]}
    ]})");
  ASSERT_TRUE(original);
  LogCapture errors(engine::LogLevel::Error);
  engine::GameObject* root = original->Instantiate();
  EXPECT_TRUE(errors.Lines().empty()) << ::testing::PrintToString(errors.Lines());

  auto* queue = root->GetComponent<ZenkorGame::UIActionQueue>();
  ASSERT_EQ(queue->actions.size(), 3u);
  auto* dialog = root->transform()->Find("Dialog")->gameObject()->GetComponent<ZenkorGame::UIFloatDialog>();
  // The field holds a UIDialog, yet the reference finds the UIFloatDialog on the named object, so
  // a derived dialog type can be used.
  EXPECT_EQ(queue->actions[1].dialog.get(), dialog);
  EXPECT_FALSE(dialog->dialogMsg);
  auto* item = root->transform()->Find("Item")->gameObject()->GetComponent<ZenkorGame::UIStatusController>();
  EXPECT_EQ(queue->actions[2].stController.get(), item);
  ASSERT_EQ(item->statusConfigs.size(), 2u);
  EXPECT_EQ(item->statusConfigs[1].status, 3);

  queue->Play();
  // Long enough for the 0.1 s wait, the opening and the status change, each of which begins only
  // after the one before it is done.
  run.app.RunFor(0.3);
  EXPECT_TRUE(dialog->GetDialogActiveSelf());
  EXPECT_EQ(item->currentStatus(), 1);
  // The list filler's items are copies of the item, each pointing at its own label.
  engine::Transform* list = root->transform()->Find("List");
  // One item for each entry of `statusConfig`, which is [1, 0].
  ASSERT_EQ(list->childCount(), 2);
  auto* first = list->GetChild(0)->gameObject()->GetComponent<ZenkorGame::UIStatusController>();
  EXPECT_EQ(first->uiIndex->transform()->parent(), first->transform());
  // The second copy has status 0, which hides its label. Had the show and hide lists not been
  // remapped, both copies would switch the template's label instead of their own.
  EXPECT_TRUE(first->uiIndex->activeSelf()) << "status 1 shows it";
  EXPECT_EQ(first->uiIndex->GetComponent<engine::Text>()->text(), "1");
}

}  // namespace
