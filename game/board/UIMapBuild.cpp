// The board build's later steps: the reachability fill that frees purple tiles, the ships and character figures
// made on entering the island, and the map-resource and red-worker tallies.
#include <algorithm>
#include <deque>

#include "engine/routines/Routine.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GamingData.h"

namespace {

// A tile without data counts as not fogged.
bool Fogged(const UIGrass* g) { return g->data && (g->data->fogStatus() == 1 || g->data->fogStatus() == 2); }

// An island sold in the shop stays purple until it is bought, wherever its shore touches opened ground: the
// purchase frees its tiles itself, so ground opened beside it (a cleared area, a neighbouring island bought) never
// gives it away.
bool WaitsForPurchase(const UIGrass* g) {
  // A tile outside any area has nothing to buy. An unknown area, or no MapManager, also answers
  // false, and the fill then treats the tile as ordinary.
  if (!g->data || g->data->areaId.empty()) return false;
  MapManager* areas = MapManager::Instance();
  const Area* area = areas ? areas->GetAreaById(g->data->areaId) : nullptr;
  return area && !area->purchaseKey.empty();
}

}  // namespace

// True for a tile outside the purple set, which is where a search of the fill ends. It asks the
// set, not the tile's look.
bool UIMap::Check(const UIGrass* grass) const {
  DataMapFull* purple = DataMapFull::Instance();
  return !purple->TileIsExist(GetGrassIndex(grass));
}

// Whether the fill may step onto a tile. Fog blocks it, an empty tile lets it through, and a tile
// with a piece does so only if the piece has data and can be dragged, so fixed pieces act as
// walls.
bool UIMap::isDaoDa(const UIGrass* grass) const {
  if (!grass || (grass->data && grass->data->fogStatus() >= 1)) return false;
  BoardPiece* piece = GetPieceByGrass(grass);
  if (!piece) return true;
  const MergeObject* m = BoardPiece::DataOf(piece);
  return m && m->isDragable;
}

engine::Routine UIMap::CalTileAvailable() {
  // Changes made in the rest of the starting frame are in place before the set is read.
  co_await engine::NextFrame{};
  DataMapFull* purple = DataMapFull::Instance();
  bool allFree = true;
  for (const auto& [index, entry] : purple->GetTileDataList()) {
    UIGrass* start = GetGrassByIndex(index);
    // An index without a tile is skipped and leaves allFree alone.
    if (!start || !purple->TileIsExist(index)) continue;
    std::deque<UIGrass*> open;
    // An empty queue skips the search, so a tile waiting for its purchase ends as unreachable and
    // stays purple. The start is queued without the isDaoDa test, which applies to its neighbours
    // only.
    if (!WaitsForPurchase(start)) open.push_back(start);
    std::vector<const UIGrass*> closed;
    bool reachable = false;
    while (!open.empty()) {
      UIGrass* g = open.front();
      open.pop_front();
      // The anchor cell counts as reached even while it is in the set itself.
      if (Check(g) || (g->originx == kAnchorOriginX && g->originy == kAnchorOriginY)) {
        reachable = true;
        break;
      }
      // Neighbours are filtered against closed but not against open, so a tile beside two visited
      // ones can be queued twice; the second copy is dropped here.
      if (std::find(closed.begin(), closed.end(), g) != closed.end()) continue;
      closed.push_back(g);
      for (UIGrass* n : GetNeibourhood(g))
        if (std::find(closed.begin(), closed.end(), n) == closed.end() && isDaoDa(n)) open.push_back(n);
    }
    if (reachable) {
      // The tile must turn back before the tally, because CountPieceResource ignores a tile that
      // is not available.
      purple->RemoveTileByGrassIndex(index);
      start->SetPurple(false);
      CountPieceResource(index);
    } else {
      start->SetPurple(true);
      purple->AddTileByGrassIndex(index);
      allFree = false;
    }
  }
  // One cut-off tile is enough to prevent this. Otherwise it drops what the loop skipped, such as
  // indexes without a tile.
  if (allFree) purple->ClearAllTile();
  GameEvent::RED_WORKER_FINISHED_TIP.Broadcast(GetRedWorkerPieces());
}

void UIMap::CountPieceResource(int grassIndex) {
  UIGrass* g = GetGrassByIndex(grassIndex);
  MergeObject* m = BoardPiece::DataOf(GetPieceAt(grassIndex));
  if (!g || !m || !g->IsAvailable() || Fogged(g)) return;
  if (PieceManager* pieces = PieceManager::Instance()) pieces->CountMapResource(*m, m->obid);
}

void UIMap::CountMapResources() {
  if (GamingData* facts = GamingData::Instance()) {
    UserMapResourceData& tally = facts->userMapResourceData;
    // Zeroed before the loop adds anything, or a second call would count the same pieces twice.
    tally.map_coins = tally.map_crystal = tally.map_potion = 0;
    tally.map_worker.emplace();
    tally.map_magic.emplace();
    tally.map_rushChest.emplace();
  }
  DataMap* data = DataMap::Instance();
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  for (int i = 0; i < tileCount(); ++i) {
    const PieceSaveData* r = data->GetPieceByGrassIndex(i);
    // Counts only where a saved record, a piece on the board and a known piece type come together.
    if (!r || !GetPieceAt(i) || !catalogue || !catalogue->GetPieceTypeByObid(r->obid)) continue;
    CountPieceResource(i);
  }
}

std::vector<BoardPiece*> UIMap::GetRedWorkerPieces() const {
  std::vector<BoardPiece*> out;
  for (int i = 0; i < tileCount(); ++i) {
    BoardPiece* piece = GetPieceAt(i);
    const MergeObject* m = BoardPiece::DataOf(piece);
    const UIGrass* g = GetGrassByIndex(i);
    if (!m || m->GetDataType() != Define::PieceType::BOOST_WR || m->level != 5 || !m->IsAvailable) continue;
    // A piece can turn up under several tiles, so it is listed once, and one clear tile is enough
    // even if another of its tiles is fogged.
    if (g && g->data && g->data->fogStatus() == 0 && std::find(out.begin(), out.end(), piece) == out.end())
      out.push_back(piece);
  }
  return out;
}

void UIMap::PreLoadUiResource() {
  ports::Use<PieceViews>().PreloadCharacterPieces();
}

void UIMap::CreateShips() {
  shipsMade_ = true;
  PieceViews& views = ports::Use<PieceViews>();
  for (const DataShip::ShipData* ship : DataShip::Instance()->GetShipList()) views.CreateShip(ship->shipIndex);
  // Runs once after the whole list, also when there are no ships.
  ports::Use<Rush>().RefreshSprites();
}
