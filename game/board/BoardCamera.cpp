#include "game/board/BoardCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
bool TutorialLocks() {
  return ports::Use<Tutorial>().LocksCamera();
}

bool EdgeScroll(engine::Camera& camera, engine::Vector2 q, int& rampFrames) {
  const float r = ScreenRatio::windowRate();
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const bool inZone = q.x <= kEdgeSide * r || q.x >= static_cast<float>(w) - kEdgeSide * r || q.y <= kEdgeBottom * r ||
                      q.y >= static_cast<float>(h) - kEdgeTop * r;
  if (!inZone) {
    rampFrames = 0;
    return false;
  }
  if (TutorialLocks()) return true;
  const engine::Vector3 centre =
      camera.ScreenToWorldPoint({static_cast<float>(w / 2), static_cast<float>(h / 2), 0});
  engine::Vector3 d = centre - camera.ScreenToWorldPoint({q.x, q.y, 0});
  d.z = 0;
  const float length = d.magnitude();
  if (length > 0) d = d / length;
  MoveCamera(camera, d * (kEdgeSpeed * engine::Time::deltaTime() * static_cast<float>(rampFrames) / kEdgeRampFrames));
  if (rampFrames < kEdgeRampFrames) ++rampFrames;
  return true;
}

void MoveCamera(engine::Camera& camera, engine::Vector3 diff) {
  engine::Transform* t = camera.transform();
  t->SetPosition(Bounded(camera, t->position() - diff));
}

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
  const float scale = camera.orthographicSize() > 0 && size > 0 ? size / camera.orthographicSize() : 1.0f;
  return {(at.x - p.x) * scale, (at.y - p.y) * scale};
}
}  // namespace

engine::Vector3 Bounded(const engine::Camera& camera, engine::Vector3 p, float size) {
  const auto* drag = camera.gameObject()->GetComponent<UIDragCamera>();
  if (!drag || drag->island.width <= 0 || drag->island.height <= 0) return {p.x, p.y, kZ};
  const engine::Vector2 o = PlayOffset(camera, size);
  const engine::Rect& r = drag->island;
  return {std::clamp(p.x + o.x, r.xMin(), r.xMax()) - o.x, std::clamp(p.y + o.y, r.yMin(), r.yMax()) - o.y, kZ};
}

engine::Vector3 Centring(const engine::Camera& camera, engine::Vector2 at, float size) {
  const engine::Vector2 o = PlayOffset(camera, size);
  return Bounded(camera, {at.x - o.x, at.y - o.y, kZ}, size);
}
}  // namespace board_camera

using namespace board_camera;

// ---- Pan ------------------------------------------------------------------------------------------------------

bool UIDragCamera::camerStopToMove() const {
  const UIGame* game = BoardScene::Get().game.get();
  if (game && game->GameCameraMoving) return true;
  if (TutorialLocks()) return true;
  return canMove && !canMove();
}

void UIDragCamera::Update() {
  auto* cam = gameObject()->GetComponent<engine::Camera>();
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
  worldDelta = onPlane(screenPoint) - onPlane(lastScreenPoint);
  factor = engine::Gestures::DampenFactor(Dampening, engine::Time::deltaTime());
}

void UIDragCamera::LateUpdate() {
  engine::Transform* t = transform();
  const engine::Vector3 m = worldDelta * Sensitivity;
  const engine::Vector3 old = t->localPosition();
  t->SetPosition(t->position() - m);
  remainingDelta = remainingDelta + (t->localPosition() - old);
  const engine::Vector3 n = remainingDelta * (1 - std::clamp(factor, 0.0f, 1.0f));
  t->SetLocalPosition(old + remainingDelta - n);
  remainingDelta = n;
  // Every frame, so a zoom, a look or a glide never leaves the island either; at a bound the pan and any glide stop.
  const auto* cam = gameObject()->GetComponent<engine::Camera>();
  const engine::Vector3 p = t->position();
  const engine::Vector3 b = cam ? Bounded(*cam, p) : p;
  if (b.x == p.x && b.y == p.y) return;
  t->SetPosition(b);
  worldDelta = {};
  remainingDelta = {};
}

// ---- Pinch ----------------------------------------------------------------------------------------------------

void PinchZoom::Start() {
  if (!camera) camera = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
  if (camera) currentZoom = camera->orthographicSize();
}

void PinchZoom::Apply(const char* line) {
  camera->SetOrthographicSize(currentZoom);
  DataUser::Instance()->SetGameCameraSize(currentZoom);
  Utils::DebugLog(engine::Format(line, currentZoom));
}

void PinchZoom::Update() {
  if (!camera) return;
  UIManager* panels = UIManager::Instance();
  if ((panels && panels->GetUICount() > 0) || TutorialLocks()) return;
  const int touches = engine::RawTouches::count();
  if (touches == 2) {
    const engine::RawTouch a = engine::RawTouches::Get(0), b = engine::RawTouches::Get(1);
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    const float d = before - now;  // positive when the fingers close in
    if (camera->orthographic()) {
      const float speed = currentZoom >= ClampMin && currentZoom <= ClampMax ? orthoZoomSpeed : orthoZoomSpeed1;
      currentZoom = std::clamp(currentZoom + d * speed, ClampMin - ClampMinDistance, ClampMax + ClampMaxDistance);
      Apply("1111111 currentZoom {0}");
      if (!DataUser::Instance()->GetScaledScene()) DataUser::Instance()->SetScaledScene();
    } else {
      camera->SetFieldOfView(camera->fieldOfView() + d * perspectiveZoomSpeed);
    }
    return;
  }
  if (touches > 2) return;
  const float step = engine::Time::deltaTime() * orthoZoomSpeed2;
  if (currentZoom < ClampMin) {
    currentZoom = std::min(currentZoom + step, ClampMin);
    Apply("33333333 currentZoom {0}");
  }
  if (currentZoom > ClampMax) {
    currentZoom = std::max(currentZoom - step, ClampMax);
    Apply("22222222 currentZoom {0}");
  }
}
