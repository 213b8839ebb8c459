// The board's shovel hook, answered by the piece views: the view plays its clearing animation.
#include <utility>

#include "game/board/BoardHooks.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UIPiece.h"

namespace PieceViews {

void InitShovel() {
  BoardHooks::Get().clearAnimate = [](UIPiece* view, std::function<void()> done) {
    if (view)
      view->ClearAnimate(std::move(done));
    else if (done)
      done();
  };
}

}  // namespace PieceViews
