/*
 * Opens, places and closes one shared cut bubble, tracked through a single reference that Show
 * replaces, with null if creation fails, and Close clears.
 */
#include "game/pieceviews/UIMiniPopup.h"

#include "engine/core/Transform.h"
#include "game/board/MergeObject.h"
#include "game/pieceviews/ObstacleCut.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/UIRemoveObstacleLogic.h"

bool UIMiniPopup::IsOpen() const {
  const UIRemoveObstacleLogic* bubble = uiRemoveObstacle.get();
  return bubble && !bubble->UIIsClose();
}

void UIMiniPopup::Show(UIPiece* piece) {
  if (IsOpen() || !piece) return;
  UIRemoveObstacleLogic* bubble = UIRemoveObstacleLogic::Create(piece);
  uiRemoveObstacle = bubble;
  if (!bubble) return;
  // The bubble sits higher when the next cut is the last; a piece whose model is not an Obstacle
  // gets no extra height.
  const auto* o = dynamic_cast<const Obstacle*>(piece->data);
  SetPosition(piece, o && obstacle_cut::NextIsLast(*o) ? obstacle_cut::kLastCutRaise : 0);
}

void UIMiniPopup::SetPosition(UIPiece* piece, float offsetY) {
  UIRemoveObstacleLogic* bubble = uiRemoveObstacle.get();
  if (!bubble || !piece) return;
  engine::Vector3 at = piece->transform()->position();
  at.y += obstacle_cut::kBubbleRaise + offsetY;
  bubble->transform()->SetPosition(at);
}

void UIMiniPopup::Close() {
  // A bubble already closing is not closed twice, but the reference is dropped either way.
  if (UIRemoveObstacleLogic* bubble = uiRemoveObstacle.get(); bubble && !bubble->UIIsClose()) bubble->OnClose();
  uiRemoveObstacle = nullptr;
}
