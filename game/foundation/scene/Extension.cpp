/*
 * Finds children by path, starts animator states and legacy clips, counts numbers up or down in
 * texts, stretches rectangles and changes parents, keeping no state of its own between calls. A
 * callback given to Play travels through WaitFor into the DoWaitFor routine, which holds the
 * animator by weak reference while it waits. Both text rolls build a setter around such a
 * reference and pass it to Roll, which puts a TweenFloatTo tween into a new sequence for the
 * caller.
 */
#include "game/foundation/scene/Extension.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/TransformExtension.h"

namespace {

// Serves lookups whose starting object is missing or dead; there is no parent name to read then,
// so the message carries the path alone.
[[noreturn]] void NoObject(std::string_view path) {
  throw std::runtime_error("no Transform found: child " + std::string(path));
}

// A sequence of one float tween feeding `show`, tied to the text so a destroyed text ends it untouched.
engine::Sequence Roll(engine::Text* text, float from, float to, float seconds, std::function<void(float)> show) {
  engine::Sequence s = engine::Tweens::NewSequence();
  s.Append(Extension::TweenFloatTo(std::move(show), from, to, seconds).SetTarget(text));
  return s;
}

}  // namespace

engine::Transform* Extension::Child(engine::GameObject* go, std::string_view path) {
  if (!go || !go->alive()) NoObject(path);
  engine::Transform* found = go->transform()->Find(path);
  if (!found) throw std::runtime_error("no Transform found: parent " + go->name() + " child " + std::string(path));
  return found;
}

engine::Transform* Extension::Child(const engine::Component* component, std::string_view path) {
  if (!component || !component->alive()) NoObject(path);
  return component->transform()->Find(path);
}

engine::Transform* Extension::Child(engine::Transform* t, std::string_view path) {
  return t && t->alive() ? t->Find(path) : nullptr;
}

void Extension::Play(engine::Animator* animator, std::string_view state, std::function<void()> callback) {
  // The state starts before the callback is looked at, so it plays with or without one.
  animator->Play(state, 0, 0);
  if (!callback) return;
  // The loop has no break: with two clips named like the state, 0.5 s and then 0.8 s long, the
  // wait is 0.8.
  float wait = 0;
  if (const auto& controller = animator->runtimeAnimatorController())
    for (const auto& clip : controller->animationClips())
      if (clip->name() == state) wait = clip->length();
  WaitFor(animator, wait, std::move(callback));
}

engine::RoutineHandle Extension::WaitFor(engine::Animator* animator, float seconds, std::function<void()> callback) {
  return engine::Routines::Start(DoWaitFor(engine::Ref<engine::Animator>(animator), seconds, std::move(callback)),
                                 {.name = "Extension.DoWaitFor"});
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's variables would dangle after the wait.
engine::Routine Extension::DoWaitFor(engine::Ref<engine::Animator> animator, float seconds,
                                     std::function<void()> callback) {
  co_await engine::WaitForSeconds{seconds};
  // Read only after the wait, since the animator may have been destroyed meanwhile; the callback
  // is then dropped without a call.
  engine::Animator* a = animator.get();
  if (!a || !a->gameObject() || !a->gameObject()->alive()) co_return;
  if (callback) callback();
}

void Extension::PlayAnim(engine::Animation* player, const std::shared_ptr<engine::AnimationClip>& clip,
                         float startTime, float speed) {
  // Only the clip's name is passed on, so the player must already know a clip by that name; `clip`
  // itself must not be null.
  PlayAnim(player, clip->name(), startTime, speed);
}

void Extension::PlayAnim(engine::Animation* player, std::string_view clipName, float startTime, float speed) {
  // Without a state of that name the time and speed are skipped, yet Play is still called.
  if (engine::AnimationState* state = player->GetState(clipName)) {
    state->time = startTime;
    state->speed = speed;
  }
  player->Play(clipName);
}

engine::Sequence Extension::RollTimeText(engine::Text* text, float oldValue, float newValue, float seconds) {
  engine::Ref<engine::Text> ref(text);
  // The setter keeps its own reference because it runs long after this call returns. Flooring
  // shows 59.9 as 59 seconds.
  return Roll(text, oldValue, newValue, seconds, [ref](float v) {
    if (engine::Text* t = ref.get()) t->SetText(Utils::GetTimeText(engine::Mathf::FloorToInt(v)));
  });
}

engine::Sequence Extension::RollText(float oldValue, float newValue, float seconds, engine::Text* text, bool pad) {
  engine::Ref<engine::Text> ref(text);
  return Roll(text, oldValue, newValue, seconds, [ref, pad](float v) {
    engine::Text* t = ref.get();
    if (!t) return;
    std::string digits = std::to_string(engine::Mathf::FloorToInt(v));
    // 1234 has four digits, so five zeros go in front: "000001234". Nine or more characters stay
    // as they are.
    if (pad && digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
    t->SetText(std::move(digits));
  });
}

engine::Tween Extension::TweenFloatTo(std::function<void(float)> setter, float start, float end, float seconds) {
  return engine::Tweens::Float(std::move(setter), start, end, seconds);
}

void Extension::StretchRect(engine::RectTransform* rect) {
  if (!rect) return;
  rect->SetAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's corners this is the difference from the parent's size, so
  // zero means an exact fit.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition3D({0, 0, 0});
  rect->SetLocalScale(engine::Vector3::one());
}

void Extension::StretchRect(engine::GameObject* go) {
  // An object without a rectangle gives null here, which the other overload ignores.
  if (go) StretchRect(go->transformAs<engine::RectTransform>());
}

void Extension::SetParent(engine::GameObject* child, engine::GameObject* parent) {
  if (child && parent) child->transform()->SetParent(parent->transform(), true);
}
void Extension::SetParent(engine::GameObject* child, engine::Transform* parent) {
  if (child && parent) child->transform()->SetParent(parent, true);
}
void Extension::SetParent(engine::Transform* child, engine::GameObject* parent) {
  if (child && parent) child->SetParent(parent->transform(), true);
}
void Extension::SetParent(engine::Transform* child, engine::Transform* parent) {
  if (!child || !parent) return;
  child->SetParent(parent, true);
  // Must follow the re-parenting: keeping the world placement recomputes the local values, which
  // would undo an earlier reset.
  TransformExtension::LocalIdentity(child);
}
