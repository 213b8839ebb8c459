/*
 * Places grid cells on the board and picks a tile's ground picture from its flags.
 */
#include "game/islands/board/LandGrid.h"

engine::Vector3 LandGrid::CellToLocal(const islands::GridCell& cell) const {
  // At 128x64, cell (-1, -2) lands at (64, -96).
  const float row = static_cast<float>(-cell.x), column = static_cast<float>(-cell.y);
  return {(column - row) * cellSize.x / 2, -(column + row) * cellSize.y / 2, 0};
}

const std::string& LandGround::SpriteOf(const TileData& tile) const {
  static const std::string kNone;
  // Without a combined sprite, such a tile falls through to plain grass.
  if (tile.isGrass && tile.isBrige && !grassBridgeSprite.empty()) return grassBridgeSprite;
  if (tile.isGrass) return grassSprite;
  if (tile.isBrige) return bridgeSprite;
  return kNone;
}
