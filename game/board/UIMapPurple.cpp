// The purple tiles: cleared cells cut off from the open board. The fill frees each one that a path of passable
// cells (across other purple tiles) links to an open cell or to the anchor cell.
#include <deque>
#include <unordered_set>

#include "game/board/BoardHooks.h"
#include "game/board/DataMap.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"

namespace {
// Gives null for a null piece and also when no reader is installed in the hooks.
MergeObject* ModelOf(UIPiece* piece) {
  const auto& read = BoardHooks::Get().pieceData;
  return piece && read ? read(piece) : nullptr;
}
}  // namespace

bool UIMap::Check(const UIGrass* grass) const {
  const int index = GetGrassIndex(grass);
  // An open cell is on the board and absent from the purple record; a negative index is neither.
  return index >= 0 && !DataMapFull::Instance()->TileIsExist(index);
}

// A path may cross a fog-free cell that is empty or holds a draggable piece. A piece whose model
// cannot be read blocks it.
bool UIMap::isDaoDa(const UIGrass* grass) const {
  if (!grass || !grass->data || grass->data->fogStatus() >= 1) return false;
  MergeObject* m = ModelOf(GetPieceByGrass(grass));
  const bool hasPiece = GetPieceByGrass(grass) != nullptr;
  return !hasPiece || (m && m->isDragable);
}

engine::Routine UIMap::CalTileAvailable() {
  co_await engine::NextFrame{};
  DataMapFull* purple = DataMapFull::Instance();
  bool allFree = true;
  // Each purple cell gets its own breadth-first search. A cell freed here leaves the record at
  // once, so Check counts it as open for the cells that follow.
  for (const auto& [index, entry] : purple->GetTileDataList()) {
    UIGrass* s = GetGrassByIndex(index);
    if (!s || !purple->TileIsExist(index)) continue;
    std::deque<UIGrass*> openList{s};
    std::unordered_set<UIGrass*> closeList;
    bool reachable = false;
    while (!openList.empty()) {
      UIGrass* g = openList.front();
      openList.pop_front();
      if (Check(g) || (g->x == kAnchorX && g->y == kAnchorY)) {
        reachable = true;
        break;
      }
      // Two neighbours can queue the same cell before it is visited; the second copy is dropped
      // here.
      if (!closeList.insert(g).second) continue;
      for (UIGrass* n : GetNeibourhood(g))
        if (!closeList.contains(n) && isDaoDa(n)) openList.push_back(n);
    }
    if (reachable) {
      purple->RemoveTileByGrassIndex(index);
      s->SetPurple(false);
    } else {
      s->SetPurple(true);
      purple->AddTileByGrassIndex(index);
      allFree = false;
    }
  }
  // An empty list counts as all free too.
  if (allFree) purple->ClearAllTile();
  GameEvent::RED_WORKER_FINISHED_TIP.Broadcast(GetAllBoostWR5Pieces());
}

