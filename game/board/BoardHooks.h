#pragma once
// What the main board asks of the subsystems above it, filled by them for each run (the board never names their
// classes). An unfilled hook makes nothing: the board then stands without piece views, and drops no loot.
//
//   BoardHooks::Get().createPieceView = [](PieceViewRequest&& r) { return UIPiece::Create(std::move(r)); };
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "game/board/BaseObject.h"
#include "game/board/MergeObject.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}
struct MapTile;
class UIGrass;
class UIPiece;

// One piece view to make. The view takes the model (a piece's data is owned by its view).
struct PieceViewRequest {
  std::unique_ptr<MergeObject> data;
  MapTile* tile = nullptr;              // the cell the piece stands on (for a 2x2 piece, its lower-right cell)
  UIGrass* grass = nullptr;             // the tile view of that cell; null when the piece stands on no tile
  UIGrass* start = nullptr;             // the tile the piece jumps from, or null to appear in place
  engine::Transform* parent = nullptr;  // the board's pieces layer
  engine::Vector3 position;             // world position of the piece on its tile (already lifted for pieces)
};

struct BoardHooks final : engine::Module {
  static BoardHooks& Get() { return engine::Use<BoardHooks>(); }

  // Makes and places the view of one piece; returns it, or null when it makes none (the model is then freed).
  // The board links the returned view to the tile's slot of its piece map.
  std::function<UIPiece*(PieceViewRequest&&)> createPieceView;
  // Sets a made view up once the board has linked it to its tile (its looks read the cell it stands on).
  std::function<void(UIPiece*)> initPieceView;

  // Drops loot onto the board beside a tile (null: the free tile nearest a screen point) and returns what did
  // not fit (LootDrop::LooksDrop; the board's loot drop fills it).
  std::function<LootTable(UIGrass* grass, const LootTable& loots, CreatePieceSource source, float delay,
                          engine::Vector3 dropPos)>
      dropLoot;

  // A piece view's model and its object index, read back for the save (null model: not a piece view).
  std::function<MergeObject*(UIPiece*)> pieceData;
  // Returns a removed piece view to its pool.
  std::function<void(UIPiece*)> releasePieceView;
  // A piece view's purple look (the tile under it turned purple or back).
  std::function<void(UIPiece*, bool)> setPiecePurple;

  // ---- Board build ----
  // Makes one cached figure per character that has none yet (before the pieces are restored).
  std::function<void()> preloadCharacterPieces;
  // The draggable loot ship of a saved ship index, and the saved rush sprites, made again on entering the island.
  std::function<void(int32_t shipIndex)> createShip;
  std::function<void()> refreshRushSprites;
  // ---- Rewards ----
  // Starts the reward flights of a finished cut from the piece's world position (`PieceManager`'s
  // UpdateRemoveObstacleReward); the rewards library fills it.
  std::function<void(const Obstacle& obj, engine::Vector3 objPos)> removeObstacleReward;
  // ---- Touch and drag ----
  // The view as an engine component (its object, transform and life); null for what is not a piece view.
  std::function<engine::Component*(UIPiece*)> pieceComponent;
  // The view's own steps around a drag, a tap and its operation bubble.
  std::function<void(UIPiece*)> beginDrag, endDrag, openOperation, closeOperation, openPieceUI;
  std::function<void(UIPiece*)> showPlacable, showUnplacable, showEffects, hideEffects;
  std::function<bool(UIPiece*)> isPieceInCollection;
  // A building's castle animation stops at the drop; a red worker shows what it can work on at the drag start.
  std::function<void(UIPiece*)> endCastleAnimation, showUseRedWorkerTip;
  // The view's 0.2 s move to a world point and its jump between two tiles' world points; `done` runs once at
  // the end, and not at all when the view is gone first.
  std::function<void(UIPiece*, engine::Vector3 to, std::function<void()> done)> movePieceTo;
  std::function<void(UIPiece*, engine::Vector3 from, engine::Vector3 to, std::function<void()> done)> jumpPieceTo;
  // The long-touch panel of a piece, opened; null when none opens. Destroying the object closes it.
  std::function<engine::GameObject*(UIPiece*)> openLongTouchPanel;
  // The tile of a character view hit on the piece layer (its own tile), null when the object is none.
  std::function<UIGrass*(engine::GameObject* hit)> characterGrass;
  // The player's setting that lifts a dragged piece above the finger.
  std::function<bool()> dragOffset;
  // The tutorial, as the board's touch reads it. Unfilled: the tutorial is over and there is no step.
  struct GuideTile {
    int x = 0, y = 0;
    bool operator==(const GuideTile&) const = default;
  };
  struct GuideStep {
    int id = 0;
    bool isLockMap = false;
    GuideTile handStart, handEnd;  // tile coordinates (originx, originy); (0, 0): none
    std::vector<GuideTile> tileLight;  // the step's highlighted tiles
  };
  std::function<bool()> guideFinished;
  std::function<std::optional<GuideStep>()> guideStep;  // none between steps
  std::function<void()> guideClearWaitTime, guideStartUpdateTimer, guideClearLightList, guideShowMergeTips;
  std::function<void(bool show)> guideShowOrHideHand;
  std::function<void(GuideTile)> guideSetPreHandPos;

