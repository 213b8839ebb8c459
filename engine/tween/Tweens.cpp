/*
 * Builds tweens of transforms and of values behind getters and setters, and later finds running
 * ones to kill, complete, pause or resume them. A factory wraps its getter and setter in a tweener
 * and passes it to Launch, which sets the target, if there is one, and registers it with the
 * scheduler. Getters aren't called here but when the tweener starts, so a delayed or chained tween
 * begins from the value of that moment. Punch and shake offsets are the exception: they are worked
 * out at creation. The control methods meet the factories only through the scheduler's top-level
 * list, matching by target key or id.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tweeners.h"

namespace engine {

using namespace tween_detail;

namespace {

// Lets a tween exist for its timing and callbacks alone: Apply writes nothing, so no getter or
// setter is needed.
class EmptyTweener final : public Core {
 public:
  EmptyTweener() : Core(Kind::Tweener) {}
  void Apply() override {}
};

// The transform is passed as the target as well as captured in the closures, which is what lets
// Kill(t) find the tween.
Tween Vector3Tween(Transform* t, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                   float duration) {
  return Launch(std::make_shared<ValueTweener<Vector3>>(std::move(get), std::move(set), to, duration), t);
}

Tween FloatTween(Transform* t, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  return Launch(std::make_shared<ValueTweener<float>>(std::move(get), std::move(set), to, duration), t);
}

// One component of a Vector3 through the vector's getter and setter.
template <float Vector3::*Axis>
Tween AxisTween(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), float to,
                float duration) {
  // The float tweener sees one component only, so its start value and change are computed for that
  // axis alone.
  return FloatTween(
      t, [t, get] { return (t->*get)().*Axis; },
      [t, get, set](float v) {
        // The whole vector is read again at each step and one component replaced. Tweens of x and
        // y can therefore run together on one transform; a vector saved at the start would undo
        // the other's movement.
        Vector3 p = (t->*get)();
        p.*Axis = v;
        (t->*set)(p);
      },
      to, duration);
}

// Lists the offsets a punch passes through, shrinking linearly to zero and changing side at odd
// indices. With vibrato 10, duration 0.5 and elasticity 1, n is 5 and a punch of length 1 gives 1,
// -0.75, 0.5, -0.25, 0 along its direction.
std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
  // The product is cut to a whole number: 10 a second for 0.25 s is 2.5, so 2. The floor of 2
  // leaves room for the punch and the closing zero, and keeps n - 1 from being a zero divisor
  // below.
  int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  elasticity = Mathf::Clamp01(elasticity);
  float magnitude = punch.magnitude();
  Vector3 dir = punch.normalized();
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Exactly zero rather than a computed value, so no rounding error is left on the target at the
    // end.
    if (i == n - 1) {
      out.push_back(Vector3::zero());
    } else if (i == 0) {
      out.push_back(punch);
    } else {
      float m = magnitude * (1 - static_cast<float>(i) / static_cast<float>(n - 1));
      // Elasticity scales only the swings to the far side; those on the punch's own side keep
      // their full faded length.
      out.push_back(i % 2 == 1 ? dir * (-m * elasticity) : dir * m);
    }
  }
  return out;
}

// Lists random offsets, drawn once at creation, so a looping shake repeats the same pattern. x and
// y come from a turning angle, each stretched by its own strength, while z gets its own random
// draw.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(n));
  float angle = Scheduler::NextRandom() * 360.0f;
  for (int i = 0; i < n - 1; ++i) {
    // Half a turn plus a random deviation throws each offset roughly opposite the one before.
    // Randomness 0 would shake back and forth along a single line.
    if (i > 0) angle += 180.0f + (Scheduler::NextRandom() * 2 - 1) * randomness;
    // With n = 5 the factors are 1, 0.75, 0.5 and 0.25.
    float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    float rad = angle * Mathf::Deg2Rad;
    out.push_back({std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade,
                   (Scheduler::NextRandom() * 2 - 1) * strength.z * fade});
  }
  // Added outside the loop, so the shake comes back to its start even when fadeOut is false and
  // the earlier offsets keep full strength.
  out.push_back(Vector3::zero());
  return out;
}

// A null target is allowed: Launch then leaves the target unset.
Tween Offsets(Transform* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
              std::vector<Vector3> offsets, float duration) {
  return Launch(std::make_shared<OffsetTweener>(std::move(get), std::move(set), std::move(offsets), duration),
                target);
}

// This closure and those below hold a bare pointer and don't keep the transform alive. They rely
// on the tween ending when its target is destroyed, so the same transform must be the tween's
// target.
std::function<Vector3()> LocalPos(Transform* t) {
  return [t] { return t->localPosition(); };
}
std::function<void(Vector3)> SetLocalPos(Transform* t) {
  return [t](Vector3 v) { t->SetLocalPosition(v); };
}
std::function<Vector3()> LocalScale(Transform* t) {
  return [t] { return t->localScale(); };
}
std::function<void(Vector3)> SetLocalScale(Transform* t) {
  return [t](Vector3 v) { t->SetLocalScale(v); };
}
std::function<Vector3()> LocalEuler(Transform* t) {
  return [t] { return t->localEulerAngles(); };
}
std::function<void(Vector3)> SetLocalEuler(Transform* t) {
  return [t](Vector3 v) { t->SetLocalEulerAngles(v); };
}

// Runs f on each active top-level tween whose target key equals this address, and returns how many
// matched, whatever f did with them.
template <class F>
int ForTarget(const void* target, F&& f) {
  // Null matches nothing, so it can't sweep up tweens that were made without a target.
  if (!target) return 0;
  int n = 0;
  for (auto& c : Scheduler::TopLevel())
    if (c->active && c->targetKey == target) {
      f(*c);
      ++n;
    }
  return n;
}

}  // namespace

// type_identity_t keeps the two functions out of deduction: lambdas convert freely and T comes
// from endValue alone.
template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T endValue, float duration) {
  return Launch(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration), nullptr);
}
// The template body lives in this file, so only the types instantiated here link. An end value of
// 600 instead of 600.0f deduces int and fails at link time; a new value type needs a line here and
// Add, Sub and Mul overloads.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// The getter returns the constant `from`, so the start never depends on what the setter last
// wrote.
Tween Tweens::Float(std::function<void(float)> setter, float from, float to, float duration) {
  return To<float>([from] { return from; }, std::move(setter), to, duration);
}

// The callback is the tween's onComplete, so killing the tween without completing it drops the
// call. A negative delay counts as 0.
Tween Tweens::DelayedCall(float delay, TweenCallback callback, bool unscaledTime) {
  auto core = std::make_shared<EmptyTweener>();
  core->delay = std::max(0.0f, delay);
  core->unscaled = unscaledTime;
  core->onComplete = std::move(callback);
  return Launch(core, nullptr);
}

// The sequence is registered while still empty, and the handle shares the same core, so what is
// added through it reaches the scheduled object.
Sequence Tweens::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  Scheduler::Add(core);
  return Sequence(core);
}

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
  return Vector3Tween(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}
Tween Tweens::MoveX(Transform* t, float to, float d) {
  return AxisTween<&Vector3::x>(t, &Transform::position, &Transform::SetPosition, to, d);
}
Tween Tweens::MoveY(Transform* t, float to, float d) {
  return AxisTween<&Vector3::y>(t, &Transform::position, &Transform::SetPosition, to, d);
}
Tween Tweens::MoveZ(Transform* t, float to, float d) {
  return AxisTween<&Vector3::z>(t, &Transform::position, &Transform::SetPosition, to, d);
}
Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
  return Vector3Tween(t, LocalPos(t), SetLocalPos(t), to, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float d) {
  return AxisTween<&Vector3::x>(t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float d) {
  return AxisTween<&Vector3::y>(t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float d) {
  return AxisTween<&Vector3::z>(t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
  return Vector3Tween(t, LocalScale(t), SetLocalScale(t), to, duration);
}
Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
Tween Tweens::ScaleX(Transform* t, float to, float d) {
  return AxisTween<&Vector3::x>(t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}
Tween Tweens::ScaleY(Transform* t, float to, float d) {
  return AxisTween<&Vector3::y>(t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}
Tween Tweens::ScaleZ(Transform* t, float to, float d) {
  return AxisTween<&Vector3::z>(t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}

Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return Launch(std::make_shared<RotationTweener>([t] { return t->eulerAngles(); },
                                                  [t](Vector3 v) { t->SetEulerAngles(v); }, euler, duration, mode),
                t);
}
Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return Launch(std::make_shared<RotationTweener>(LocalEuler(t), SetLocalEuler(t), euler, duration, mode), t);
}

// In the punches and shakes d is used twice, for the number of offsets and for the time they take.
// Both must be equal for vibrato to mean swings per second.
Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Offsets(t, LocalPos(t), SetLocalPos(t), PunchOffsets(punch, d, vibrato, elasticity), d);
}
Tween Tweens::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Offsets(t, LocalScale(t), SetLocalScale(t), PunchOffsets(punch, d, vibrato, elasticity), d);
}
Tween Tweens::PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Offsets(t, LocalEuler(t), SetLocalEuler(t), PunchOffsets(punch, d, vibrato, elasticity), d);
}
Tween Tweens::ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Offsets(t, LocalPos(t), SetLocalPos(t), ShakeOffsets(d, strength, vibrato, randomness, fadeOut), d);
}
Tween Tweens::ShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Offsets(t, LocalScale(t), SetLocalScale(t), ShakeOffsets(d, strength, vibrato, randomness, fadeOut), d);
}
Tween Tweens::ShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Offsets(t, LocalEuler(t), SetLocalEuler(t), ShakeOffsets(d, strength, vibrato, randomness, fadeOut), d);
}
// There is no target here, so Kill by target can't reach the tween unless the caller adds
// SetTarget.
Tween Tweens::Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float d,
                    int vibrato, float elasticity) {
  return Offsets(nullptr, std::move(get), std::move(set), PunchOffsets(punch, d, vibrato, elasticity), d);
}
Tween Tweens::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float d, Vector3 strength,
                    int vibrato, float randomness, bool fadeOut) {
  return Offsets(nullptr, std::move(get), std::move(set), ShakeOffsets(d, strength, vibrato, randomness, fadeOut),
                 d);
}

Tween Tweens::Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                   int resolution) {
  return Launch(std::make_shared<PathTweener>([t] { return t->position(); },
                                              [t](Vector3 v) { t->SetPosition(v); }, std::move(waypoints),
                                              duration, type, mode, resolution),
                t);
}
Tween Tweens::LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                        int resolution) {
  return Launch(std::make_shared<PathTweener>(LocalPos(t), SetLocalPos(t), std::move(waypoints), duration, type,
                                              mode, resolution),
                t);
}
Tween Tweens::Path(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
                   float duration, PathType type, PathMode mode, int resolution) {
  return Launch(std::make_shared<PathTweener>(std::move(get), std::move(set), std::move(waypoints), duration, type,
                                              mode, resolution),
                nullptr);
}

int Tweens::Kill(const void* target, bool complete) {
  return ForTarget(target, [complete](Core& c) { Scheduler::Kill(c, complete); });
}

int Tweens::KillById(std::string_view id, bool complete) {
  int n = 0;
  for (auto& c : Scheduler::TopLevel())
    if (c->active && c->id == id) {
      Scheduler::Kill(*c, complete);
      ++n;
    }
  return n;
}

int Tweens::KillAll(bool complete) {
  int n = 0;
  for (auto& c : Scheduler::TopLevel())
    if (c->active) {
      Scheduler::Kill(*c, complete);
      ++n;
    }
  return n;
}

int Tweens::Complete(const void* target) {
  return ForTarget(target, [](Core& c) { Scheduler::Complete(c); });
}
// Tweens that were already paused are counted too.
int Tweens::Pause(const void* target) {
  return ForTarget(target, [](Core& c) { c.playing = false; });
}
int Tweens::Play(const void* target) {
  return ForTarget(target, [](Core& c) {
    // A completed tween isn't set playing again, though it still adds to the returned count.
    if (!c.complete) c.playing = true;
  });
}
bool Tweens::IsTweening(const void* target) {
  bool any = false;
  // ForTarget's count wouldn't do as the answer, since it includes paused and completed tweens.
  ForTarget(target, [&any](Core& c) { any = any || (c.playing && !c.complete); });
  return any;
}
int Tweens::ActiveCount() { return static_cast<int>(Scheduler::TopLevel().size()); }

}  // namespace engine
