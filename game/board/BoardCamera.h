#pragma once
// The board camera's own movers, both on the game camera: one-finger panning with a dampened glide that stops
// at the board's bounds, and two-finger pinch zoom whose soft limits spring back once fewer than two touches
// remain. Both stand still while the tutorial holds the camera; the pinch also while a panel is open. On the
// desktop the engine maps the mouse drag to one finger and the wheel and the modifier drag to a pinch.
#include <functional>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/input/FingerFilter.h"

namespace engine {
class Camera;
}

namespace board {
// What one board's camera keeps to: the main board's values are board_camera::MainProfile(), an event island's
// come from its activity row. Every mover on the camera (pan, pinch, edge scroll, glide) reads the profile of
// the camera's UIDragCamera, the main board's while it has none.
struct CameraProfile {
  float z = -3000;       // the camera's z
  engine::Rect bounds;   // the ground the playable area's middle stays over; empty: the ground the board measures
  float restMin = 312, restMax = 600;                // the resting zoom range the pinch springs back into
  float pinchMinMargin = 80, pinchMaxMargin = 150;   // how far a pinch may go past it
  float zoomSpeed = 0.5f, zoomSpeedOutside = 0.1f;   // per pixel of pinch, inside and outside the range
  float springSpeed = 600;                           // back into the range, per second
  float edgeSide = 250, edgeBottom = 170, edgeTop = 270;  // the edge zone of a drag, in reference pixels
  float edgeSpeed = 530;  // full edge-scroll speed in world units per second, reached after edgeRampFrames
  int edgeRampFrames = 3;
  float dragOffset = 60, dragOffsetPerZoom = 20;  // a dragged piece's lift at restMin, and per restMin of zoom
  // Where the camera is kept: the player record's main camera, or its island camera (sizes divided by
  // recordScale there).
  enum class Record { Main, Island } record = Record::Main;
  float recordScale = 1;
};
}  // namespace board

class UIDragCamera : public engine::Cloneable<UIDragCamera, engine::MonoBehaviour> {
 public:
  engine::FingerFilter Use{true};  // fingers that started over controls do not pan
  float Dampening = 12;
  float Sensitivity = 1;
  engine::Vector3 worldDelta;
  engine::Vector3 remainingDelta;
  float factor = 0;
  engine::Vector2 lastScreenPoint, screenPoint;
  // The board's rule for whether the finger may move the camera (the board's IsCanMove); unset: it may.
  std::function<bool()> canMove;
  // The world rectangle of the island's ground, set by the board's build; empty: no bounds.
  engine::Rect island;
  // The board's camera profile; the board that adds the mover sets it.
  board::CameraProfile profile;

  // Whether the camera must not pan this frame (a scripted glide, the tutorial, the board's rule).
  bool camerStopToMove() const;
  void AddFinger(const engine::Finger* f) { Use.AddFinger(f); }
  void RemoveFinger(const engine::Finger* f) { Use.RemoveFinger(f); }
  void RemoveAllFingers() { Use.RemoveAllFingers(); }

 protected:
  void Update() override;
  void LateUpdate() override;
};

class PinchZoom : public engine::Cloneable<PinchZoom, engine::MonoBehaviour> {
 public:
  float ClampMin = 312;  // the resting range (board_camera::kRestMin, kRestMax)
  float ClampMax = 600;
  float ClampMinDistance = 80;
  float ClampMaxDistance = 150;
  float perspectiveZoomSpeed = 0.5f;
  float orthoZoomSpeed = 0.5f;    // inside [ClampMin, ClampMax], per pixel
  float orthoZoomSpeed1 = 0.1f;   // outside it
  float orthoZoomSpeed2 = 600;    // spring back, per second
  float currentZoom = 400;
  engine::Ref<engine::Camera> camera;
  board::CameraProfile::Record record = board::CameraProfile::Record::Main;
  float recordScale = 1;

  // Takes the profile's zoom range, margins, speeds and record.
  void UseProfile(const board::CameraProfile& profile);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply(const char* line);
};

// The camera bounds every pan, edge scroll, glide and framing keeps to, and the z the board puts its camera at.
// The constants are the main board's profile.
namespace board_camera {
inline constexpr float kZ = -3000;
const board::CameraProfile& MainProfile();
// The profile of the camera's UIDragCamera; the main board's without one.
const board::CameraProfile& ProfileOf(const engine::Camera& camera);
// The screen rectangle (pixels from the bottom left) the board is seen and touched through: the screen less the
// main screen's top and bottom bars, or the whole screen without a main screen.
engine::Rect PlayableArea();
// The camera position nearest `p` (at z kZ) that keeps the playable area's middle over the island of the
// camera's `UIDragCamera`; `p` itself without one. At orthographic size `size` (0: the camera's own).
engine::Vector3 Bounded(const engine::Camera& camera, engine::Vector3 p, float size = 0);
// The camera position that shows world point `at` in the middle of the playable area, within the bounds.
engine::Vector3 Centring(const engine::Camera& camera, engine::Vector2 at, float size = 0);
// The resting zoom range (orthographic sizes) the pinch springs back into.
inline constexpr float kRestMin = 312, kRestMax = 600;
// A board scene's camera "GameCamera": orthographic, under the interface cameras, at `size` and `position`, its
// reference aspect the interface's design screen.
engine::Camera* MakeBoardCamera(engine::Color background, float size, engine::Vector3 position);
// Whether the tutorial holds the camera still (while it is absent: never).
bool TutorialLocks();

// The screen-edge zone of a drag in reference pixels (times the screen ratio), and the full scroll speed in world
// units per second, reached on the fourth frame in the zone.
inline constexpr float kEdgeSide = 250, kEdgeBottom = 170, kEdgeTop = 270;
inline constexpr float kEdgeSpeed = 530;
inline constexpr int kEdgeRampFrames = 3;
// Whether `screenPoint` lies in the edge zone. There, unless the tutorial holds the camera, the camera moves
// toward the point by 0, 1/3, 2/3 and then all of the full speed's step, `rampFrames` counting the frames spent
// in the zone; outside it the count starts over.
bool EdgeScroll(engine::Camera& camera, engine::Vector2 screenPoint, int& rampFrames);
// The camera moved back by `diff`, within the bounds and at the profile's z.
void MoveCamera(engine::Camera& camera, engine::Vector3 diff);
// Glides the camera to `pos` (its z kept) over `duration` seconds, within the bounds, keeping its way in the
// profile's record (written at least once a second and at the end); `onEnd` runs once at the end, not at all when
// the camera goes first. Started on `owner`, tied to the camera's object.
engine::RoutineHandle Glide(engine::Camera& camera, engine::Vector3 pos, float duration, std::function<void()> onEnd,
                            engine::MonoBehaviour* owner, const char* name);
}  // namespace board_camera
