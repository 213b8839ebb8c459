#pragma once
// Internal to engine/tween (and its UI targets): the tweeners behind the factory functions.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Mul(float a, float s) { return a * s; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
inline Vector2 Mul(Vector2 a, float s) { return a * s; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Mul(Vector3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Progress through the current loop, eased, mirrored on a yoyo's way back; 1 for a zero duration.
inline float LoopProgress(const Core& t) {
  if (t.duration <= 0) return 1;
  float p = t.Backwards() ? t.duration - t.position : t.position;
  return t.Eased(p / t.duration);
}

template <class T>
class ValueTweener : public Core {
 public:
  ValueTweener(std::function<T()> get, std::function<void(T)> set, T end, float seconds)
      : Core(Kind::Tweener), getter(std::move(get)), setter(std::move(set)), endValue(end) {
    duration = std::max(0.0f, seconds);
  }

  bool Startup() override {
    startValue = getter();
    change = Sub(relative ? Add(startValue, endValue) : endValue, startValue);
    AdjustChange();
    return true;
  }
  bool MakeFrom() override {
    T current = getter();
    startValue = relative ? Add(current, endValue) : endValue;
    change = Sub(current, startValue);
    AdjustChange();
    startupDone = true;
    setter(startValue);
    return true;
  }
  void Apply() override {
    T base = startValue;
    if (loopType == LoopType::Incremental) base = Add(base, Mul(change, static_cast<float>(LoopIndex())));
    setter(Add(base, Mul(change, LoopProgress(*this))));
  }
  // Rotations take the short way round here.
  virtual void AdjustChange() {}

  std::function<T()> getter;
  std::function<void(T)> setter;
  T endValue{};
  T startValue{};
  T change{};
};

// Euler angles: Fast turns each axis the short way (at most 180 degrees); beyond 360 keeps the full turn.
class RotationTweener final : public ValueTweener<Vector3> {
 public:
  RotationTweener(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float seconds,
                  RotateMode mode)
      : ValueTweener(std::move(get), std::move(set), end, seconds), mode(mode) {}
  void AdjustChange() override;
  RotateMode mode;
};

// Punch and shake: a chain of offsets from the start value, the last one zero, so it ends where it began.
class OffsetTweener final : public Core {
 public:
  OffsetTweener(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> offsets,
                float seconds)
      : Core(Kind::Tweener), getter(std::move(get)), setter(std::move(set)), offsets(std::move(offsets)) {
    duration = std::max(0.0f, seconds);
  }
  bool Startup() override {
    base = getter();
    return true;
  }
  void Apply() override;

  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  std::vector<Vector3> offsets;
  Vector3 base;
};

// A path through waypoints at constant speed; waypoint 0 is where the target is when the tween starts.
class PathTweener final : public Core {
 public:
  PathTweener(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> points,
              float seconds, PathType type, PathMode mode, int resolution)
      : Core(Kind::Tweener),
        getter(std::move(get)),
        setter(std::move(set)),
        given(std::move(points)),
        type(type),
        mode(mode),
        resolution(std::max(1, resolution)) {
    duration = std::max(0.0f, seconds);
  }
  bool Startup() override;
  void Apply() override;
  // The point at a fraction 0..1 of the path's length.
  Vector3 PointAt(float fraction) const;
  // The point at curve parameter segment + u.
  Vector3 CurvePoint(float g) const;

  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  std::vector<Vector3> given;
  PathType type;
  PathMode mode;
  int resolution;

  std::vector<Vector3> waypoints;  // [start, given...]
  std::vector<float> sampleLength;  // cumulative length at each sample
  std::vector<float> waypointLength;  // cumulative length at each waypoint
  int lastWaypoint = -1;
};

// Registers a new tweener with the scheduler and wraps it in a handle.
template <class C>
Tween Launch(std::shared_ptr<C> core, const Object* target) {
  std::shared_ptr<Core> base = std::move(core);
  Tween t(base);
  if (target) t.SetTarget(target);
  Scheduler::Add(base);
  return t;
}

}  // namespace engine::tween_detail
