#pragma once
// The older dialog component: it shows or hides its own object through a ready machine, playing the animator
// states "Open" and "Close" on the way when asked to and an animator is set. The UI action queue drives it.
//
//   dialog->afterShowCallback = [] { ... };   // runs with the state already IDLE
//   dialog->Show(true);                       // returns in OPEN_ANIM_PLAYING; the frame steps finish it
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace ZenkorGame {

class UIDialog : public engine::Cloneable<UIDialog, engine::MonoBehaviour> {
 public:
  enum class ReadyState : int32_t {
    IDLE = 0,
    READY = 1,
    OPEN_ANIM_START = 2,
    OPEN_ANIM_PLAYING = 3,
    OPEN_ANIM_COMPLETE = 4,
    WILL_CLOSE = 5,
    CLOSE_ANIM_START = 6,
    CLOSE_ANIM_PLAYING = 7,
    CLOSE_ANIM_COMPLETE = 8,
    HIDDEN = 9,
  };
  static constexpr const char* OPEN_ANIM_NAME = "Open";
  static constexpr const char* CLOSE_ANIM_NAME = "Close";

  std::function<void()> beforeShowCallback;
  std::function<void()> afterShowCallback;
  std::function<void()> beforeCloseCallback;
  std::function<void()> afterCloseCallback;

  ReadyState state() const { return state_; }
  void Show(bool playAnim);
  void Close(bool playAnim);
  // Processes the current state once.
  void UpdateState();
  bool GetDialogActiveSelf() const;
  void PlayAnim(std::string_view st);
  void SetAnimTrigger(std::string_view tg);

  void SetAnimator(engine::Animator* animator);
  void OnCloned(const engine::CloneMap& map) override;
  engine::Animator* animator() const { return anim.get(); }

  // The dialog template "Prefabs/<name>" (the class's short name when empty) under `parent`, at local zero,
  // scale one and no size of its own. Null, with an error logged, when it is missing or has no T.
  template <class T>
  static T* Create(engine::Transform* parent, std::string_view name = {}) {
    engine::GameObject* go = Instantiate(parent, name.empty() ? T::kClassName : name);
    if (!go) return nullptr;
    T* dialog = go->GetComponent<T>();
    if (!dialog) DropInstance(go, T::kClassName);
    return dialog;
  }
  static constexpr const char* kClassName = "UIDialog";

  static const char* Name(ReadyState st);

 protected:
  virtual void BeforeShow() {}
  virtual void AfterShow() {}
  virtual void BeforeClose() {}
  virtual void AfterClose() {}

  void Update() override;
  void SetState(ReadyState st) { state_ = st; }
  static engine::GameObject* Instantiate(engine::Transform* parent, std::string_view name);
  static void DropInstance(engine::GameObject* go, std::string_view className);

  engine::Ref<engine::Animator> anim;
  bool isPlayAnim = true;

 private:
  void Request(bool playAnim, ReadyState st);
  void ChangeReadyState(ReadyState st, bool isUpdate);
  // Whether the animation started; when not, the matching COMPLETE state has already been processed.
  bool PlayAnimation(const char* stateName, ReadyState complete);
  bool AnimationRunning(const char* stateName) const;
  void Callback(const std::function<void()>& cb, const char* what);

  ReadyState state_ = ReadyState::IDLE;
};

// A dialog that Escape (the device's back key) closes and that announces each show and each close on the bus.
class UIFloatDialog : public engine::Cloneable<UIFloatDialog, UIDialog> {
 public:
  static constexpr const char* kClassName = "UIFloatDialog";

  bool escape = true;
  // Cleared in a template, the first announcement (show or close, whichever comes first) is skipped.
  bool dialogMsg = true;

 protected:
  void Update() override;
  void BeforeShow() override;
  void AfterClose() override;
};

}  // namespace ZenkorGame
