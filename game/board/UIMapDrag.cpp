// A dragged piece on the board: the hover checks on every move, the drop with its placement, push and return,
// the tile-to-piece bookkeeping, the moves and jumps of views between tiles, and the cancel of a drag.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIDragPiece.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/TAEvent.h"

namespace {

using K = Define::PieceType;

// Both the drag follow and MovePieceToGrass kill tweens by this id, so one id has to cover them.
// It names the tween, not the piece: sending any piece to a tile also stops the follow of the
// piece under the finger.
constexpr const char* kFollowTween = "board_drag_follow";
constexpr float kFollowSeconds = 0.05f;


// A piece of size 4 covers a two by two block. Its own tile is the corner with the highest x and
// y, and the other three lie one step lower in x, in y and in both.
bool IsBig(BoardPiece* piece) {
  const MergeObject* d = BoardPiece::DataOf(piece);
  return d && d->size == 4;
}


// Where a piece stands on a tile (the pieces layer's lift applied), in world units.
engine::Vector3 PiecePositionOn(const UIGrass* grass) {
  // Without a game object there is no lift to apply and the plain tile position is returned.
  // HoverPoint takes the same offset back, so both must go through this one function.
  const engine::Vector3 at = grass->transform()->position();
  UIGame* game = BoardScene::Get().game.get();
  return game ? game->FixGrassPosForPiece(at) : at;
}

}  // namespace

// ---- Hover checks --------------------------------------------------------------------------------------------

// The tile a piece standing at `piecePos` is on: the pieces layer's lift taken back, moved to the middle of a tile
// (a tile's position is its pivot), so the hit test never lands on a shared edge.
engine::Vector3 UIMap::HoverPoint(engine::Vector3 piecePos) const {
  // Tile 0 serves only to measure the offset, which is taken to be the same for all tiles. With
  // its pivot at (0, 0), its middle at (50, 50) and the lifted position at (0, 20), the offset is
  // (50, 30). A piece standing at (300, 220) then tests (350, 250), the middle of the tile whose
  // pivot is (300, 200).
  UIGrass* any = GetGrassByIndex(0);
  if (!any) return piecePos;
  const engine::Vector3 tilePos = any->transform()->position();
  const engine::Vector3 lifted = PiecePositionOn(any);
  engine::Vector3 middle = tilePos;
  // A transform that is not a RectTransform has no rectangle to take a middle from, so the pivot
  // stands in for it and only the lift is taken back.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(any->transform()); rt) {
    const engine::Rect r = rt->rect();
    middle = rt->TransformPoint({r.center().x, r.center().y, 0});
  }
  return piecePos + (middle - lifted);
}

// The hit test follows the view's present position, not the finger, so while the follow tween runs
// the answer trails the finger a little. It is null when nothing is dragged or no tile is hit.
UIGrass* UIMap::TileUnderDraggedPiece() const {
  BoardPiece* piece = currentPiece.get();
  engine::Transform* t = piece ? piece->transform() : nullptr;
  return t ? GetGrassByPoint(HoverPoint(t->position()), false) : nullptr;
}

// Restarts the short follow tween, then picks the hover check by size and kind. The checks only
// record what a release would do, in grassForPlace, targetGrassForPlace and linkGrasses; DropPiece
// acts on them later.
void UIMap::MovePieceByDrag(engine::Vector3 posDiff) {
  BoardPiece* piece = currentPiece.get();
  MergeObject* data = BoardPiece::DataOf(piece);
  if (!data) return;
  engine::Transform* t = piece->transform();
  // The previous follow has to go first, or two tweens would pull the same transform to different
  // points.
  engine::Tweens::KillById(kFollowTween);
  engine::Tweens::Move(t, posDiff, kFollowSeconds).SetId(kFollowTween);
  if (data->size == 4) {
    CheckFourGrassForPlace();
    return;
  }
  const K kind = data->GetDataType();
  // Red workers and buildings look for a target first. Only when there is none do they fall
  // through to the ordinary placement check, so they can still be put down or merged like other
  // pieces.
  if (kind == K::BOOST_WR || kind == K::BUILDING) {
    if (kind == K::BOOST_WR ? CheckGrassForBoostWR() : CheckGrassForCastle()) {
      piece->ShowPlacable();
      return;
    }
  }
  CheckGrassForPlace();
}

