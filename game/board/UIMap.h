#pragma once
// The main island's board view: one tile view per ground cell in grass-index order, the fog by saved area state,
// the saved pieces restored through the piece views' port, the start repairs, then "game_start". It keeps the
// piece map (grass index to piece view) in slot order, and it is the board's piece creator for PieceManager.
//
// Built in the main scene ("MainScene") by MapManager::CreateMainLand; leaving the scene flushes the board save.
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/input/FingerFilter.h"
#include "engine/routines/Routine.h"
#include "game/board/BaseObject.h"
#include "game/board/BoardPiece.h"
#include "game/board/PieceConfigs.h"
#include "game/board/SlotMap.h"
#include "game/foundation/Define.h"
#include "game/ports/Tutorial.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
struct MapTile;
class MergeObject;
class Building;
class Castle;
class Res;
class Plant;
class Currency;
class Character;
class Decoration;
class Obstacle;
class Mine;
class Chest;
class Food;
class SKPack;
class BoostCR;
class BoostWR;
class PinchZoom;
class UIDragCamera;
class PieceBoardCreator;
class UIFog;
class UIGrass;
class BoardPiece;

inline constexpr const char* kMainScene = "MainScene";
// The event islands' scene (game/islands), which the way back to the main island unloads.
inline constexpr const char* kEventLandScene = "EventLand";

class UIMap : public engine::Cloneable<UIMap, engine::MonoBehaviour> {
 public:
  // ---- Tiles ----
  int GetGrassIndex(const UIGrass* grass) const;  // -1 when not a tile of this board
  UIGrass* GetGrassByIndex(int index) const;
  UIGrass* GetGrassByXY(int x, int y) const;
  UIGrass* GetGrassByTile(const MapTile* tile) const;
  int tileCount() const { return static_cast<int>(grassList.size()); }

  // ---- Pieces ----
  BoardPiece* GetPieceAt(int grassIndex) const;
  BoardPiece* GetPieceByGrass(const UIGrass* grass) const { return GetPieceAt(GetGrassIndex(grass)); }
  // Registers a view on its tile; a 2x2 piece (castle, mine) takes its block, and any piece already on those
  // tiles moves to the nearest free tile (or, with none free, is destroyed as RemovePiece destroys).
  void UpdatePiecePlace(int grassIndex, BoardPiece* piece, bool bigSize);
  // Drops every entry of a piece from the piece map.
  void UnlinkPiece(BoardPiece* piece);
  // Takes the piece off a tile and unlocks the tile; `destroy` also deletes its saved record and hands the view
  // back to its pool ("piece_destroy" goes out). A tile without a piece is only unlocked.
  void RemovePiece(UIGrass& tile, bool destroy);
  // A piece's saved record deleted, its view back to its pool, "piece_destroy" sent; its map entries stay.
  void DestroyPiece(BoardPiece& piece);
  // Writes the piece's model into the saved board under the tile the board holds it on; nothing for a piece the
  // board does not hold (or one without a model).
  void SavePiece(BoardPiece& piece);
  // The tile index a piece stands on (a 2x2 piece: the largest of its four), -1 when none.
  int GetGrassIndexByPiece(const BoardPiece* piece) const;
  // The three other tiles of the 2x2 block whose lower-right tile is `index` (-1 where there is none).
  std::array<int, 3> BlockOf(int index) const;

  // ---- Placement, empty tiles and queries ----
  // Registration: a castle or mine takes its 2x2 block (the tile and the cells above, left and above-left).
  void UpdatePiecePlace(int grassIndex, BoardPiece* piece);
  void UpdatePiecePlace(UIGrass* grass, BoardPiece* piece);
  // Unregisters the entry at `grassIndex` (nothing when none); a 2x2 piece loses all four.
  void RemoveGrassIndex(int grassIndex, BoardPiece* piece);
  // Puts a view after the piece or locked fog drawn before it (grass indexes grow down and to the right).
  void UpdatePieceLayer(BoardPiece* piece);

