// The board side of the fog: unlocking and clearing areas and mist areas, the fog's breathing fade, and the moves
// of the purple set (the fill itself is in UIMapPurple.cpp).
#include <algorithm>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIFogUnlock.h"
#include "game/board/UIFog.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/BoardParts.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/panels/EffectPool.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"

namespace {

using board_parts::kCloudUnlocking;
using board_parts::kFogCleared;

// A null view is skipped, so callers can pass on the result of CreatePieceById untested.
void FogCreate(BoardPiece* piece) {
  if (piece) engine::Contained("the piece's fog creation", [&] { piece->FogCreate(); });
}

// The cell's tile view after its fog is gone: no fog view, and the fog list without it.
void DropFogView(UIMap& map, UIGrass& grass) {
  if (!grass.fog) return;
  UIFog* fog = grass.fog;
  // The fog leaves the list before its object is destroyed, and the tile's pointer is cleared
  // after, so neither keeps a dead view. A second call finds no fog and returns.
  map.fogList.erase(std::remove(map.fogList.begin(), map.fogList.end(), fog), map.fogList.end());
  engine::Object::Destroy(fog->gameObject());
  grass.fog = nullptr;
}

using board_parts::PlayCloudUnlocking;

}  // namespace

// Tiles without a view are left out, so the result can be shorter than the area's own list. An
// unknown id gives an empty one.
std::vector<UIGrass*> UIMap::GetAllGrassByAreaId(const std::string& areaId) const {
  std::vector<UIGrass*> out;
  const Area* area = MapManager::Instance()->GetAreaById(areaId);
  if (!area) return out;
  for (MapTile* cell : area->grassList)
    if (UIGrass* g = GetGrassByTile(cell)) out.push_back(g);
  return out;
}

void UIMap::UnlockArea(const std::string& areaId) {
  Area* area = MapManager::Instance()->GetAreaById(areaId);
  DataMap* data = DataMap::Instance();
  // State 1 means already unlocked. Without this test a repeated call would create the area's
  // pieces a second time.
  if (!area || data->FogAreaState(areaId) == 1) return;
  data->UnlockArea(areaId);
  for (MapTile* cell : area->grassList) {
    UIGrass* g = GetGrassByTile(cell);
    // Only a status above 1 is lowered: 2 becomes 1, while 1 and 0 stay, so a tile already cleared
    // is not fogged again.
    if (!g || !g->data || g->data->fogStatus() <= 1) continue;
    g->data->SetFog(1);
    if (g->fog) g->fog->Show(true);
  }
  PieceManager* pieces = PieceManager::Instance();
  // Pieces are created after the tiles have changed, one per listed tile, and each is then put
  // into its fogged look.
  for (const auto& [obid, cells] : area->pieces)
    for (MapTile* cell : cells) {
      BoardPiece* view = pieces->CreatePieceById(obid, cell, nullptr, CreatePieceSource::Normal, nullptr, false);
      FogCreate(view);
    }
}

// Takes an area from fogged to clear: the saved state first, then for each tile the status, the
// fog view and the piece. The season island is refused here; mist areas have ClearSeasonFog.
void UIMap::ClearFog(const std::string& areaId) {
  Area* area = MapManager::Instance()->GetAreaById(areaId);
  if (!area || areaId == MapManager::kSeasonIsland) return;
  DataMap::Instance()->ClearArea(areaId);
  for (MapTile* cell : area->grassList) {
    UIGrass* g = GetGrassByTile(cell);
    if (!g) continue;
    if (g->data) g->data->SetFog(0);
    DropFogView(*this, *g);
    // For a purple area the first argument is false, and the tile is entered in DataMapFull for
    // the recalculation below.
    if (BoardPiece* piece = GetPieceByGrass(g))
      engine::Contained("the piece's fog lifting", [&] { piece->FogUnLock(!area->isActivePurpleFog, false); });
    if (area->isActivePurpleFog) DataMapFull::Instance()->AddTileByGrassIndex(GetGrassIndex(g));
  }
  // Sent after the last tile, so listeners find the whole area cleared.
  GameEvent::FOG_CLEARED.Broadcast(areaId);
  StartCalTileAvailable();
}

