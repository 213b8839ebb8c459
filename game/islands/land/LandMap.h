#pragma once
// An event island's map data: the map table ("<island>/<island>", one LandNewObject: the cell string, the start
// pieces and the start purple cells) and the fog-area table ("<island>/<island>_fogs", AreaObject rows as the
// main island's areas), read through the game's table reader, and the tiles built from them.
//
//   LandMap map;
//   std::string error;
//   if (!islands::ReadLandMap(board::PackedTables(), "TutorialIsland_event", map, error)) engine::Log::Error(error);
//   TileData* tile = map.tiles.AtCell({-1, -1, 0});   // column 1, row 1: tile index 41
//
// Cell codes: low 8 bits 1 is grass, bits 8 to 15 equal to 1 (256) a bridge, 257 both, anything else neither. An
// empty entry makes no tile but keeps its cell number, so tiles are kept by tile index, with holes.
//
// Damaged or hostile tables are refused whole, with the table and field named: text that is not JSON or nests
// too deep, a cell code that is not a decimal number, a cell string past kMaxCells, and positions off the map
// (outside the 40 columns or the rows the cell string has). A position on the map whose cell has no tile is kept
// and finds none, as an area over water.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/board/MapManager.h"
#include "game/board/RowObjects.h"
#include "game/board/TableReader.h"
#include "game/islands/land/TileData.h"

// The map table of an event island.
struct LandNewObject {
  int32_t Width = 0;   // read, not used: the layout is always 40 columns
  int32_t Height = 0;  // read, not used
  engine::OrderedMap<std::string, std::vector<PositionObject>> Pieces;  // set up on a new event's island
  std::vector<PositionObject> StartPurpleFog;
  std::string Data;  // the cell string: codes separated by commas, row after row, 40 a row
  JSON_RECORD(LandNewObject, Width, Height, Pieces, StartPurpleFog, Data)
};

// The tiles of one island, kept by tile index; an index without a tile (an empty entry, or past the string) is a
// hole.
class LandTiles {
 public:
  TileData* At(int32_t tileIndex) const;
  TileData* AtCell(const islands::GridCell& cell) const { return At(islands::IndexOfCell(cell)); }
  TileData* AtPosition(const PositionObject& p) const { return AtCell({p.X, p.Y, 0}); }
  // Entries of the cell string (holes included), and the tiles made.
  int32_t cellCount() const { return static_cast<int32_t>(byIndex_.size()); }
  int32_t tileCount() const { return tileCount_; }
  int32_t rowCount() const { return (cellCount() + islands::kColumns - 1) / islands::kColumns; }
  // Every tile in cell order.
  std::vector<TileData*> InCellOrder() const;
  // The position lies on the map: inside the 40 columns and the rows the cell string reaches.
  bool OnMap(const PositionObject& p) const;

  // Tiles from a cell string; false with the entry at fault named (nothing is kept then).
  bool Build(std::string_view cells, std::string& error);

 private:
  std::vector<std::unique_ptr<TileData>> byIndex_;
  int32_t tileCount_ = 0;
};

struct LandMap {
  std::string name;
  LandNewObject landObj;
  std::vector<AreaObject> areaList;  // in table order
  LandTiles tiles;
};

namespace islands {

// The longest cell string a map may have: 256 rows of 40.
inline constexpr int32_t kMaxCells = kColumns * 256;

std::string MapTableName(std::string_view island);  // "<island>/<island>"
std::string FogTableName(std::string_view island);  // "<island>/<island>_fogs"

// Each area's uid on the tiles of its positions, in table order, so a tile in two areas takes the later.
void AssignAreas(const std::vector<AreaObject>& areas, LandTiles& tiles);

// Both tables and the tiles; false with one line naming the table, row and field at fault, `out` then untouched.
bool ReadLandMap(const board::TableReader& read, std::string_view island, LandMap& out, std::string& error);

}  // namespace islands