// A tile qualifies when its fog status is 0 and it is empty, holds `self`, or holds a piece that
// could be pushed aside: dragable, active and of size 1. A big piece is therefore never displaced
// by this rule.
bool UIMap::IsGrassPlaceable(UIGrass* grass, BoardPiece* self) const {
  if (!grass || !grass->data || grass->data->fogStatus() != 0) return false;
  BoardPiece* other = GetPieceByGrass(grass);
  if (!other || other == self) return true;
  const MergeObject* d = BoardPiece::DataOf(other);
  return d && d->isDragable && d->isActive && d->size == 1;
}

void UIMap::CheckGrassForPlace() {
  BoardPiece* piece = currentPiece.get();
  UIGrass* t = TileUnderDraggedPiece();
  // Locked tiles are refused because PieceJumpToGrass holds the lock until its piece lands; the
  // map does not show that piece there yet.
  if (t && (!t->IsAvailable() || t->Locked())) {
    grassForPlace = {};
    return;
  }
  // This runs on every move, so staying over the chosen tile ends here. Without the test the merge
  // preview would be stopped and started again for each small movement.
  if (grassForPlace && grassForPlace.get() == t) return;
  StopMergePreview();
  // Being over no tile counts as unplaceable too. The refused tile is kept as the target, which
  // DropPiece offers to DragPieceToTarget; a null tile clears the old one.
  if (!IsGrassPlaceable(t)) {
    if (piece) piece->ShowUnplacable();
    grassForPlace = {};
    targetGrassForPlace = t;
    return;
  }
  if (piece) piece->ShowPlacable();
  UIGrass* origin = GetGrassByPiece(piece);
  // Back on its own tile, or with GrassIsFull() true, the piece gets no destination. An empty
  // grassForPlace is what PlacePiece reads as a return home.
  if (t == origin || GrassIsFull()) {
    grassForPlace = {};
    return;
  }
  // The old preview was stopped above, so linkGrasses holds only the group found for this tile, or
  // nothing if the occupant does not match.
  StartMergePreview(t, origin);
  grassForPlace = t;
}

// The size 4 version of the check: all four tiles must pass, and no merge preview is started. The
// hovered tile becomes the destination corner.
void UIMap::CheckFourGrassForPlace() {
  BoardPiece* piece = currentPiece.get();
  UIGrass* t = TileUnderDraggedPiece();
  if (t && !t->IsAvailable()) {
    grassForPlace = {};
    return;
  }
  if (grassForPlace && grassForPlace.get() == t) return;
  bool placeable = t && IsGrassPlaceable(t, piece);
  if (placeable) {
    MapManager* mm = MapManager::Instance();
    // For a hovered tile at (5, 7) these are (5, 6), (4, 7) and (4, 6). PushPieceToGrass walks the
    // same three offsets, so the two lists must stay equal or pieces would be cleared from tiles
    // that were never checked.
    for (auto [dx, dy] : {std::pair{0, -1}, std::pair{-1, 0}, std::pair{-1, -1}}) {
      // The tile must be on the map and its view placeable for this piece (its own tiles count as free).
      MapTile* cell = mm->GetTileByXY(t->x + dx, t->y + dy, false);
      UIGrass* g = cell ? GetGrassByTile(cell) : nullptr;
      if (!g || !IsGrassPlaceable(g, piece)) placeable = false;
    }
  }
  if (!placeable) {
    if (piece) piece->ShowUnplacable();
    grassForPlace = {};
    return;
  }
  t->Highlight();
  if (piece) piece->ShowPlacable();
  // Null for its own corner or a full board, so the drop turns into a return although the piece
  // shows as placeable.
  grassForPlace = t == GetGrassByPiece(piece) || GrassIsFull() ? nullptr : t;
}

