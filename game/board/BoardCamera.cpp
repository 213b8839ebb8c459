/*
 * Moves and zooms the board camera from four sources: a one-finger pan, a two-finger pinch, a
 * pointer held near a screen edge and timed glides. The limits and speeds for edge scrolling and
 * zoom come from a CameraProfile. Pans, edge scrolls and glides end in Bounded, which keeps the
 * middle of the playable area over the island; the pan's LateUpdate applies it every frame, so it
 * also catches moves made elsewhere. Glides and zoom changes are written to the player record as
 * they happen.
 */
#include "game/board/BoardCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/board/BoardPiece.h"
#include "game/board/UIControl.h"
#include "game/economy/DataUser.h"
#include "game/foundation/Utils.h"
#include "game/panels/ScreenRatio.h"
#include "game/panels/UIManager.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

namespace board_camera {
const board::CameraProfile& MainProfile() {
  static const board::CameraProfile kMain = [] {
    board::CameraProfile p;
    p.z = kZ;
    p.restMin = kRestMin;
    p.restMax = kRestMax;
    p.edgeSide = kEdgeSide;
    p.edgeBottom = kEdgeBottom;
    p.edgeTop = kEdgeTop;
    p.edgeSpeed = kEdgeSpeed;
    p.edgeRampFrames = kEdgeRampFrames;
    return p;
  }();
  return kMain;
}

// A camera without a UIDragCamera beside it gets the main board's profile.
const board::CameraProfile& ProfileOf(const engine::Camera& camera) {
  const engine::GameObject* go = camera.gameObject();
  const auto* drag = go ? go->GetComponent<UIDragCamera>() : nullptr;
  return drag ? drag->profile : MainProfile();
}

bool TutorialLocks() {
  return ports::Use<Tutorial>().LocksCamera();
}

// Returns whether the pointer is in an edge zone, not whether the camera moved. The caller keeps
// rampFrames between calls; leaving the zone resets it, so each entry starts slowly again.
bool EdgeScroll(engine::Camera& camera, engine::Vector2 q, int& rampFrames) {
  const board::CameraProfile& profile = ProfileOf(camera);
  const float r = ScreenRatio::windowRate();
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const bool inZone = q.x <= profile.edgeSide * r || q.x >= static_cast<float>(w) - profile.edgeSide * r ||
                      q.y <= profile.edgeBottom * r || q.y >= static_cast<float>(h) - profile.edgeTop * r;
  if (!inZone) {
    rampFrames = 0;
    return false;
  }
  // Still reported as in the zone while the tutorial holds the camera, with the ramp left where it
  // was.
  if (TutorialLocks()) return true;
  const engine::Vector3 centre =
      camera.ScreenToWorldPoint({static_cast<float>(w / 2), static_cast<float>(h / 2), 0});
  // Points from the pointer to the screen centre. MoveCamera subtracts it, so the camera travels
  // towards the pointer: one at the right edge gives a negative x and moves the camera right.
  engine::Vector3 d = centre - camera.ScreenToWorldPoint({q.x, q.y, 0});
  d.z = 0;
  const float length = d.magnitude();
  // A pointer exactly at the centre has no direction; dividing by its zero length would put NaN
  // into the position.
  if (length > 0) d = d / length;
  const int ramp = std::max(1, profile.edgeRampFrames);
  // The ramp rises linearly from zero: with 10 ramp frames the first call moves nothing, the fifth
  // runs at 4/10 of edgeSpeed, and the eleventh and later at full speed.
  MoveCamera(camera, d * (profile.edgeSpeed * engine::Time::deltaTime() * static_cast<float>(rampFrames) / ramp));
  if (rampFrames < ramp) ++rampFrames;
  return true;
}

// Moves against diff, as a drag does: pulling the board right takes the camera left.
void MoveCamera(engine::Camera& camera, engine::Vector3 diff) {
  engine::Transform* t = camera.transform();
  t->SetPosition(Bounded(camera, t->position() - diff));
}

// The part of the screen the bars leave free, in pixels. Without bars it is the whole screen; bars
// reaching past the screen are cut to it.
engine::Rect PlayableArea() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const std::optional<engine::Rect> bars = ports::Use<Hud>().BoardArea();
  if (!bars) return {0, 0, w, h};
  const float left = std::clamp(bars->xMin(), 0.0f, w), right = std::clamp(bars->xMax(), 0.0f, w);
  const float bottom = std::clamp(bars->yMin(), 0.0f, h), top = std::clamp(bars->yMax(), 0.0f, h);
  // Bars that leave no room (a screen too small for them) leave the board the whole screen.
  if (right - left < 1 || top - bottom < 1) return {0, 0, w, h};
  return {left, bottom, right - left, top - bottom};
}

