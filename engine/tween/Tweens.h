#pragma once
// Value animations, advanced once per frame in the tween phase (after routines and timers, before animation
// and LateUpdate). A tween starts in the first tween phase after it was made (one made inside that phase
// waits for the next), takes its start values then (after its delay), and ends untouched once its target is
// destroyed. Default ease: OutQuad.
//
//   Tweens::Move(tr, {0, 2, 0}, 0.2f);                        // world position
//   Tweens::To(getSize, setSize, 600.0f, 0.5f);               // any value through a getter and setter
//   Tweens::Float([label](float v) { ... }, 0, 42, 1.0f);     // from-to through a setter
//   Tweens::Kill(tr);                                         // every tween targeting tr
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  Fast,           // each axis the short way round (never more than 180 degrees)
  FastBeyond360,  // as given: z to 360 is one full turn
};

enum class PathType { Linear, CatmullRom };
// How the path lies; positions are the same in every mode (kept for orientation options).
enum class PathMode { Full3D, TopDown2D, Sidescroller2D };

class Tweens {
 public:
  // Any float, Vector2, Vector3 or Color through a getter and a setter.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T endValue, float duration);
  // Feeds the setter from `from` to `to`.
  static Tween Float(std::function<void(float)> setter, float from, float to, float duration);
  // Calls back after a delay (a tween with no value).
  static Tween DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false);
  static Sequence NewSequence();

  // Transform targets (the transform is the target).
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween MoveX(Transform* t, float to, float duration);
  static Tween MoveY(Transform* t, float to, float duration);
  static Tween MoveZ(Transform* t, float to, float duration);
  static Tween LocalMove(Transform* t, Vector3 to, float duration);
  static Tween LocalMoveX(Transform* t, float to, float duration);
  static Tween LocalMoveY(Transform* t, float to, float duration);
  static Tween LocalMoveZ(Transform* t, float to, float duration);
  static Tween Scale(Transform* t, Vector3 to, float duration);  // local scale
  static Tween Scale(Transform* t, float to, float duration);
  static Tween ScaleX(Transform* t, float to, float duration);
  static Tween ScaleY(Transform* t, float to, float duration);
  static Tween ScaleZ(Transform* t, float to, float duration);
  static Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);

  // Punches swing past the start value and back, `vibrato` swings a second, each smaller; elasticity 1 swings
  // as far to the other side, 0 only back to the start. Shakes jump about randomly (randomness in degrees of
  // direction change), fading out by default. All of them end exactly at the start value.
  static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
  static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  // Any Vector3 through a getter and a setter.
  static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                     float duration, int vibrato = 10, float elasticity = 1);
  static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                     Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);

  // Through the waypoints at constant speed: waypoint 0 is the position when the tween starts, the listed
  // points are 1..n, and OnWaypointChange reports each index reached (0 at the start). `resolution` samples
  // per segment measure the curve. The ease applies to the whole path.
  static Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                    PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);
  static Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                         PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);
  static Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
                    PathMode mode = PathMode::Full3D, int resolution = 10);

  // Control. Kill-by-target compares the target given at creation (or SetTarget); a game object is not the
  // target of its transform's tweens. complete: jump to the end value and run completion callbacks first.
  // Each returns how many tweens it reached.
  static int Kill(const void* target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int KillById(int id, bool complete = false) { return KillById(std::to_string(id), complete); }
  static int KillAll(bool complete = false);
  static int Complete(const void* target);
  static int Pause(const void* target);
  static int Play(const void* target);
  static bool IsTweening(const void* target);
  // Tweens not yet ended (parts of sequences not counted).
  static int ActiveCount();
};

}  // namespace engine
