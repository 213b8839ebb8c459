/*
 * Turns the packed land and area tables into the board's in-memory model and answers lookups on
 * it. Control runs in one fixed order: the land cells come first, then the fog areas that point at
 * those cells, then the mist areas that search one fog area's pieces, and last the event
 * listeners. The cells are owned by tiles_, while the areas keep plain pointers into them, so
 * reloading the lands calls for reloading both area lists.
 */
#include "game/board/MapManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/board/PieceId.h"
#include "game/board/TableRows.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"

namespace {

engine::OrderedMap<Define::Currency, int32_t> PriceOf(const CurrencyObject& c) {
  engine::OrderedMap<Define::Currency, int32_t> out;
  out[Define::ToCurrency(c.Currency)] = c.Amount;
  return out;
}

}  // namespace

void MapManager::Init() { Init(board::PackedTables()); }

void MapManager::Init(const TableReader& read) {
  LoadLands(read);
  LoadAreaData(read);
  LoadSeaAreaData(read);
  // Listening starts last: a loader that throws leaves no handler registered over half-built data.
  ListenToAreaEvents();
}

std::string MapManager::LandTableName(int landId) { return engine::Format("Land_{0:00000}", landId); }

void MapManager::LoadLands(const TableReader& read) {
  lands_.clear();
  tiles_.clear();
  // The board size only grows while cells are inserted, so it has to start again from zero here.
  row = 0;
  col = 0;
  Utils::DebugLog(EventDefine::DebugType::DATA_INFO, "loading the map data");
  InsertLandDataToMap(LoadLandData(read, 1));
}

LandObject MapManager::LoadLandData(const TableReader& read, int landId) {
  const std::string name = LandTableName(landId);
  LandObject obj = board::ReadTable<LandObject>(read, name);
  Utils::DebugLog(engine::Format("map data loaded: {0}", name));
  return obj;
}

// Appends one land's cells to the board. The number of cells comes from the length of the grass
// list; the land's own row count is recorded but not used here. A land id seen before keeps its
// first entry in lands_, yet its cells are still added.
void MapManager::InsertLandDataToMap(const LandObject& obj) {
  if (!lands_.contains(obj.landId)) lands_[obj.landId] = Land{obj.landId, obj.offsetX, obj.offsetY, obj.row, obj.col};
  const std::vector<int32_t>& code = obj.grass;
  const int n = static_cast<int>(code.size());
  const int c = obj.col;
  // Board coordinates are land cells plus the land's offset: a negative offset, or one past any board, puts
  // cells where no lookup or grass order can hold them.
  for (const auto& [axis, offset] : {std::pair{"x", obj.offsetX}, std::pair{"y", obj.offsetY}})
    if (offset < 0 || offset > kMaxLandOffset)
      throw std::runtime_error(engine::Format("land {0}: offset {1} {2} is outside 0 to {3}", obj.landId, axis,
                                              offset, kMaxLandOffset));
  if (c > kMaxLandOffset)
    throw std::runtime_error(engine::Format("land {0}: {1} columns is past {2}", obj.landId, c, kMaxLandOffset));
  // The column count divides the cell index below, so zero must not get past this point. A land
  // with no columns and no cells is accepted as empty.
  if (c <= 0) {
    if (n > 0) throw std::runtime_error(engine::Format("land {0}: {1} cells but no column count", obj.landId, n));
    return;
  }
  for (int i = 0; i < n; ++i) {
    // With 5 columns, index 7 is column 2 of row 1.
    const int cx = i % c, cy = i / c;
    auto tile = std::make_unique<MapTile>();
    // A code below 1 still makes a tile, just one without ground, so lookups find water cells too.
    if (code[i] >= 1) {
      auto g = std::make_shared<Grass>();
      g->landId = obj.landId;
      g->x = cx;
      g->y = cy;
      g->color = code[i];
      // Only the code 0 counts as missing ground; a row's ends look at the neighbouring row's ends.
      int edge = 0;
      // Bits: 1 for the row before, 2 for the next cell, 4 for the row after, 8 for the previous
      // cell. The bounds test stands first in each condition so the list is never read outside its
      // ends. In a full 2 by 2 land, index 0 gets 1 + 8 = 9, and index 1 gets only 1, because
      // index 2 has ground.
      if (i - c < 0 || code[i - c] == 0) edge += 1;
      if (i == n - 1 || code[i + 1] == 0) edge += 2;
      if (i + c >= n || code[i + c] == 0) edge += 4;
      if (i == 0 || code[i - 1] == 0) edge += 8;
      g->edge = edge;
      tile->grass = std::move(g);
    }
    tile->x = cx + obj.offsetX;
    tile->y = cy + obj.offsetY;
    row = std::max(row, tile->y + 1);
    col = std::max(col, tile->x + 1);
    tiles_.push_back(std::move(tile));
  }
}

// Editor coordinates depend on the final board width, so convert them only after the lands are
// loaded. With col 20, editor (5, 4) becomes cell (4, 16). Where lands overlap, the cell loaded
// first wins.
MapTile* MapManager::GetTileByXY(int x, int y, bool isOriginData) const {
  if (isOriginData) {
    x = FixCoorX(x);
    y = FixCoorY(y);
  }
  for (const auto& t : tiles_)
    if (t->x == x && t->y == y) return t.get();
  return nullptr;
}