namespace {
// From the camera's position to the world point in the playable area's middle, at orthographic size `size`.
engine::Vector2 PlayOffset(const engine::Camera& camera, float size) {
  const engine::Vector2 c = PlayableArea().center();
  const engine::Vector3 at = camera.ScreenToWorldPoint({c.x, c.y, 0});
  const engine::Vector3 p = camera.transform()->position();
  // World distances on screen grow in proportion to the orthographic size, so the offset at
  // another size is a plain ratio: 1 unit at size 5 becomes 2 at size 10. A size of zero or less
  // means the current one.
  const float scale = camera.orthographicSize() > 0 && size > 0 ? size / camera.orthographicSize() : 1.0f;
  return {(at.x - p.x) * scale, (at.y - p.y) * scale};
}
}  // namespace

// Bounds the world point in the middle of the playable area, not the camera's own position. With
// an offset of 1 in y and an island spanning 0..10, a camera at y 12 looks at 13, is held to 10
// and so stands at 9. Without a drag component or with an empty island, only z is set.
engine::Vector3 Bounded(const engine::Camera& camera, engine::Vector3 p, float size) {
  const auto* drag = camera.gameObject()->GetComponent<UIDragCamera>();
  const float z = ProfileOf(camera).z;
  if (!drag || drag->island.width <= 0 || drag->island.height <= 0) return {p.x, p.y, z};
  const engine::Vector2 o = PlayOffset(camera, size);
  const engine::Rect& r = drag->island;
  return {std::clamp(p.x + o.x, r.xMin(), r.xMax()) - o.x, std::clamp(p.y + o.y, r.yMin(), r.yMax()) - o.y, z};
}

// Where the camera must stand to show `at` in the middle of the playable area at `size`. Near the
// island's edge the bound wins and `at` ends up off the middle.
engine::Vector3 Centring(const engine::Camera& camera, engine::Vector2 at, float size) {
  const engine::Vector2 o = PlayOffset(camera, size);
  return Bounded(camera, {at.x - o.x, at.y - o.y, ProfileOf(camera).z}, size);
}

namespace {

void KeepPosition(const board::CameraProfile& profile, engine::Vector3 at) {
  if (profile.record == board::CameraProfile::Record::Island) DataUser::Instance()->SetLandGameCameraPos(at);
  else DataUser::Instance()->SetGameCameraPos(at);
}

// Starts a frame after the call and reads the start position only then, so moves made in between
// count. The camera may be destroyed during any wait, hence the test after each; in that case the
// callback doesn't run.
engine::Routine GlideRoutine(engine::Ref<engine::Camera> cam, engine::Vector3 pos, float duration,
                             std::function<void()> callback) {
  co_await engine::NextFrame{};
  if (!cam) co_return;
  const engine::Vector3 start = cam->transform()->position();
  const engine::Vector3 end{pos.x, pos.y, start.z};
  const double endTime = engine::Time::time() + duration;
  double now = engine::Time::time();
  // The player record follows the glide and is written at least once a second and at its end, so a game killed
  // during a long glide loses less than a second of the camera's way.
  constexpr double kWriteEverySeconds = 1.0;
  double writtenAt = now;
  while (now < endTime) {
    now = engine::Time::time();
    // Progress comes from the time left, so uneven frames don't change the length of the glide:
    // half a second into a 2 second glide, t is 0.25.
    const float t = duration > 0 ? std::clamp(1 - static_cast<float>(endTime - now) / duration, 0.0f, 1.0f) : 1.0f;
    // Bounded here as the drag's frame step bounds it, so the record holds where the camera really stands.
    const engine::Vector3 at = Bounded(*cam, start + (end - start) * t);
    cam->transform()->SetPosition(at);
    KeepPosition(ProfileOf(*cam), at);
    if (now - writtenAt >= kWriteEverySeconds) {
      writtenAt = now;
      DataUser::Instance()->FlushCameraSave();
    }
    co_await engine::NextFrame{};
    if (!cam) co_return;
  }
  // Sets the exact end whatever the last frame's time was. With a duration of zero the loop is
  // skipped and the camera jumps here at once. The record is written before the callback, which
  // may start something new.
  const engine::Vector3 last = Bounded(*cam, end);
  cam->transform()->SetPosition(last);
  KeepPosition(ProfileOf(*cam), last);
  DataUser::Instance()->FlushCameraSave();
  if (callback) engine::Contained("the camera glide's end action", callback);
}

}  // namespace