// A castle or red-worker target under the piece, or none; a target means no placement.
bool UIMap::TakeTarget(UIGrass* t, bool ok) {
  // The target is rewritten on each check, so one from an earlier position cannot survive. On
  // failure grassForPlace is left for CheckGrassForPlace to decide.
  targetGrassForPlace = ok ? t : nullptr;
  if (ok) grassForPlace = {};
  return ok;
}

bool UIMap::CheckGrassForCastle() {
  UIGrass* t = TileUnderDraggedPiece();
  return TakeTarget(t, CanFeedCastle(t ? GetPieceByGrass(t) : nullptr, currentPiece.get()));
}

bool UIMap::CheckGrassForBoostWR() {
  UIGrass* t = TileUnderDraggedPiece();
  return TakeTarget(t, CanTakeRedWorker(t, currentPiece.get()));
}

// Carries out what the hover check found, for the same two kinds that MovePieceByDrag tests for
// targets. False lets DropPiece go on to ordinary placement.
bool UIMap::DragPieceToTarget() {
  const MergeObject* d = BoardPiece::DataOf(currentPiece.get());
  if (!d) return false;
  switch (d->GetDataType()) {
    case K::BOOST_WR: return ProcessRedGnomes();
    case K::BUILDING: return ProcessPieceUpgrade();
    default: return false;
  }
}

// ---- Moves ---------------------------------------------------------------------------------------------------

void UIMap::MovePieceToGrass(BoardPiece* piece, UIGrass* grass, std::function<void()> cb) {
  // With either pointer missing the callback is dropped, not run, so nothing that must happen may
  // depend on it alone.
  if (!piece || !grass) return;
  // A follow still running would fight the move to the tile and could leave the piece beside it.
  engine::Tweens::KillById(kFollowTween);
  piece->MoveTo(PiecePositionOn(grass), std::move(cb));
}

// The common end of a move, reached through OnArrival. It saves the piece again at its resting
// place, releases the drag if asked, and refreshes the layer last, when the drag state is already
// cleared.
void UIMap::SettleMovedPiece(BoardPiece* piece, bool endDrag) {
  SavePiece(*piece);
  if (endDrag) piece->EndDrag();
  IsDraging = false;
  CloseLongTouchPanel();
  UpdatePieceLayer(piece);
}

std::function<void()> UIMap::OnArrival(BoardPiece* piece, bool endDrag) {
  engine::Ref<UIMap> self(this);
  engine::Ref<BoardPiece> held(piece);
  // The references are looked up when the move ends, not when it starts. If the map or the piece
  // is gone by then, arrival does nothing.
  return [self, held, endDrag] {
    UIMap* map = self.get();
    if (BoardPiece* p = held.get(); map && p) map->SettleMovedPiece(p, endDrag);
  };
}

// Clears the tiles that `piece` is about to take. It first plans a place for each occupant and
// only then moves them, so false means that nothing has changed. True also covers the case with
// nobody to move.
bool UIMap::PushPieceToGrass(BoardPiece* piece, UIGrass* grass) {
  if (!grass) return true;
  std::vector<BoardPiece*> collected;
  std::vector<MapTile*> exclusion;
  auto collect = [&](UIGrass* g) {
    BoardPiece* p = g ? GetPieceByGrass(g) : nullptr;
    // One piece can stand on several of the tiles, and must be planned and moved only once.
    if (p && std::find(collected.begin(), collected.end(), p) == collected.end()) collected.push_back(p);
  };
  collect(grass);
  // The whole footprint is excluded from the search, or a displaced piece could be sent to a tile
  // that the big piece is about to cover.
  if (IsBig(piece)) {
    for (auto [dx, dy] : {std::pair{0, -1}, std::pair{-1, 0}, std::pair{-1, -1}}) {
      UIGrass* g = GetGrassByXY(grass->x + dx, grass->y + dy);
      collect(g);
      if (g) exclusion.push_back(g->tile);
    }
    exclusion.push_back(grass->tile);
  }
  // Every displaced piece needs a free tile before anything moves.
  std::vector<std::pair<BoardPiece*, UIGrass*>> moves;
  for (BoardPiece* other : collected) {
    // A big piece moved by one tile may overlap its old place; it never displaces itself.
    if (other == piece) continue;
    UIGrass* dest = FindEmptyGrass(grass, &exclusion);
    if (!dest) return false;
    // Each destination joins the exclusions, so two displaced pieces cannot get the same tile.
    // With two of them under a big piece inside the map, the list grows from 4 tiles to 5 and then
    // 6.
    exclusion.push_back(dest->tile);
    moves.emplace_back(other, dest);
  }
  for (auto [other, dest] : moves) {
    // This begins a drag state that the arrival callback ends again through its `true` argument.
    other->BeginDrag();
    MovePieceToGrass(other, dest, OnArrival(other, true));
    // The old index has to be read and removed before UpdatePiecePlace records the new tile.
    RemoveGrassIndex(GetGrassIndexByPiece(other), other);
    UpdatePiecePlace(dest, other);
    // The saved record follows the piece map at once: while the view is still on its way, the tile it left may
    // take another piece, and a save in between would hold two records on one tile.
    SavePiece(*other);
  }
  return true;
}

