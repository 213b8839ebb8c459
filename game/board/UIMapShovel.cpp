// The board's operations beyond a move or a merge: the shovel, a finished building fed to its castle, a red
// worker released on what it works, and the worker pieces flying to the main screen. The pieces' views have their
// say through BoardPiece, whose base refuses.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Contain.h"
#include "engine/core/Transform.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceId.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

using K = Define::PieceType;

// A tile without data counts as clear ground; with data, any non-zero fog status counts as fog.
bool FoggedGround(const UIGrass* grass) { return grass->data && grass->data->fogStatus() != 0; }

// What the shovel may clear, by the kind and level its object id names.
bool ShovelClears(const board::PieceInfo& info) {
  // The limits are strict: "A2" (building, level 2) may go and "A3" may not, "PR_A4" may and
  // "PR_A5" may not. Resources go by parity, so "HL1_A" and "HL3_A" pass while "HL2_A" is refused.
  switch (info.pieceType) {
    case K::BUILDING: return info.level < 3;
    case K::PLANT: return info.level < 5;
    case K::RESOURCE: return info.level % 2 == 1;
    default: return false;
  }
}

}  // namespace

bool UIMap::IsCastleBuildingId(const std::string& obid) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The size test comes first, so the indexing stays in bounds even for an empty id. "A1" and
  // "Z12" pass, "A123" is too long, and "AB" fails on its second character.
  return (obid.size() == 2 || obid.size() == 3) && obid[0] >= 'A' && obid[0] <= 'Z' && digit(obid[1]) &&
         (obid.size() == 2 || digit(obid[2]));
}

// ---- Shovel --------------------------------------------------------------------------------------------------

void UIMap::ShovelPiece(engine::Vector3 posDiff) {
  // Passing false asks the ground layer alone, so a piece overlapping a neighbouring tile cannot
  // redirect the shovel.
  UIGrass* grass = GetGrassByPoint(posDiff, false);
  // These cases end silently; the tip below is kept for a piece that is there but may not be
  // cleared.
  if (!grass || grass->Locked() || !grass->IsAvailable() || FoggedGround(grass)) return;
  const MergeObject* data = BoardPiece::DataOf(GetPieceByGrass(grass));
  if (!data) return;
  if (!ShovelClears(board::GetPieceInfo(data->obid))) {
    GameManager::ShowTip(kShovelTip);
    return;
  }
  // The box outlives this call, so its callback holds refs and checks both the map and the tile
  // when the yes arrives.
  engine::Ref<UIMap> self(this);
  engine::Ref<UIGrass> tile(grass);
  UIMessageBoxLogic::Create(GameManager::GetTranslation("window.shove.content"), MeessageType::YesAndNo,
                            [self, tile] {
                              if (UIMap* map = self.get(); map && tile) map->ShovelConfirmed(tile.get());
                            });
}

void UIMap::ShovelConfirmed(UIGrass* grass) {
  // The box may have stood open while the tile changed: a tile that no longer qualifies keeps its piece.
  if (grass->Locked() || !GetPieceByGrass(grass)) return;
  // The lock spans the delay and the clearing animation. Meanwhile ShovelPiece ignores the tile
  // and FingerDown picks nothing from it, so a second shovel cannot start on the same piece.
  grass->SetLocked(true);
  UIGame* game = BoardScene::Get().game.get();
  UIControl* control = BoardScene::Get().control.get();
  engine::Transform* canvas = control ? control->uiGameCanvas.get() : nullptr;
  const engine::Vector3 tilePos = grass->transform()->position();
  const engine::Vector3 world = game ? game->FixGrassPosForPiece(tilePos) : tilePos;
  // PlayEffect is given the point in the canvas's local space; without a canvas the world position
  // is passed on unchanged.
  const engine::Vector3 at = canvas ? canvas->InverseTransformPoint(world) : world;
  // A missing effect costs the look only; the piece still goes.
  engine::Contained("the shovel's effect", [&] { EffectPool::Instance()->PlayEffect(kShovelEffect, at, canvas); });
  engine::Ref<UIMap> self(this);
  engine::Ref<UIGrass> tile(grass);
  TimerManager::Add(kShovelDelay, [self, tile](int) {
    UIMap* map = self.get();
    UIGrass* g = tile.get();
    if (!map || !g) return;
    // The piece is looked up when the delay ends, not when the yes came. If the tile is empty by
    // then, the ref is null and remove() runs at once, which only unlocks the tile.
    const engine::Ref<BoardPiece> piece(map->GetPieceByGrass(g));
    auto remove = [self, tile, piece] {
      UIGrass* at = tile.get();
      if (!self || !at) return;
      // Only the piece that was cleared goes; if something else took it away meanwhile, the tile is freed.
      if (piece && self->GetPieceByGrass(at) == piece.get())
        at->RemovePiece(true, 0);
      else
        at->SetLocked(false);
    };
    // The view decides when the removal happens: it receives the callback and may hold it until
    // its animation is over. That is why remove checks the map, the tile and the piece again.
    if (BoardPiece* p = piece.get())
      p->ClearAnimate(std::move(remove));
    else
      remove();
  });
}

