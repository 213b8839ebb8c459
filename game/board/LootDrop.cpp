/*
 * Turns a loot table into single pieces on free board tiles and accounts for those that find none.
 * LooksDrop sets aside entries that make no piece, expands the rest to at most as many ids as
 * there are free tiles, sorts them and finds a tile for each. It then makes the pieces at once, or
 * locks the tiles and hands a PendingDrop to a timer. When that fires, FinishDelayed works on the
 * board standing then, and GiveBack returns unplaced pieces to the loot of the piece they came
 * from.
 */
#include "game/board/LootDrop.h"

#include <algorithm>

#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapTile.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/catalogue/PieceKeys.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace board {

// With {A 3, B 2} and 4 free tiles this gives A A A B and leaves B 1. `leftover` is added to and
// not cleared, so callers pass an empty table.
std::vector<std::string> ExpandLoot(const LootTable& loots, int freeCount, LootTable& leftover) {
  std::vector<std::string> out;
  int taken = 0;
  for (const auto& [obid, count] : loots) {
    // Tested before the count, so once the board is full even an entry of 0 or less is passed on
    // instead of dropped.
    if (taken >= freeCount) {
      leftover[obid] = count;
      continue;
    }
    if (count < 1) continue;
    int mine = 0;
    while (mine < count && taken < freeCount) {
      out.push_back(obid);
      ++mine;
      ++taken;
    }
    if (mine < count) leftover[obid] = count - mine;
  }
  return out;
}

void SortLootIds(std::vector<std::string>& obids) {
  // Compared as unsigned, so a byte above 127 sorts after the ASCII letters; an empty id counts as
  // 0 and goes first.
  auto first = [](const std::string& s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); };
  std::stable_sort(obids.begin(), obids.end(),
                   [&](const std::string& a, const std::string& b) { return first(a) < first(b); });
}

std::optional<Define::Currency> LootCurrency(std::string_view id) {
  using C = Define::Currency;
  // A currency outside this list falls through to the gift words below, which match by exact
  // spelling: "coin" is one, "coins" is not.
  switch (const C currency = Define::ToCurrency(id)) {
    case C::COIN:
    case C::CRYSTAL:
    case C::ENERGY:
    case C::EVENTENERGY:
    case C::MANA:
    case C::EXP: return currency;
    default: break;  // no wallet holds it
  }
  if (id == "coin") return C::COIN;
  if (id == "crystal") return C::CRYSTAL;
  if (id == "energy") return C::ENERGY;
  if (id == "mana") return C::MANA;
  return std::nullopt;
}

bool IsPieceId(std::string_view id) {
  // Currencies are ruled out first, whatever piece type their key might map to.
  if (LootCurrency(id)) return false;
  const Define::PieceType kind = catalogue::GetPieceTypeByKey(id);
  return kind != Define::PieceType::UNKNOW && kind != Define::PieceType::WORKER_NORMAL;
}

}  // namespace board

namespace {

constexpr engine::Vector3 kNoPos{0, 0, 0};

// An exact zero stands for "no position given", so a drop aimed at the very origin is treated as
// one without a position.
bool IsZero(engine::Vector3 p) { return p.x == 0 && p.y == 0 && p.z == 0; }

// A made piece leaves its grey look and plays its appearance.
void Appear(BoardPiece* view) {
  if (view) engine::Contained("the dropped piece's appearance", [&] { view->FogUnLock(true, true); });
}

}  // namespace

