#pragma once
// The board component of an event island, on its board template ("Prefabs/Lands/<island>", whose LandGrid places
// the cells). Its start-up routine asks the exchange rules to refresh, makes every area's fog from the saved
// states, brings the saved pieces back (repaired first: one piece per tile, the displaced ones on the nearest free
// tile, what finds none kept aboard one reward ship), marks the purple tiles, adds the camera's movers with the
// island's profile and sends "land_game_start". It makes pieces by catalogue category (islands::NewPieceData and
// the kind table below) and records them in the island record; a merge's results all land, one that finds no tile
// going aboard a reward ship of the island record. Its scene effect and sea come from the activity row, or from
// the small table of named variants; its destruction removes them and sends "land_game_leave".
//
//   LandBase* board = LandManager::Instance()->GetCurrentLand();
//   board->CreatePieceById("E1_A1", tile, nullptr, CreatePieceSource::Normal, nullptr);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/board/BaseObject.h"
#include "game/islands/land/TileData.h"

class LandGrid;
class Piece;
class PieceData;
struct ActivityModel;
namespace engine {
class Camera;
struct Finger;
class GameObject;
class Transform;
}  // namespace engine

namespace islands {
// A board variant's scene effect and sea, and where the sea stands (rotated -90° about x).
struct LandVariant {
  std::string effect;
  std::string ocean;
  engine::Vector3 oceanPosition;
};
// The named variants' effects; an island of another name takes the row's EffectPrefab and OceanPrefab at the
// tutorial island's sea position.
LandVariant VariantOf(const ActivityModel& row);
// The view member a category makes (the kind table), for logs and tests: "Piece", "Obstacle", ...; empty for the
// categories no piece is made of.
std::string ViewKindOf(int32_t categoryId, int32_t typeId);
}  // namespace islands

class LandBase : public engine::MonoBehaviour {
 public:
  // The saved pieces' holder and the purple overlays' holders.
  engine::Transform* PurpleGrassParent();
  engine::Transform* FogsParent();
  engine::Transform* ObjectsParent() { return FogsParent(); }
  engine::Transform* PurpleFogParent();
  LandGrid* CachedGrid();
  engine::Camera* GameCamera() const;

  // ---- coordinates ----
  // Where a piece or fog of the cell stands: the cell's centre lowered by half a cell.
  engine::Vector3 Int3ToPos(const islands::GridCell& cell);
  engine::Vector3 Int3ToPos(const TileData* tile);
  engine::Vector3 Int3ToGrassPos(const islands::GridCell& cell);
  engine::Vector3 Int3ToGrassPos(const TileData* tile);
  // The board-local point of a world point, and the grid cell nearest a board-local point.
  engine::Vector3 WorldToLocal(engine::Vector3 world) const;
  islands::GridCell LocalToCell(engine::Vector3 local);
  // The empty tile nearest a tile's cell (straight-line), or a board point; the later on a tie; null: none.
  TileData* GetTileDataWithMinDis(const TileData& start);
  TileData* GetTileDataWithMinDis(engine::Vector3 startPos);

  // ---- pieces ----
  // A piece of catalogue id `obid` on `target` (the kind by category); null, and nothing recorded, without a
  // tile, for an unknown id, category 510 and boosters of another type than 1. `start`: where it jumps from.
  // `local`: saved or prepared data whose kept values it takes.
  Piece* CreatePieceById(std::string_view obid, TileData* target, TileData* start, CreatePieceSource source,
                         const PieceData* local);
  // Prepared data on a tile: the view, the tile's draw order, linked, recorded.
  Piece* CreatePieceToMap(std::unique_ptr<PieceData> data, TileData* target, TileData* start);
  // A merge's results: the next-level ones first, then the rest at the same level.
  std::vector<std::unique_ptr<PieceData>> CreateMergePieces(const PieceData& templete, int32_t nextLevelCount,
                                                            int32_t curLevelCount);
  // Puts them on the island, the first on `target`, each other on the empty tile nearest it; a result that finds
  // no tile goes aboard one new reward ship of the island record. Returns the pieces made.
  std::vector<Piece*> CreatePieces(std::vector<std::unique_ptr<PieceData>> data, TileData* target);
  // The merge results kept aboard the last ship (object id and count), for the reward that follows.
  int32_t lastShipIndex() const { return lastShipIndex_; }

  // ---- start-up ----
  bool Started() const { return started_; }
  void CreateFogs();
  void LoadUserData();
  void CalTileAvailable();
  void InitTouch();
  void DestroyEffect();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Routine OnMapDataInit(engine::Ref<LandBase> self);
  engine::Transform* Holder(engine::Ref<engine::Transform>& slot, const char* name, int order);
  void AddEffects();
  // A pan's end keeps the camera where it came to rest in the player record, as the main board does.
  void KeepPanEnd(const engine::Finger& finger);

  engine::Ref<engine::Transform> purpleGrassParent_, fogsParent_, purpleFogParent_, groundParent_;
  engine::Ref<LandGrid> grid_;
  engine::Ref<engine::GameObject> landEffect_, landOceanEffect_;
  bool started_ = false;
  bool panListened_ = false;
  engine::Vector3 panStart_;  // the camera where the last press began
  int32_t lastShipIndex_ = -1;
};
