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

  // ---- Purple fill ----
  // Frees every purple tile that a path of passable cells links to the open board. Waits one frame, then does
  // all its work in that frame.
  engine::Routine CalTileAvailable();
  // Open: not purple. Passable: cleared ground holding nothing or a draggable piece.
  bool Check(const UIGrass* grass) const;
  bool isDaoDa(const UIGrass* grass) const;
  // The four neighbours that exist, in the order of `direction`.
  std::vector<UIGrass*> GetNeibourhood(const UIGrass* grass) const;
  static constexpr std::array<std::array<int, 2>, 4> direction{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
  // The cell whose origin coordinates are (24, 14) counts as open even when purple.
  static constexpr int kAnchorX = 23, kAnchorY = 26;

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
