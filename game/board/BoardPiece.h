#pragma once
// A piece on the main board as the board sees it: the component that holds the piece's model, and what the board
// asks of the piece's view. The piece views derive from it; each base body is what the board gets from a piece
// with no view behind it (nothing happens, the answer is no, a done callback runs at once), so the board's own
// tests stand pieces of a small subclass.
//
//   BoardPiece* piece = map->GetPieceByGrass(grass);
//   if (piece) piece->ShowPlacable();
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "game/board/MergeObject.h"
#include "game/foundation/Define.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
struct MapTile;
class UIGrass;

class BoardPiece;

// One piece view to make. The view takes the model (a piece's model is owned by its view) and comes back in `view`.
struct PieceViewRequest {
  std::unique_ptr<MergeObject> data;
  MapTile* tile = nullptr;              // the cell the piece stands on (for a 2x2 piece, its lower-right cell)
  UIGrass* grass = nullptr;             // the tile view of that cell; null when the piece stands on no tile
  UIGrass* start = nullptr;             // the tile the piece jumps from, or null to appear in place
  engine::Transform* parent = nullptr;  // the board's pieces layer
  engine::Vector3 position;             // world position of the piece on its tile (already lifted for pieces)
  BoardPiece* view = nullptr;           // the view made; null when none was
};

// The bubble a long press opens over a piece (BoardPiece::OpenLongTouchPanel's object carries it): the board
// asks it to close when the hold ends, and it shrinks away by itself.
class LongTouchPanel {
 public:
  virtual ~LongTouchPanel() = default;
  virtual void DoClose() = 0;
};

class BoardPiece : public engine::MonoBehaviour {
 public:
  using Done = std::function<void()>;

  MergeObject* data = nullptr;  // the piece's model: the piece's own (ownedData) or one the caller keeps alive
  std::unique_ptr<MergeObject> ownedData;

  ~BoardPiece() override = default;

  // A piece's model; null for no piece.
  static MergeObject* DataOf(const BoardPiece* piece) { return piece ? piece->data : nullptr; }

  // Set-up once the board has linked the piece to its tile (its looks read the cell it stands on).
  virtual void Init() {}

  // ---- Touch: a drag, a tap and the operation bubble ----
  virtual void BeginDrag() {}
  virtual void EndDrag() {}
  virtual void OpenUI() {}
  virtual void OpenOperation() {}
  virtual void CloseOperation() {}
  // A building's castle animation stops at the drop; a red worker shows what it can work on at the drag start.
  virtual void EndCastleAnimation() {}
  virtual void ShowUseRedWorkerTip() {}
  // The piece may open the long-touch panel (it is in the collection), and the panel, opened; null when none
  // opens. The board closes it through its LongTouchPanel, or destroys an object without one.
  virtual bool IsPieceInCollection() const { return false; }
  virtual engine::GameObject* OpenLongTouchPanel() { return nullptr; }
  // A character hit on the piece layer: the tile it answers for, null when none.
  virtual UIGrass* CharacterGrass() { return nullptr; }

  // ---- Looks while a drag hovers ----
  virtual void ShowPlacable() {}
  virtual void ShowUnplacable() {}
  virtual void Highlight() {}
  virtual void StopHighlight() {}
  void HighlightPlacable() {
    Highlight();
    ShowPlacable();
  }
  virtual void ShowEffects() {}
  virtual void HideEffects() {}

  // ---- Moves: `done` runs once at the end, and not at all when the view is gone first ----
  // The 0.2 s move to a world point, and the jump between two tiles' world points. Without a view the piece
  // stands at the end at once (a jump leaves the landing to the board) and `done` runs then.
  virtual void MoveTo(engine::Vector3 to, Done done);
  virtual void JumpTo(engine::Vector3 /*from*/, engine::Vector3 /*to*/, Done done) {
    if (done) done();
  }
  // A made piece starts unseen at a board point and flies to its tile (a ship's delivery).
  virtual void FlyInFrom(engine::Vector3 /*from*/) {}
  // The clearing animation; without one the board goes on at once.
  virtual void ClearAnimate(Done done) {
    if (done) done();
  }

  // ---- Merge ----
  // The preview leans the group toward a world point; undone by StopMergeEffect.
  virtual void ReadyForMerge(engine::Vector3 /*target*/) {}
  virtual void StopMergeEffect() {}
  // A merged piece fades, or hides at once.
  virtual void MergeAlphaEffect() {}
  virtual void HideMerged() {}
  // A merge result's reaction, the hint animation stopping, and the first unbuilt result's build hint.
  virtual void MergeOperation() {}
  virtual void StopHintAnimation() {}
  virtual void ShowBuildHint() {}
  // A built building or special shows its build tips.
  virtual void ShowBuildingTips() {}

  // ---- Fog ----
  // Made under unlocked fog; its fog lifting (actualUnlock false: its tile turned purple).
  virtual void FogCreate() {}
  virtual void FogUnLock(bool /*actualUnlock*/, bool /*isFly*/) {}
  // The tile under it turned purple or back.
  virtual void SetPurple(bool /*isPurple*/) {}

  // ---- Guidance ----
  virtual void OpenLootsTips() {}
  virtual bool ShowsLootTips() const { return false; }
  // A character's loot-tips animation (which glides the camera there).
  virtual void LootsTipsAnimation() {}
  // The kind's own arrow for `delay` seconds (a kind may glide the camera there itself).
  virtual void ShowKindArrow(float /*delay*/) {}
  // The plain arrow, shown only when the view is of the view class of `viewKind`; false when it is not.
  virtual bool ShowBaseArrow(Define::PieceType /*viewKind*/, float /*delay*/) { return false; }
  // The arrow with a camera glide (a negative delay: until hidden), and hiding it.
  virtual void ForceShowArrowDelay(float /*delay*/) {}
  virtual void HideArrowDelay() {}

  // ---- Castle feeding and red workers: a piece without a view refuses ----
  // A foundation castle takes a finished building in; a built castle levels up by a building's id.
  virtual bool CastleEatBuilding(BoardPiece& /*building*/) { return false; }
  virtual bool CastleUpdateLevel(const std::string& /*buildingObid*/) { return false; }
  // A castle or mine that can take a red worker now; a building, mine or special already working with one (the
  // model's own flag counts too where the board reads it).
  virtual bool CanUseRedWorker() const { return false; }
  virtual bool IsUsingRedWorker() const { return false; }
  // Takes the red worker (what it does to its timers and to the worker piece is the view's); false: refused.
  virtual bool ProcessRedGnomesTime(BoardPiece& /*redWorker*/) { return false; }
};
