#pragma once
// One cell of an event island that its map data names: where it lies, whether it is grass (pieces stand only on
// grass) or a bridge (passable for the purple-tile search), the fog area it belongs to, and what stands on it
// and covers it. Tiles are made from the map's cell string (land/LandMap.h), never saved; the island record keeps
// pieces and purple tiles by tile index.
//
// Cells: an island is 40 columns wide; the tile of column x, row y has tile index x + 40 × y (its entry in the
// cell string) and grid cell (−y, −x, 0) in the island's grid layout, the form every position of the island tables
// is written in.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

class BoardPiece;
namespace engine {
class GameObject;
}

namespace islands {

inline constexpr int32_t kColumns = 40;

// A cell of the island's grid layout: (−row, −column, 0).
struct GridCell {
  int32_t x = 0, y = 0, z = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

inline GridCell CellOfIndex(int32_t tileIndex) { return {-(tileIndex / kColumns), -(tileIndex % kColumns), 0}; }
// The tile index of a grid cell; -1 for a cell outside the 40 columns or above the first row.
inline int32_t IndexOfCell(const GridCell& cell) {
  const int32_t row = -cell.x, column = -cell.y;
  if (row < 0 || column < 0 || column >= kColumns) return -1;
  return column + kColumns * row;
}

}  // namespace islands

class TileData {
 public:
  // Fog states a tile reads (FogStatus): not grass, open, light fog (its area unlocked), dark fog (locked).
  static constexpr int32_t kNotGrass = -1, kOpen = 0, kLight = 1, kDark = 2;

  bool IsLocked() const { return isLocked_; }
  void SetLocked(bool locked) { isLocked_ = locked; }
  bool IsAvailable() const { return isAvailable_; }
  void SetAvailable(bool available) { isAvailable_ = available; }
  const std::string& AreaId() const { return areaId_; }
  void SetAreaId(std::string areaId) { areaId_ = std::move(areaId); }

  // The piece standing here; a destroyed piece reads as none.
  BoardPiece* Piece() const { return piece_.get(); }
  void SetPiece(BoardPiece* piece);
  // The fog over the tile and its state (kLight or kDark); a destroyed fog object reads as none.
  engine::GameObject* Fog() const { return fog_.get(); }
  void SetFog(engine::GameObject* fog, int32_t status);
  void RemoveFog();

  // kNotGrass for a tile that is not grass (whatever fog it holds), kOpen without fog, else the fog's state.
  int32_t FogStatus() const;

  // "tileIndex 41 int3Pos (-1, -1, 0)", for logs.
  std::string ToString() const;

  int32_t x = 0;          // column, 0 to 39
  int32_t y = 0;          // row, from 0
  int32_t sortOrder = 0;  // draw order of what stands on the tile: 1 for the first tile made, then counting up
  islands::GridCell int3Pos;
  int32_t tileIndex = 0;
  bool isGrass = false;
  bool isBrige = false;

 private:
  bool isLocked_ = false;
  engine::Ref<BoardPiece> piece_;
  engine::Ref<engine::GameObject> fog_;
  int32_t fogState_ = kOpen;
  bool isAvailable_ = false;
  std::string areaId_;

};