  // A free tile: clear ground, not reserved, available and holding no piece. Cell indexes are positions in
  // MapManager's cell list; every list below is in cell order unless it says otherwise.
  bool IsFreeGrass(const UIGrass* grass) const;
  int GetTileIndexByGrass(const UIGrass* grass) const;  // -1 when none
  int GetGrassIndexByGrass(const UIGrass* grass) const;
  // Whether the cell is a free tile; `testGrass` (may be null) gets the view of any clear ground cell.
  bool IsEmptyGrass(int tileIndex, UIGrass** testGrass) const;
  bool IsEmptyGrass(int tileIndex) const;
  std::vector<UIGrass*> FindAllEmptyGrass() const;
  int GetEmptyGrassCount() const;
  // Every tile of every unlocked area holds a piece.
  bool GrassIsFull() const;
  // Free cells by distance from `grass` (ties in cell order), `grass` itself included; `count` is not a limit.
  std::vector<MapTile*> FindEmptyGrass(const UIGrass* grass, int count, const std::vector<MapTile*>* exclude) const;
  // The free tile nearest to `grass`, or null.
  UIGrass* FindEmptyGrass(const UIGrass* grass, const std::vector<MapTile*>* exclude) const;
  // Where `count` new pieces of `obid` go: beside the on-screen group of that id they bring to a merge size.
  std::vector<MapTile*> FindEmptyGrass(UIGrass* grass, const std::string& obid, int count,
                                       const std::vector<MapTile*>* exclude);
  // The free tile nearest to a point in the board canvas's plane (a later tile wins a tie), or null.
  UIGrass* GetGrassWithMinDis(engine::Vector3 startPos) const;
  // The existing tiles above, right, below and left of a tile, in that order.
  std::vector<UIGrass*> GetNeibourhood(const UIGrass* grass) const;

  // Queries: every list follows the piece map's slot order. "Clear" is fog status 0, "reachable" a tile that is
  // not purple, "available" the piece's own flag; on screen is by the board camera.
  std::vector<BoardPiece*> GetAllPiecesByObid(const std::string& obid) const;  // clear, available
  std::vector<BoardPiece*> GetAllChestPieces() const;                          // clear, available
  std::vector<BoardPiece*> GetAllPlantPieces() const;
  std::vector<BoardPiece*> GetAllFoodPieces() const;
  std::vector<BoardPiece*> GetAllBuildingPieces() const;
  std::vector<BoardPiece*> GetAllSpecialPieces() const;
  std::vector<BoardPiece*> GetAllCastlePieces() const;  // clear and reachable, available
  std::vector<BoardPiece*> GetAllMinePieces() const;    // clear and reachable, available
  std::vector<BoardPiece*> GetAllBoostWR5Pieces() const;
  std::vector<BoardPiece*> GetAllRedWorker() const;
  std::vector<BoardPiece*> GetAllCharacter() const;          // without the worker pieces
  std::vector<BoardPiece*> GetAllOrderCharacter() const;     // idle, and no order for them
  std::vector<BoardPiece*> GetAllUselessCharacter() const;   // idle, and their order is marked useless
  std::vector<BoardPiece*> GetAllObstaclePieces() const;     // clear and reachable, any availability
  std::vector<BoardPiece*> GetAllObstacleAndResPieces() const;
  std::vector<BoardPiece*> GetAllMergePieces() const;        // clear and reachable, on screen, at a mergeable level
  std::vector<BoardPiece*> GetAllCanUseRedWorkerPieces() const;
  // Tiles of the available, on-screen pieces of `obid`; `uiGrass` alone when none (and it is given).
  std::vector<UIGrass*> GetAllVisibleGrassesByObid(const std::string& obid, UIGrass* uiGrass) const;
  std::vector<UIGrass*> GetAllVisibleGrasses() const;
  std::vector<UIGrass*> GetAllGrassesByObid(const std::string& obid) const;  // every entry's tile
  UIGrass* GetSpecifyMineByObid(const std::string& obid) const;              // available, level 1 or more
  BoardPiece* GetCastleAM() const;                                              // the last castle of type A
  BoardPiece* GetCastleById(const std::string& id) const;
  BoardPiece* GetPieceByObjectIndex(int objectIndex) const;
  // Whether the board camera shows the piece (edges included).
  bool IsOnScreen(BoardPiece* piece) const;
  engine::Vector3 PieceWorldPosition(BoardPiece* piece) const;