LootTable LootDrop::LooksDrop(UIGrass* grass, const LootTable& loots, CreatePieceSource source, float delay,
                              engine::Vector3 dropPos) {
  // Only pieces take tiles; an entry that makes none would be lost on one, so it goes back to the source.
  LootTable pieces;
  std::string kept;
  for (const auto& [obid, count] : loots) {
    if (board::IsPieceId(obid))
      pieces[obid] = count;
    else if (count >= 1)
      kept += (kept.empty() ? "" : ", ") + obid + " x" + std::to_string(count);
  }
  if (!kept.empty()) engine::Log::Warning("LootDrop: " + kept + " make no piece; they stay with their source");
  // Returns before the board is looked at, which is why a table without pieces shows no tip.
  // Entries below 1 are left out.
  if (pieces.empty()) return Rejoined(loots, {});
  UIMap* map = BoardScene::Get().map.get();
  // With no board standing the count is 0, and the loot comes back just as from a full one.
  const int free = map ? map->GetEmptyGrassCount() : 0;
  if (free < 1) {
    GameManager::ShowTip(kBoardFullTip);
    return loots;
  }
  const bool fromShip = source == CreatePieceSource::OpenShip && !grass;
  if (!grass) {
    engine::Vector3 world = dropPos;
    // A ship's position is already on the board; others are screen points that the game camera
    // converts, or are used unconverted when there is no camera.
    if (source != CreatePieceSource::OpenShip) {
      const engine::Vector3 screen =
          IsZero(dropPos) ? engine::Vector3{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0} : dropPos;
      UIControl* control = BoardScene::Get().control.get();
      engine::Camera* camera = control && control->gameCamera ? control->gameCamera.get() : nullptr;
      world = camera ? camera->ScreenToWorldPoint(screen) : screen;
    }
    grass = map->GetGrassWithMinDis(world);
  }
  LootTable leftover;
  std::vector<std::string> obids = board::ExpandLoot(pieces, free, leftover);
  board::SortLootIds(obids);
  std::vector<MapTile*> chosen;
  std::vector<std::string> chosenIds;  // the id for each chosen tile of a delayed drop
  for (const std::string& obid : obids) {
    // `chosen` keeps a delayed drop from picking one tile twice, since none of its pieces stands
    // on the board yet. An immediate drop leaves it empty: each piece is made before the next
    // search.
    const std::vector<MapTile*> found = map->FindEmptyGrass(grass, obid, 1, &chosen);
    if (found.empty()) {
      // No tile after all: the piece stays with the source instead of being lost.
      ++leftover[obid];
      continue;
    }
    MapTile* tile = found.front();
    if (delay > 0) {
      chosen.push_back(tile);
      chosenIds.push_back(obid);
    } else if (fromShip) {
      DealPieceGen(tile, obid, nullptr, source, dropPos);
    } else {
      DealPieceGen(tile, obid, grass, source, kNoPos);
    }
  }
  if (delay > 0) {
    // Held by coordinates, not by pointers: the board may be rebuilt (an island trip, a cloud restore) before
    // the timer fires, and the pieces then go onto the board standing then, or back to their source.
    PendingDrop drop;
    // The i-th id belongs to the i-th cell; an id that found no tile was added to neither list, so
    // the pairs stay aligned.
    drop.obids = std::move(chosenIds);
    drop.source = source;
    for (MapTile* tile : chosen) {
      drop.cells.emplace_back(tile->x, tile->y);
      if (UIGrass* g = map->GetGrassByTile(tile)) {
        // The lock keeps other drops off the tile during the delay, and the weak list beside it is
        // how the timer finds what to release.
        g->SetLocked(true);
        drop.locked.emplace_back(g);
      }
    }
    if (grass) {
      drop.start = std::pair{grass->x, grass->y};
      // The saved index outlives the board, unlike a pointer to the piece. It stays 0 when nothing
      // stands on the start tile, and the pieces then have no source to return to.
      if (const MergeObject* from = BoardPiece::DataOf(map->GetPieceByGrass(grass))) drop.sourceIndex = from->objectIndex;
    }
    TimerManager::Add(delay, [drop = std::move(drop)](int) { FinishDelayed(drop); });
  }
  // For a delayed drop the caller gets this before the pieces exist and no longer counts them, so
  // until the timer fires the PendingDrop alone holds them.
  return Rejoined(loots, leftover);
}

// Walks `loots` and not `leftover` to keep the table's order: {Coins 50, PR_A1 2, PR_B1 1} with
// PR_B1 1 left over gives {Coins 50, PR_B1 1}.
LootTable LootDrop::Rejoined(const LootTable& loots, const LootTable& leftover) {
  LootTable out;
  for (const auto& [obid, count] : loots) {
    if (!board::IsPieceId(obid)) {
      if (count >= 1) out[obid] = count;
    } else if (auto it = leftover.find(obid); it != leftover.end()) {
      out[obid] = it->second;
    }
  }
  return out;
}

LootTable LootDrop::LooksDrop(engine::Vector3 dropPos, const LootTable& loots, CreatePieceSource source, float delay) {
  return LooksDrop(nullptr, loots, source, delay, dropPos);
}

void LootDrop::DealPieceGen(MapTile* tile, const std::string& obid, UIGrass* grass, CreatePieceSource source,
                            engine::Vector3 pos) {
  BoardPiece* view = PieceManager::Instance()->CreatePieceById(obid, tile, grass, source, nullptr, false);
  Appear(view);
  if (source == CreatePieceSource::OpenShip) {
    if (view) engine::Contained("the ship's piece flight", [&] { view->FlyInFrom({pos.x, pos.y, 0}); });
  } else if (grass) {
    // An immediate drop also ends the lock on its start tile; the overload for delayed drops
    // releases just the tiles in its list.
    grass->SetLocked(false);
  }
}