engine::RoutineHandle Glide(engine::Camera& camera, engine::Vector3 pos, float duration, std::function<void()> onEnd,
                            engine::MonoBehaviour* owner, const char* name) {
  return engine::Routines::StartOwned(GlideRoutine(engine::Ref<engine::Camera>(&camera), pos, duration,
                                                   std::move(onEnd)),
                                      owner,
                                      {.name = name, .tie = engine::Ref<engine::GameObject>(camera.gameObject())});
}
}  // namespace board_camera

using namespace board_camera;

// ---- Pan ------------------------------------------------------------------------------------------------------

bool UIDragCamera::camerStopToMove() const {
  // The pan is held by a camera move of the game itself, by the tutorial, or by canMove returning
  // false; an unset canMove holds nothing.
  const UIGame* game = BoardScene::Get().game.get();
  if (game && game->GameCameraMoving) return true;
  if (TutorialLocks()) return true;
  return canMove && !canMove();
}

// Only measures the finger's way; LateUpdate moves the camera. Each early return clears
// worldDelta, since LateUpdate would otherwise apply the old one again every frame.
void UIDragCamera::Update() {
  auto* cam = gameObject()->GetComponent<engine::Camera>();
  // Counts every finger, so a second one ends the pan and leaves the gesture to the pinch.
  const bool oneFinger = engine::Gestures::GetFingers().size() == 1;
  if (!cam || camerStopToMove() || !oneFinger) {
    worldDelta = {};
    return;
  }
  const std::vector<engine::Finger*> fingers = Use.GetFingers();
  if (fingers.empty()) {
    worldDelta = {};
    return;
  }
  lastScreenPoint = engine::Gestures::GetLastScreenCenter(fingers);
  screenPoint = engine::Gestures::GetScreenCenter(fingers);
  // Both points on the plane z = 0 (the board camera is orthographic and looks along z).
  auto onPlane = [cam](engine::Vector2 s) {
    engine::Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
    w.z = 0;
    return w;
  };
  // Taken between world points, the delta follows the zoom: the same finger travel covers more of
  // the board when zoomed out.
  worldDelta = onPlane(screenPoint) - onPlane(lastScreenPoint);
  factor = engine::Gestures::DampenFactor(Dampening, engine::Time::deltaTime());
}

// Adds this frame's drag to what is still owed and pays out the share `factor`, so the camera
// trails the finger and glides on after release. With a factor of 0.25, a drag of 8 moves it 2 and
// leaves 6; the next frame moves 1.5 and leaves 4.5.
void UIDragCamera::LateUpdate() {
  engine::Transform* t = transform();
  const engine::Vector3 m = worldDelta * Sensitivity;
  const engine::Vector3 old = t->localPosition();
  // Moved in world space and read back in local space, which turns the drag into the parent's
  // units; line by line below, the position is then set again from `old`.
  t->SetPosition(t->position() - m);
  remainingDelta = remainingDelta + (t->localPosition() - old);
  const engine::Vector3 n = remainingDelta * (1 - std::clamp(factor, 0.0f, 1.0f));
  t->SetLocalPosition(old + remainingDelta - n);
  remainingDelta = n;
  // Every frame, so a zoom, a look or a glide never leaves the island either; at a bound the pan and any glide stop.
  const auto* cam = gameObject()->GetComponent<engine::Camera>();
  const engine::Vector3 p = t->position();
  const engine::Vector3 b = cam ? Bounded(*cam, p) : p;
  // Only x and y count, so a difference in z alone doesn't stop the pan.
  if (b.x == p.x && b.y == p.y) return;
  t->SetPosition(b);
  worldDelta = {};
  remainingDelta = {};
}

