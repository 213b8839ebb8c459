#pragma once
// Child lookups by path, playing an animator state with a completion callback, a legacy clip at a time and
// speed, number and countdown texts that count from one value to another, float tweens through a setter,
// stretching a rectangle over its parent, and re-parenting shortcuts.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animation;
class AnimationClip;
class Animator;
class RectTransform;
class Text;
}  // namespace engine

class Extension {
 public:
  Extension() = delete;

  // A path names direct children level by level ("a/b"), the first child of each name, inactive ones too.
  // The scene-object form throws std::runtime_error when the object is missing or the path finds nothing.
  static engine::Transform* Child(engine::GameObject* go, std::string_view path);
  // Null when the path finds nothing; a missing component throws like a missing object.
  static engine::Transform* Child(const engine::Component* component, std::string_view path);
  // Null when the transform is missing or the path finds nothing.
  static engine::Transform* Child(engine::Transform* t, std::string_view path);

  // Plays `state` on layer 0 from its start. With a callback: it runs once the length of the controller's last
  // clip named like the state has passed (0 when none is), if the animator and its object still live then.
  static void Play(engine::Animator* animator, std::string_view state, std::function<void()> callback = nullptr);
  static engine::RoutineHandle WaitFor(engine::Animator* animator, float seconds, std::function<void()> callback);
  static engine::Routine DoWaitFor(engine::Ref<engine::Animator> animator, float seconds,
                                   std::function<void()> callback);

  // Sets the time and speed of the clip's state on the legacy player, then plays it.
  static void PlayAnim(engine::Animation* player, const std::shared_ptr<engine::AnimationClip>& clip,
                       float startTime = 0, float speed = 1);
  static void PlayAnim(engine::Animation* player, std::string_view clipName, float startTime = 0, float speed = 1);

  // A sequence counting a text from `oldValue` to `newValue`: countdown texts ("mm:ss", from an hour
  // "HH:mm:ss") of the whole seconds, or the whole number, zero-padded to 9 characters when `pad` is on. A
  // text destroyed meanwhile is left alone and its count ends.
  static engine::Sequence RollTimeText(engine::Text* text, float oldValue, float newValue, float seconds);
  static engine::Sequence RollTimeText(float oldValue, float newValue, float seconds, engine::Text* text) {
    return RollTimeText(text, oldValue, newValue, seconds);
  }
  static engine::Sequence RollText(float oldValue, float newValue, float seconds, engine::Text* text, bool pad = true);
  // From `start` to `end` through the setter, default ease.
  static engine::Tween TweenFloatTo(std::function<void(float)> setter, float start, float end, float seconds);

  // Fills the parent exactly: anchors 0..1, no size difference, anchored position and local scale reset.
  // Nothing for null or for an object without a rectangle.
  static void StretchRect(engine::RectTransform* rect);
  static void StretchRect(engine::GameObject* go);

  // Nothing unless both exist; the child keeps its world placement. The form with two transforms then also
  // resets the child's local position, scale and rotation.
  static void SetParent(engine::GameObject* child, engine::GameObject* parent);
  static void SetParent(engine::GameObject* child, engine::Transform* parent);
  static void SetParent(engine::Transform* child, engine::GameObject* parent);
  static void SetParent(engine::Transform* child, engine::Transform* parent);
};
