/*
 * Runs an obstacle through its cuts, their loot and its removal, and adapts the same cycle for
 * resource holders. A tap opens the shared cut bubble; a started cut takes a worker and is timed
 * by a plain timer or a visible countdown. Its end passes through NoticeLastRemoveObstacleTime,
 * which rolls and saves the loot and returns the worker. A later tap drops the loot, and after the
 * last cut the piece leaves the board. The cut lives in the model, so Init can resume it on a new
 * view, and callbacks carry the object index because views are pooled.
 */
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIObstacle.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/ObstacleManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIGreenBar.h"
#include "game/board/UIMap.h"
#include "game/board/UITileEffect.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/ObstacleCut.h"
#include "game/pieceviews/SpeedUp.h"
#include "game/pieceviews/UIMiniPopup.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/UIRemoveObstacleLogic.h"
#include "game/pieceviews/UIRemoveObstacleTimeLogic.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rewards.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

using view_parts::Map;
using view_parts::Now;

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (engine::GameObject* g = part.get()) g->SetActive(shown);
}

void SetTileGray(engine::GameObject* part, bool gray) {
  if (!part) return;
  if (auto* effect = part->GetOrAddComponent<UITileEffect>()) effect->SetGray(gray);
}

// The building line placeholder loot turns into, walking the castles on the board in the lines' order.
Define::BuildingType PlaceholderLine(Define::BuildingType own) {
  std::vector<std::pair<Define::BuildingType, obstacle_cut::CastleLine>> lines;
  UIMap* map = Map();
  for (int t = static_cast<int>(Define::BuildingType::A); t <= static_cast<int>(Define::BuildingType::M); ++t) {
    const auto line = static_cast<Define::BuildingType>(t);
    obstacle_cut::CastleLine state = obstacle_cut::CastleLine::None;
    const std::vector<BoardPiece*> castles = map ? map->GetAllPiecesByObid(Castle::GetObid(line)) : std::vector<BoardPiece*>();
    if (!castles.empty()) {
      // Only the first castle of a line is examined. No castle leaves the line at None, a base
      // makes it Foundation, and anything else counts as Finished.
      const auto* c = dynamic_cast<const Castle*>(BoardPiece::DataOf(castles.front()));
      state = c && c->isBase ? obstacle_cut::CastleLine::Foundation : obstacle_cut::CastleLine::Finished;
    }
    lines.emplace_back(line, state);
  }
  return obstacle_cut::PlaceholderLine(lines, own);
}

}  // namespace

UIObstacle* UIObstacle::Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
  return CreateKind<UIObstacle>(parent, data, position, kTemplateKey, false);
}

UIRes* UIRes::Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
  return CreateKind<UIRes>(parent, data, position, kTemplateKey, false);
}

Obstacle* UIObstacle::obstacle() const { return dynamic_cast<Obstacle*>(data); }

void UIObstacle::Start() {
  UIPiece::Start();
  GameEvent::LAST_REMOVE_OBSTACLE_TIME.AddListener(this, &UIObstacle::NoticeLastRemoveObstacleTime);
  GameEvent::QUEST_REWARD.AddListener(this, &UIObstacle::OnTaskComplete);
  GameEvent::CLICK_LOCK_MAP_ARROW.AddListener(this, &UIObstacle::ShowArrowRightNow);
  // Records that the listeners were added, so Destory removes them only from a view that has
  // started, and only once.
  listening_ = true;
}

bool UIObstacle::InArea(const char* area) const {
  // The home tile is just the fallback: the tile the map currently gives for the piece wins when
  // there is one.
  const UIGrass* grass = homeGrass.get();
  if (UIMap* map = Map())
    if (UIGrass* g = map->GetGrassByPiece(const_cast<UIObstacle*>(this))) grass = g;
  return grass && grass->data && grass->data->areaId == area;
}

// ---- the cut -----------------------------------------------------------------------------------------------------

int UIObstacle::GetCalTimeRemaining() const {
  const Obstacle* o = obstacle();
  if (!o || !obstacle_cut::IsRunning(*o)) return 0;
  return obstacle_cut::Remaining(*o, Now());
}

