// The board's fog and guidance hooks, answered by the piece views.
#include "engine/core/GameObject.h"
#include "game/board/UIControl.h"
#include "game/board/BoardHooks.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UICurrency.h"
#include "game/pieceviews/UILootTips.h"
#include "game/pieceviews/UIPiece.h"

namespace PieceViews {

void InitFog() {
  BoardHooks& board = BoardHooks::Get();
  board.pieceFogCreate = [](UIPiece* view) {
    if (view) view->FogCreate();
  };
  board.pieceFogUnlock = [](UIPiece* view, bool actualUnlock, bool isFly) {
    if (view) view->FogUnLock(actualUnlock, isFly);
  };
  board.showKindArrow = [](UIPiece* view, float delay) {
    if (auto* currency = dynamic_cast<UICurrency*>(view))
      currency->ShowArrow(delay);
    else if (view)
      view->ShowArrowDelay(delay);
  };
  // Of the kind views only the currency view exists yet; the others are told apart by their model until theirs do.
  board.showBaseArrow = [](UIPiece* view, Define::PieceType viewKind, float delay) {
    if (!view || !view->data) return false;
    const bool matches = viewKind == Define::PieceType::CURRENCY ? dynamic_cast<UICurrency*>(view) != nullptr
                                                                 : view->data->GetDataType() == viewKind ||
                                                                       (viewKind == Define::PieceType::OBSTACLE &&
                                                                        view->data->GetDataType() == Define::PieceType::RESOURCE);
    if (matches) view->UIPiece::ShowArrowDelay(delay);
    return matches;
  };
  board.forceShowArrow = [](UIPiece* view, float delay) {
    if (view) view->ForceShowArrowDelay(delay);
  };
  board.hideArrow = [](UIPiece* view) {
    if (view) view->HideArrowDelay();
  };
  board.showsLootTips = [](UIPiece* view) {
    return view && view->uiLootTips && view->uiLootTips->gameObject()->activeInHierarchy();
  };
}

}  // namespace PieceViews
