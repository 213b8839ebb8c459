#pragma once
// The owner of the event island in front: entering it (the scene "EventLand", the island's map and areas read
// again, its board template, the camera's bounds and first view), a new event's set-up on "land_game_start"
// (start pieces, start purple tiles, free areas, the opening cloud and the start view, written in one flush), the
// opening flight on "remove_loading_page", the way back to the start on "return_to_start_pos", and the tile,
// piece and area look-ups and empty-tile searches every island part asks.
//
//   LandManager::Instance()->CreateEventLand("TutorialIsland_event");   // after the loading page is up
//   TileData* near = LandManager::Instance()->FindEmptyTileData(tile, nullptr);
//
// Leaving is the main board's MapManager::CreateMainLand, which unloads the island's scene; the board's
// destruction sends "land_game_leave". An island whose map, areas, board template or scene does not load is not
// entered: one tip, the player stays on (or is put back on) the main island with its main layout, and no record
// is touched.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/board/BoardCamera.h"
#include "game/foundation/Singleton.h"
#include "game/islands/land/LandMap.h"

class LandBase;
class PieceData;
struct ActivityModel;
namespace engine {
class Animator;
class Camera;
class GameObject;
}  // namespace engine

namespace islands {
// The activity row's and the player record's island zooms are in hundreds of world units.
inline constexpr float kZoomUnit = 100;
// The opening flight: the zoom it ends at (in the row's units) and its length; the target move and the way back.
inline constexpr float kOpeningZoom = 3.12f;
inline constexpr float kOpeningSeconds = 3.5f;
inline constexpr float kOpeningDelay = 1;
inline constexpr float kTargetMoveSeconds = 2;

// The island camera's profile: the main board's, with the row's camera edge as its bounds and its zoom range
// from the opening's zoom to the largest the player record keeps.
board::CameraProfile IslandProfile(const ActivityModel& row);
// The saved island camera position clamped into the row's edge (one saved on another island may lie outside).
engine::Vector3 ClampedIntoEdge(const ActivityModel& row, engine::Vector3 saved);
// Registers the island scene once per process (its camera and the board canvas "UIGameCanvas").
void RegisterEventLandScene();
}  // namespace islands

class LandManager : public Singleton<LandManager> {
 public:
  static constexpr const char* ISLAND_NAME_MAIN = "Main";

  // Loading step 1: the listeners of the island's start, the loading page's close and the way back to the start.
  void Init();

  // Enters the island: checks its tables and template first (refused: the tip, back to the main island), then
  // runs the entering routine. The caller has put up the loading page.
  void CreateEventLand(const std::string& landName);
  // Puts up the loading page and the main screen's island layout, then CreateEventLand.
  void EnterIsland(const std::string& landName);

  const std::string& GetLandName() const { return landName_; }
  LandBase* GetCurrentLand() const { return currentLand_.get(); }
  engine::GameObject* gameUI() const { return gameUI_.get(); }
  engine::Camera* GameCamera() const;
  const LandMap* land() const { return map_.get(); }
  const std::vector<AreaObject>& areaList() const;
  // Every tile in cell order.
  const std::vector<TileData*>& tileDataList() const { return tiles_; }

  // Takes an island's map and areas, and a board, as the entering routine does (tests use them without a scene).
  void SetLand(std::unique_ptr<LandMap> map);
  void AttachBoard(LandBase* board);
  // Back to the main island: the loading page, the main layout and the main board's CreateMainLand.
  void LeaveIsland();

  // ---- look-ups: linear scans in cell order, the first match wins ----
  TileData* GetTileDataByXY(int32_t x, int32_t y) const;
  TileData* GetTileDataByInt3Pos(const islands::GridCell& cell) const;
  TileData* GetTileDataByWorldPos(engine::Vector3 worldPos) const;
  TileData* GetTileDataByTileIndex(int32_t tileIndex) const;
  BoardPiece* GetPieceByTileData(const TileData* tile) const;
  // The tile index of the first tile holding the piece, else -1.
  int32_t GetTileIndexByPiece(const BoardPiece* piece) const;
  TileData* GetTileDataByPiece(const BoardPiece* piece) const;
  // The piece of that id on the first grass tile holding one (fog and availability not tested); Active: only a
  // piece whose data is available.
  BoardPiece* GetPieceByObid(std::string_view obid) const;
  BoardPiece* GetPieceActiveByObid(std::string_view obid) const;
  // Pieces of that id on open, available grass; the first `num` of their tiles.
  int32_t GetPieceNumByObid(std::string_view obid) const;
  std::vector<TileData*> GetPieceListByObid(std::string_view obid, int32_t num) const;
  // Open, available grass tiles whose piece is at its top level; the ids of every mergeable piece there.
  std::vector<TileData*> GetPieceList() const;
  std::vector<std::string> GetLandAllMergablePiece() const;
  bool IsExits(std::string_view areaId) const { return GetAreaObjectByAreaId(areaId) != nullptr; }
  const AreaObject* GetAreaObjectByAreaId(std::string_view areaId) const;
  // The tiles at the area's positions in position order (positions without a tile skipped); null: no such area.
  std::unique_ptr<std::vector<TileData*>> GetAllTileDataByAreaId(std::string_view areaId) const;

  // ---- empty tiles ----
  // Grass, open, no piece, not locked, available; cell order.
  std::vector<TileData*> FindAllEmptyTileData() const;
  // Up to `count` of those not in `exclude`, nearest `origin`'s grid cell first (squared distance), equal
  // distances in cell order.
  std::vector<TileData*> FindEmptyTileData(const TileData& origin, int32_t count,
                                           const std::vector<TileData*>* exclude) const;
  // The nearest such tile, only when `origin` is available; else null.
  TileData* FindEmptyTileData(const TileData& origin, const std::vector<TileData*>* exclude) const;
  // The tile of that index is open grass (else false, `tile` null); true when it is also free, unlocked and
  // available.
  bool IsEmptyTileData(int32_t tileIndex, TileData*& tile) const;
  // No open, available grass tile is free of a piece (locking not considered).
  bool IsLandFull() const;
  static islands::GridCell TiledIndexToGridCell(int32_t index, int32_t offsetX, int32_t offsetY, int32_t stride);

  // ---- the island's start, the opening and the way back (listeners; public for the tests) ----
  void CreateNewData();
  void PlayCloadEffect();
  void ReturnToStartPostion();
  // The obstacle the way back stops at: among open, available grass tiles holding an obstacle, the nearest to
  // the first character's tile (straight-line distance), the later on a tie; null when that character is not on
  // the island.
  TileData* ReturnTarget() const;
  bool NeedReturnToStartPos() const { return needReturnToStartPos_; }
  bool OpeningPending() const { return effectAnimator_.get() != nullptr || openingPending_; }

 private:
  bool Refuse(const std::string& why);
  static engine::Routine Entering(engine::Ref<LandManager> self, std::string name, std::unique_ptr<LandMap> map);
  void PlaceBoard();
  void SetCameraBound();
  void MoveToStartPosition();
  void EndOpening();
  void MoveCamera(engine::Vector3 to, float seconds, std::function<void()> onEnd);

  std::string landName_;
  std::unique_ptr<LandMap> map_;
  std::vector<TileData*> tiles_;
  engine::Ref<LandBase> currentLand_;
  engine::Ref<engine::GameObject> gameUI_;
  engine::Ref<engine::Animator> effectAnimator_;
  engine::Ref<engine::GameObject> cloud_;
  bool openingPending_ = false;
  bool needReturnToStartPos_ = false;
  bool listening_ = false;
  engine::RoutineHandle entering_{};
};
