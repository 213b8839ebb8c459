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
#include "game/board/BoardHookCalls.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardPieceFacts.h"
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
#include "game/services/analytics/TAEvent.h"

namespace {

using K = Define::PieceType;

constexpr const char* kFollowTween = "board_drag_follow";
constexpr float kFollowSeconds = 0.05f;

using board::Call;
using board::DataOf;
using board::TransformOf;

bool IsBig(UIPiece* piece) {
  const MergeObject* d = DataOf(piece);
  return d && d->size == 4;
}


// Where a piece stands on a tile (the pieces layer's lift applied), in world units.
engine::Vector3 PiecePositionOn(const UIGrass* grass) {
  const engine::Vector3 at = grass->transform()->position();
  UIGame* game = BoardScene::Get().game.get();
  return game ? game->FixGrassPosForPiece(at) : at;
}

}  // namespace

// ---- Hover checks --------------------------------------------------------------------------------------------

// The tile a piece standing at `piecePos` is on: the pieces layer's lift taken back, moved to the middle of a tile
// (a tile's position is its pivot), so the hit test never lands on a shared edge.
engine::Vector3 UIMap::HoverPoint(engine::Vector3 piecePos) const {
  UIGrass* any = GetGrassByIndex(0);
  if (!any) return piecePos;
  const engine::Vector3 tilePos = any->transform()->position();
  const engine::Vector3 lifted = PiecePositionOn(any);
  engine::Vector3 middle = tilePos;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(any->transform()); rt) {
    const engine::Rect r = rt->rect();
    middle = rt->TransformPoint({r.center().x, r.center().y, 0});
  }
  return piecePos + (middle - lifted);
}

UIGrass* UIMap::TileUnderDraggedPiece() const {
  engine::Transform* t = TransformOf(currentPiece.get());
  return t ? GetGrassByPoint(HoverPoint(t->position()), false) : nullptr;
}

void UIMap::MovePieceByDrag(engine::Vector3 posDiff) {
  UIPiece* piece = currentPiece.get();
  MergeObject* data = DataOf(piece);
  engine::Transform* t = TransformOf(piece);
  if (!piece || !data || !t) return;
  engine::Tweens::KillById(kFollowTween);
  engine::Tweens::Move(t, posDiff, kFollowSeconds).SetId(kFollowTween);
  if (data->size == 4) {
    CheckFourGrassForPlace();
    return;
  }
  const K kind = data->GetDataType();
  if (kind == K::BOOST_WR || kind == K::BUILDING) {
    if (kind == K::BOOST_WR ? CheckGrassForBoostWR() : CheckGrassForCastle()) {
      Call(BoardHooks::Get().showPlacable, piece);
      return;
    }
  }
  CheckGrassForPlace();
}

bool UIMap::IsGrassPlaceable(UIGrass* grass, UIPiece* self) const {
  if (!grass || !grass->data || grass->data->fogStatus() != 0) return false;
  UIPiece* other = GetPieceByGrass(grass);
  if (!other || other == self) return true;
  const MergeObject* d = DataOf(other);
  return d && d->isDragable && d->isActive && d->size == 1;
}

void UIMap::CheckGrassForPlace() {
  UIPiece* piece = currentPiece.get();
  const BoardHooks& hooks = BoardHooks::Get();
  UIGrass* t = TileUnderDraggedPiece();
  if (t && (!t->IsAvailable() || t->Locked())) {
    grassForPlace = {};
    return;
  }
  if (grassForPlace && grassForPlace.get() == t) return;
  StopMergePreview();
  if (!IsGrassPlaceable(t)) {
    Call(hooks.showUnplacable, piece);
    grassForPlace = {};
    targetGrassForPlace = t;
    return;
  }
  Call(hooks.showPlacable, piece);
  UIGrass* origin = GetGrassByPiece(piece);
  if (t == origin || GrassIsFull()) {
    grassForPlace = {};
    return;
  }
  StartMergePreview(t, origin);
  grassForPlace = t;
}

