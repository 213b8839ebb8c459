// The merge's and the loot drop's calls into the piece views, filled into the board's hooks.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/board/BoardHooks.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UIPiece.h"

namespace PieceViews {

void InitMerge() {
  BoardHooks& board = BoardHooks::Get();
  board.pieceComponent = [](UIPiece* view) -> engine::Component* { return view; };
  board.highlightPiece = [](UIPiece* view) { view->Highlight(); };
  board.readyForMerge = [](UIPiece* view, engine::Vector3 target) { view->ReadyForMerge(target); };
  board.stopMergeEffect = [](UIPiece* view) { view->StopMergeEffect(); };
  board.mergeAlphaEffect = [](UIPiece* view) { view->MergeAlphaEffect(); };
  board.movePieceTo = [](UIPiece* view, engine::Vector3 to, std::function<void()> arrived) {
    view->MoveTo(to, std::move(arrived));
  };
  board.hidePiece = [](UIPiece* view) { view->gameObject()->SetActive(false); };
  board.fogUnLockPiece = [](UIPiece* view, bool actualUnlock, bool isFly) { view->FogUnLock(actualUnlock, isFly); };
  board.flyPieceIn = [](UIPiece* view, engine::Vector3 from) {
    if (auto* group = view->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    view->SetPositionToFlyer(from);
    view->OnPieceFlyToGrass();
  };
}

}  // namespace PieceViews
