#pragma once
// Loot onto the main board: a loot table (object id to count, in order) becomes single pieces on the free tiles
// nearest a start tile, each made with its appearance; what does not fit goes back to the caller, who keeps it
// on the source for a later tap.
//
//   LootTable rest = LootDrop::LooksDrop(grass, chest->loots, CreatePieceSource::OpenChest, 0.3f);
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/BaseObject.h"
#include "game/board/PieceConfigs.h"

struct MapTile;
class UIGrass;

namespace board {
// The single pieces of `loots` for a board with `freeCount` free tiles, in table order: at most `freeCount`.
// `leftover` receives the untaken part of the entry that filled the board and every later entry with its count
// as it stands; an entry below 1 before that is dropped.
std::vector<std::string> ExpandLoot(const LootTable& loots, int freeCount, LootTable& leftover);
// The order pieces of one drop are placed in: by the first character of the id (ids sharing it in no set order).
void SortLootIds(std::vector<std::string>& obids);
}  // namespace board
