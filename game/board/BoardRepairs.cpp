#include "game/board/BoardRepairs.h"

#include <algorithm>
#include <unordered_set>

#include "engine/json/OrderedMap.h"

namespace board {

namespace {
bool IsBig(Define::PieceType t) { return t == Define::PieceType::CASTLE || t == Define::PieceType::MINE; }
}  // namespace

std::vector<int32_t> RepairGrassIndexes(SlotMap<int32_t, PieceSaveData>& pieces, const TileFacts& tiles) {
  std::unordered_set<int> claimed;
  std::vector<PieceSaveData*> repair;
  int last = -1;
  bool kept = false;
  for (auto& [index, r] : pieces) {
    if (r.grassIndex == -1 || !claimed.insert(r.grassIndex).second) {
      repair.push_back(&r);
      continue;
    }
    if (!kept) {
      last = r.grassIndex;
      kept = true;
    }
  }
  auto covered = [&](int i) {
    for (const auto& [index, r] : pieces) {
      if (!IsBig(r.dataType) || r.grassIndex < 0 || !tiles.blockOf) continue;
      const auto block = tiles.blockOf(r.grassIndex);
      if (std::find(block.begin(), block.end(), i) != block.end()) return true;
    }
    return false;
  };
  auto taken = [&](int i) {
    for (const auto& [index, r] : pieces)
      if (r.grassIndex == i) return true;
    return false;
  };
  // Searched in 64 bits: a saved index at the 32-bit limit has no neighbour past it.
  auto free = [&](int64_t at) {
    if (at < 0 || at >= tiles.count) return false;
    const int i = static_cast<int>(at);
    return !taken(i) && (!tiles.available || tiles.available(i)) && !covered(i);
  };
  std::vector<int32_t> moved;
  for (PieceSaveData* r : repair) {
    const int64_t start = r->grassIndex == -1 ? last : int64_t{r->grassIndex} + 1;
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
    if (found < 0) continue;
    r->grassIndex = static_cast<int32_t>(found);
    last = static_cast<int>(found);
    moved.push_back(r->objectIndex);
  }
  return moved;
}

const std::vector<BigPieceArea>& BigPieceAreas() {
  static const std::vector<BigPieceArea> areas = {
      {"Fog 4_1", "", "AM"},       {"Fog 6_1", "MN_A", ""},     {"Fog 8_1", "MN_B", ""},
      {"Fog 9_1", "", "BM"},       {"Fog 10_1", "MN_C", ""},    {"Fog 11_1", "", "CM"},
      {"Fog 13_1", "", "DM"},      {"Fog 14_1", "MN_D", ""},    {"Fog 15_1", "MN_E", ""},
      {"Fog 16_1", "", "EM"},      {"Fog 18_1", "", "FM"},      {"Fog 19_1", "MN_F", ""},
      {"Fog 20_1", "MN_G", ""},    {"Fog 21_1", "", "GM"},      {"Fog 23_1", "", "HM"},
      {"Fog 24_1", "MN_H", ""},    {"Fog 25_1", "MN_I", ""},    {"Fog 26_1", "", "IM"},
      {"Fog 27_1", "", "JM"},      {"Fog 28_1", "MN_J", ""},    {"Fog 29_1", "MN_K", "KM"},
      {"Fog 30_1", "", "LM"},      {"Fog 31_1", "MN_L", ""},    {"Fog 32_1", "MN_M", "MM"},
  };
  return areas;
}

std::vector<BigPieceNeed> MissingBigPieces(DataMap& map, std::vector<int32_t>* stale) {
  engine::OrderedMap<std::string, BigPieceNeed> expected;
  for (const AreaState& s : map.GetAreaList()) {
    if (s.fogStatus != 0) continue;
    for (const BigPieceArea& a : BigPieceAreas()) {
      if (s.areaId != a.areaId) continue;
      for (const char* obid : {a.mine, a.castle})
        if (*obid && !expected.contains(obid)) expected[obid] = BigPieceNeed{obid, 1, {}};
    }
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