void UIMap::CheckFourGrassForPlace() {
  UIPiece* piece = currentPiece.get();
  const BoardHooks& hooks = BoardHooks::Get();
  UIGrass* t = TileUnderDraggedPiece();
  if (t && !t->IsAvailable()) {
    grassForPlace = {};
    return;
  }
  if (grassForPlace && grassForPlace.get() == t) return;
  bool placeable = t && IsGrassPlaceable(t, piece);
  if (placeable) {
    MapManager* mm = MapManager::Instance();
    for (auto [dx, dy] : {std::pair{0, -1}, std::pair{-1, 0}, std::pair{-1, -1}}) {
      // The tile must be on the map and its view placeable for this piece (its own tiles count as free).
      MapTile* cell = mm->GetTileByXY(t->x + dx, t->y + dy, false);
      UIGrass* g = cell ? GetGrassByTile(cell) : nullptr;
      if (!g || !IsGrassPlaceable(g, piece)) placeable = false;
    }
  }
  if (!placeable) {
    Call(hooks.showUnplacable, piece);
    grassForPlace = {};
    return;
  }
  t->Highlight();
  Call(hooks.showPlacable, piece);
  grassForPlace = t == GetGrassByPiece(piece) || GrassIsFull() ? nullptr : t;
}

// A castle or red-worker target under the piece, or none; a target means no placement.
bool UIMap::TakeTarget(UIGrass* t, bool ok) {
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

bool UIMap::DragPieceToTarget() {
  const MergeObject* d = DataOf(currentPiece.get());
  if (!d) return false;
  switch (d->GetDataType()) {
    case K::BOOST_WR: return ProcessRedGnomes();
    case K::BUILDING: return ProcessPieceUpgrade();
    default: return false;
  }
}

// ---- Moves ---------------------------------------------------------------------------------------------------

void UIMap::MovePieceToGrass(UIPiece* piece, UIGrass* grass, std::function<void()> cb) {
  if (!piece || !grass) return;
  engine::Tweens::KillById(kFollowTween);
  const auto& move = BoardHooks::Get().movePieceTo;
  if (move) {
    move(piece, PiecePositionOn(grass), std::move(cb));
    return;
  }
  // No view steps: the view stands there at once.
  if (engine::Transform* t = TransformOf(piece)) t->SetPosition(PiecePositionOn(grass));
  if (cb) cb();
}

void UIMap::SettleMovedPiece(UIPiece* piece, bool endDrag) {
  if (MergeObject* m = DataOf(piece)) DataMap::Instance()->UpdatePieces(m->objectIndex, *m, GetGrassIndexByPiece(piece));
  if (endDrag) Call(BoardHooks::Get().endDrag, piece);
  IsDraging = false;
  CloseLongTouchPanel();
  UpdatePieceLayer(piece);
}

std::function<void()> UIMap::OnArrival(UIPiece* piece, bool endDrag) {
  engine::Ref<UIMap> self(this);
  PieceRef held(piece);
  return [self, held, endDrag] {
    UIMap* map = self.get();
    if (UIPiece* p = held.get(); map && p) map->SettleMovedPiece(p, endDrag);
  };
}

bool UIMap::PushPieceToGrass(UIPiece* piece, UIGrass* grass) {
  if (!grass) return true;
  std::vector<UIPiece*> collected;
  std::vector<MapTile*> exclusion;
  auto collect = [&](UIGrass* g) {
    UIPiece* p = g ? GetPieceByGrass(g) : nullptr;
    if (p && std::find(collected.begin(), collected.end(), p) == collected.end()) collected.push_back(p);
  };
  collect(grass);
  if (IsBig(piece)) {
    for (auto [dx, dy] : {std::pair{0, -1}, std::pair{-1, 0}, std::pair{-1, -1}}) {
      UIGrass* g = GetGrassByXY(grass->x + dx, grass->y + dy);
      collect(g);
      if (g) exclusion.push_back(g->tile);
    }
    exclusion.push_back(grass->tile);
  }
  // Every displaced piece needs a free tile before anything moves.
  std::vector<std::pair<UIPiece*, UIGrass*>> moves;
  for (UIPiece* other : collected) {
    if (other == piece) continue;
    UIGrass* dest = FindEmptyGrass(grass, &exclusion);
    if (!dest) return false;
    exclusion.push_back(dest->tile);
    moves.emplace_back(other, dest);
  }
  const BoardHooks& hooks = BoardHooks::Get();
  for (auto [other, dest] : moves) {
    Call(hooks.beginDrag, other);
    MovePieceToGrass(other, dest, OnArrival(other, true));
    RemoveGrassIndex(GetGrassIndexByPiece(other), other);
    UpdatePiecePlace(dest, other);
  }
  return true;
}

void UIMap::PieceJumpToGrass(UIPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb) {
  if (!piece || !start || !end) return;
  end->SetLocked(true);
  engine::Ref<UIMap> self(this);
  engine::Ref<UIGrass> to(end);
  PieceRef held(piece);
  Jump(piece, start, end, [self, to, held, cb] {
    UIMap* map = self.get();
    UIGrass* g = to.get();
    UIPiece* p = held.get();
    if (g) g->SetLocked(false);
    if (map && g && p) {
      if (engine::Transform* t = TransformOf(p)) t->SetPosition(PiecePositionOn(g));
      map->RemoveGrassIndex(map->GetGrassIndexByPiece(p), p);
      map->UpdatePiecePlace(g, p);
      if (MergeObject* m = DataOf(p)) DataMap::Instance()->UpdatePieces(m->objectIndex, *m, map->GetGrassIndexByPiece(p));
      map->UpdatePieceLayer(p);
    }
    if (cb) cb();
  });
}

void UIMap::PieceJumpToGrassAnimation(UIPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> cb) {
  if (!piece || !start || !end) return;
  engine::Ref<UIGrass> to(end);
  PieceRef held(piece);
  Jump(piece, start, end, [to, held, cb] {
    UIGrass* g = to.get();
    if (engine::Transform* t = g ? TransformOf(held.get()) : nullptr) t->SetPosition(PiecePositionOn(g));
    if (cb) cb();
  });
}

void UIMap::Jump(UIPiece* piece, UIGrass* start, UIGrass* end, std::function<void()> done) {
  const auto& jump = BoardHooks::Get().jumpPieceTo;
  if (jump)
    jump(piece, start->transform()->position(), end->transform()->position(), std::move(done));
  else if (done)
    done();  // no view steps: the view lands at once
}

// ---- Return and cancel ---------------------------------------------------------------------------------------

void UIMap::ResetPiece(bool isEndDrag) {
  UIPiece* piece = currentPiece.get();
  if (!piece) return;
  const BoardHooks& hooks = BoardHooks::Get();
  Call(hooks.hideEffects, piece);
  UIGrass* own = GetGrassByPiece(piece);
  grassForPlace = own;
  if (own) {
    MovePieceToGrass(piece, own, OnArrival(piece, isEndDrag));
    Call(BoardPieceFacts::Get().stopHintAnimation, piece);
  }
  lastPiece = currentPiece;
  currentPiece.reset();
}

void UIMap::ResetPieceAndCamera() {
  if (currentPiece) {
    if (auto* drag = currentPiece.component()->gameObject()->GetComponent<UIDragPiece>())
      engine::Object::DestroyImmediate(drag);
    ResetPiece(true);
  }
  StopMergePreview();
  delta = 0;
  IsTouchDown = false;
}

// ---- Drop ----------------------------------------------------------------------------------------------------

bool UIMap::DropPiece(engine::Finger& finger) {
  UIPiece* piece = currentPiece.get();
  const BoardHooks& hooks = BoardHooks::Get();
  MergeObject* data = DataOf(piece);
  if (data && data->GetDataType() == K::BUILDING) Call(hooks.endCastleAnimation, piece);
  if (auto* drag = currentPiece.component()->gameObject()->GetComponent<UIDragPiece>())
    engine::Object::DestroyImmediate(drag);
  if (finger.age <= engine::Gestures::tapThreshold() && moveDistance <= kTapDistance && linkGrasses.empty() &&
      PieceUnder(finger.screenPosition) == piece) {
    FingerTap();
    ResetPiece(true);
    moveDistance = 0;
    return true;
  }
  moveDistance = 0;
  if (GetGrassIndexByPiece(piece) < 0) {
    currentPiece.reset();
    grassForPlace = {};
    targetGrassForPlace = {};
    return false;
  }
  Call(hooks.hideEffects, piece);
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

bool UIMap::GuideGateDrop(UIPiece* piece) {
  const BoardHooks& hooks = BoardHooks::Get();
  if (!hooks.guideFinished || hooks.guideFinished()) return true;
  const std::optional<BoardHooks::GuideStep> step = LockingGuideStep();
  const BoardHooks::GuideTile none{};
  if (linkGrasses.size() >= 2) {
    if (!step || step->handEnd == none) return true;
    UIGrass* hovered = linkGrasses[1];
    const BoardHooks::GuideTile at{hovered->originx, hovered->originy};
    if (std::find(step->tileLight.begin(), step->tileLight.end(), at) == step->tileLight.end()) {
      StopMergePreview();
    } else if (step->handEnd != at && (step->id < 13 || step->id > 25)) {
      Call(hooks.guideSetPreHandPos, at);
    }
    return true;
  }
  Call(hooks.guideShowOrHideHand, true);
  UIGrass* place = grassForPlace.get();
  if (step && step->id == 10 && step->handEnd != none && GetGrassByPiece(piece) && place &&
      BoardHooks::GuideTile{place->originx, place->originy} == step->handEnd) {
    GameEvent::MOVE_PIECE_FINISHED.Broadcast(step->id);
    StopMergePreview();
    return false;
  }
  return true;
}

void UIMap::PlacePiece(UIPiece* piece, bool sendBack) {
  if (sendBack && LockingGuideStep()) grassForPlace = {};
  UIGrass* from = GetGrassByPiece(piece);
  const bool isReturn = !grassForPlace;
  if (isReturn) grassForPlace = from;
  UIGrass* dest = grassForPlace.get();
  if (!isReturn) {
    // The map changes at once; only the views take their time.
    const int oldIndex = GetGrassIndexByPiece(piece);
    RemoveGrassIndex(oldIndex, piece);
    if (PushPieceToGrass(piece, dest)) {
      UpdatePiecePlace(dest, piece);
    } else {
      // A displaced piece with nowhere to go: the drop is undone and the piece goes home.
      UpdatePiecePlace(from, piece);
      grassForPlace = from;
      dest = from;
    }
  }
  if (dest) MovePieceToGrass(piece, dest, OnArrival(piece, true));
  Call(BoardPieceFacts::Get().stopHintAnimation, piece);
}

// ---- Links to the placement and merge rules ------------------------------------------------------------------

void UIMap::StartMergePreview(UIGrass* hovered, UIGrass* origin) {
  UIPiece* p = GetPieceByGrass(hovered);
  const MergeObject* mine = DataOf(currentPiece.get());
  const MergeObject* theirs = DataOf(p);
  if (!mine || !theirs || !mine->IsSame(*theirs)) return;
  linkGrasses = FindPiecesForMerge(hovered, origin, p);
  if (linkGrasses.size() > 2)
    StartCoroutine(PlayWillMergeEffect(p), {.tag = kWillMergeEffect, .name = "UIMap.PlayWillMergeEffect"});
}

void UIMap::StopMergePreview() {
  StopMergeEffect();
  linkGrasses.clear();
}

UIMap::MergeOutcome UIMap::MergeHandOff() {
  if (linkGrasses.size() < 3) return MergeOutcome::None;
  // A group that lost a piece or holds a castle or mine since it was found is not merged.
  std::string lastObid;
  int badIndex = -1;
  for (size_t i = 0; i < linkGrasses.size(); ++i) {
    const MergeObject* d = DataOf(GetPieceByGrass(linkGrasses[i]));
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
  const BoardHooks& hooks = BoardHooks::Get();
  if (hooks.guideFinished && !hooks.guideFinished()) {
    MergePieceCon();
    return MergeOutcome::EndsRelease;
  }
  const MergeObject* dragged = DataOf(GetPieceByGrass(linkGrasses[0]));
  if (dragged && dragged->obid == "Boost_CR") {
    // The wildcard asks first; its answer merges or sends the piece back, and the drag stays set until then.
    UIManager::Instance()->OpenUI(ModuleEnum::UIConfirmPopupLogic,
                                  {GetPieceByGrass(linkGrasses[1]), static_cast<int>(linkGrasses.size())});
    return MergeOutcome::EndsRelease;
  }
  MergePieceCon();
  return MergeOutcome::Merged;
}
