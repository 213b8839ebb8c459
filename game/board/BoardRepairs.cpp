#include "game/board/BoardRepairs.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/json/OrderedMap.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceId.h"
#include "game/board/PieceManager.h"

namespace board {

namespace {

bool IsBig(Define::PieceType t) { return t == Define::PieceType::CASTLE || t == Define::PieceType::MINE; }

// The tiles a record at `at` covers (a big piece's block of four), or none when one of them is off the board.
std::vector<int> Footprint(const PieceSaveData& r, int64_t at, const TileFacts& tiles) {
  if (at < 0 || at >= tiles.count) return {};
  std::vector<int> out{static_cast<int>(at)};
  if (!IsBig(r.dataType) || !tiles.blockOf) return out;
  for (int i : tiles.blockOf(out.front())) {
    if (i < 0 || i >= tiles.count) return {};
    out.push_back(i);
  }
  return out;
}

// One record per object index: the one under its own key wins, else the first. The rest are removed and returned.
std::vector<PieceSaveData> DropDuplicates(SlotMap<int32_t, PieceSaveData>& pieces) {
  std::unordered_map<int32_t, int32_t> keeper;  // object index to the key of its kept record
  std::vector<int32_t> extra;
  for (const auto& [key, r] : pieces) {
    auto [at, fresh] = keeper.emplace(r.objectIndex, key);
    if (fresh) continue;
    if (key == r.objectIndex) {
      extra.push_back(at->second);
      at->second = key;
    } else {
      extra.push_back(key);
    }
  }
  std::vector<PieceSaveData> out;
  for (int32_t key : extra) {
    out.push_back(*pieces.Find(key));
    pieces.Remove(key);
  }
  // The board saves a piece under its object index, so a record kept under another key would be stored twice.
  for (auto& [key, r] : pieces) r.objectIndex = key;
  return out;
}

}  // namespace

GrassRepair RepairGrassIndexes(SlotMap<int32_t, PieceSaveData>& pieces, const TileFacts& tiles) {
  GrassRepair out;
  out.duplicates = DropDuplicates(pieces);
  std::unordered_set<int> claimed;
  auto claimable = [&](const std::vector<int>& footprint) {
    return !footprint.empty() &&
           std::none_of(footprint.begin(), footprint.end(), [&](int i) { return claimed.contains(i); });
  };
  std::unordered_set<const PieceSaveData*> kept;
  for (const bool big : {true, false})
    for (auto& [key, r] : pieces) {
      if (IsBig(r.dataType) != big) continue;
      const std::vector<int> footprint = Footprint(r, r.grassIndex, tiles);
      if (!claimable(footprint)) continue;
      claimed.insert(footprint.begin(), footprint.end());
      kept.insert(&r);
    }
  int64_t last = -1;
  std::vector<PieceSaveData*> repair;
  for (auto& [key, r] : pieces) {
    if (!kept.contains(&r))
      repair.push_back(&r);
    else if (last < 0)
      last = r.grassIndex;
  }
  for (PieceSaveData* r : repair) {
    auto free = [&](int64_t at) {
      const std::vector<int> footprint = Footprint(*r, at, tiles);
      return claimable(footprint) && (!tiles.available || std::all_of(footprint.begin(), footprint.end(), tiles.available));
    };
    // Searched in 64 bits: a saved index at the 32-bit limit has no neighbour past it.
    const bool onBoard = r->grassIndex >= 0 && r->grassIndex < tiles.count;
    const int64_t start = onBoard ? int64_t{r->grassIndex} + 1 : last;
    int64_t found = -1;
    for (int64_t i = start; i <= start + 99 && found < 0; ++i) {
      if (i >= tiles.count) {
        for (int64_t j = start; j >= start - 100 && j >= 0; --j)
          if (free(j)) {
            found = j;
            break;
          }
        break;
      }
      if (free(i)) found = i;
    }
    if (found < 0) {
      r->grassIndex = -1;
      out.aside.push_back(r->objectIndex);
      continue;
    }
    const std::vector<int> footprint = Footprint(*r, found, tiles);
    claimed.insert(footprint.begin(), footprint.end());
    r->grassIndex = static_cast<int32_t>(found);
    last = found;
    out.moved.push_back(r->objectIndex);
  }
  return out;
}

// From the map's own areas, so the repair always knows the areas the game ships and what each brings.
std::vector<BigPieceArea> BigPieceAreas() {
  std::vector<BigPieceArea> out;
  MapManager* mapModel = MapManager::Instance();
  if (!mapModel) return out;
  for (const auto& area : mapModel->areas()) {
    if (area->areaId == MapManager::kSeasonIsland) continue;
    for (const auto& [obid, cells] : area->pieces) {
      const Define::PieceType kind = GetPieceTypeByKey(obid);
      if (kind != Define::PieceType::MINE && kind != Define::PieceType::CASTLE) continue;
      // At the level the area's own creation gives the id (a mine's is its site, level 0).
      const std::unique_ptr<MergeObject> made =
          PieceManager::Instance()->MakePieceData(obid, CreatePieceSource::Normal, nullptr);
      out.push_back({area->areaId, obid, made ? made->level : 1});
    }
  }
  return out;
}

std::vector<BigPieceNeed> MissingBigPieces(DataMap& map, std::vector<int32_t>* stale) {
  engine::OrderedMap<std::string, BigPieceNeed> expected;
  const std::vector<BigPieceArea> brought = BigPieceAreas();
  for (const AreaState& s : map.GetAreaList()) {
    if (s.fogStatus != 0) continue;
    for (const BigPieceArea& a : brought)
      if (s.areaId == a.areaId && !expected.contains(a.obid)) expected[a.obid] = BigPieceNeed{a.obid, a.level, {}};
  }
  std::vector<PieceSaveData*> records = map.GetAllMinePiece();
  for (PieceSaveData* c : map.GetAllCastlePiece()) records.push_back(c);
  std::vector<std::pair<std::string, int32_t>> dropped;
  for (PieceSaveData* r : records) {
    if (r->grassIndex == -1) {
      BigPieceNeed& need = expected[r->obid];
      need.obid = r->obid;
      need.level = r->level;
      dropped.emplace_back(r->obid, r->objectIndex);
    } else {
      expected.erase(r->obid);
    }
  }
  std::vector<BigPieceNeed> out;
  for (auto& [obid, need] : expected) {
    for (const auto& [id, index] : dropped)
      if (id == obid) need.dropped.push_back(index);
    out.push_back(std::move(need));
  }
  if (stale)
    for (const auto& [id, index] : dropped)
      if (!expected.contains(id)) stale->push_back(index);
  return out;
}

}  // namespace board
