#pragma once
// The main island's board view: one tile view per ground cell in grass-index order, the fog by saved area state,
// the saved pieces restored through the piece-view hook, the start repairs, then "game_start". It keeps the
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

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/input/FingerFilter.h"
#include "engine/routines/Routine.h"
#include "game/board/PieceRef.h"
#include "game/board/SlotMap.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
struct MapTile;
class MergeObject;
class PieceBoardCreator;
class UIFog;
class UIGrass;
class UIPiece;

inline constexpr const char* kMainScene = "MainScene";

class UIMap : public engine::Cloneable<UIMap, engine::MonoBehaviour> {
 public:
  // ---- Tiles ----
  int GetGrassIndex(const UIGrass* grass) const;  // -1 when not a tile of this board
  UIGrass* GetGrassByIndex(int index) const;
  UIGrass* GetGrassByXY(int x, int y) const;
  UIGrass* GetGrassByTile(const MapTile* tile) const;
  // Free tiles: ground, no fog, not locked, available and holding no piece, in grass-index order.
  std::vector<UIGrass*> FindAllEmptyGrass() const;
  int tileCount() const { return static_cast<int>(grassList.size()); }

  // ---- Pieces ----
  UIPiece* GetPieceAt(int grassIndex) const;
  UIPiece* GetPieceByGrass(const UIGrass* grass) const { return GetPieceAt(GetGrassIndex(grass)); }
  // Links a made view to its tile; a 2x2 piece (castle, mine) takes its block, and any piece already on those
  // tiles moves to the nearest free tile.
  void LinkPiece(UIPiece* piece, UIGrass* grass, bool big);
  void UnlinkPiece(UIPiece* piece);
  // The tile index a piece stands on (a 2x2 piece: the largest of its four), -1 when none.
  int GetGrassIndexByPiece(UIPiece* piece) const;
  // The three other tiles of the 2x2 block whose lower-right tile is `index` (-1 where there is none).
  std::array<int, 3> BlockOf(int index) const;

  // ---- Build ----
  bool built() const { return built_; }
  // The repairs of the saved pieces that run at the start (grass indexes, big pieces).
  void DealRepeatGrassIndexPieces();
  void CheckBigSizePieces();

  std::vector<engine::Ref<UIGrass>> grassList;
  std::unordered_map<std::string, UIGrass*> mapGrassList;  // "x_y"
  std::vector<UIFog*> fogList;
  board::SlotMap<int, UIPiece*> grassPieceMap;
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
  UIPiece* Place(std::unique_ptr<MergeObject> data, MapTile* tile, UIGrass* start);

  std::shared_ptr<PieceBoardCreator> creator_;
  std::unordered_map<UIPiece*, std::vector<int>> pieceTiles_;
  bool built_ = false;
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
  void ProcessPieceClickEvent(UIPiece* piece);
  void CloseOperation();
  void CloseLongTouchPanel();
  static float GetVector2Distance(engine::Vector2 one, engine::Vector2 two);
  // The unfinished tutorial holds the camera still (its current step is missing or locks the map).
  static bool TutorialLocksCamera();
  UIPiece* GetCurrentPiece() const { return currentPiece.get(); }
  UIGrass* GetGrassByPiece(UIPiece* piece) const { return GetGrassByIndex(GetGrassIndexByPiece(piece)); }
  // Drops a piece's registration: a 2x2 piece all its tiles, another only `grassIndex`.
  void RemoveGrassIndex(int grassIndex, UIPiece* piece);
  // The hover check of a dragged piece following the finger to world point `posDiff`.
  void MovePieceByDrag(engine::Vector3 posDiff);
  void CheckGrassForPlace();
  void CheckFourGrassForPlace();
  bool CheckGrassForCastle();
  bool CheckGrassForBoostWR();
  bool IsGrassPlaceable(UIGrass* grass, UIPiece* self = nullptr) const;
  bool DragPieceToTarget();
  // The view's 0.2 s move onto a tile; the piece map is not touched.
  void MovePieceToGrass(UIPiece* piece, UIGrass* grass, std::function<void()> cb);
  // Clears the footprint `piece` takes on `grass`, sending what stands there to the nearest free tiles. False,
  // moving nothing, when a piece there has no free tile to go to.
  bool PushPieceToGrass(UIPiece* piece, UIGrass* grass);
  void ResetPiece(bool isEndDrag);
  void ResetPieceAndCamera();
  void PieceJumpToGrass(UIPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb);
  void PieceJumpToGrassAnimation(UIPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb);

  static constexpr float kTapDistance = 20;  // pixels between a tap and a move
  // Where the board camera may stand, and the z board code gives it whenever it places the camera itself.
  static constexpr float MIN_X = -2000, MAX_X = 1800, MIN_Y = -1400, MAX_Y = 1600;
  static constexpr float kCameraZ = -3000;
  engine::FingerFilter Use{true};
  bool IsTouchDown = false;
  engine::Vector2 startScreenPosition;
  float moveDistance = 0;
  float delta = 0;
  float totalDuration = 1;
  bool IsDraging = false;
  engine::Ref<engine::GameObject> uiTouchLongPanelLogic;
  PieceRef currentPiece, lastPiece;
  engine::Ref<UIGrass> currentGrass, grassForPlace, targetGrassForPlace;
  std::vector<UIGrass*> linkGrasses;

 protected:
  void Update() override;

 private:
  // The drop of a dragged piece at its release; false when the release ends there, without the closing steps.
  bool DropPiece(engine::Finger& finger);
  void FogTap(UIGrass* grass);
  void SettleMovedPiece(UIPiece* piece, bool endDrag);
  std::optional<BoardHooks::GuideStep> LockingGuideStep() const;
  UIPiece* PieceUnder(engine::Vector2 screen) const;
  engine::Vector3 HoverPoint(engine::Vector3 piecePos) const;
  UIGrass* TileUnderDraggedPiece() const;
  enum class MergeOutcome { None, Merged, EndsRelease };
  MergeOutcome MergeHandOff();
  void StartMergePreview(UIGrass* hovered, UIGrass* origin);
  void StopMergePreview();
  bool IsBoardFull() const;
  UIGrass* NearestFreeGrass(UIGrass* near, const std::vector<UIGrass*>& exclusion) const;
  void RegisterPiece(UIPiece* piece, UIGrass* grass);
  std::function<void()> OnArrival(UIPiece* piece, bool endDrag);
  void Jump(UIPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> done);
  // The tutorial's say over a drop; false when the piece must stay where it was dropped.
  bool GuideGateDrop(UIPiece* piece);
  void PlacePiece(UIPiece* piece, bool sendBack);
};

// Registers the main island's scene (once per process).
void RegisterMainScene();
// The game's current land becomes the main island.
void SwapToMainLand();