// Arms the end of a running cut. With isInit true it resumes a cut found in the model and takes no
// worker; with false the cut is new and takes one. The old timer is deleted first, so at most one
// is armed for this view.
void UIObstacle::ProcessObstacleTime(bool isInit) {
  TimerManager::Delete(removeTimer);
  removeTimer = -1;
  Obstacle* o = obstacle();
  if (!o || !obstacle_cut::IsRunning(*o)) return;
  // A new cut takes its worker before anything can end it, so whatever ends it gives back what it took.
  if (!isInit) DataUser::Instance()->UpdateWorker(-1, false);
  const int left = obstacle_cut::Remaining(*o, Now());
  // A cut whose time has already run out ends here without any timer. For a new cut of no length,
  // the worker taken above comes straight back.
  if (left < 1) {
    NoticeLastRemoveObstacleTime(o->objectIndex);
    return;
  }
  ShowWorker(kWorkerAt);
  HideGreenMiniBar();
  // The view may be gone, or reused for another piece, by the time the timer fires. The reference
  // covers the first case, and the index, compared in NoticeLastRemoveObstacleTime, the second.
  engine::Ref<UIObstacle> self(this);
  const int index = o->objectIndex;
  auto end = [self, index](int) {
    if (UIObstacle* v = self.get()) v->NoticeLastRemoveObstacleTime(index);
  };
  // Cuts before the last run on a plain timer, with no countdown on the canvas.
  if (!obstacle_cut::IsLastCut(*o)) {
    removeTimer = TimerManager::Add(static_cast<float>(left), end);
    return;
  }
  // The tutorial obstacle keeps the plain timer even for its last cut; others get a countdown,
  // unless one already stands.
  if (obstacle_cut::IsTutorial(o->obid)) {
    removeTimer = TimerManager::Add(static_cast<float>(left), end);
  } else if (!uiRemoveObstacleTimeLogic) {
    engine::Vector3 at = transform()->position();
    at.y -= pieceviews::TimerLowering(dataType);
    uiRemoveObstacleTimeLogic = UIRemoveObstacleTimeLogic::Create(at, left, index);
  }
  // After the last cut there is no progress left to show, so the bar is destroyed, not just hidden
  // as for earlier cuts.
  if (UIGreenMiniBar* bar = uiGreenMiniBar.get()) bar->Destory();
  uiGreenMiniBar = nullptr;
}

void UIObstacle::CloseTimer() {
  if (UIRemoveObstacleTimeLogic* timer = uiRemoveObstacleTimeLogic.get(); timer && !timer->UIIsClose()) timer->OnClose();
  uiRemoveObstacleTimeLogic = nullptr;
}

