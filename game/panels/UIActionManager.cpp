/*
 * Plays queued UI steps one after another through a small state machine. The AppendQueue overloads
 * wrap a target and its argument in a UIAction, RunQueue plays the head at once, and LateUpdate
 * polls it with CheckComplete. A finished head is popped and the next one started in the same
 * call. The head stays in the queue while it plays, and RunQueue does nothing unless the state is
 * IDLE.
 */
#include "game/panels/UIActionManager.h"

#include <charconv>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Contain.h"
#include "engine/time/Time.h"
#include "game/panels/UIActionQueue.h"
#include "game/panels/UIDialog.h"

namespace ZenkorGame {

namespace {

// Text that does not start with a number, or whose number is out of range, gives 0; trailing text
// is ignored, so "12x" gives 12.
int ParseInt(const std::string& text) {
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

float ParseFloat(const std::string& text) {
  float v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Writes the shortest text that parses back to the same float, so 0.25f is kept as "0.25" and the
// wait loses no precision.
std::string FloatText(float v) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

}  // namespace

void UIAction::SetActionObject(UIDialog* obj, ActionType at) {
  type = at;
  dialog = obj;
}

void UIAction::SetActionObject(engine::Animator* obj, ActionType at, std::string c) {
  type = at;
  animator = obj;
  arg_ = std::move(c);
}

void UIAction::SetActionObject(UIStatusController* obj, ActionType at, int st) {
  type = at;
  stController = obj;
  arg_ = std::to_string(st);
}

void UIAction::SetActionObject(ActionType at, float duration) {
  if (at != ActionType::WAIT_FOR_SECONDS) return;
  type = at;
  arg_ = FloatText(duration);
}

// Starts the action without waiting for it. Status goes back to idle first, so an action whose
// target is missing stays idle, and CheckComplete then reports it done.
void UIAction::Play(bool anim) {
  status = ActionStatus::ACTION_IDLE;
  switch (type) {
    case ActionType::DIALOG_OPEN:
      if (!dialog) return;
      status = ActionStatus::ACTION_PLAYING;
      dialog->Show(anim);
      break;
    case ActionType::DIALOG_CLOSE:
      if (!dialog) return;
      status = ActionStatus::ACTION_PLAYING;
      dialog->Close(anim);
      break;
    case ActionType::ANIMATOR_PLAY:
      if (!animator) return;
      status = ActionStatus::ACTION_PLAYING;
      // An earlier ANIMATOR_STOP may have left the animator disabled.
      animator->SetEnabled(true);
      animator->Play(arg_);
      break;
    case ActionType::ANIMATOR_STOP:
      if (animator) animator->SetEnabled(false);
      break;
    case ActionType::STATUS_CHANGE:
      if (!stController) return;
      status = ActionStatus::ACTION_PLAYING;
      stController->SetStatus(ParseInt(arg_));
      break;
    case ActionType::WAIT_FOR_SECONDS:
      // Taken when the wait starts, not when it is queued, so time spent behind other actions does
      // not count.
      startTime_ = engine::Time::time();
      status = ActionStatus::ACTION_PLAYING;
      break;
  }
}

// Decides from the target's present state, not from `status`, so a target destroyed in mid-action
// counts as done and does not hold up the queue.
bool UIAction::CheckComplete() {
  bool done = false;
  switch (type) {
    case ActionType::DIALOG_OPEN:
    case ActionType::DIALOG_CLOSE:
      done = !dialog || dialog->state() == UIDialog::ReadyState::IDLE;
      break;
    case ActionType::ANIMATOR_PLAY: {
      // Covers both a state that was never entered and one the animator has already left.
      if (!animator || !animator->IsInState(arg_)) {
        done = true;
        break;
      }
      // A state without time (NaN) has not finished.
      done = animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
      break;
    }
    case ActionType::ANIMATOR_STOP:
      done = true;
      break;
    case ActionType::STATUS_CHANGE:
      done = !stController || stController->currentStatus() == ParseInt(arg_);
      break;
    case ActionType::WAIT_FOR_SECONDS:
      done = engine::Time::time() - startTime_ >= ParseFloat(arg_);
      break;
  }
  if (done) status = ActionStatus::ACTION_IDLE;
  return done;
}

UIActionManager::UIActionManager() { ResetQueue(); }

UIActionManager& UIActionManager::AppendQueue(UIDialog* dialog, UIAction::ActionType at, bool anim) {
  auto action = std::make_shared<UIAction>();
  action->SetActionObject(dialog, at);
  return AppendQueue(std::move(action), anim);
}

UIActionManager& UIActionManager::AppendQueue(engine::Animator* animator, UIAction::ActionType at,
                                              std::string statusName) {
  auto action = std::make_shared<UIAction>();
  action->SetActionObject(animator, at, std::move(statusName));
  // Play reads the flag only for dialog actions, so the value passed here has no effect.
  return AppendQueue(std::move(action), true);
}

UIActionManager& UIActionManager::AppendQueue(UIStatusController* stController, UIAction::ActionType at, int st) {
  auto action = std::make_shared<UIAction>();
  action->SetActionObject(stController, at, st);
  return AppendQueue(std::move(action), true);
}

UIActionManager& UIActionManager::AppendQueue(UIAction::ActionType at, float st) {
  if (at != UIAction::ActionType::WAIT_FOR_SECONDS) return *this;
  auto action = std::make_shared<UIAction>();
  action->SetActionObject(at, st);
  return AppendQueue(std::move(action), true);
}

UIActionManager& UIActionManager::AppendQueue(std::shared_ptr<UIAction> action, bool anim) {
  queue_.push_back(std::make_shared<QueueItem>(QueueItem{std::move(action), anim}));
  return *this;
}

// Matches by identity and removes only the first entry that holds this action.
void UIActionManager::RemoveQueue(const UIAction* action) {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if ((*it)->action.get() == action) {
      queue_.erase(it);
      return;
    }
  }
}

UIActionManager& UIActionManager::RunQueue() {
  if (state_ != ReadyState::IDLE) return *this;
  if (queue_.empty()) {
    ChangeReadyState(ReadyState::QUEUE_FINISHED, true);
    return *this;
  }
  currentQueueItem_ = queue_.front();
  ChangeReadyState(ReadyState::ACTION_START, true);
  return *this;
}

void UIActionManager::ResetQueue() {
  queue_.clear();
  onQueueComplete_ = nullptr;
  currentQueueItem_ = nullptr;
  state_ = ReadyState::IDLE;
}

// With `isUpdate` the new state is handled at once, inside this call; without it, handling waits
// for the next LateUpdate.
void UIActionManager::ChangeReadyState(ReadyState st, bool isUpdate) {
  if (st == state_) return;
  state_ = st;
  if (isUpdate) UpdateState();
}

void UIActionManager::UpdateState() {
  switch (state_) {
    case ReadyState::ACTION_START:
      if (currentQueueItem_) {
        // Held here: the action may reset or trim the queue while it starts.
        std::shared_ptr<QueueItem> item = currentQueueItem_;
        if (item->action) item->action->Play(item->playAnim);
        // No update here: the first completion test is left to a later LateUpdate, which keeps
        // even instant actions from all running in one call.
        ChangeReadyState(ReadyState::ACTION_PLAYING, false);
      } else {
        ChangeReadyState(ReadyState::ACTION_COMPLETE, true);
      }
      break;
    case ReadyState::ACTION_PLAYING:
      if (!currentQueueItem_ || !currentQueueItem_->action || currentQueueItem_->action->CheckComplete())
        ChangeReadyState(ReadyState::ACTION_COMPLETE, true);
      break;
    case ReadyState::ACTION_COMPLETE:
      // Must be IDLE before RunQueue, whose guard would otherwise return without starting the next
      // action.
      state_ = ReadyState::IDLE;
      if (!queue_.empty()) queue_.pop_front();
      RunQueue();
      break;
    case ReadyState::QUEUE_FINISHED:
      if (onQueueComplete_) {
        // Moved out first, so a callback that resets the queue or sets a new callback does not
        // destroy the function being run.
        std::function<void()> callback = std::move(onQueueComplete_);
        onQueueComplete_ = nullptr;
        engine::Contained("the UI action queue's completion callback", callback);
        ResetQueue();
      } else {
        state_ = ReadyState::IDLE;
      }
      break;
    case ReadyState::IDLE:
      break;
  }
}

void UIActionManager::LateUpdate() {
  if (!queue_.empty() && currentQueueItem_) UpdateState();
}

}  // namespace ZenkorGame