  // Creation. The family members (PieceManager's board creator) stand a view on a tile or jump it in from
  // `start`; null on a missing tile or one already taken (logged). Each made view is registered, set up, saved.
  // A merge's result models of the template's kind: `nextLevelCount` one level up, then `curLevelCount` at its level.
  static std::vector<std::unique_ptr<MergeObject>> CreateMergePieces(const MergeObject& templete, int nextLevelCount,
                                                                      int curLevelCount);
  // The first on `target`, the others on the free tiles nearest to it; a result without a tile is not made.
  std::vector<BoardPiece*> CreatePieces(std::vector<std::unique_ptr<MergeObject>> data, UIGrass* target);
  // A character made by a merge, standing on `target`; null when the tile is taken.
  BoardPiece* CreateCharacter(std::unique_ptr<MergeObject> data, UIGrass* target);
  // Pieces of `obids` on the free tiles nearest to `start` (null: the screen centre's), jumping from it.
  std::vector<BoardPiece*> LootPieces(UIGrass* start, const std::vector<std::string>& obids);
  void RandomCreatePiece(const std::string& obid, int count = 1);
  // A castle or mine on the first free tile whose block above and left is empty; null (logged) when none.
  BoardPiece* CreateFourGrassPiece(const std::string& obid, int level);
  BoardPiece* CreatePieceByFireFly(const std::string& obid, UIGrass* grass, CreatePieceSource source);

  // ---- Camera ----
  // Glides the board camera linearly, after one frame, to where it frames `pos` (`FramedOn`, its z kept),
  // stores the end position and calls `callback`; it ends early, without the callback, when the camera's object
  // goes. A later glide ends later and so wins.
  engine::RoutineHandle PlayCameraMoving(engine::Vector3 pos, float duration, std::function<void()> callback);
  // The same glide to `pos` itself, not framed for the bars (the pan bounds still hold): a tip panel's room.
  engine::RoutineHandle PlayCameraGlideTo(engine::Vector3 pos, float duration);
  // The tutorial's zoom-out to 600 over 1 s (neither stored nor told to the pinch).
  void StartGuideScale();
  void SetZoomSpeed(float speed);
  void SetZoomSpeed1(float speed);
  void SetZoomSpeed2(float speed);
  void SetZoomSpeed3(float speed);
  // Opens the loot tips of every clear, available piece of `obid`; the camera ends on the last.
  void ShowLootsTipsByObid(const std::string& obid);
  // The pan and pinch movers on the board camera (added when missing); a player whose camera never moved
  // starts on the open ground and the next fog area.
  void InitCamera();
  // The camera position and size that show the open ground and the next fog area (the whole island while nothing
  // is open) in the playable area, the next area's bubble well inside it, within the bounds and the resting zoom
  // range; the position at zoom `size` (0: the framing's own).
  engine::Vector3 IslandFramePosition(float size = 0) const;
  // The camera position at zoom `size` that shows `goal` (a world point) a tile and a half inside the playable
  // area with as much of the open ground and the next fog area around it as the screen holds: where every glide
  // ends.
  engine::Vector3 FramedOn(engine::Vector2 goal, float size) const;
  // The world rectangle of the island's ground cells, the camera's bounds; empty before the build.
  engine::Rect IslandGround() const;
  // Ground a player has opened: clear, not purple, and outside every area or in one the board has cleared.
  static bool IsOpenGround(const UIGrass& g);
  float IslandFrameSize() const;
  engine::Ref<PinchZoom> pinchZoom;
  engine::Ref<UIDragCamera> dragCamera;

  // ---- Build ----
  bool built() const { return built_; }
  // The repairs of the saved pieces that run at the start (grass indexes, big pieces).
  void DealRepeatGrassIndexPieces();
  void CheckBigSizePieces();