  // ---- Merge ----
  // The merge preview: the hovered piece lights up, the others of the group lean toward a world point; undone by
  // stopMergeEffect.
  std::function<void(UIPiece*)> highlightPiece;
  std::function<void(UIPiece*, engine::Vector3 target)> readyForMerge;
  std::function<void(UIPiece*)> stopMergeEffect;
  // The merge itself: a piece fades or hides at once (it flies with movePieceTo, above); the views of the
  // component and the tutorial's hint lights are the touch's (pieceComponent, guideClearLightList).
  std::function<void(UIPiece*)> mergeAlphaEffect;
  std::function<void(UIPiece*)> hidePiece;
  // A built building or special shows its build tips.
  std::function<void(UIPiece*)> showBuildingTips;

  // ---- Loot drops ----
  // A made piece leaves its grey look (`actualUnlock`) and plays its appearance (`isFly`).
  std::function<void(UIPiece*, bool actualUnlock, bool isFly)> fogUnLockPiece;
  // A made piece starts unseen at a board point and flies to its tile (a ship's delivery).
  std::function<void(UIPiece*, engine::Vector3 from)> flyPieceIn;
  // ---- Fog and guidance ----
  // A piece made under unlocked fog, and its fog lifting (actualUnlock false: its tile turned purple).
  std::function<void(UIPiece*)> pieceFogCreate;
  std::function<void(UIPiece*, bool actualUnlock, bool isFly)> pieceFogUnlock;
  // The kind's own arrow for `delay` seconds (a kind may glide the camera there itself).
  std::function<void(UIPiece*, float delay)> showKindArrow;
  // The plain arrow, shown only when the view is of the view class of `viewKind`; false when it is not.
  std::function<bool(UIPiece*, Define::PieceType viewKind, float delay)> showBaseArrow;
  // The arrow with a camera glide (a negative delay: until hidden), and hiding it.
  std::function<void(UIPiece*, float delay)> forceShowArrow;
  std::function<void(UIPiece*)> hideArrow;
  // The piece's loot tip is open.
  std::function<bool(UIPiece*)> showsLootTips;
  // A character view's loot-tips animation (which glides the camera there).
  std::function<void(UIPiece*)> lootsTipsAnimation;
  // ---- Shovel, castle feeding, red workers, worker pieces ----
  // The piece's clearing animation; `done` runs once it ends. Unfilled: no animation, the board goes on at once.
  std::function<void(UIPiece*, std::function<void()> done)> clearAnimate;
  // A foundation castle's view takes a finished building in; a built castle's view levels up by a building's id.
  // False, or unfilled: the view refuses and the building stays.
  std::function<bool(UIPiece* castle, UIPiece* building)> castleEatBuilding;
  std::function<bool(UIPiece* castle, const std::string& buildingObid)> castleUpdateLevel;
  // A building, castle, mine or special view takes a red worker (what it does to its timers and to the worker
  // piece is the view's). Unfilled: the view refuses. Whether a view may take one is BoardPieceFacts'.
  std::function<void(UIPiece* target, UIPiece* redWorker)> processRedGnomesTime;
  // A worker flight from a point of the main canvas to the main screen's worker counter, flight `index` from 1;
  // `onLand` runs once when it lands. Unfilled: nothing flies.
  std::function<void(engine::Vector3 uiStart, std::function<void()> onLand, int index)> workerAnimate;
  // The codex forgets its worker entries.
  std::function<void()> clearCodexWorkers;
};
