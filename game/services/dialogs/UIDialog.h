#pragma once
// The SDK dialogs' base: a dialog shows and hides its own object through a four-state machine, with a callback
// before and after each show and each close. It loads its layout from "Prefabs/" + a name and knows nothing of
// the game's panels.
//
//   auto* quit = UIDialog::Create<UIQuitWindow>(canvas, "UIQuitWindow");   // null when the layout lacks one
//   quit->afterCloseCallback = [] { ... };
//   quit->Show();
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace ZenkorSDK {

class UIDialog : public engine::MonoBehaviour {
 public:
  enum class ReadyState : int {
    IDLE = 0,        // nothing pending
    READY = 1,       // show requested
    WILL_CLOSE = 2,  // close requested
    HIDDEN = 3,      // being hidden
  };

  std::function<void()> beforeShowCallback;
  std::function<void()> afterShowCallback;
  std::function<void()> beforeCloseCallback;
  std::function<void()> afterCloseCallback;

  ReadyState state() const { return state_; }
  // A show while on screen runs the whole show again; a close while closing does nothing.
  void Show();
  void Close();
  bool GetDialogActiveSelf() const;

  // The layout "Prefabs/<name>" under `parent` (the scene's top when null), at local zero, scale one and no size
  // of its own. Null, with an error logged, when there is no such layout or it has no T (the copy is destroyed).
  template <class T>
  static T* Create(engine::Transform* parent, std::string_view name) {
    engine::GameObject* go = Instantiate(parent, name);
    if (!go) return nullptr;
    T* dialog = go->GetComponent<T>();
    if (!dialog) Drop(go, name);
    return dialog;
  }

 protected:
  virtual void BeforeShow() {}
  virtual void AfterShow() {}
  virtual void BeforeClose() {}
  virtual void AfterClose() {}

  void Update() override;
  // Runs the pending transition.
  void Step();
  // The component of the first descendant named `name` (breadth first), or null.
  template <class T>
  T* Control(std::string_view name) const {
    engine::Transform* found = transform()->FindBreadthFirst(name);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
  }

 private:
  static engine::GameObject* Instantiate(engine::Transform* parent, std::string_view name);
  static void Drop(engine::GameObject* go, std::string_view name);
  void Request(ReadyState wanted);

  ReadyState state_ = ReadyState::IDLE;
};

}  // namespace ZenkorSDK