  // ---- Build: reachability, ships, tallies ----
  // Frees the purple tiles that a path of passable cells links to the open board; the rest stay purple (and in
  // the saved set), as do an island's sold in the shop, which only its purchase frees. The build waits for it;
  // other callers start it and go on.
  engine::Routine CalTileAvailable();
  // A cell pieces may cross: no fog, and empty or holding a piece that can be dragged.
  bool isDaoDa(const UIGrass* grass) const;
  // Not in the purple set.
  bool Check(const UIGrass* grass) const;
  // The editor position of the anchor tile, which counts as open even when purple.
  static constexpr int kAnchorOriginX = 24, kAnchorOriginY = 14;
  // Level-5 red workers on clear, available tiles.
  std::vector<BoardPiece*> GetRedWorkerPieces() const;
  // The map resources of the loaded board, replacing the tally.
  void CountMapResources();
  void PreLoadUiResource();
  void CreateShips();
  // ---- Merge ----
  // The group a drop of `piece`'s equal from `oldGrass` onto `grass` merges (`piece` stands on `grass`): the
  // origin first, the drop tile second, then the linked equal pieces in the order found. Empty: no merge.
  std::vector<UIGrass*> FindPiecesForMerge(UIGrass* grass, UIGrass* oldGrass, BoardPiece* piece);
  // The preview while a drag hovers over `target`'s group (`linkGrasses`); start it tagged kWillMergeEffect.
  engine::Routine PlayWillMergeEffect(BoardPiece* target);
  void StopMergeEffect();
  // Merges a copy of `linkGrasses` (the routine runs on its own, so a new hover may start meanwhile).
  void MergePieceCon();
  engine::Routine MergePiece(std::vector<UIGrass*> linkGrasses);
  // The tiles around `grass` holding pieces of its piece's id, depth first; with `IsMerge` unbuilt buildings
  // stay out and are not walked through.
  std::vector<UIGrass*> GetSameNeibourhood(UIGrass* grass, bool IsMerge);
  // The build hint a merge's first unbuilt building or special shows 5/6 s after it is made, unless the player
  // has picked a piece meanwhile. Started by the piece creation.
  engine::Routine OnWaitShowBuildTime(BoardPiece* piece);
  static constexpr const char* kWillMergeEffect = "will_merge_effect";
  static constexpr float kMergeFlyTime = 0.2f;
  // The group of the current hover (entry 0 the dragged piece's tile, entry 1 the hovered one).
  std::vector<UIGrass*> linkGrasses;
  // ---- Fog ----
  // An area to unlocked (fog thinned, its pieces made under it) and to cleared (fog gone, "fog_cleared", the
  // purple fill); the same for a season mist area. Ids that name no area do nothing.
  void UnlockArea(const std::string& areaId);
  void ClearFog(const std::string& areaId);
  void UnlockSeasonArea(const std::string& areaId);
  void ClearSeasonFog(const std::string& uid, bool isPurple);
  // A bought island: its purple tiles become normal at once.
  void ClearInvalidTile(const std::string& areaId);
  // An obstacle left `grass`: it is no longer held purple, and the fill runs.
  void CalObstacleaAvailable(UIGrass* grass);
  // Starts the purple fill without waiting for it.
  void StartCalTileAvailable();
  void PlayFogFade(const std::string& areaId, bool isPlay);
  // The tile views of the area's cells in cell order (empty for an unknown id).
  std::vector<UIGrass*> GetAllGrassByAreaId(const std::string& areaId) const;
  // Developer aid: every cell of the area turns purple (logged), then the fill runs.
  void TestClearFogAndUnlockArea(const std::string& areaId);


  // ---- Guidance ----
  // Glide the camera to the best matching piece and point at it for 5 s; nothing when no piece qualifies.
  void GoToBuilding(const Building& data);
  void GoToCastle(const Castle& data);
  void GoToRes(const Res& data);
  void GoToPlant(const Plant& data);
  void GoToCurrency(const Currency& data);
  void GoToCharacter(const Character& data);
  void GoToDecoration(const Decoration& data);
  void GoToObstacle(const Obstacle& data);
  void GoToMine(const Mine& data);
  void GoToChest(const Chest& data);
  void GoToFood(const Food& data);
  void GoToSK(const SKPack& data);
  void GoToBoostCR(const BoostCR& data);
  void GoToBoostWR(const BoostWR& data);
  void GoToMatch();
  void GoToCollectIngredIent();
  void GoToKillTree(const std::string& obid);
  void GoToChest(const std::string& obid);
  void GoToCurrency(int currency);
  // Where mana comes from: a mana piece, else food, else an order's character.
  void GoToMana();
  // The season event: a board sprite, else a seasonal special piece.
  void GoToSun();

