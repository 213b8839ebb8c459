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

// Each record whose grass index is -1 or already claimed (earlier in map order) moves to the nearest free index:
// forward up to 99 past its start, or, when that reaches the end of the tiles, backward up to 100 below it. A free
// index has no record, takes pieces and lies under no big piece (castle or mine) of the save. A record that
// finds none keeps its index. Returns the object indexes of the records moved.
std::vector<int32_t> RepairGrassIndexes(SlotMap<int32_t, PieceSaveData>& pieces, const TileFacts& tiles);

// Big pieces the cleared areas must have (area id to mine and castle ids).
struct BigPieceArea {
  const char* areaId;
  const char* mine;    // "" when none
  const char* castle;  // "" when none
};
const std::vector<BigPieceArea>& BigPieceAreas();

// The big pieces (obid, level) to build again: those of cleared areas without a piece on the board, at the
// level of a dropped record of theirs (level 1 when none). `dropped` receives the object indexes of the
// records with no tile, to delete once their piece is rebuilt.
struct BigPieceNeed {
  std::string obid;
  int level = 1;
  std::vector<int32_t> dropped;
};
// `stale` receives the object indexes of tile-less records whose piece stands on the board after all.
std::vector<BigPieceNeed> MissingBigPieces(DataMap& map, std::vector<int32_t>* stale = nullptr);

}  // namespace board
