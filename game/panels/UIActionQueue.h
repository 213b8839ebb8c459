#pragma once
// The template components that feed the UI action queue: a configured list of actions, the action button, the
// status controller and its list filler, and the receiver of animation events.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"
#include "game/panels/UIActionManager.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace ZenkorGame {

class UIDialog;

// Queues all of its actions, in order, when played.
class UIActionQueue : public engine::Cloneable<UIActionQueue, engine::MonoBehaviour> {
 public:
  struct UIActionConfig {
    UIAction::ActionType type = UIAction::ActionType::DIALOG_OPEN;
    engine::Ref<UIDialog> dialog;
    engine::Ref<engine::Animator> animator;
    engine::Ref<UIStatusController> stController;
    std::string arg;
  };
  std::vector<UIActionConfig> actions;

  void Play();
  void OnCloned(const engine::CloneMap& map) override;
};

// On a click: close `from`, show and close `loading`, show `to`, each step waiting for the one before.
class UIActiveButton : public engine::Cloneable<UIActiveButton, engine::MonoBehaviour>,
                       public engine::IPointerClickHandler {
 public:
  std::vector<engine::Ref<UIDialog>> from;
  std::vector<engine::Ref<UIDialog>> to;
  engine::Ref<UIDialog> loading;
  bool interactable = true;

  engine::UIEvent<>& onClick() { return ClickEvent; }
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  void Press();
  engine::UIEvent<> ClickEvent;
};

// Switches groups of objects by a status index; a click queues the dialog change set for the current status.
class UIStatusController : public engine::Cloneable<UIStatusController, engine::MonoBehaviour>,
                           public engine::IPointerClickHandler {
 public:
  struct UIStatusConfig {
    std::vector<engine::Ref<engine::GameObject>> objShow;
    std::vector<engine::Ref<engine::GameObject>> objHide;
    engine::Ref<UIDialog> from;
    engine::Ref<UIDialog> loading;
    engine::Ref<UIDialog> to;
    int32_t status = 0;
  };

  bool interactable = true;
  engine::Ref<engine::GameObject> uiIndex;
  std::vector<UIStatusConfig> statusConfigs;

  int32_t currentStatus() const { return currentStatus_; }
  // An index outside the configs does nothing.
  void SetStatus(int st);
  void SetIndexText(int index);
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  int32_t currentStatus_ = 0;
};

// Fills a list with numbered status-controller items, one per status, on its first frame.
class UIListManager : public engine::Cloneable<UIListManager, engine::MonoBehaviour> {
 public:
  engine::Ref<engine::Transform> uiListParent;
  std::vector<int32_t> statusConfig;
  engine::Ref<engine::GameObject> itemTemplate;

  void CreateItems();
  void OnCloned(const engine::CloneMap& map) override;

 protected:
  void Start() override { CreateItems(); }
};

// What animation events call by name.
class UIAnimationHelper : public engine::Cloneable<UIAnimationHelper, engine::MonoBehaviour> {
 public:
  static constexpr const char* kChopSound = "worker_chop";
  static constexpr int kMaxChopSounds = 3;

  std::vector<engine::Ref<UIActionQueue>> actions;
  int32_t soundPlayCount = 0;
  engine::Ref<engine::GameObject> self;

  // Only the chopping sound is capped, at three per enabling; every other sound always plays.
  void PlaySoundEffect(const std::string& fileName);
  void PlayActionQueue(int index);
  void SwitchAnimatorState(const std::string& stateName);
  void SendMessage(const std::string& msg);
  void OnDeleteSelf();
  void OnCloned(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override { soundPlayCount = 0; }
};

}  // namespace ZenkorGame

namespace ZenkorGame {
// The dialogs and the components above as template types, with their template fields.
void RegisterActionTemplateTypes();
}  // namespace ZenkorGame