// ---- Pinch ----------------------------------------------------------------------------------------------------

void PinchZoom::Start() {
  if (!camera) camera = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
  // Zooming continues from the size the camera already has, so the first pinch doesn't jump.
  if (camera) currentZoom = camera->orthographicSize();
}

void PinchZoom::UseProfile(const board::CameraProfile& profile) {
  ClampMin = profile.restMin;
  ClampMax = profile.restMax;
  ClampMinDistance = profile.pinchMinMargin;
  ClampMaxDistance = profile.pinchMaxMargin;
  orthoZoomSpeed = profile.zoomSpeed;
  orthoZoomSpeed1 = profile.zoomSpeedOutside;
  orthoZoomSpeed2 = profile.springSpeed;
  record = profile.record;
  // Apply divides by this, so zero or less becomes 1.
  recordScale = profile.recordScale > 0 ? profile.recordScale : 1;
}

// Needs a camera, which Update has checked. The island's record holds the size divided by
// recordScale, so 12 at a scale of 2 is kept as 6; the main board's holds it as it is.
void PinchZoom::Apply(const char* line) {
  camera->SetOrthographicSize(currentZoom);
  if (record == board::CameraProfile::Record::Island) DataUser::Instance()->SetLandGameCameraSize(currentZoom / recordScale);
  else DataUser::Instance()->SetGameCameraSize(currentZoom);
  Utils::DebugLog(engine::Format(line, currentZoom));
}

// Two touches zoom; with one or none, a size outside the rest range springs back. An open panel or
// the tutorial holds both.
void PinchZoom::Update() {
  if (!camera) return;
  UIManager* panels = UIManager::Instance();
  if ((panels && panels->GetUICount() > 0) || TutorialLocks()) return;
  const int touches = engine::RawTouches::count();
  if (touches == 2) {
    const engine::RawTouch a = engine::RawTouches::Get(0), b = engine::RawTouches::Get(1);
    // Last frame's distance, rebuilt from each touch's own movement. Fingers going from 200 to 180
    // pixels apart give d = 20, which enlarges the orthographic size and so zooms out.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    const float d = before - now;  // positive when the fingers close in
    if (camera->orthographic()) {
      // Beyond the rest range the pinch has its own speed and may go no further than the margins;
      // the spring below takes it back once the fingers lift.
      const float speed = currentZoom >= ClampMin && currentZoom <= ClampMax ? orthoZoomSpeed : orthoZoomSpeed1;
      currentZoom = std::clamp(currentZoom + d * speed, ClampMin - ClampMinDistance, ClampMax + ClampMaxDistance);
      Apply("1111111 currentZoom {0}");
      if (!DataUser::Instance()->GetScaledScene()) DataUser::Instance()->SetScaledScene();
    } else {
      camera->SetFieldOfView(camera->fieldOfView() + d * perspectiveZoomSpeed);
    }
    return;
  }
  // Three or more touches neither zoom nor spring.
  if (touches > 2) return;
  const float step = engine::Time::deltaTime() * orthoZoomSpeed2;
  if (currentZoom < ClampMin) {
    // The min stops the spring exactly on the bound: from 4.9 with a step of 0.2 and a bound of 5
    // it lands on 5, so no further frame writes the record.
    currentZoom = std::min(currentZoom + step, ClampMin);
    Apply("33333333 currentZoom {0}");
  }
  if (currentZoom > ClampMax) {
    currentZoom = std::max(currentZoom - step, ClampMax);
    Apply("22222222 currentZoom {0}");
  }
}