void UIMap::PieceJumpToGrass(BoardPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb) {
  if (!piece || !start || !end) return;
  // The map changes only on landing here, so the lock reserves the tile for the length of the
  // jump.
  end->SetLocked(true);
  engine::Ref<UIMap> self(this);
  engine::Ref<UIGrass> to(end);
  engine::Ref<BoardPiece> held(piece);
  Jump(piece, start, end, [self, to, held, cb] {
    UIMap* map = self.get();
    UIGrass* g = to.get();
    BoardPiece* p = held.get();
    // The lock is released even when the piece has gone in the meantime; otherwise the tile would
    // stay refused to dragged pieces.
    if (g) g->SetLocked(false);
    if (map && g && p) {
      // Jump flies between plain tile positions, so the lift is put on after landing.
      p->transform()->SetPosition(PiecePositionOn(g));
      map->RemoveGrassIndex(map->GetGrassIndexByPiece(p), p);
      map->UpdatePiecePlace(g, p);
      map->SavePiece(*p);
      map->UpdatePieceLayer(p);
    }
    // The caller's callback runs even if the tile or piece has vanished, but not when an argument
    // was null at the start.
    if (cb) cb();
  });
}

// The view-only twin of PieceJumpToGrass: it sets no lock, changes no map entry and saves nothing.
// The caller has to keep the map in step.
void UIMap::PieceJumpToGrassAnimation(BoardPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb) {
  if (!piece || !start || !end) return;
  engine::Ref<UIGrass> to(end);
  engine::Ref<BoardPiece> held(piece);
  Jump(piece, start, end, [to, held, cb] {
    UIGrass* g = to.get();
    if (BoardPiece* p = g ? held.get() : nullptr) p->transform()->SetPosition(PiecePositionOn(g));
    if (cb) cb();
  });
}

void UIMap::Jump(BoardPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> done) {
  piece->JumpTo(start->transform()->position(), end->transform()->position(), std::move(done));
}

// ---- Return and cancel ---------------------------------------------------------------------------------------

void UIMap::ResetPiece(bool isEndDrag) {
  // Sends the dragged piece back to the tile the map still gives it. Dragging alone does not
  // change the map, so no entry has to be restored.
  BoardPiece* piece = currentPiece.get();
  if (!piece) return;
  piece->HideEffects();
  UIGrass* own = GetGrassByPiece(piece);
  grassForPlace = own;
  if (own) {
    MovePieceToGrass(piece, own, OnArrival(piece, isEndDrag));
    piece->StopHintAnimation();
  }
  // The piece is remembered before the current reference is emptied; the arrival callback holds
  // its own reference and does not need it.
  lastPiece = currentPiece;
  currentPiece.reset();
}

void UIMap::ResetPieceAndCamera() {
  if (currentPiece) {
    // The drag component goes before the piece is sent home, so it cannot steer the piece during
    // the return.
    if (auto* drag = currentPiece->gameObject()->GetComponent<UIDragPiece>()) engine::Object::DestroyImmediate(drag);
    ResetPiece(true);
  }
  StopMergePreview();
  delta = 0;
  IsTouchDown = false;
}

