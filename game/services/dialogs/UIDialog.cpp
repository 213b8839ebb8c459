/*
 * Drives a dialog's visibility: Show and Close record the wanted state, and Step carries it
 * through at once with hooks and callbacks around the change. Update steps again on a later frame
 * only if a state was left pending. Creation is split between Instantiate, which builds the object
 * from its layout, and Drop, which discards one without the wanted component.
 */
#include "game/services/dialogs/UIDialog.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace ZenkorSDK {

namespace {

// Contained keeps a callback that throws from cutting the transition short; the virtual hooks are
// called without that cover.
void Call(const std::function<void()>& callback, const char* what) {
  if (callback) engine::Contained(what, callback);
}

}  // namespace

void UIDialog::Show() {
  if (state_ != ReadyState::READY) Request(ReadyState::READY);
}

void UIDialog::Close() {
  // A Close() made from beforeCloseCallback finds WILL_CLOSE here and returns instead of starting
  // the close again inside itself.
  if (state_ != ReadyState::WILL_CLOSE) Request(ReadyState::WILL_CLOSE);
}

void UIDialog::Request(ReadyState wanted) {
  state_ = wanted;
  Step();
}

bool UIDialog::GetDialogActiveSelf() const { return gameObject()->activeSelf(); }

void UIDialog::Update() {
  if (state_ != ReadyState::IDLE) Step();
}

void UIDialog::Step() {
  switch (state_) {
    case ReadyState::READY:
      Call(beforeShowCallback, "a dialog's before-show callback");
      BeforeShow();
      gameObject()->SetActive(true);
      // Set before AfterShow, so a Close() made from the hook or the callback runs in full and its
      // state is not overwritten afterwards.
      state_ = ReadyState::IDLE;
      AfterShow();
      Call(afterShowCallback, "a dialog's after-show callback");
      break;
    case ReadyState::WILL_CLOSE:
      Call(beforeCloseCallback, "a dialog's before-close callback");
      BeforeClose();
      state_ = ReadyState::HIDDEN;
      // Runs the HIDDEN case, which deactivates the object and returns to IDLE, so AfterClose and
      // its callback already see a hidden dialog with nothing pending.
      Step();
      AfterClose();
      Call(afterCloseCallback, "a dialog's after-close callback");
      break;
    case ReadyState::HIDDEN:
      gameObject()->SetActive(false);
      state_ = ReadyState::IDLE;
      break;
    case ReadyState::IDLE:
      break;
  }
}

engine::GameObject* UIDialog::Instantiate(engine::Transform* parent, std::string_view name) {
  const std::string path = "Prefabs/" + std::string(name);
  auto layout = engine::Resources::Load<engine::GameObjectTemplate>(path);
  if (!layout) {
    engine::Log::Error("SDK dialog: no layout at '" + path + "'");
    return nullptr;
  }
  engine::GameObject* go = layout->Instantiate(parent);
  engine::Transform* t = go->transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  if (auto* rect = go->transformAs<engine::RectTransform>()) rect->SetSizeDelta({0, 0});
  return go;
}

void UIDialog::Drop(engine::GameObject* go, std::string_view name) {
  engine::Log::Error("SDK dialog: the layout '" + std::string(name) + "' has no component of the dialog's kind");
  engine::Object::DestroyImmediate(go);
}

}  // namespace ZenkorSDK
