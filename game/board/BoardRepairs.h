#pragma once
// The board's start repairs of the saved pieces, on plain data (no views): duplicate or missing grass indexes,
// and the choice of a free 2x2 block for a big piece.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/board/DataMap.h"

namespace board {

// What the repairs know of the tiles: how many there are, whether one takes pieces, and for a tile the three
// others of the 2x2 block whose lower-right cell it is (-1 where the board has no such tile).
struct TileFacts {
  int count = 0;
  std::function<bool(int index)> available;
  std::function<std::array<int, 3>(int index)> blockOf;
};

// What the start repair of the saved pieces did, by object index.
struct GrassRepair {
  std::vector<int32_t> moved;              // given another tile
  std::vector<PieceSaveData> duplicates;   // removed: a second record of an object index
  std::vector<int32_t> aside;              // no free tile within reach: left with grass index -1
};

// Leaves every saved piece on tiles of its own. First each object index keeps one record (the one stored under
// its own key, else the first in map order) and a record's object index becomes its key. Then the pieces claim
// their tiles: castles and mines first (the whole 2x2 block), then the others, each in map order. A record
// whose tile is off the board, already claimed or (a big piece) heads an incomplete block moves to the nearest
// free index: forward up to 99 past its start (its tile + 1), or, when that reaches the end of the tiles, backward
// up to 100 below it; a record with no tile or one off the board starts from the last one placed (the first kept
// one at first). A free index
// has no claim, takes pieces and, for a big piece, heads a complete block of such tiles. A record that finds
// none is left with grass index -1 for its caller to keep aside.
GrassRepair RepairGrassIndexes(SlotMap<int32_t, PieceSaveData>& pieces, const TileFacts& tiles);

// Big pieces the cleared areas must have: each mine and castle a main-island area of the map brings, in the
// map's order (none before the map is read).
struct BigPieceArea {
  std::string areaId;
  std::string obid;
  int level = 1;  // as the area makes it: a mine comes as its unbuilt level-0 site
};
std::vector<BigPieceArea> BigPieceAreas();

// The big pieces (obid, level) to build again: those of cleared areas without a piece on the board, at the
// level of a dropped record of theirs (the level the area makes it at when none). `dropped` receives the object indexes of the
// records with no tile, to delete once their piece is rebuilt.
struct BigPieceNeed {
  std::string obid;
  int level = 1;
  std::vector<int32_t> dropped;
};
// `stale` receives the object indexes of tile-less records whose piece stands on the board after all.
std::vector<BigPieceNeed> MissingBigPieces(DataMap& map, std::vector<int32_t>* stale = nullptr);

}  // namespace board
