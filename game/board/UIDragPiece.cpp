#include "engine/core/App.h"
#include "game/board/UIDragPiece.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/board/BoardCamera.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/panels/ScreenRatio.h"

namespace {

// The dragged piece sits this far above the finger at the reference zoom, and more as the camera zooms out.
constexpr float kDragLift = 60, kDragLiftPerZoom = 20, kReferenceZoom = 312;

}  // namespace

void UIDragPiece::Awake() {
  if (Camera_) return;
  // The world camera of the nearest canvas above the piece; an overlay canvas has none. A piece outside any
  // canvas follows the board camera.
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) {
      if (canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay) Camera_ = canvas->worldCamera();
      return;
    }
  if (UIMap* map = BoardScene::Get().map.get()) Camera_ = map->gameCamera;
}

void UIDragPiece::Start() {
  if (BoardPiece* piece = uIPiece.get()) piece->ShowEffects();
  transform()->SetAsLastSibling();  // drawn above the other pieces
  // The drag starts once the finger has travelled; the piece joins it there instead of waiting for its next move.
  if (!Use.GetFingers().empty()) FollowPointer(engine::Gestures::pointerPosition());
}

void UIDragPiece::OnDestroy() {
  if (BoardPiece* piece = uIPiece.get()) piece->HideEffects();
}

engine::Vector3 UIDragPiece::ScreenToWorld(engine::Vector2 screen) const {
  engine::Camera* cam = Camera_.get();
  if (!cam) return {};
  engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  w.z = 0;
  return w;
}

void UIDragPiece::LateUpdate() {
  const std::vector<engine::Finger*> fingers = Use.GetFingers();
  const engine::Vector2 q = engine::Gestures::pointerPosition();
  if (CheckEdgeScreen(q)) return;
  const engine::Vector2 moved = engine::Gestures::GetScreenDelta(fingers);
  if (moved.x != 0 || moved.y != 0) TranslateUI(moved);
  // The drag's dampening step: with no dampening and no inertia it leaves the piece where the move put it.
  const float factor = engine::Gestures::DampenFactor(Dampening, engine::Time::deltaTime());
  const engine::Vector3 step = remainingTranslation * factor;
  remainingTranslation = remainingTranslation - step;
  if (fingers.empty() && Inertia > 0 && Dampening > 0) remainingTranslation = remainingTranslation * Inertia;
}

bool UIDragPiece::CheckEdgeScreen(engine::Vector2 q) {
  if (Use.GetFingers().size() > 1 || !Camera_) return false;
  const float r = ScreenRatio::windowRate();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const bool inZone = q.x <= kEdgeSide * r || q.x >= w - kEdgeSide * r || q.y <= kEdgeBottom * r || q.y >= h - kEdgeTop * r;
  if (!inZone) {
    waitForFrame = 0;
    return false;
  }
  if (!board_camera::TutorialLocks()) {
    engine::Vector3 d = ScreenToWorld({w * 0.5f, h * 0.5f}) - ScreenToWorld(q);
    const float length = d.magnitude();
    if (length > 0) d = d / length;
    ScreenEdgeMoveCamera(d * (kEdgeSpeed * engine::Time::deltaTime() * static_cast<float>(waitForFrame) / kEdgeRampFrames));
    if (waitForFrame < kEdgeRampFrames) ++waitForFrame;
  }
  FollowPointer(q);
  return true;
}

void UIDragPiece::ScreenEdgeMoveCamera(engine::Vector3 posDiff) {
  engine::Camera* cam = Camera_.get();
  if (!cam) return;
  engine::Transform* t = cam->transform();
  const engine::Vector3 p = t->position();
  using namespace board_camera;
  t->SetPosition({std::clamp(p.x - posDiff.x, MIN_X, MAX_X), std::clamp(p.y - posDiff.y, MIN_Y, MAX_Y), kZ});
}

void UIDragPiece::TranslateUI(engine::Vector2 /*screenDelta*/) { FollowPointer(engine::Gestures::pointerPosition()); }

void UIDragPiece::FollowPointer(engine::Vector2 screen) {
  engine::Vector3 w = ScreenToWorld(screen);
  if (engine::Use<DragOffsetSetting>().on && Camera_)
    w.y += kDragLift + (Camera_->orthographicSize() / kReferenceZoom - 1) * kDragLiftPerZoom;
  if (UIMap* map = BoardScene::Get().map.get()) map->MovePieceByDrag({w.x, w.y, 0});
}