  std::vector<engine::Ref<UIGrass>> grassList;
  std::unordered_map<std::string, UIGrass*> mapGrassList;  // "x_y"
  std::vector<UIFog*> fogList;
  board::SlotMap<int, BoardPiece*> grassPieceMap;
  engine::Ref<engine::Transform> mapParent;
  engine::Ref<engine::Camera> gameCamera;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine OnMapDataInit();
  void CreateGameMap();
  void CreateFogs();
  void LoadUserData();
  // A saved piece the board cannot place: a castle or mine waits without a tile for a free block, anything else
  // leaves the board record and is counted into `shipped`, the loot of one reward ship (ShipAside).
  void KeepAside(int32_t objectIndex, LootTable& shipped);
  void ShipAside(const LootTable& shipped);
  BoardPiece* Place(std::unique_ptr<MergeObject> data, MapTile* tile, UIGrass* start);

  void CountPieceResource(int grassIndex);
  // ---- Placement, empty tiles and queries (private) ----
  struct PieceEntry {
    BoardPiece* piece = nullptr;
    int grassIndex = -1;
    MergeObject* data = nullptr;
    UIGrass* tile = nullptr;  // the tile the piece stands on (a 2x2 piece: its anchor)
  };
  PieceEntry EntryOf(int grassIndex, BoardPiece* piece) const;
  std::vector<BoardPiece*> PiecesWhere(const std::function<bool(const PieceEntry&)>& keep) const;
  std::vector<BoardPiece*> PiecesOfKind(Define::PieceType kind, bool reachable) const;
  std::vector<BoardPiece*> CharactersWhere(const std::function<bool(const MergeObject&)>& keep) const;
  // Free tiles with their cell indexes, in cell order.
  std::vector<std::pair<int, UIGrass*>> FreeCells() const;
  bool IsBigPiece(BoardPiece* piece) const;
  // Makes, registers, sets up (a merge result through its merge reaction) and saves a view on a tile.
  BoardPiece* MakeOnTile(std::unique_ptr<MergeObject> data, UIGrass* grass, UIGrass* start, bool merged);
  // The piece views' view for a model on a tile (jumping from `start` when given); not yet registered.
  BoardPiece* NewView(std::unique_ptr<MergeObject> data, UIGrass* grass, UIGrass* start);
  // A taken tile refuses a new piece; logged unless `quietly`.
  bool RefuseTaken(UIGrass* grass, bool quietly) const;
  void OfferFourPlusOne(const std::string& obid, UIGrass* grass);

  std::shared_ptr<PieceBoardCreator> creator_;
  std::unordered_map<BoardPiece*, std::vector<int>> pieceTiles_;
  bool built_ = false;
  bool shipsMade_ = false;  // the saved ships have their views
  friend class BoardCreator;

 public:
  // ---- Touch and drag ----
  // Finger events reach the board through the gesture facility, leaving out fingers that started over the UI.
  void InitTouch();
  void FingerDown(engine::Finger& finger);
  void FingerUp(engine::Finger& finger);
  // The tile under a world point: with `isCharacter` a character's hit area on the piece layer first, then the
  // tiles' hit areas; the first hit only.
  UIGrass* GetGrassByPoint(engine::Vector3 point, bool isCharacter) const;
  UIGrass* GetGrassByHit(engine::GameObject* hit) const;
  void FingerTap();
  void ClosePrePiece();
  void ProcessPieceClickEvent(BoardPiece* piece);
  void CloseOperation();
  void CloseLongTouchPanel();
  static float GetVector2Distance(engine::Vector2 one, engine::Vector2 two);
  BoardPiece* GetCurrentPiece() const { return currentPiece.get(); }
  // A finger on the board may pan the camera: it went down on empty or fogged ground, or on a piece that cannot
  // be dragged from where it stands.
  bool IsCanMove() const;
  UIGrass* GetGrassByPiece(const BoardPiece* piece) const { return GetGrassByIndex(GetGrassIndexByPiece(piece)); }
  // The hover check of a dragged piece following the finger to world point `posDiff`.
  void MovePieceByDrag(engine::Vector3 posDiff);
  void CheckGrassForPlace();
  void CheckFourGrassForPlace();
  bool CheckGrassForCastle();
  bool CheckGrassForBoostWR();
  bool IsGrassPlaceable(UIGrass* grass, BoardPiece* self = nullptr) const;
  bool DragPieceToTarget();
  // The view's 0.2 s move onto a tile; the piece map is not touched.
  void MovePieceToGrass(BoardPiece* piece, UIGrass* grass, std::function<void()> cb);
  // Clears the footprint `piece` takes on `grass`, sending what stands there to the nearest free tiles. False,
  // moving nothing, when a piece there has no free tile to go to.
  bool PushPieceToGrass(BoardPiece* piece, UIGrass* grass);
  void ResetPiece(bool isEndDrag);
  void ResetPieceAndCamera();
  void PieceJumpToGrass(BoardPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb);
  void PieceJumpToGrassAnimation(BoardPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb);

