/*
 * Runs a dialog's show and close as a state machine and creates dialogs from templates. A request
 * stores its first state, and each state's processing moves on to the next, often within the same
 * call. The chain pauses while an animation plays and once at the start of a close; the per-frame
 * Update then resumes it until the state is IDLE. Hooks and callbacks fire at fixed points on that
 * path, and the floating dialog uses those hooks for its broadcasts.
 */
#include "game/panels/UIDialog.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/PubSub.h"

namespace ZenkorGame {

const char* UIDialog::Name(ReadyState st) {
  switch (st) {
    case ReadyState::IDLE: return "IDLE";
    case ReadyState::READY: return "READY";
    case ReadyState::OPEN_ANIM_START: return "OPEN_ANIM_START";
    case ReadyState::OPEN_ANIM_PLAYING: return "OPEN_ANIM_PLAYING";
    case ReadyState::OPEN_ANIM_COMPLETE: return "OPEN_ANIM_COMPLETE";
    case ReadyState::WILL_CLOSE: return "WILL_CLOSE";
    case ReadyState::CLOSE_ANIM_START: return "CLOSE_ANIM_START";
    case ReadyState::CLOSE_ANIM_PLAYING: return "CLOSE_ANIM_PLAYING";
    case ReadyState::CLOSE_ANIM_COMPLETE: return "CLOSE_ANIM_COMPLETE";
    case ReadyState::HIDDEN: return "HIDDEN";
  }
  // Reached for a value outside the enumerators, which a cast can produce.
  return "?";
}

void UIDialog::SetAnimator(engine::Animator* animator) { anim = animator; }

// Passes the animator reference through the clone map, so a copied dialog can refer to the
// animator of its own copy.
void UIDialog::OnCloned(const engine::CloneMap& map) {
  MonoBehaviour::OnCloned(map);
  map.Remap(anim);
}

void UIDialog::Show(bool playAnim) { Request(playAnim, ReadyState::READY); }

void UIDialog::Close(bool playAnim) { Request(playAnim, ReadyState::WILL_CLOSE); }

// Accepts a request in any state: a Close during the opening simply overwrites OPEN_ANIM_PLAYING.
// The animator is switched off here and PlayAnimation switches it on again, so a request without
// animation leaves it disabled.
void UIDialog::Request(bool playAnim, ReadyState st) {
  if (anim) {
    anim->SetEnabled(false);
    isPlayAnim = playAnim;
  } else {
    isPlayAnim = false;
  }
  ChangeReadyState(st, true);
}

// With isUpdate the new state is processed before this returns, so one call can run through
// several states. Without it the state waits for the next Update. The log line comes before the
// equality test, so a repeated state is logged but not processed again.
void UIDialog::ChangeReadyState(ReadyState st, bool isUpdate) {
  engine::Log::Info(gameObject()->name() + ":" + Name(st));
  if (st == state_) return;
  state_ = st;
  if (isUpdate) UpdateState();
}

void UIDialog::Callback(const std::function<void()>& cb, const char* what) {
  if (!cb) return;
  // Assigning to the member while it runs would destroy the callable being executed; the local
  // copy keeps it alive until the call ends.
  std::function<void()> call = cb;  // the callback may replace itself
  engine::Contained(what, call);
}

void UIDialog::UpdateState() {
  switch (state_) {
    case ReadyState::READY:
      // Activated first, so the callback and the hook both find the object active.
      gameObject()->SetActive(true);
      Callback(beforeShowCallback, "a dialog's before-show callback");
      BeforeShow();
      ChangeReadyState(ReadyState::OPEN_ANIM_START, true);
      break;
    case ReadyState::OPEN_ANIM_START:
      // A false result means the COMPLETE state has already run, perhaps down to IDLE or into a
      // new request. Setting PLAYING then would overwrite that outcome.
      if (PlayAnimation(OPEN_ANIM_NAME, ReadyState::OPEN_ANIM_COMPLETE))
        ChangeReadyState(ReadyState::OPEN_ANIM_PLAYING, false);
      break;
    case ReadyState::OPEN_ANIM_PLAYING:
      if (!AnimationRunning(OPEN_ANIM_NAME)) ChangeReadyState(ReadyState::OPEN_ANIM_COMPLETE, true);
      break;
    case ReadyState::OPEN_ANIM_COMPLETE:
      // IDLE is set before the hooks, so a Close made from the after-show callback is kept and not
      // overwritten on return.
      ChangeReadyState(ReadyState::IDLE, true);
      AfterShow();
      Callback(afterShowCallback, "a dialog's after-show callback");
      break;
    case ReadyState::WILL_CLOSE:
      Callback(beforeCloseCallback, "a dialog's before-close callback");
      BeforeClose();
      // Not processed at once: Close returns in CLOSE_ANIM_START, and the next Update starts the
      // animation or finishes the close.
      ChangeReadyState(ReadyState::CLOSE_ANIM_START, false);
      break;
    case ReadyState::CLOSE_ANIM_START:
      if (PlayAnimation(CLOSE_ANIM_NAME, ReadyState::CLOSE_ANIM_COMPLETE))
        ChangeReadyState(ReadyState::CLOSE_ANIM_PLAYING, false);
      break;
    case ReadyState::CLOSE_ANIM_PLAYING:
      if (!AnimationRunning(CLOSE_ANIM_NAME)) ChangeReadyState(ReadyState::CLOSE_ANIM_COMPLETE, true);
      break;
    case ReadyState::CLOSE_ANIM_COMPLETE:
      // The nested call deactivates the object and reaches IDLE before returning. The after-close
      // hooks therefore run on an inactive object and may show it again.
      ChangeReadyState(ReadyState::HIDDEN, true);
      AfterClose();
      Callback(afterCloseCallback, "a dialog's after-close callback");
      break;
    case ReadyState::HIDDEN:
      gameObject()->SetActive(false);
      ChangeReadyState(ReadyState::IDLE, true);
      break;
    case ReadyState::IDLE:
      break;
  }
}

bool UIDialog::PlayAnimation(const char* stateName, ReadyState complete) {
  if (!anim || !isPlayAnim) {
    ChangeReadyState(complete, true);
    return false;
  }
  anim->SetEnabled(true);
  anim->Play(stateName);
  return true;
}

// Without an animator, or once it has left the named state, the animation counts as over, so the
// dialog moves on. A normalizedTime of 0.5 is still running; 1.0 is finished.
bool UIDialog::AnimationRunning(const char* stateName) const {
  if (!anim) return false;
  engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  // A zero-length state has no time (NaN): it counts as still running, like any time below one.
  return anim->IsInState(stateName) && !(info.normalizedTime >= 1);
}

void UIDialog::Update() {
  if (state_ != ReadyState::IDLE) UpdateState();
}

bool UIDialog::GetDialogActiveSelf() const { return gameObject()->activeSelf(); }

void UIDialog::PlayAnim(std::string_view st) {
  if (anim) anim->Play(st);
}

void UIDialog::SetAnimTrigger(std::string_view tg) {
  if (anim) anim->SetTrigger(tg);
}

// The name is a path below Prefabs, so "UIFloatDialog" loads "Prefabs/UIFloatDialog". Position and
// scale are set after parenting so that they are relative to the new parent.
engine::GameObject* UIDialog::Instantiate(engine::Transform* parent, std::string_view name) {
  const std::string path = "Prefabs/" + std::string(name);
  auto original = engine::Resources::Load<engine::GameObjectTemplate>(path);
  if (!original) {
    engine::Log::Error("No dialog template at '" + path + "'");
    return nullptr;
  }
  engine::GameObject* go = original->Instantiate();
  go->transform()->SetParent(parent, true);
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  if (auto* rt = go->transformAs<engine::RectTransform>()) rt->SetSizeDelta({0, 0});
  return go;
}

void UIDialog::DropInstance(engine::GameObject* go, std::string_view className) {
  // Logged before the destruction because the message reads the object's name.
  engine::Log::Error("Dialog template copy '" + go->name() + "' has no " + std::string(className) +
                     "; the copy is destroyed");
  engine::Object::DestroyImmediate(go);
}

void UIFloatDialog::Update() {
  // Checked before the base update, so that the same frame carries the close on from
  // CLOSE_ANIM_START.
  if (escape && engine::InputFeed::GetKeyDown(engine::Key::Escape)) Close(true);
  UIDialog::Update();
}

// The flag is set again after each check, so a cleared flag suppresses one broadcast and the
// following ones go out.
void UIFloatDialog::BeforeShow() {
  if (dialogMsg) PubSub::Broadcast(EventDefine::FLOAT_DIALOG_SHOW);
  dialogMsg = true;
  UIDialog::BeforeShow();
}

// Runs once the object is inactive and the state is IDLE, so listeners hear of the hide before
// afterCloseCallback runs.
void UIFloatDialog::AfterClose() {
  if (dialogMsg) PubSub::Broadcast(EventDefine::FLOAT_DIALOG_HIDE);
  dialogMsg = true;
  UIDialog::AfterClose();
}

}  // namespace ZenkorGame