std::vector<MapTile*> MapManager::GroundInGrassOrder() const {
  std::vector<MapTile*> out;
  for (const auto& t : tiles_)
    if (t->HasGround()) out.push_back(t.get());
  // Cells (2, 1) and (1, 2) both sum to 3, so (1, 2) comes first for its larger y.
  std::stable_sort(out.begin(), out.end(), [](const MapTile* a, const MapTile* b) { return board::GrassIndexLess(*a, *b); });
  return out;
}

void MapManager::LoadAreaData(const TableReader& read) {
  const auto rows = board::ReadRows<AreaObject>(read, "Areas");
  auto cell = [this](const PositionObject& p) {
    MapTile* t = GetTileByXY(p.X, p.Y, true);
    if (!t) engine::Log::Error(engine::Format("tile x={0}, y={1} does not exist", p.X, p.Y));
    return t;
  };
  std::vector<std::unique_ptr<Area>> areas;
  // Inside this loop `row` is the table's row and hides the board height member of the same name.
  for (const AreaObject& row : rows) {
    auto a = std::make_unique<Area>();
    a->areaId = row.Uid;
    a->unlockLevel = row.Level;
    a->unlockQuest = row.Quest;
    if (!row.Piece.empty()) {
      const auto parts = board::SplitPieceKey(row.Piece, board::PATTERN_NPC);
      if (parts.empty())
        engine::Log::Error("area \"" + row.Uid + "\": \"" + row.Piece + "\" names no character");
      else
        a->unlockCharacter = board::PartEnum(parts, 0, Define::Character::UNKNOW);
    }
    a->price = PriceOf(row.Price);
    if (Define::ToCurrency(row.Price.Currency) == Define::Currency::MANA) a->unlockMana = row.Price.Amount;
    if (row.Reward) a->rewards = PriceOf(*row.Reward);
    for (const auto& [obid, positions] : row.Pieces) {
      // The entry is made before its positions are checked, so a piece whose positions all miss
      // the board stays listed with no cells.
      std::vector<MapTile*>& cells = a->pieces[obid];
      for (const PositionObject& p : positions)
        if (MapTile* t = cell(p)) cells.push_back(t);
    }
    for (const PositionObject& p : row.Positions)
      if (MapTile* t = cell(p)) a->grassList.push_back(t);
    a->centerTile = GetTileByXY(row.Center.X, row.Center.Y, true);
    if (!a->centerTile) engine::Log::Error(engine::Format("tile x={0}, y={1} does not exist", row.Center.X, row.Center.Y));
    a->isActivePurpleFog = row.isActivePurpleFog;
    a->purchaseKey = row.PurchaseKey;
    areas.push_back(std::move(a));
  }
  std::stable_sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a->unlockLevel < b->unlockLevel; });
  // The old list is replaced only once the new one is complete; Area pointers taken from the old
  // list end here.
  areas_ = std::move(areas);
}

void MapManager::LoadSeaAreaData(const TableReader& read) {
  const auto rows = board::ReadRows<SeaAreaObject>(read, "SnAreas");
  const Area* island = GetAreaById(kSeasonIsland);
  // With no mist rows the island may be absent: the loop that reads it then never runs.
  if (!rows.empty() && !island)
    board::TableFailure("SnAreas", std::string("mist areas need the area \"") + kSeasonIsland + "\" in \"Areas\"");
  std::vector<std::unique_ptr<SeasionArea>> out;
  for (const SeaAreaObject& row : rows) {
    auto s = std::make_unique<SeasionArea>();
    s->areaId = row.Uid;
    s->price = PriceOf(row.Price);
    if (Define::ToCurrency(row.Price.Currency) == Define::Currency::MISTMANA) s->unlockMistMana = row.Price.Amount;
    s->positionTile = GetTileByXY(row.Position.X, row.Position.Y, true);
    if (!s->positionTile)
      engine::Log::Error(engine::Format("tile x={0}, y={1} does not exist", row.Position.X, row.Position.Y));
    // The first piece in the island's order with a copy on this cell is taken; with no match the
    // name stays empty.
    for (const auto& [obid, cells] : island->pieces) {
      const bool here = s->positionTile && std::any_of(cells.begin(), cells.end(), [&](const MapTile* t) {
                          return t->x == s->positionTile->x && t->y == s->positionTile->y;
                        });
      if (here) {
        s->piece = obid;
        break;
      }
    }
    out.push_back(std::move(s));
  }
  seaAreas_ = std::move(out);
}

Area* MapManager::GetAreaById(std::string_view areaId) {
  for (auto& a : areas_)
    if (a->areaId == areaId) return a.get();
  return nullptr;
}

const SeasionArea* MapManager::GetSeaAreaById(std::string_view areaId) const {
  for (const auto& s : seaAreas_)
    if (s->areaId == areaId) return s.get();
  return nullptr;
}

Area* MapManager::GetIslandPurchaseKey(std::string_view produceName) {
  // Areas without a key are skipped, so an empty product name finds nothing rather than the first
  // area not for sale.
  for (auto& a : areas_)
    if (!a->purchaseKey.empty() && a->purchaseKey == produceName) return a.get();
  return nullptr;
}