void UIMap::UnlockSeasonArea(const std::string& areaId) {
  const SeasionArea* mist = MapManager::Instance()->GetSeaAreaById(areaId);
  Season& season = ports::Use<Season>();
  if (!mist) return;
  // The same guard as in UnlockArea, but the state is kept by the season.
  if (season.AreaState(areaId) == 1) return;
  season.UnlockArea(areaId);
  UIGrass* g = GetGrassByTile(mist->positionTile);
  // A mist area has a single tile here, so no loop is needed. As with areas, only a status above 1
  // drops to 1.
  if (g && g->data && g->data->fogStatus() > 1) {
    g->data->SetFog(1);
    if (g->fog) g->fog->Show(true);
  }
  engine::Log::Info("created: " + mist->piece + "   " + areaId);
  // Some mist areas bring no piece; their unlocking is complete at this point.
  if (mist->piece.empty() || !mist->positionTile) return;
  BoardPiece* view = PieceManager::Instance()->CreatePieceById(mist->piece, mist->positionTile, nullptr,
                                                            CreatePieceSource::Normal, nullptr, false);
  FogCreate(view);
}

void UIMap::ClearSeasonFog(const std::string& uid, bool isPurple) {
  const SeasionArea* mist = MapManager::Instance()->GetSeaAreaById(uid);
  if (!mist) return;
  engine::Log::Info("showing the grass");
  ports::Use<Season>().ClearArea(uid);
  // The mist's own id is only the fallback. When its tile has data, FOG_CLEARED carries the id of
  // the area that the tile belongs to.
  std::string areaId = uid;
  if (UIGrass* g = GetGrassByTile(mist->positionTile)) {
    if (g->data) {
      g->data->SetFog(0);
      areaId = g->data->areaId;
    }
    DropFogView(*this, *g);
    if (BoardPiece* piece = GetPieceByGrass(g))
      engine::Contained("the piece's fog lifting", [&] { piece->FogUnLock(!isPurple, false); });
    if (isPurple) DataMapFull::Instance()->AddTileByGrassIndex(GetGrassIndex(g));
  }
  GameEvent::FOG_CLEARED.Broadcast(areaId);
  StartCalTileAvailable();
}

// Undoes the purple marking: each tile view leaves DataMapFull and loses its purple look. The
// cloud effect plays once for the whole area, not per tile.
void UIMap::ClearInvalidTile(const std::string& areaId) {
  const Area* area = MapManager::Instance()->GetAreaById(areaId);
  if (!area) return;
  for (UIGrass* g : GetAllGrassByAreaId(areaId)) {
    DataMapFull::Instance()->RemoveTileByGrassIndex(GetGrassIndex(g));
    g->SetPurple(false);
  }
  UIGrass* at = GetGrassByTile(area->centerTile);
  // If the centre tile has no view, the first tile of the list gives the effect its place; if that
  // has none either, no effect plays.
  if (!at && !area->grassList.empty()) at = GetGrassByTile(area->grassList.front());
  if (at) PlayCloudUnlocking(at->transform()->position());
  // The request to store is sent after all the tiles have left the set.
  GameEvent::STORE_USER_DATA.Broadcast(kFogCleared);
  StartCalTileAvailable();
}

void UIMap::CalObstacleaAvailable(UIGrass* grass) {
  const int index = GetGrassIndex(grass);
  // A tile that is not on the board has no index to remove, but the recalculation starts all the
  // same.
  if (index >= 0) DataMapFull::Instance()->RemoveTileByGrassIndex(index);
  StartCalTileAvailable();
}

void UIMap::StartCalTileAvailable() { StartCoroutine(CalTileAvailable(), {.name = "UIMap.CalTileAvailable"}); }

void UIMap::PlayFogFade(const std::string& areaId, bool isPlay) {
  // Only an area that is unlocked but not yet cleared breathes. Inside it, tiles without a fog
  // view or with another status are skipped.
  if (!isPlay || DataMap::Instance()->FogAreaState(areaId) != 1) return;
  for (UIGrass* g : GetAllGrassByAreaId(areaId))
    if (g->fog && g->data && g->data->fogStatus() == 1) g->fog->PlayFade();
}

void UIMap::TestClearFogAndUnlockArea(const std::string& areaId) {
  // The named area adds no tiles to the set; the recalculation still runs for it.
  if (areaId != "Fog 3_1")
    for (UIGrass* g : GetAllGrassByAreaId(areaId)) {
      engine::Log::Warning(std::to_string(GetGrassIndex(g)));
      DataMapFull::Instance()->AddTileByGrassIndex(GetGrassIndex(g));
    }
  StartCalTileAvailable();
}
