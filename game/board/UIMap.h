#pragma once
// The main island's board view: one tile view per ground cell in grass-index order, the fog by saved area state,
// the saved pieces restored through the piece-view hook, the start repairs, then "game_start". It keeps the
// piece map (grass index to piece view) in slot order, and it is the board's piece creator for PieceManager.
//
// Built in the main scene ("MainScene") by MapManager::CreateMainLand; leaving the scene flushes the board save.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/board/SlotMap.h"

namespace engine {
class Camera;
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

  // ---- Merge ----
  // The group a drop of `piece`'s equal from `oldGrass` onto `grass` merges (`piece` stands on `grass`): the
  // origin first, the drop tile second, then the linked equal pieces in the order found. Empty: no merge.
  std::vector<UIGrass*> FindPiecesForMerge(UIGrass* grass, UIGrass* oldGrass, UIPiece* piece);
  // The preview while a drag hovers over `target`'s group (`linkGrasses`); start it tagged kWillMergeEffect.
  engine::Routine PlayWillMergeEffect(UIPiece* target);
  void StopMergeEffect();
  // Merges a copy of `linkGrasses` (the routine runs on its own, so a new hover may start meanwhile).
  void MergePieceCon();
  engine::Routine MergePiece(std::vector<UIGrass*> linkGrasses);
  // The tiles around `grass` holding pieces of its piece's id, depth first; with `IsMerge` unbuilt buildings
  // stay out and are not walked through.
  std::vector<UIGrass*> GetSameNeibourhood(UIGrass* grass, bool IsMerge);
  // The build hint a merge's first unbuilt building or special shows 5/6 s after it is made, unless the player
  // has picked a piece meanwhile. Started by the piece creation.
  engine::Routine OnWaitShowBuildTime(UIPiece* piece);
  static constexpr const char* kWillMergeEffect = "will_merge_effect";
  static constexpr float kMergeFlyTime = 0.2f;
  // The group of the current hover (entry 0 the dragged piece's tile, entry 1 the hovered one).
  std::vector<UIGrass*> linkGrasses;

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
};

// Registers the main island's scene (once per process).
void RegisterMainScene();
// The game's current land becomes the main island.
void SwapToMainLand();
