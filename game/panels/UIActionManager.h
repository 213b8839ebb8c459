#pragma once
// The UI action queue: steps of the older dialog system played one after another (close a dialog, show one,
// play an animator state, switch a status, wait). The head action starts at once; the manager polls it in its
// late frame step and starts the next when it is done, so at most one action completes per frame.
//
//   UIActionManager::Instance()->AppendQueue(from, UIAction::ActionType::DIALOG_CLOSE, true)
//       .AppendQueue(to, UIAction::ActionType::DIALOG_OPEN, true)
//       .RunQueue();
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Animator;
}

namespace ZenkorGame {

class UIDialog;
class UIStatusController;

class UIAction {
 public:
  enum class ActionType : int32_t {
    DIALOG_OPEN = 0,
    DIALOG_CLOSE = 1,
    ANIMATOR_PLAY = 2,
    ANIMATOR_STOP = 3,
    STATUS_CHANGE = 4,
    WAIT_FOR_SECONDS = 5,
  };
  enum class ActionStatus : int32_t { ACTION_IDLE = 0, ACTION_PLAYING = 1 };

  ActionType type = ActionType::DIALOG_OPEN;
  ActionStatus status = ActionStatus::ACTION_IDLE;

  void SetActionObject(UIDialog* obj, ActionType at);
  void SetActionObject(engine::Animator* obj, ActionType at, std::string c);
  void SetActionObject(UIStatusController* obj, ActionType at, int st);
  // Only a WAIT_FOR_SECONDS takes a duration; any other kind leaves the action as it was.
  void SetActionObject(ActionType at, float duration);
  void ChangeStatus(ActionStatus st) { status = st; }

  void Play(bool anim);
  bool CheckComplete();

  const std::string& arg() const { return arg_; }

 protected:
  engine::Ref<UIDialog> dialog;
  engine::Ref<engine::Animator> animator;
  engine::Ref<UIStatusController> stController;

 private:
  std::string arg_;
  double startTime_ = 0;  // game time
};

class UIActionManager : public Singleton<UIActionManager> {
 public:
  enum class ReadyState : int32_t { ACTION_START = 0, ACTION_PLAYING = 1, ACTION_COMPLETE = 2, QUEUE_FINISHED = 3, IDLE = 4 };

  struct QueueItem {
    std::shared_ptr<UIAction> action;
    bool playAnim = true;
  };

  UIActionManager();

  UIActionManager& AppendQueue(UIDialog* dialog, UIAction::ActionType at, bool anim);
  UIActionManager& AppendQueue(engine::Animator* animator, UIAction::ActionType at, std::string statusName);
  UIActionManager& AppendQueue(UIStatusController* stController, UIAction::ActionType at, int st);
  // Appends nothing for a kind other than WAIT_FOR_SECONDS.
  UIActionManager& AppendQueue(UIAction::ActionType at, float st);
  UIActionManager& AppendQueue(std::shared_ptr<UIAction> action, bool anim);
  void RemoveQueue(const UIAction* action);
  UIActionManager& RunQueue();
  bool IsQueueRunning() const { return state_ != ReadyState::IDLE; }
  void ResetQueue();
  // Runs once, when the queue next runs dry; then the queue is reset (and the callback with it).
  void OnQueueComplete(std::function<void()> callback) { onQueueComplete_ = std::move(callback); }
  void Init() {}

  ReadyState state() const { return state_; }
  size_t queueLength() const { return queue_.size(); }

 protected:
  void LateUpdate() override;

 private:
  void ChangeReadyState(ReadyState st, bool isUpdate);
  void UpdateState();

  std::list<std::shared_ptr<QueueItem>> queue_;
  std::function<void()> onQueueComplete_;
  std::shared_ptr<QueueItem> currentQueueItem_;
  ReadyState state_ = ReadyState::IDLE;
};

}  // namespace ZenkorGame