  static constexpr float kTapDistance = 20;  // pixels between a tap and a move
  engine::FingerFilter Use{true};
  bool IsTouchDown = false;
  engine::Vector2 startScreenPosition;
  float moveDistance = 0;
  float delta = 0;
  float totalDuration = 1;
  bool IsDraging = false;
  engine::Ref<engine::GameObject> uiTouchLongPanelLogic;
  engine::Ref<BoardPiece> currentPiece, lastPiece;
  engine::Ref<UIGrass> currentGrass, grassForPlace, targetGrassForPlace;

 protected:
  void Update() override;

 private:
  // The drop of a dragged piece at its release; false when the release ends there, without the closing steps.
  bool DropPiece(engine::Finger& finger);
  void FogTap(UIGrass* grass);
  void SettleMovedPiece(BoardPiece* piece, bool endDrag);
  std::optional<Tutorial::Step> LockingGuideStep() const;
  BoardPiece* PieceUnder(engine::Vector2 screen) const;
  engine::Vector3 HoverPoint(engine::Vector3 piecePos) const;
  UIGrass* TileUnderDraggedPiece() const;
  bool TakeTarget(UIGrass* t, bool ok);
  enum class MergeOutcome { None, Merged, EndsRelease };
  MergeOutcome MergeHandOff();
  void StartMergePreview(UIGrass* hovered, UIGrass* origin);
  void StopMergePreview();
  std::function<void()> OnArrival(BoardPiece* piece, bool endDrag);
  void Jump(BoardPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> done);
  // The tutorial's say over a drop; false when the piece must stay where it was dropped.
  bool GuideGateDrop(BoardPiece* piece);
  void PlacePiece(BoardPiece* piece, bool sendBack);

 public:
  // ---- Shovel, castle feeding, red workers, worker pieces ----
  // The shovel released at world point `posDiff`. It clears a building below level 3, a plant below level 5 and
  // a resource of odd level, once the player says yes: the tile is reserved at once and the piece goes 1.7 s
  // later, after its clearing animation. Any other piece shows tip 10; an empty, reserved, unavailable or
  // fogged tile (or none) does nothing. Nothing is paid or charged.
  void ShovelPiece(engine::Vector3 posDiff);
  // The dragged building (`currentPiece`) released on the castle on `targetGrassForPlace`: true when the castle
  // took it in (the building is gone), false when the release goes on with its placement.
  bool ProcessPieceUpgrade();
  // The dragged level-5 red worker released on the building, castle, mine or special on `targetGrassForPlace`:
  // true when the target view took the worker.
  bool ProcessRedGnomes();
  // Every "Worker1" piece flies to the main screen's worker counter (flights numbered from 1) and leaves the
  // board; exactly two of them also point the player on ("click_lock_map_arrow"). The codex then forgets its
  // worker entries.
  void WorkerAnimate();
  // The rules the hover check and the release share: whether the castle on `castle` may take the dragged
  // building, and whether the piece on `target` may take the dragged red worker (its view still has its say).
  bool CanFeedCastle(BoardPiece* castle, BoardPiece* building) const;
  bool CanTakeRedWorker(UIGrass* target, BoardPiece* worker) const;
  // One capital letter and one or two digits: the buildings a built castle takes.
  static bool IsCastleBuildingId(const std::string& obid);
  static constexpr float kShovelDelay = 1.7f;
  static constexpr int kShovelTip = 10;
  static constexpr const char* kShovelEffect = "effects_buildEradicate_1";

 private:
  void ShovelConfirmed(UIGrass* grass);
};

// Registers the main island's scene (once per process).
void RegisterMainScene();
// The game's current land becomes the main island.
void SwapToMainLand();
