// Where a piece may go without the player's finger: free tiles, the distance, nearest, placement and point
// searches, and the four neighbours of a tile. Tiles are found by their cell's coordinates, so a land with
// offsets, or a cell without ground, still gives the view of that very cell.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"

namespace {

struct Step {
  int dx, dy;
};
// GetNeibourhood returns its tiles in this order, so changing the table changes the order callers
// see.
constexpr Step kDirection[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // above, right, below, left (y grows down)

engine::Vector3 WorldOf(const UIGrass* g) { return g->transform()->position(); }

// Leaves out the square root, since callers only compare distances with each other. Unlike
// GetGrassWithMinDis it also counts z.
float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// A null list excludes nothing, the same as an empty one. Cells are matched by pointer.
bool IsExcluded(const std::vector<MapTile*>* exclude, const MapTile* cell) {
  return exclude && std::find(exclude->begin(), exclude->end(), cell) != exclude->end();
}

// A position in this list is the tile index taken and returned in this file. Water cells have a
// place in it too, although they have no view.
const std::vector<std::unique_ptr<MapTile>>& Cells() { return MapManager::Instance()->tiles(); }

}  // namespace

// ---- Lookups ---------------------------------------------------------------------------------------------------

int UIMap::GetTileIndexByGrass(const UIGrass* grass) const {
  // Matches on the ground data shared by view and cell, walking the list from the start. A null
  // view or one without data gives -1.
  if (!grass || !grass->data) return -1;
  const auto& cells = Cells();
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]->grass == grass->data) return static_cast<int>(i);
  return -1;
}

// This is the index IsFreeGrass passes to GetPieceAt, not the cell index from GetTileIndexByGrass.
int UIMap::GetGrassIndexByGrass(const UIGrass* grass) const { return GetGrassIndex(grass); }

bool UIMap::IsFreeGrass(const UIGrass* g) const {
  // The null checks come first because the later tests read through both pointers. A null view
  // counts as not free, so callers may pass a lookup result straight in.
  return g && g->data && g->data->fogStatus() == 0 && !g->Locked() && g->IsAvailable() &&
         !GetPieceAt(GetGrassIndex(g));
}

bool UIMap::IsEmptyGrass(int tileIndex, UIGrass** testGrass) const {
  // Cleared before any early return, so the caller never reads an old pointer. A bad index, water
  // or fog leave it null; a taken or locked tile returns false but still hands back its view.
  if (testGrass) *testGrass = nullptr;
  const auto& cells = Cells();
  if (tileIndex < 0 || tileIndex >= static_cast<int>(cells.size())) return false;
  const MapTile* cell = cells[tileIndex].get();
  // HasGround must be tested before grass is read.
  if (!cell->HasGround() || cell->grass->fogStatus() != 0) return false;
  UIGrass* g = GetGrassByTile(cell);
  if (testGrass) *testGrass = g;
  return IsFreeGrass(g);
}

bool UIMap::IsEmptyGrass(int tileIndex) const { return IsEmptyGrass(tileIndex, nullptr); }

// Pairs the free views with their cell index in ascending cell order. FindEmptyGrass relies on
// that order to settle equal distances.
std::vector<std::pair<int, UIGrass*>> UIMap::FreeCells() const {
  std::vector<std::pair<int, UIGrass*>> out;
  const auto& cells = Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    const MapTile* cell = cells[i].get();
    if (!cell->HasGround() || cell->grass->fogStatus() != 0) continue;
    if (UIGrass* g = GetGrassByTile(cell); IsFreeGrass(g)) out.emplace_back(static_cast<int>(i), g);
  }
  return out;
}

std::vector<UIGrass*> UIMap::FindAllEmptyGrass() const {
  std::vector<UIGrass*> out;
  for (const auto& [cell, g] : FreeCells()) out.push_back(g);
  return out;
}

int UIMap::GetEmptyGrassCount() const {
  // Counts over the views instead of the cells, with the same IsFreeGrass test, and so builds no
  // list.
  return static_cast<int>(std::count_if(grassList.begin(), grassList.end(),
                                        [this](const engine::Ref<UIGrass>& g) { return IsFreeGrass(g.get()); }));
}

bool UIMap::GrassIsFull() const {
  // Fog 1 still counts as a tile to fill; fog 2 and above does not.
  const auto n = std::count_if(grassList.begin(), grassList.end(), [](const engine::Ref<UIGrass>& g) {
    return g && g->data && g->data->fogStatus() < 2;
  });
  // The map has one entry per covered tile, so a castle adds four. With five tiles below fog 2, a
  // castle and one small piece make 4 + 1 = 5, which is full. A land with no such tile is not
  // full.
  return n > 0 && static_cast<long>(grassPieceMap.size()) == n;
}

// ---- Searches --------------------------------------------------------------------------------------------------

