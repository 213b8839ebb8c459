/*
 * Gives a piece without a view its move: it stands at the target immediately, then `done` runs if
 * set.
 */
#include "game/board/BoardPiece.h"

#include <utility>

#include "engine/core/Transform.h"

void BoardPiece::MoveTo(engine::Vector3 to, Done done) {
  transform()->SetPosition(to);
  if (done) done();
}
