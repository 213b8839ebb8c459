#pragma once
// Loot onto the main board: a loot table (object id to count, in order) becomes single pieces on the free tiles
// nearest a start tile, each made with its appearance; what does not fit goes back to the caller, who keeps it
// on the source for a later tap. Entries that are no piece (a currency, an unknown id) take no tile and come back
// as they are: the caller pays a currency its own way (the reward ship credits them as it unloads).
//
//   LootTable rest = LootDrop::LooksDrop(grass, chest->loots, CreatePieceSource::OpenChest, 0.3f);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/BaseObject.h"
#include "game/foundation/Define.h"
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
// The wallet currency a loot entry names: a table's word ("Coins", "Crystals", "Energy", "Mana", "Experience",
// "EventEnergy") or a gift's ("coin", "crystal", "energy", "mana"); none for anything else.
std::optional<Define::Currency> LootCurrency(std::string_view id);
// Whether the id is of a piece the board can make.
bool IsPieceId(std::string_view id);
}  // namespace board

class LootDrop {
 public:
  static constexpr int kBoardFullTip = 7;

  // Drops `loots` beside `grass` (null: the free tile nearest `dropPos` on screen, or the screen's centre when
  // it is zero; a ship's `dropPos` is a board position). `delay` above 0 reserves the tiles and makes the pieces
  // that much later. Returns what did not fit, with every entry that is no piece (logged) in the table's order;
  // a full board shows its tip and returns `loots` as it came (no tip when it holds no piece).
  static LootTable LooksDrop(UIGrass* grass, const LootTable& loots, CreatePieceSource source, float delay = 0,
                             engine::Vector3 dropPos = {});
  static LootTable LooksDrop(engine::Vector3 dropPos, const LootTable& loots, CreatePieceSource source,
                             float delay = 0);
  // One dropped piece at once; a ship's piece flies in from `pos`.
  static void DealPieceGen(MapTile* tile, const std::string& obid, UIGrass* grass, CreatePieceSource source,
                           engine::Vector3 pos);
  // The pieces of a delayed drop (the i-th id on the i-th tile), then its reservations end.
  static void DealPieceGen(const std::vector<MapTile*>& tiles, const std::vector<std::string>& obids, UIGrass* grass,
                           std::vector<UIGrass*>& grassList, CreatePieceSource source);

 private:
  // A delayed drop while its timer runs: its cells and start by coordinates, the tiles it reserved, and the
  // saved index of the piece it came from (0: none).
  struct PendingDrop {
    std::vector<std::pair<int, int>> cells;
    std::vector<std::string> obids;
    std::optional<std::pair<int, int>> start;
    std::vector<engine::Ref<UIGrass>> locked;
    int32_t sourceIndex = 0;
    CreatePieceSource source = CreatePieceSource::Normal;
  };
  // The timer's end: each piece onto its cell of the board standing now (or the nearest free tile when it is
  // taken), and what finds no tile, or no board, back into its source's loot.
  static void FinishDelayed(const PendingDrop& drop);
  // The leftover pieces and every other entry of `loots` of 1 or more, in the order of `loots`.
  static LootTable Rejoined(const LootTable& loots, const LootTable& leftover);
  static void GiveBack(int32_t sourceIndex, const LootTable& back);
};