// Ends a cut exactly once. The event reaches every listening obstacle, so the index picks out the
// right one, and the running check turns a second call into nothing, which keeps the worker from
// being returned twice.
void UIObstacle::NoticeLastRemoveObstacleTime(int objectIndex) {
  Obstacle* o = obstacle();
  if (!o || o->objectIndex != objectIndex || !obstacle_cut::IsRunning(*o)) return;
  TimerManager::Delete(removeTimer);
  removeTimer = -1;
  const bool last = obstacle_cut::IsLastCut(*o);
  std::optional<LootTable> rolled =
      PieceManager::Instance()->GetRemoveObstacleLoots(obstacle_cut::StepObid(*o, o->cutTimes), -1, last);
  // A failed roll leaves an empty table, and old loot is replaced rather than added to.
  o->loots = rolled ? std::move(*rolled) : LootTable{};
  // Placeholders are resolved before the save, so the stored loot already names the real pieces
  // and a reload does not choose again.
  obstacle_cut::ResolvePlaceholders(o->loots, PlaceholderLine(o->objType));
  o->lastActiveTime = 0;
  Save();
  DataUser::Instance()->UpdateWorker(1, false);
  GameEvent::USE_WORKER.Broadcast();
  ShowGreenMiniBar();
  OpenLootsTips();
  HideArrowDelay();
  if (!InArea(kTutorialArea)) ShowArrowDelayWithRight();
  CloseTimer();
  GameEvent::OBSTACLE_REMOVED.Broadcast(o);
  HideWorker();
  if (ObstacleManager* hint = ObstacleManager::Instance()) {
    if (last) hint->SwapGlobalObjectIndex(o->objectIndex);
    hint->ClearWaitTime();
  }
  const DataMap* map = DataMap::Instance();
  // Reads the model, so it has to come before the possible ClearFromBoard below, which gives the
  // model back to the pool.
  TAEvent::SendEvent("remove_obstacle", {{"piece_id", AnalyticsValue(o->obid)},
                                         {"remove_times", AnalyticsValue(o->cutTimes)},
                                         {"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                                         {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)}});
  // A last cut whose row drops nothing leaves nothing to tap: the piece goes at once.
  if (last && o->loots.empty()) ClearFromBoard({});
}

// Cancels without loot or a removal event. The running check means a second cancel returns no
// second worker.
void UIObstacle::StopKillTree() {
  Obstacle* o = obstacle();
  if (!o || !obstacle_cut::IsRunning(*o)) return;
  TimerManager::Delete(removeTimer);
  removeTimer = -1;
  obstacle_cut::Cancel(*o);
  Save();
  DataUser::Instance()->UpdateWorker(1, false);
  ShowGreenMiniBar();
  CloseTimer();
  HideWorker();
  if (ObstacleManager* hint = ObstacleManager::Instance()) hint->ClearWaitTime();
}

// ---- loot --------------------------------------------------------------------------------------------------------

std::vector<std::string> UIObstacle::LootPieces() const {
  // Unrolls the counts into single ids: {"A1": 2} becomes "A1", "A1".
  std::vector<std::string> out;
  if (data)
    for (const auto& [id, n] : data->loots)
      for (int i = 0; i < n; ++i) out.push_back(id);
  return out;
}

// Takes the piece off its tile, optionally puts another there, and refreshes which obstacles can
// be reached. The reward and the event come first, while the model is still valid.
void UIObstacle::ClearFromBoard(const std::string& replacement) {
  Obstacle* o = obstacle();
  UIGrass* grass = Tile();
  UIMap* map = Map();
  if (!o || !grass || !map) return;
  ports::Use<Rewards>().RemoveObstacleReward(*o, transform()->position());
  GameEvent::OBSTACLE_CLEARED.Broadcast(o);
  // Tile and reference are kept in locals because the view cannot be asked for them after the
  // removal.
  MapTile* tile = grass->tile;
  engine::Ref<UIGrass> ref(grass);
  // The view (and its model) goes back to the pool here: nothing of it is read after.
  grass->RemovePiece(true);
  if (!replacement.empty() && ref)
    PieceManager::Instance()->CreatePieceById(replacement, tile, nullptr, CreatePieceSource::Normal, nullptr, false);
  // Runs with or without a replacement, since the obstacle that stood here is gone in both cases.
  if (UIGrass* g = ref.get()) map->CalObstacleaAvailable(g);
}

// Locks the tile and plays the click animation for kRemoveDelay before the removal. The id is
// captured by value: CheckLoot passes an element of a local vector that no longer exists when the
// timer fires.
void UIObstacle::ClearFromBoardLater(const std::string& replacement) {
  if (UIGrass* grass = Tile()) grass->SetLocked(true);
  RemoveClickAnimate();
  engine::Ref<UIObstacle> self(this);
  TimerManager::Add(kRemoveDelay, [self, replacement](int) {
    if (UIObstacle* v = self.get()) v->ClearFromBoard(replacement);
  });
}

// Decides what a tap means. Loot of the last cut is dropped and the piece cleared, loot of an
// earlier cut is dropped and the piece stays, and without loot the cut bubble is requested. A
// worker on the piece blocks all three, which matters for cuts without a countdown, whose taps
// OpenUI sends here.
void UIObstacle::CheckLoot() {
  Obstacle* o = obstacle();
  if (!o || charWorker) return;
  UIMap* map = Map();
  if (!o->loots.empty() && obstacle_cut::IsLastCut(*o)) {
    const std::vector<std::string> pieces = LootPieces();
    // A single piece takes the obstacle's own tile, so it needs no empty one and works on a full
    // board.
    if (pieces.size() == 1) {
      CloseLootsTips();
      ClearFromBoardLater(pieces.front());
      return;
    }
    // One empty tile is enough to begin, even for several pieces.
    if (!map || map->GetEmptyGrassCount() < 1) {
      GameManager::ShowTip(kBoardFullTip);
      return;
    }
    CloseLootsTips();
    // LooksDrop returns what found no place. With three pieces and one free tile, two stay in the
    // model, are saved and shown again, and the next tap carries on with them.
    o->loots = LootDrop::LooksDrop(Tile(), o->loots, CreatePieceSource::CutObstacle);
    if (o->loots.empty()) {
      ClearFromBoard({});
      return;
    }
    Save();
    OpenLootsTips();
    return;
  }
  if (!o->loots.empty()) {
    if (!ShowsLootTips()) return;
    if (PiecesReproductionManager* reproduction = PiecesReproductionManager::Instance())
      reproduction->GetObidByCharacterId(o->loots);
    o->loots = LootDrop::LooksDrop(Tile(), o->loots, CreatePieceSource::CutObstacle);
    // The reward for this cut is given only when its loot is fully placed, so a partly dropped
    // table does not earn it early.
    if (o->loots.empty()) {
      ports::Use<Rewards>().RemoveObstacleReward(*o, transform()->position());
      CloseLootsTips();
      ShowGreenMiniBar();
    }
    Save();
    if (!InArea(kTutorialArea)) ShowArrowDelay(-1);
    return;
  }
  UIMiniPopup::Instance()->Show(this);
  DataUser* user = DataUser::Instance();
  // Broadcast only when the player cannot pay for the cut and one of the two free energy packs is
  // available.
  if (user->GetDataUser().curEnergy < o->GetObstacleEnergyCost() &&
      (user->FreebigEnergyPack() || user->FreeScratchEnergyPack()))
    GameEvent::FIRST_SHOW_ENERGY.Broadcast();
  // The bar gives way to the bubble; CloseOperation brings it back.
  HideGreenMiniBar();
}

// ---- the bar and the arrows ----------------------------------------------------------------------------------------

void UIObstacle::ShowGreenMiniBar() {
  const Obstacle* o = obstacle();
  const obstacle_cut::Bar bar = o ? obstacle_cut::BarOf(*o) : obstacle_cut::Bar{};
  if (!bar.shown) {
    HideGreenMiniBar();
    return;
  }
  // An existing bar is updated in place. A new one is created only the first time or after the old
  // one was destroyed.
  if (UIGreenMiniBar* b = uiGreenMiniBar.get()) {
    b->maxValue = bar.max;
    b->curValue = bar.value;
    b->ForceUpdate();
    b->Show();
    b->PlayAnimate();
    return;
  }
  uiGreenMiniBar = UIGreenMiniBar::Create(kBarAt, bar.value, bar.max, transform());
}

void UIObstacle::HideGreenMiniBar() {
  if (UIGreenMiniBar* b = uiGreenMiniBar.get()) b->Hide();
}

void UIObstacle::ShowArrowDelay(float delay) {
  const Obstacle* o = obstacle();
  // No hint on closed land, over waiting loot or once the guide is finished.
  if (!o || !OnOpenLand() || !o->loots.empty() || ports::Use<Tutorial>().IsGuideFinished()) return;
  // The tutorial obstacle gets the arrow and the camera. Another piece in the tutorial area gets
  // only the arrow, and only after the quest named below has been rewarded; elsewhere nothing is
  // shown.
  if (obstacle_cut::IsTutorial(o->obid)) {
    UIPiece::ShowArrowDelay(delay);
    pieceviews::CameraMoveToPiece(*this);
  } else if (InArea(kTutorialArea) && ports::Use<Quests>().IsQuestRewarded("4_CreatePiece_A2")) {
    UIPiece::ShowArrowDelay(delay);
  }
}

void UIObstacle::ShowArrowDelayWithRight() {
  const Obstacle* o = obstacle();
  if (!o || !obstacle_cut::IsTutorial(o->obid) || !OnOpenLand() || ports::Use<Tutorial>().IsGuideFinished()) return;
  if (!isShowArrow) {
    // Calls the base version on purpose: this class's override refuses a piece that holds loot,
    // which is just the state after a cut. The arrow is raised by 30 and turned sideways only when
    // newly shown, so repeated calls do not lift it further.
    UIPiece::ShowArrowDelay(-1);
    if (engine::GameObject* a = arrow.get()) {
      engine::Vector3 p = a->transform()->localPosition();
      p.y += 30;
      a->transform()->SetLocalPosition(p);
      a->transform()->SetLocalEulerAngles({0, 0, -90});
    }
  }
  pieceviews::CameraMoveToPiece(*this);
}

// Runs for any quest, as the name is ignored; ShowArrowDelay's own conditions decide whether an
// arrow appears.
void UIObstacle::OnTaskComplete(std::string) {
  if (!InArea(kTutorialArea)) ShowArrowDelay(-1);
}

// ---- hooks -------------------------------------------------------------------------------------------------------

void UIObstacle::Init() {
  UIPiece::Init();
  UpdateView();
  UIPiece::OpenLootsTips();
  ShowGreenMiniBar();
  // True, because a cut found running at this point was started earlier and its worker is already
  // taken.
  ProcessObstacleTime(true);
  const std::optional<PieceCell> cell = AttachGrass();
  // A piece under fog stops here; FogUnLock shows its arrow and base later.
  if (cell && cell->fogStatus != 0) return;
  const Obstacle* o = obstacle();
  if (o && !o->loots.empty()) {
    if (obstacle_cut::IsTutorial(o->obid) && !InArea(kTutorialArea)) ShowArrowDelayWithRight();
    CheckAndShowBase();
    return;
  }
  if (!InArea(kTutorialArea)) ShowArrowDelay(-1);
  CheckAndShowBase();
}

void UIObstacle::FogUnLock(bool actualUnlock, bool isFly) {
  UIPiece::FogUnLock(actualUnlock, isFly);
  if (!InArea(kTutorialArea) && !InArea("Fog 2_1")) ShowArrowDelay(-1);
  CheckAndShowBase();
}

void UIObstacle::UpdateView() {
  UIPiece::UpdateView();
  CheckAndShowBase();
}

// Exactly one of the two bases is shown, chosen by whether the piece can be dragged.
void UIObstacle::CheckAndShowBase() {
  if (!uiPieceBase || !data) return;
  SetShown(uiPieceBase->uiDragableBase, !data->isDragable);
  SetShown(uiPieceBase->uiMoveableBase, data->isDragable);
}

void UIObstacle::SetGray(bool isGray) {
  UIPiece::SetGray(isGray);
  if (uiPieceBase) SetShown(uiPieceBase->uiBase, !isGray);
}

void UIObstacle::SetPurple(bool isPurple) {
  // The model's flag is set before the check for visuals, so availability is right even when there
  // is no base to tint.
  if (data) data->IsAvailable = !isPurple;
  if (!uiPieceBase) return;
  SetTileGray(uiPieceBase->uiDragableBase.get(), isPurple);
  SetTileGray(uiPieceBase->uiNotDragableBase.get(), isPurple);
  SetTileGray(uiPieceBase->uiMoveableBase.get(), isPurple);
  if (engine::Image* image = uiPieceBase->uiImage.get()) SetTileGray(image->gameObject(), isPurple);
}

// With a countdown on the canvas the tap finishes the cut or offers a speed-up; without one it
// goes to the loot or the cut bubble.
void UIObstacle::OpenUI() {
  UIPiece::OpenUI();
  UIRemoveObstacleTimeLogic* timer = uiRemoveObstacleTimeLogic.get();
  if (!timer) {
    HideArrowDelay();
    CheckLoot();
    if (ObstacleManager* hint = ObstacleManager::Instance()) hint->ClearWaitTime();
    return;
  }
  const Obstacle* o = obstacle();
  if (!o) return;
  const int index = o->objectIndex;
  engine::Ref<UIObstacle> self(this);
  // The callback may run long after this tap, so it carries the same reference and index guard as
  // the timer.
  pieceviews::FinishOrOfferSpeedUp(timer->delay, this, "UIObstacle " + obid, [self, index] {
    if (UIObstacle* v = self.get()) v->NoticeLastRemoveObstacleTime(index);
  });
}

// Can be called repeatedly, as OnViewDisabled runs it again: ids, references and the listener flag
// are reset as they are released.
void UIObstacle::Destory() {
  HideArrowDelay();
  HideGreenMiniBar();
  CloseLootsTips();
  TimerManager::Delete(removeTimer);
  removeTimer = -1;
  // The countdown stands on the board canvas, not under the view: it goes with it.
  CloseTimer();
  // The bubble is shared by the whole board, so it is closed only when it stands over this very
  // view.
  if (UIMiniPopup* popup = UIMiniPopup::Instance(); popup && popup->uiRemoveObstacle &&
                                                     popup->uiRemoveObstacle->curObstacle.get() == this)
    popup->Close();
  if (listening_) {
    GameEvent::LAST_REMOVE_OBSTACLE_TIME.RemoveListener(this, &UIObstacle::NoticeLastRemoveObstacleTime);
    GameEvent::QUEST_REWARD.RemoveListener(this, &UIObstacle::OnTaskComplete);
    GameEvent::CLICK_LOCK_MAP_ARROW.RemoveListener(this, &UIObstacle::ShowArrowRightNow);
  }
  listening_ = false;
}

void UIObstacle::CloseOperation() {
  UIMiniPopup::Instance()->Close();
  ShowGreenMiniBar();
}

void UIObstacle::OnViewDisabled() {
  Destory();
  UIPiece::OnViewDisabled();
}

// ---- resource holders ----------------------------------------------------------------------------------------------

void UIRes::CheckAndShowBase() {
  // A plain resource shows neither base, while a holder that can be cut shows the movable one.
  if (!uiPieceBase || !data) return;
  const Obstacle* o = obstacle();
  const bool plain = o && obstacle_cut::IsPlainResource(*o);
  SetShown(uiPieceBase->uiMoveableBase, !plain);
  SetShown(uiPieceBase->uiDragableBase, false);
  if (!plain && DataUser::Instance()->GetShowMineMerge()) ShowBaseDelay(5);
}

// Differs from the obstacle in its last loot: one piece replaces the holder and a bonus may join
// the rest. Earlier cuts, empty loot and a last loot already tried once go to the base version.
void UIRes::CheckLoot() {
  Obstacle* o = obstacle();
  if (!o) return;
  if (obstacle_cut::IsPlainResource(*o)) {
    if (uiPieceBase) SetShown(uiPieceBase->uiMoveableBase, false);
    return;
  }
  if (charWorker) return;
  if (!obstacle_cut::IsLastCut(*o) || IsCheckLoot || o->loots.empty()) {
    UIObstacle::CheckLoot();
    return;
  }
  std::vector<std::string> pieces = LootPieces();
  UIMap* map = Map();
  if (!map || map->GetEmptyGrassCount() < 1) {
    GameManager::ShowTip(kBoardFullTip);
    return;
  }
  // The first piece takes the holder's tile; the rest and the bonus resource drop beside it.
  const std::string first = pieces.front();
  // A copy is dropped, so the model keeps its loot until the outcome is known. {"A1": 3} puts one
  // A1 aside and leaves two to drop, plus the bonus if there is one.
  LootTable rest = o->loots;
  if (--rest[first] < 1) rest.erase(first);
  if (std::optional<std::string> bonus = obstacle_cut::ResourceBonus(*o)) ++rest[*bonus];
  const LootTable left = rest.empty() ? LootTable{} : LootDrop::LooksDrop(Tile(), rest, CreatePieceSource::CutRes);
  CloseLootsTips();
  if (!left.empty()) {
    // What did not fit stays with the holder, the first piece too: the next tap places it as any loot.
    o->loots = left;
    ++o->loots[first];
    // Sends the next tap to the base version. Without it the bonus would be added again on every
    // try.
    IsCheckLoot = true;
    Save();
    OpenLootsTips();
    return;
  }
  IsCheckLoot = true;
  ClearFromBoardLater(first);
}

void UIRes::OpenUI() {
  UIObstacle::OpenUI();
  DataUser::Instance()->SetShowMineMerge();
}

void UIRes::Destory() {
  if (UIGreenMiniBar* b = uiGreenMiniBar.get()) b->Destory();
  uiGreenMiniBar = nullptr;
  UIObstacle::Destory();
}

void UIRes::BeginDrag() {
  UIMiniPopup::Instance()->HideDialog();
  // The countdown is hidden, not closed, so the cut keeps running through the drag.
  if (UIRemoveObstacleTimeLogic* timer = uiRemoveObstacleTimeLogic.get()) timer->Hide();
  HideGreenMiniBar();
  CloseLootsTips();
}

void UIRes::EndDrag() {
  UIMiniPopup::Instance()->HideDialog();
  if (UIRemoveObstacleTimeLogic* timer = uiRemoveObstacleTimeLogic.get()) {
    // The countdown stands on the canvas and does not follow the view, so it is placed again under
    // the piece's new position.
    engine::Vector3 at = transform()->position();
    at.y -= pieceviews::TimerLowering(dataType);
    timer->Show();
    timer->UpdatePosition(at);
  } else {
    ShowGreenMiniBar();
  }
  OpenLootsTips();
}

void UIRes::CloseOperation() {
  HideArrowDelay();
  UIMiniPopup::Instance()->HideDialog();
  ShowGreenMiniBar();
}

void UIRes::OnViewDisabled() {
  // The view goes back to the pool, and a flag left set would cost the next holder its bonus.
  IsCheckLoot = false;
  UIObstacle::OnViewDisabled();
}
