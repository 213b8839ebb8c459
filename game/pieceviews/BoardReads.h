#pragma once
// What the piece views read of the main board's scene. Each looks the scene up at the call, so a view outside the
// main scene finds nothing and skips the step (no camera: no culling; no canvas: a parentless popup).
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class UIGrass;
class UIPiece;
struct PieceCell;

namespace pieceviews {

// The board's tile holding the view; a view the board has not linked (yet) reads the tile it was made on.
UIGrass* TileOf(const UIPiece& view);
// That tile's cell, as the view reads it.
std::optional<PieceCell> CellOf(const UIPiece& view);
// The view's model into the saved board, for a view the board holds (UIMap::SavePiece).
void SavePiece(UIPiece& view);
engine::Camera* GameCamera();
// The board canvas (bubbles, arrows, popups, landing glow) and the effect layer (trails, harvest glow).
engine::Transform* GameCanvas();
engine::Transform* EffectLayer();
// A cell's world position fixed for a piece standing on it; unchanged without a board.
engine::Vector3 FixGrassPosForPiece(engine::Vector3 grassPos);
// A world point of the board as a point of the interface; unchanged without a board.
engine::Vector3 GameToUiPosition(engine::Vector3 world);
// Every cell of the board is taken (loot cannot drop).
bool GrassIsFull();
void CameraMoveToPiece(UIPiece& view);
// The camera glides just far enough that a tip panel (its rectangle, at its world position) is on screen.
void MakeRoomForPanel(engine::Transform& panel);
// A collected pile leaves its tile for good: view back to the pool, saved record deleted.
void RemovePiece(UIPiece& view);

}  // namespace pieceviews