std::vector<MapTile*> UIMap::FindEmptyGrass(const UIGrass* grass, int /*count*/,
                                            const std::vector<MapTile*>* exclude) const {
  // The count is not used here: the result holds each free cell that is not excluded, nearest
  // first. The overload that takes an id does the cutting.
  std::vector<MapTile*> out;
  if (!grass) return out;
  const engine::Vector3 origin = WorldOf(grass);
  struct Record {
    int64_t distance;
    MapTile* cell;
  };
  std::vector<Record> records;
  const auto& cells = Cells();
  for (const auto& [index, g] : FreeCells()) {
    MapTile* cell = cells[index].get();
    if (IsExcluded(exclude, cell)) continue;
    // The cast drops the fraction, so squared distances of 2500.2 and 2500.9 both become 2500 and
    // tie.
    records.push_back({static_cast<int64_t>(SquaredDistance(WorldOf(g), origin)), cell});
  }
  // Equal distances keep cell order.
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& a, const Record& b) { return a.distance < b.distance; });
  out.reserve(records.size());
  for (const Record& r : records) out.push_back(r.cell);
  return out;
}

UIGrass* UIMap::FindEmptyGrass(const UIGrass* grass, const std::vector<MapTile*>* exclude) const {
  // The tile itself is returned if it is free, at distance 0. A null tile gives an empty list and
  // so nullptr.
  const std::vector<MapTile*> cells = FindEmptyGrass(grass, 0, exclude);
  return cells.empty() ? nullptr : GetGrassByTile(cells.front());
}

// Gathers the visible groups of this id, picks one, takes its tile nearest to the origin as anchor
// and returns the free cells closest to that anchor.
std::vector<MapTile*> UIMap::FindEmptyGrass(UIGrass* grass, const std::string& obid, int count,
                                            const std::vector<MapTile*>* exclude) {
  std::vector<std::vector<UIGrass*>> groups;
  for (UIGrass* candidate : GetAllVisibleGrassesByObid(obid, grass)) {
    // When nothing matches, the query hands back the given tile; without a piece on it, it must
    // not become a group.
    if (!GetPieceByGrass(candidate)) continue;
    const bool known = std::any_of(groups.begin(), groups.end(), [&](const std::vector<UIGrass*>& group) {
      return std::find(group.begin(), group.end(), candidate) != group.end();
    });
    if (!known) groups.push_back(GetSameNeibourhood(candidate, false));
  }
  // A group the new pieces bring to 10 or 15 merges best; below 6 tiles one still helps; a larger one only
  // replaces a group already at a merge size.
  std::vector<UIGrass*> best = groups.size() == 1 ? groups.front() : std::vector<UIGrass*>{grass};
  // The start is the single group, whatever its size, or else the origin alone with size 1.
  for (const std::vector<UIGrass*>& g : groups) {
    const size_t n = g.size(), b = best.size();
    if (n < b) continue;
    const size_t after = n + static_cast<size_t>(std::max(count, 0));
    // With count 2, a group of 8 is taken because 8 + 2 = 10. A following group of 12 gives 14 and
    // the best has 8, so it does not replace it.
    if (after == 10 || after == 15 || n < 6 || b == 5 || b == 10 || b == 15) best = g;
  }
  if (best.empty() || !best.front()) best = {grass};
  UIGrass* anchor = best.front();
  if (grass && anchor) {
    // Only a strictly smaller distance moves the anchor, so the earlier tile wins a tie.
    float nearest = SquaredDistance(WorldOf(anchor), WorldOf(grass));
    for (UIGrass* g : best)
      if (const float d = SquaredDistance(WorldOf(g), WorldOf(grass)); d < nearest) {
        nearest = d;
        anchor = g;
      }
  }
  std::vector<MapTile*> cells = FindEmptyGrass(anchor, count, exclude);
  // The list is already sorted, so cutting its end keeps the nearest cells. A count of zero or
  // below gives none.
  if (cells.size() > static_cast<size_t>(std::max(count, 0))) cells.resize(static_cast<size_t>(std::max(count, 0)));
  return cells;
}

UIGrass* UIMap::GetGrassWithMinDis(engine::Vector3 startPos) const {
  engine::GameObject* canvas = engine::GameObject::Find("LandCanvas");
  engine::Transform* space = canvas ? canvas->transform() : nullptr;
  UIGrass* best = nullptr;
  // Also the search limit: a free tile farther away than this is not found, and the result can be
  // nullptr.
  float least = 1000000.0f;
  for (UIGrass* g : FindAllEmptyGrass()) {
    // If the canvas exists, tiles are compared in its local space, so startPos must be in that
    // space too; otherwise both are world positions.
    const engine::Vector3 p = space ? space->InverseTransformPoint(WorldOf(g)) : WorldOf(g);
    const float d = std::hypot(startPos.x - p.x, startPos.y - p.y);
    if (d <= least) {  // a later tile wins a tie
      least = d;
      best = g;
    }
  }
  return best;
}

std::vector<UIGrass*> UIMap::GetNeibourhood(const UIGrass* grass) const {
  std::vector<UIGrass*> out;
  if (!grass) return out;
  // Missing neighbours are skipped without a gap, so an entry's place in the result does not tell
  // its direction. Fog, locks and pieces are not looked at.
  for (const Step& d : kDirection)
    if (UIGrass* g = GetGrassByXY(grass->x + d.dx, grass->y + d.dy)) out.push_back(g);
  return out;
}
