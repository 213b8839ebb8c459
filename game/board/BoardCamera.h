#pragma once
// The board camera's moves that the fog bubbles and the guidance ask for: to a board position, or to a piece.
#include "engine/core/Math.h"

class UIPiece;

namespace board {
void CameraMoveToPos(engine::Vector3 pos);
void CameraMoveToPiece(UIPiece* piece);
}  // namespace board
