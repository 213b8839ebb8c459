#pragma once
// The one cut bubble of the main board: obstacle and resource views ask it to open the bubble over themselves and
// to close it; the bubble asks it to close once its cut has started. While a bubble is open (not closing) another
// piece's request opens nothing.
//
//   UIMiniPopup::Instance()->Show(view);     // a tap on an obstacle without loot
//   UIMiniPopup::Instance()->HideDialog();   // the piece is dragged, deselected or its cut started
#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"

class UIPiece;
class UIRemoveObstacleLogic;

class UIMiniPopup : public Singleton<UIMiniPopup> {
 public:
  engine::Ref<UIRemoveObstacleLogic> uiRemoveObstacle;

  void Show(UIPiece* piece);
  // The bubble stands `170 + offsetY` above the piece.
  void SetPosition(UIPiece* piece, float offsetY);
  void Close();
  void HideDialog() { Close(); }
  // A bubble is open and not closing.
  bool IsOpen() const;
};