// ---- Castle feeding ------------------------------------------------------------------------------------------

bool UIMap::CanFeedCastle(BoardPiece* castleView, BoardPiece* buildingView) const {
  // The casts also serve as type checks: a view with no model, or with a model of another class,
  // gives null and is refused below.
  const auto* castle = dynamic_cast<const Castle*>(BoardPiece::DataOf(castleView));
  const auto* building = dynamic_cast<const Building*>(BoardPiece::DataOf(buildingView));
  if (!castle || castle->GetDataType() != K::CASTLE) return false;
  if (!building || !building->isBuildingActive || building->objType != castle->objType) return false;
  // A foundation that already holds 3 buildings still takes one more; with 4 it refuses. A built
  // castle has no level condition, but the id must have the letter-and-digits form, since that id
  // is what it is levelled up by.
  if (castle->isBase)
    return castle->startBuildingTime <= 0 && building->level == building->GetMaxLevel() &&
           castle->buildingIndexs.size() <= 3;
  return building->GetDataType() == K::BUILDING && IsCastleBuildingId(building->obid);
}

// Returns true only when the castle's view took the building. On false the dragged building stays
// linked to its tile.
bool UIMap::ProcessPieceUpgrade() {
  UIGrass* t = targetGrassForPlace.get();
  BoardPiece* target = t ? GetPieceByGrass(t) : nullptr;
  BoardPiece* piece = currentPiece.get();
  if (!CanFeedCastle(target, piece)) return false;
  // The static cast relies on CanFeedCastle having just proved the model to be a Castle.
  const auto* castle = static_cast<const Castle*>(target->data);
  if (castle->isBase) {
    if (!target->CastleEatBuilding(*piece)) return false;
  } else if (!target->CastleUpdateLevel(piece->data->obid)) {
    return false;
  }
  // Removal comes after the view has accepted, because the view is still handed the piece or its
  // id, and a refusal must leave the building on the board.
  if (UIGrass* own = GetGrassByPiece(piece)) own->RemovePiece(true, 0);
  return true;
}

// ---- Red workers ---------------------------------------------------------------------------------------------

bool UIMap::CanTakeRedWorker(UIGrass* t, BoardPiece* worker) const {
  // Workers below the maximum level are refused whatever the target is.
  const MergeObject* w = BoardPiece::DataOf(worker);
  if (!w || w->GetDataType() != K::BOOST_WR || w->level != BoostWR::kMaxLevel) return false;
  BoardPiece* target = t ? GetPieceByGrass(t) : nullptr;
  const MergeObject* d = BoardPiece::DataOf(target);
  if (!d || FoggedGround(t) || !d->IsAvailable) return false;
  // A castle is judged by CanUseRedWorker alone, whereas the other kinds are also refused while a
  // red worker is busy on them.
  const bool working = target->IsUsingRedWorker();
  switch (d->GetDataType()) {
    case K::BUILDING: return !static_cast<const Building*>(d)->isBuildingActive && !working;
    case K::SN: return !static_cast<const Special*>(d)->isBuildingActive && !working;
    case K::CASTLE: return target->CanUseRedWorker();
    case K::MINE: return target->CanUseRedWorker() && !working;
    default: return false;
  }
}

bool UIMap::ProcessRedGnomes() {
  UIGrass* t = targetGrassForPlace.get();
  BoardPiece* worker = currentPiece.get();
  // The order of the two operands matters: CanTakeRedWorker proves that the tile holds a piece
  // before that piece is dereferenced. The worker itself is not removed here.
  return CanTakeRedWorker(t, worker) && GetPieceByGrass(t)->ProcessRedGnomesTime(*worker);
}

// ---- Worker pieces -------------------------------------------------------------------------------------------

void UIMap::WorkerAnimate() {
  // The tiles are gathered into a list of their own first, since the loop removes the very pieces
  // the search looks for.
  const std::vector<UIGrass*> tiles = GetAllGrassesByObid(board::PATTERN_WORKER_1);
  if (tiles.size() == 2) GameEvent::CLICK_LOCK_MAP_ARROW.Broadcast();
  Rewards& rewards = ports::Use<Rewards>();
  UIControl* control = BoardScene::Get().control.get();
  int index = 0;
  for (UIGrass* grass : tiles) {
    ++index;
    // The start point is taken before the piece is removed; flights are numbered from 1.
    const engine::Vector3 at = grass->transform()->position();
    const engine::Vector3 start = control ? control->GameToUiPosition(at, 0) : at;
    rewards.WorkerAnimate(start, [] { Utils::DebugLog("WorkerAnimate"); }, index);
    grass->RemovePiece(true, 0);
  }
  // Runs even when no worker piece was found on the board.
  ports::Use<Codex>().ClearWorkers();
}
