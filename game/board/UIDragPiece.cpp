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

void UIDragPiece::Awake() {
  if (Camera_) return;
  // The world camera of the nearest root canvas above the piece; an overlay canvas has none. A piece outside any
  // canvas follows the board camera. A nested canvas (a piece the tutorial lifts above its mask) only sorts and
  // draws with its root's camera.
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>(); canvas && canvas->isRootCanvas()) {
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
  if (!board_camera::EdgeScroll(*Camera_, q, waitForFrame)) return false;
  FollowPointer(q);
  return true;
}

void UIDragPiece::ScreenEdgeMoveCamera(engine::Vector3 posDiff) {
  if (engine::Camera* cam = Camera_.get()) board_camera::MoveCamera(*cam, posDiff);
}

void UIDragPiece::TranslateUI(engine::Vector2 /*screenDelta*/) { FollowPointer(engine::Gestures::pointerPosition()); }

void UIDragPiece::FollowPointer(engine::Vector2 screen) {
  engine::Vector3 w = ScreenToWorld(screen);
  // The dragged piece sits above the finger by the profile's lift at its smallest resting zoom, and more as the
  // camera zooms out.
  if (engine::Use<DragOffsetSetting>().on && Camera_) {
    const board::CameraProfile& profile = board_camera::ProfileOf(*Camera_);
    w.y += profile.dragOffset + (Camera_->orthographicSize() / profile.restMin - 1) * profile.dragOffsetPerZoom;
  }
  if (UIMap* map = BoardScene::Get().map.get()) map->MovePieceByDrag({w.x, w.y, 0});
}