void LootDrop::FinishDelayed(const PendingDrop& drop) {
  // The drop's own reservations end first, so its tiles count as free to it.
  for (const auto& g : drop.locked)
    if (UIGrass* tile = g.get()) tile->SetLocked(false);
  UIMap* map = BoardScene::Get().map.get();
  LootTable back;
  // Without a board every id is counted back into a table, so two PR_A1 return as one entry of 2.
  if (!map) {
    for (const std::string& obid : drop.obids) ++back[obid];
    GiveBack(drop.sourceIndex, back);
    return;
  }
  UIGrass* start = drop.start ? map->GetGrassByXY(drop.start->first, drop.start->second) : nullptr;
  std::vector<MapTile*> tiles;
  std::vector<std::string> obids;
  for (size_t i = 0; i < drop.cells.size() && i < drop.obids.size(); ++i) {
    const std::string& obid = drop.obids[i];
    UIGrass* g = map->GetGrassByXY(drop.cells[i].first, drop.cells[i].second);
    MapTile* tile = g && map->IsFreeGrass(g) && g->tile ? g->tile : nullptr;
    // An earlier piece whose own cell was taken may have been moved onto this one. Nothing is made
    // until the loop ends, so the board still calls the cell free and the list has to be asked.
    if (tile && std::find(tiles.begin(), tiles.end(), tile) != tiles.end()) tile = nullptr;
    if (!tile && start) {
      // Taken meanwhile on a board built since: the nearest free tile instead.
      const std::vector<MapTile*> found = map->FindEmptyGrass(start, obid, 1, &tiles);
      if (!found.empty()) tile = found.front();
    }
    if (!tile) {
      ++back[obid];
      continue;
    }
    tiles.push_back(tile);
    obids.push_back(obid);
  }
  // The reservations were released at the top, so the overload gets an empty list to unlock.
  std::vector<UIGrass*> none;
  DealPieceGen(tiles, obids, start, none, drop.source);
  if (!back.empty()) GiveBack(drop.sourceIndex, back);
}

void LootDrop::GiveBack(int32_t sourceIndex, const LootTable& back) {
  std::string what;
  for (const auto& [obid, n] : back) what += (what.empty() ? "" : ", ") + obid + " x" + std::to_string(n);
  DataMap* data = DataMap::Instance();
  PieceSaveData* record = data && sourceIndex ? data->GetPieceByIndex(sourceIndex) : nullptr;
  // An index of 0 and a source no longer in the save end alike: nothing can take the loot, and the
  // error line is its only trace.
  if (!record) {
    engine::Log::Error("LootDrop: no board and no source to take back " + what + "; the pieces are lost");
    return;
  }
  engine::Log::Warning("LootDrop: the board went before its drop; " + what + " back to piece " +
                       std::to_string(sourceIndex));
  // A source standing on a board built since holds its loot in its model, which its next save writes.
  UIMap* map = BoardScene::Get().map.get();
  if (BoardPiece* view = map ? map->GetPieceByObjectIndex(sourceIndex) : nullptr) {
    if (MergeObject* model = BoardPiece::DataOf(view)) {
      for (const auto& [obid, n] : back) model->loots[obid] += n;
      map->SavePiece(*view);
      return;
    }
  }
  // No model of the source stands on a board here, so the saved record is changed directly and a
  // save is asked for.
  for (const auto& [obid, n] : back) record->loots[obid] += n;
  data->Save();
}

void LootDrop::DealPieceGen(const std::vector<MapTile*>& tiles, const std::vector<std::string>& obids, UIGrass* grass,
                            std::vector<UIGrass*>& grassList, CreatePieceSource source) {
  PieceManager* pieces = PieceManager::Instance();
  // Stops at the shorter list, so an id without a tile, or a tile without an id, makes nothing.
  for (size_t i = 0; i < tiles.size() && i < obids.size(); ++i) {
    Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_INFO,
                    engine::Format("Loot Piece:{0}_{1} {2}", tiles[i]->x, tiles[i]->y, obids[i]));
    Appear(pieces->CreatePieceById(obids[i], tiles[i], grass, source, nullptr, false));
  }
  for (UIGrass* g : grassList) g->SetLocked(false);
  grassList.clear();
}
