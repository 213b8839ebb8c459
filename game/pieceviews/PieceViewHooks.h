#pragma once
// What the piece views need of the board and of the subsystems above them, filled by those in their Init. An
// empty hook means its owner is absent: the view skips that step (no cell: the normal look; no camera: no
// culling; no codex: no flight).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "game/foundation/Define.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class Chest;
class UIPiece;

// The cell under a view, as the view reads it.
struct PieceCell {
  int fogStatus = 0;         // 0 clear; 1 fogged, its pieces show through grey
  bool isAvailable = true;   // false while the cell is purple
  engine::Vector3 position;  // world position of the cell
};

struct PieceViewHooks final : engine::Module {
  // The cell holding the view (`UIMap.GetGrassByPiece`), none when the view is on no cell.
  std::function<std::optional<PieceCell>(const UIPiece&)> attachGrass;
  // The board's game camera, for culling.
  std::function<engine::Camera*()> gameCamera;
  // The board canvas (bubbles, arrows, landing glow) and the effect layer (trails, harvest glow).
  std::function<engine::Transform*()> gameCanvas;
  std::function<engine::Transform*()> effectLayer;
  // A cell's world position fixed for a piece standing on it.
  std::function<engine::Vector3(engine::Vector3)> fixGrassPosForPiece;
  // Every cell of the board is taken (loot cannot drop).
  std::function<bool()> grassIsFull;
  std::function<void(UIPiece&)> cameraMoveToPiece;
  // A world point of the board as a point of the interface.
  std::function<engine::Vector3(engine::Vector3)> gameToUiPosition;
  // The codex: whether it holds an entry for the id, and its flight from an interface point.
  std::function<bool(std::string_view obid)> hasCollection;
  std::function<void(engine::Vector3 uiPos, const std::string& obid)> collectionAnimate;
  // The currency flight of a collected pile, from an interface point.
  std::function<void(Define::Currency currency, int amount, engine::Vector3 uiStart, const std::string& obid)>
      playCurrencyAnimate;
  // The pile's cell removes its piece for good (view pooled, record deleted).
  std::function<void(UIPiece&)> removePiece;
  // The tutorial is over; an area has been cleared.
  std::function<bool()> isGuideFinished;
  std::function<bool(std::string_view area)> isClearArea;
  // ---- Chest ----
  // The contents a chest holds when its first view is made, one id per piece (the rewards' roll). Unfilled: the
  // chest holds nothing.
  std::function<std::vector<std::string>(const Chest&)> calChestObjects;
  // The chest rush runs with steps left (chests wear its crown), and its token sprite flying from a board point.
  // Unfilled: no rush.
  std::function<bool()> isChestRushActive;
  std::function<void(const std::string& token, engine::Vector3 pos)> createChestActivitySprite;
  // The quests that end the chest tutorial's arrows: finished, rewarded. Unfilled: the tutorial is over.
  std::function<bool(std::string_view quest)> questFinished;
  std::function<bool(std::string_view quest)> questRewarded;
  // The season's activity panel is still to be opened for the first time. Unfilled: no season.
  std::function<bool()> seasonFirstOpenActivityUI;
};
