#pragma once
// The island board template's two parts of its own: the grid layout (the board object's `LandGrid`: the size of
// a cell and where each grid cell lies) and the ground tile map (its child "Ground", a `LandGround`: the ground
// pictures its cells are drawn with). The template is "Prefabs/Lands/<island>"; the board component is added
// to it when the island is entered.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "game/islands/land/TileData.h"

// Cells are diamonds: the grid cell (−row, −column, 0) lies half a cell right and half a cell down for every
// column, half a cell left and half a cell down for every row, from the board's origin.
class LandGrid : public engine::Cloneable<LandGrid, engine::MonoBehaviour> {
 public:
  engine::Vector2 cellSize{128, 64};

  // The local position of a grid cell's centre.
  engine::Vector3 CellToLocal(const islands::GridCell& cell) const;
};

// The sprites of the island's ground, by cell kind: grass, a bridge, and grass that is also a bridge.
class LandGround : public engine::Cloneable<LandGround, engine::MonoBehaviour> {
 public:
  std::string grassSprite;
  std::string bridgeSprite;
  std::string grassBridgeSprite;

  // The picture of a tile's ground; empty for a cell of neither kind.
  const std::string& SpriteOf(const TileData& tile) const;
};