// ---- Drop ----------------------------------------------------------------------------------------------------

bool UIMap::DropPiece(engine::Finger& finger) {
  BoardPiece* piece = currentPiece.get();
  MergeObject* data = BoardPiece::DataOf(piece);
  if (data && data->GetDataType() == K::BUILDING) piece->EndCastleAnimation();
  // Expects a current piece. The drag component is removed first, whichever way the release ends.
  if (auto* drag = currentPiece->gameObject()->GetComponent<UIDragPiece>())
    engine::Object::DestroyImmediate(drag);
  // A release counts as a tap only if it was quick, barely moved, had no merge group and still
  // lies over the same piece. The tap is handled before the piece returns, while currentPiece is
  // still set.
  if (finger.age <= engine::Gestures::tapThreshold() && moveDistance <= kTapDistance && linkGrasses.empty() &&
      PieceUnder(finger.screenPosition) == piece) {
    FingerTap();
    ResetPiece(true);
    moveDistance = 0;
    return true;
  }
  moveDistance = 0;
  // The piece left the map while it was held, so there is no home to return to. The drag state is
  // emptied and no view is moved.
  if (GetGrassIndexByPiece(piece) < 0) {
    currentPiece.reset();
    grassForPlace = {};
    targetGrassForPlace = {};
    return false;
  }
  piece->HideEffects();
  // This must come before MergeHandOff: the guide may clear linkGrasses, and the merge then finds
  // no group and leaves the drop to placement.
  const bool sendBack = GuideGateDrop(piece);
  switch (MergeHandOff()) {
    case MergeOutcome::EndsRelease: return false;
    case MergeOutcome::Merged: return true;
    case MergeOutcome::None: break;
  }
  if (targetGrassForPlace && DragPieceToTarget()) return true;
  PlacePiece(piece, sendBack);
  return true;
}

// Decides whether the guide allows this drop. True means "send back", but PlacePiece obeys it only
// while a guide step is locking, which is why a finished guide can return true as well.
bool UIMap::GuideGateDrop(BoardPiece* piece) {
  Tutorial& tutorial = ports::Use<Tutorial>();
  if (tutorial.IsGuideFinished()) return true;
  const std::optional<Tutorial::Step> step = LockingGuideStep();
  const Tutorial::Tile none{};
  if (linkGrasses.size() >= 2) {
    if (!step || step->handEnd == none) return true;
    // The first entry of linkGrasses is the dragged piece's tile and the second is the hovered
    // one.
    UIGrass* hovered = linkGrasses[1];
    const Tutorial::Tile at{hovered->originx, hovered->originy};
    // Merging on a tile the step has not lit is refused by dropping the group; the piece then goes
    // home.
    if (std::find(step->tileLight.begin(), step->tileLight.end(), at) == step->tileLight.end()) {
      // On a lit tile other than the hand's end, the hand's earlier position is moved here. Steps
      // 13 to 25 are left out: step 12 does it, step 13 does not.
      StopMergePreview();
    } else if (step->handEnd != at && (step->id < 13 || step->id > 25)) {
      tutorial.SetPreHandPos(at);
    }
    return true;
  }
  tutorial.ShowOrHideHand(true);
  UIGrass* place = grassForPlace.get();
  // The only case that returns false: step 10 with the piece dropped exactly on the tile the hand
  // points to. Here the placement is kept.
  if (step && step->id == 10 && step->handEnd != none && GetGrassByPiece(piece) && place &&
      Tutorial::Tile{place->originx, place->originy} == step->handEnd) {
    GameEvent::MOVE_PIECE_FINISHED.Broadcast(step->id);
    StopMergePreview();
    return false;
  }
  return true;
}

