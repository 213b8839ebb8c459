// The piece views' side of the board's touch and drag hooks.
#include "engine/core/Component.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardPieceFacts.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UIPiece.h"

namespace {

// A hook calling one of the view's own steps.
template <void (UIPiece::*Step)()>
void Run(UIPiece* view) {
  // Each method used as the argument yields its own plain function, which can be stored in a hook
  // directly. A null view is ignored.
  if (view) (view->*Step)();
}

}  // namespace

// Assigns the hooks on the shared BoardHooks, replacing whatever they held; calling it again sets
// the same ones.
void PieceViews::InitTouch() {
  BoardHooks& board = BoardHooks::Get();
  // The conversion to the base class compiles only where UIPiece is fully defined, as it is here.
  board.pieceComponent = [](UIPiece* view) -> engine::Component* { return view; };
  board.beginDrag = Run<&UIPiece::BeginDrag>;
  board.endDrag = Run<&UIPiece::EndDrag>;
  board.openOperation = Run<&UIPiece::OpenOperation>;
  board.closeOperation = Run<&UIPiece::CloseOperation>;
  board.openPieceUI = Run<&UIPiece::OpenUI>;
  board.showPlacable = Run<&UIPiece::ShowPlacable>;
  board.showUnplacable = Run<&UIPiece::ShowUnplacable>;
  board.showEffects = Run<&UIPiece::ShowEffects>;
  board.hideEffects = Run<&UIPiece::HideEffects>;
  // No view counts as not in the collection.
  board.isPieceInCollection = [](UIPiece* view) { return view && view->IsPieceInCollection(); };
  board.movePieceTo = [](UIPiece* view, engine::Vector3 to, std::function<void()> done) {
    // With no view nothing moves and `done` is dropped uncalled, whereas the shovel hook calls its
    // `done` in that case.
    if (view) view->MoveTo(to, std::move(done));
  };
  board.jumpPieceTo = [](UIPiece* view, engine::Vector3 from, engine::Vector3 to, std::function<void()> done) {
    if (view) view->JumpTo(from, to, std::move(done));
  };
}