void UIMap::PlacePiece(BoardPiece* piece, bool sendBack) {
  if (sendBack && LockingGuideStep()) grassForPlace = {};
  UIGrass* from = GetGrassByPiece(piece);
  const bool isReturn = !grassForPlace;
  if (isReturn) grassForPlace = from;
  UIGrass* dest = grassForPlace.get();
  if (!isReturn) {
    // The map changes at once; only the views take their time.
    const int oldIndex = GetGrassIndexByPiece(piece);
    // The piece leaves the map before the push, so its old tiles no longer count as taken by it.
    RemoveGrassIndex(oldIndex, piece);
    if (PushPieceToGrass(piece, dest)) {
      UpdatePiecePlace(dest, piece);
    } else {
      // A displaced piece with nowhere to go: the drop is undone and the piece goes home.
      UpdatePiecePlace(from, piece);
      grassForPlace = from;
      dest = from;
    }
    // Saved at once, before the view arrives, for the same reason as the pushed pieces.
    SavePiece(*piece);
  }
  if (dest) MovePieceToGrass(piece, dest, OnArrival(piece, true));
  piece->StopHintAnimation();
}

// ---- Links to the placement and merge rules ------------------------------------------------------------------

void UIMap::StartMergePreview(UIGrass* hovered, UIGrass* origin) {
  BoardPiece* p = GetPieceByGrass(hovered);
  const MergeObject* mine = BoardPiece::DataOf(currentPiece.get());
  const MergeObject* theirs = BoardPiece::DataOf(p);
  // Pieces that do not match are no error: no group is formed and a drop here pushes the occupant
  // aside instead.
  if (!mine || !theirs || !mine->IsSame(*theirs)) return;
  linkGrasses = FindPiecesForMerge(hovered, origin, p);
  // Three tiles are the least that merge, the same limit as in MergeHandOff. A group of two shows
  // no effect, yet GuideGateDrop still looks at it.
  if (linkGrasses.size() > 2)
    StartCoroutine(PlayWillMergeEffect(p), {.tag = kWillMergeEffect, .name = "UIMap.PlayWillMergeEffect"});
}

void UIMap::StopMergePreview() {
  StopMergeEffect();
  linkGrasses.clear();
}

UIMap::MergeOutcome UIMap::MergeHandOff() {
  // Rechecks the group at release and tells DropPiece how to go on: None continues to target and
  // placement, Merged finishes the drop, EndsRelease makes DropPiece return false.
  if (linkGrasses.size() < 3) return MergeOutcome::None;
  // A group that lost a piece or holds a castle or mine since it was found is not merged.
  std::string lastObid;
  int badIndex = -1;
  for (size_t i = 0; i < linkGrasses.size(); ++i) {
    const MergeObject* d = BoardPiece::DataOf(GetPieceByGrass(linkGrasses[i]));
    // An empty tile is noted but the search goes on, while a size 4 piece ends it. With tile 1
    // empty and tile 3 of size 4, the reported index is 3.
    if (!d) {
      badIndex = static_cast<int>(i);
      continue;
    }
    lastObid = d->obid;
    if (d->size == 4) {
      badIndex = static_cast<int>(i);
      break;
    }
  }
  if (badIndex >= 0) {
    TAEvent::SendEvent("purchase_deubg", {{"MergePiece", AnalyticsValue(lastObid)}, {"Index", AnalyticsValue(badIndex)}});
    StopMergeEffect();
    return MergeOutcome::None;
  }
  // During the guide the merge happens too, but the release ends differently for DropPiece's
  // caller.
  if (!ports::Use<Tutorial>().IsGuideFinished()) {
    MergePieceCon();
    return MergeOutcome::EndsRelease;
  }
  const MergeObject* dragged = BoardPiece::DataOf(GetPieceByGrass(linkGrasses[0]));
  if (dragged && dragged->obid == "Boost_CR") {
    // The wildcard asks first; its answer merges or sends the piece back, and the drag stays set until then.
    UIManager::Instance()->OpenUI(ModuleEnum::UIConfirmPopupLogic,
                                  {GetPieceByGrass(linkGrasses[1]), static_cast<int>(linkGrasses.size())});
    return MergeOutcome::EndsRelease;
  }
  MergePieceCon();
  return MergeOutcome::Merged;
}
