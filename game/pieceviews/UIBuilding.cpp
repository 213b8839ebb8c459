/*
 * Drives the build task of one board piece and redraws the view whenever that task changes. A
 * build begins in StartBuilding for an ordinary worker or in ProcessRedGnomesTime for a red one,
 * and both paths reach ShowBuildingTimeUI, which either draws the countdown or, with under a
 * second left, calls BuildingFinished. Finishing and stopping both pass through EndTask, which
 * decides whether a task was running at all. The task is read afresh from the model through
 * task(), so the view holds no copy of times or flags. StartBuilding, EndTask and
 * UpdateBuildingTime change the task, save it, and only then redraw.
 */
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIBuilding.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/UITileEffect.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/RedWorker.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/pieceviews/UIBuildingTimeLogic.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/UICastle.h"
#include "game/pieceviews/SpeedUp.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/ports/Codex.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

using namespace view_parts;  // the views' shared reads and effect steps

}  // namespace

UIBuilding* UIBuilding::Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
  // The model's look is set by Init, once the view stands on its tile.
  return CreateKind<UIBuilding>(parent, data, position, kTemplateKey, false);
}

void UIBuilding::Start() {
  UIPiece::Start();
  GameEvent::RED_WORKER_FINISHED_TIP.AddListener(this, &UIBuilding::RedWorkerFinishedTip);
  listening_ = true;
}

// ---- the task ---------------------------------------------------------------------------------------------------

bool UIBuilding::IsActive() const {
  // A model without a task counts as not active, so callers need no separate check for it.
  const worker_task::Task t = task();
  return t && *t.isBuildingActive;
}

bool UIBuilding::IsBuilding() const { return worker_task::IsRunning(task()); }

// Zero means there is nothing to build: no task on the model, or no piece row to give a delay when
// the task holds no length of its own.
int UIBuilding::GetCastTime() const {
  const worker_task::Task t = task();
  if (!t) return 0;
  const PieceConfig* row = PieceManager::Instance()->GetPieceById(obid);
  return worker_task::CastTime(*t.castTime, row ? row->delay : 0, ports::Use<Festival>().BuildingDelayModifier());
}

int UIBuilding::GetBuildingTimeDelay() const {
  const worker_task::Task t = task();
  return t ? worker_task::Remaining(*t.startBuildingTime, GetCastTime(), Now()) : 0;
}

// Gives the row's plain delay, without the festival factor that GetCastTime applies. A piece with
// no cell passes the fog test here, whereas SetHSV treats a missing cell like fog. For a row delay
// of 600 an idle unbuilt building answers 600, and the same building answers 0 once its build runs
// or is done.
int UIBuilding::GetNeedBuildingTime() const {
  if (!data) return 0;
  const std::optional<PieceCell> cell = AttachGrass();
  if ((cell && cell->fogStatus != 0) || !data->IsAvailable) return 0;
  if (IsActive() || IsBuilding()) return 0;
  const PieceConfig* row = PieceManager::Instance()->GetPieceById(obid);
  if (!row) {
    const DataMap* map = DataMap::Instance();
    engine::Log::Error(engine::Format("UIBuilding obid = {0}, userLevel = {1}, areaCount = {2}", obid,
                                      LevelManager::Instance()->GetUserLevel(), map ? map->GetClearedAreaCount() : 0));
    return 0;
  }
  return row->delay < 0 ? 0 : row->delay;
}

// Passes this one piece as a merge result of its own, with an empty tally, so a finished building
// earns through the same call as a merge.
void UIBuilding::GrantCreateRewards() {
  if (data) PieceManager::Instance()->UpdateMergeRewards(std::vector<const MergeObject*>{data}, Tile(), MergeTally{});
}

// Pieces from these sources arrive already built. Init then sets the active flag without granting
// the create rewards.
bool UIBuilding::ActiveAtOnce(CreatePieceSource source) const {
  return source == CreatePieceSource::OpenChest || source == CreatePieceSource::OpenShip ||
         source == CreatePieceSource::FireFly;
}

void UIBuilding::AnnounceActive() { GameEvent::BUILDING_ACTIVE.Broadcast(data); }

void UIBuilding::HandOverEndedBuild() { ports::Use<Rush>().AddBuildingIndex(data->objectIndex); }

void UIBuilding::GiveFinishTokens() { CreateTokenSprite(); }

void UIBuilding::StartBuilding() {
  worker_task::Task t = task();
  if (!t) return;
  // The idle worker was checked by the start bubble; the length is fixed now, festival factor included.
  worker_task::Start(t, Now(), GetCastTime(), false);
  // Saved before the bubble is drawn, because ShowBuildingTimeUI may finish the build at once when
  // less than a second is left.
  Save();
  ShowBuildingTimeUI();
  // The task is saved (and counted busy) before the worker leaves, so the idle count follows the board.
  DataUser::Instance()->UpdateWorker(-1, false);
  // The mark belongs to a building waiting for its start, and nothing else on this path runs
  // SetHSV to take it away.
  HideRedPoint();
}

// The single exit for a running task. The result of end tells the two callers whether anything
// ended, and only WorkerBack raises the idle count, so a build that did not take an ordinary
// worker does not add one.
bool UIBuilding::EndTask(worker_task::Ended (*end)(worker_task::Task&)) {
  worker_task::Task t = task();
  const worker_task::Ended ended = end(t);
  if (ended == worker_task::Ended::NotRunning) return false;
  Save();
  if (ended == worker_task::Ended::WorkerBack) DataUser::Instance()->UpdateWorker(1, false);
  // The view is refreshed after the task has changed, since SetHSV and ActualUnlockPiece pick the
  // grey or built look from IsActive.
  UpdateView();
  CloseHeld(uIBuildingTimeLogic);
  return true;
}

// Reached from the timer bubble, the speed-up panel and ShowBuildingTimeUI, possibly more than
// once for the same build. The EndTask test lets only the first call through, so rewards and
// tokens are given once.
void UIBuilding::BuildingFinished() {
  if (!EndTask(&worker_task::Finish)) return;
  GrantCreateRewards();
  GameEvent::USE_WORKER.Broadcast();
  AnnounceActive();
  HideStarEffect();
  GiveFinishTokens();
  HideWorker();
}

void UIBuilding::StopBuilding() {
  if (EndTask(&worker_task::Stop)) HideWorker();
}

// Shifts the start rather than the length, so a negative delta brings the end nearer. With now at
// 1000, a start of 1200 and a delta of -300, the start counts as 1000 and becomes 700; a build of
// 600 seconds then has 300 left.
void UIBuilding::UpdateBuildingTime(int delta) {
  worker_task::Task t = task();
  if (!worker_task::IsRunning(t)) return;
  // A start after now (the clock set back) counts as just started, so the skip is not spent on the gap.
  *t.startBuildingTime = time_left::CountedStart(*t.startBuildingTime, Now()) + delta;
  Save();
  ShowBuildingTimeUI();
}

// Brings the screen in line with the task and can be called at any time: it does nothing without a
// running build, and finishes one whose time is up, including one that ran out before the view
// existed.
void UIBuilding::ShowBuildingTimeUI() {
  if (!IsBuilding()) return;
  const int remaining = GetBuildingTimeDelay();
  if (remaining < 1) {
    BuildingFinished();
    return;
  }
  // A red worker's build shows no ordinary worker figure.
  if (!*task().isRedWorker) ShowWorker({40, -3, 0});
  // A timer bubble already held is only corrected, so repeated calls do not stack bubbles on the
  // board.
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) {
    timer->UpdateDelay(remaining);
    return;
  }
  // The timer callback holds a reference and looks the view up again when it fires, because the
  // view may be gone by then.
  engine::Ref<UIBuilding> self(this);
  const engine::Vector3 at = pieceviews::TimerPosition(transform()->position(), dataType);
  uIBuildingTimeLogic = UIBuildingTimeLogic::Create(at, remaining, [self] {
    if (UIBuilding* v = self.get()) v->BuildingFinished();
  });
}

void UIBuilding::HideBuildingUI() {
  CloseHeld(uIBuildingTipsLogic);
}

// ---- the tap -----------------------------------------------------------------------------------------------------

void UIBuilding::CheckBuildingTips() {
  if (!task()) return;
  if (IsActive()) {
    OnActiveTap();
    return;
  }
  if (!IsBuilding()) {
    const int need = GetCastTime();
    // A build without length has nothing to offer, and a second tap must not open another bubble
    // over the one still held.
    if (need <= 0 || uIBuildingTipsLogic) return;
    engine::Vector3 at = transform()->position();
    at.y += kTipsRaise;
    uIBuildingTipsLogic =
        red_worker::OfferBuild(*this, at, need, [this] { StartBuilding(); }, [this] { HideBuildingUI(); });
    return;
  }
  engine::Ref<UIBuilding> self(this);
  // Only a running build gets this far; its remaining time decides between finishing here and the
  // speed-up offer.
  pieceviews::FinishOrOfferSpeedUp(GetBuildingTimeDelay(), this, "UIBuilding " + obid, [self] {
    if (UIBuilding* v = self.get()) v->BuildingFinished();
  });
}

void UIBuilding::OnActiveTap() {
  if (data && data->level == data->GetMaxLevel()) WalkToCastle();
}

// Sends a finished top-level building into the first castle of its line that can take it. Nothing
// happens when no castle qualifies.
void UIBuilding::WalkToCastle() {
  UIMap* map = Map();
  const auto* building = dynamic_cast<const Building*>(data);
  if (!map || !building) return;
  BoardPiece* castle = nullptr;
  for (BoardPiece* v : map->GetAllPiecesByObid(Castle::GetObid(building->objType))) {
    const auto* c = dynamic_cast<const Castle*>(v->data);
    // Only a castle that is still a base and has no build of its own under way takes buildings.
    if (!c || !c->isBase || c->startBuildingTime >= 1) continue;
    const PieceSaveData* saved = DataMap::Instance()->GetPieceByIndex(c->objectIndex);
    // A castle without a saved entry counts as empty. With kCastleSlots at 4, three stored
    // buildings leave room and four rule the castle out.
    if (!saved || saved->buildingIndexs.size() < static_cast<size_t>(kCastleSlots)) {
      castle = v;
      break;
    }
  }
  if (!castle) return;
  if (UIGame* game = BoardScene::Get().game.get()) game->CameraMoveToPiece(castle);
  transform()->SetAsLastSibling();
  engine::Ref<UIBuilding> self(this);
  engine::Ref<BoardPiece> target(castle);
  // The castle was chosen before the walk and may have changed or gone on arrival, so both ends
  // are looked up again and CastleEatBuilding has the last word.
  MoveTo(castle->transform()->position(), [self, target] {
    UIBuilding* v = self.get();
    UIGrass* grass = v ? v->Tile() : nullptr;
    if (!grass) return;
    // Locked before the castle is asked, and left locked on success until the piece is removed
    // after kEatRemoveDelay. The refusal path has to unlock it again.
    grass->SetLocked(true);
    BoardPiece* c = target.get();
    if (!c || !c->CastleEatBuilding(*v)) {
      // The castle could not take it after all: the building goes back to its tile.
      grass->SetLocked(false);
      if (UIMap* m = Map()) m->MovePieceToGrass(v, grass, nullptr);
      return;
    }
    v->RemoveClickAnimate();
    // The delayed step holds the tile, not the view, since it is the tile that removes the piece.
    engine::Ref<UIGrass> tile(grass);
    TimerManager::Add(kEatRemoveDelay, [tile](int) {
      if (UIGrass* g = tile.get()) g->RemovePiece(true, 0);
    });
  });
}

// ---- red workers -------------------------------------------------------------------------------------------------

bool UIBuilding::ProcessRedGnomesTime(BoardPiece& redWorker) {
  // Refuses, without touching the task, when the dropped piece is no free red worker or this
  // building is already built.
  auto* worker = dynamic_cast<UIBoostWR*>(&redWorker);
  worker_task::Task t = task();
  if (!t || !worker || !UIBoostWR::IsFree(worker) || IsActive()) return false;
  const auto start = [&] {
    // A build already running keeps its start and length, and the red worker just adds its
    // seconds. Otherwise a new one starts with the red flag set, and the idle worker count is not
    // drawn on.
    if (!IsBuilding()) {
      worker_task::Start(t, Now(), GetCastTime(), true);
      HideBuildingUI();
      HideRedPoint();
      SetRedWorkerFlag(false);
    }
    return GetBuildingTimeDelay();
  };
  const auto book = [this](UIBoostWR* w, int remaining, int bank) { BookRedWorker(w, remaining, bank); };
  red_worker::Take({*this, isUseRedWorking, RedWorkerChangeType(), start, book}, *worker);
  return true;
}

// Draws the countdown first, then books the worker's seconds and draws again if that changed the
// start. A bank of 200 against 600 remaining leaves 400; a bank of 900 uses 600 and the second
// draw finishes the build.
void UIBuilding::BookRedWorker(UIBoostWR* worker, int remaining, int bank) {
  ShowBuildingTimeUI();
  if (!worker) return;
  if (red_worker::Book(*this, *worker, task().startBuildingTime, remaining, bank)) ShowBuildingTimeUI();
}

void UIBuilding::RedWorkerFinishedTip(std::vector<BoardPiece*> redWorkers) {
  // The need is 0 while the building is fogged, built or being built.
  SetRedWorkerFlag(red_worker::FlagsForBuild(redWorkers, GetNeedBuildingTime()));
}

void UIBuilding::SetRedWorkerFlag(bool on) {
  red_worker::SetFlag(redWorkerFlag, on, transform(), {}, 0.74f);
}

// ---- looks -------------------------------------------------------------------------------------------------------

void UIBuilding::SetHSV() {
  const std::optional<PieceCell> cell = AttachGrass();
  // In fog or on a locked cell the grey switch is left alone and only the mark goes.
  if (!cell || cell->fogStatus != 0 || !cell->isAvailable) {
    HideRedPoint();
    return;
  }
  engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr;
  UITileEffect* effect = image ? image->gameObject()->GetOrAddComponent<UITileEffect>() : nullptr;
  if (IsActive()) {
    if (effect) effect->SetGrayBuilding(false);
    HideRedPoint();
    ShowHarvest();
    ShowArrowDelay(1);
    return;
  }
  if (effect) effect->SetGrayBuilding(true);
  // SetHSV runs on every view refresh, so the held mark is tested to avoid adding a second one.
  if (!IsBuilding() && !redPoint) {
    engine::Transform* content = transform()->Find("Content");
    if (engine::GameObject* mark = LoopEffect(kRedPointKey, {19, 30, 0}, content ? content : transform())) {
      mark->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
      if (auto* animator = mark->GetComponent<engine::Animator>()) animator->Play("normal");
      redPoint = mark;
    }
  }
  HideArrowDelay();
}

void UIBuilding::HideRedPoint() {
  // Without the pool there is nowhere to return the mark, so the reference stays as it is.
  if (!EffectPool::Instance()) return;
  PushEffect(kRedPointKey, redPoint);
}

void UIBuilding::ShowHarvest() {
  // The same condition under which a tap walks the building to its castle.
  if (IsActive() && data && data->level == data->GetMaxLevel()) PlayState(kHarvestState);
}

void UIBuilding::SetImgGray() {
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr) image->SetColor(kInactiveColor);
}

void UIBuilding::ShowStarEffect() {
  const std::optional<PieceCell> cell = AttachGrass();
  if ((cell && (cell->fogStatus >= 1 || !cell->isAvailable)) || effectsMergeContestCrown) return;
  if (ports::Use<Rush>().IsActiveGnome() && !IsActive())
    effectsMergeContestCrown = LoopEffect(kCrownKey, {}, transform());
}

// The pool key is asked for when the delay ends, through the virtual StarEffectKey, so a derived
// view returns its own effect.
void UIBuilding::HideStarEffect() {
  engine::Ref<UIBuilding> self(this);
  Utils::WaitFor(kCrownHideDelay, [self] {
    if (UIBuilding* v = self.get()) PushEffect(v->StarEffectKey(), v->effectsMergeContestCrown);
  });
}

void UIBuilding::ShowMaxHightEffect() {
  const std::optional<PieceCell> cell = AttachGrass();
  if (!cell || cell->fogStatus > 0 || !cell->isAvailable || !IsActive() || !data || data->IsMergeableLevel(data->level))
    return;
  UIPiece::ShowMaxHightEffect();
}

void UIBuilding::ShowArrowDelay(float) {
  if (showArrow || obid != "A8") return;
  engine::Ref<UIBuilding> self(this);
  Utils::WaitFor(0.5f, [self] {
    UIBuilding* v = self.get();
    UIMap* map = Map();
    BoardPiece* castle = map ? map->GetCastleAM() : nullptr;
    const auto* c = dynamic_cast<const Castle*>(BoardPiece::DataOf(castle));
    // The arrow makes sense only while the castle can still take a building: it must be an idle
    // base with at most three of its four slots filled.
    if (!v || !c || !c->isBase || c->startBuildingTime != 0 || c->buildingIndexs.size() > 3) return;
    // Calls the base version by name, because this class's override would only schedule another
    // wait while showArrow is still false.
    v->UIPiece::ShowArrowDelay(-1);
    v->showArrow = true;
  });
}

// ---- hooks -------------------------------------------------------------------------------------------------------

void UIBuilding::Init() {
  UIPiece::Init();
  worker_task::Task t = task();
  if (!t || !data) return;
  // Three cases follow: built on arrival, built because its row gives no delay, or waiting for a
  // worker.
  if (ActiveAtOnce(data->createPieceSource)) {
    *t.isBuildingActive = true;
    Save();
    SetRedWorkerFlag(false);
    ShowMaxHightEffect();
    AnnounceActive();
  } else if (!*t.isBuildingActive) {
    const PieceConfig* row = PieceManager::Instance()->GetPieceById(obid);
    if (!row) {
      // Without its row the building cannot tell its build: it stays as it is and offers nothing.
      engine::Log::Warning("UIBuilding " + obid + ": no piece row, its build is skipped");
    } else if (row->delay < 1) {
      *t.isBuildingActive = true;
      // A building without build time earns its create rewards here, as it never reaches
      // BuildingFinished. The newCreatePiece test keeps a reloaded piece from earning them again.
      if (data->createPieceSource != CreatePieceSource::CutObstacle && data->newCreatePiece) GrantCreateRewards();
      AnnounceActive();
    } else {
      ShowStarEffect();
    }
  }
  UpdateView();
  // Must come before ShowBuildingTimeUI, which finishes an overdue build and so clears the running
  // state this test needs.
  if (!*t.isBuildingActive && IsBuilding() && GetBuildingTimeDelay() < 1) HandOverEndedBuild();
  ShowBuildingTimeUI();
}

void UIBuilding::ShowIdle() {
  const std::optional<PieceCell> cell = AttachGrass();
  if (cell && cell->fogStatus == 0) ShowHarvest();
}

// A building freed from fog counts as built whatever its delay. The flag is set before the looks
// are refreshed, so SetHSV takes the active branch.
void UIBuilding::FogUnLock(bool actualUnlock, bool isFly) {
  UIPiece::FogUnLock(actualUnlock, isFly);
  if (worker_task::Task t = task()) *t.isBuildingActive = true;
  Save();
  SetRedWorkerFlag(false);
  ShowMaxHightEffect();
  AnnounceActive();
  SetHSV();
}

void UIBuilding::CreateTokenSprite() {
  const engine::Vector3 at = transform()->position();
  ports::Use<Rush>().CreateGnomeActivitySprite(obid, {at.x, at.y, 0});
}

void UIBuilding::UpdateView() {
  UIPiece::UpdateView();
  SetHSV();
  ShowMaxHightEffect();
  ActualUnlockPiece();
}

void UIBuilding::SetPurple(bool isPurple) {
  UIPiece::SetPurple(isPurple);
  SetHSV();
}

void UIBuilding::ActualUnlockPiece() {
  if (IsActive()) UIPiece::ActualUnlockPiece();
}

void UIBuilding::StopHintAnimation() {
  UIPiece::StopHintAnimation();
  SetHSV();
}

void UIBuilding::StopMergeEffect() {
  UIPiece::StopMergeEffect();
  // The tint comes after the base step, so an unbuilt building ends up with its inactive colour.
  if (!IsActive()) SetImgGray();
}

void UIBuilding::ShowPlacable() {
  UIPiece::ShowPlacable();
  if (!IsActive()) SetImgGray();
}

void UIBuilding::OpenUI() {
  UIPiece::OpenUI();
  CheckBuildingTips();
}

// Can run more than once for a view, as OnViewDisabled calls it too; listening_ keeps the listener
// from being removed twice.
void UIBuilding::Destory() {
  SetRedWorkerFlag(false);
  PushEffect(StarEffectKey(), effectsMergeContestCrown);
  HideArrowDelay();
  HideRedPoint();
  // The bubbles stand on the board canvas, not under the view: they go with it.
  HideBuildingUI();
  CloseHeld(uIBuildingTimeLogic);
  if (listening_) GameEvent::RED_WORKER_FINISHED_TIP.RemoveListener(this, &UIBuilding::RedWorkerFinishedTip);
  listening_ = false;
}

void UIBuilding::EndDrag() {
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) {
    // BeginDrag hid the bubble. It does not follow the piece by itself, so its place is worked out
    // again from where the drag ended.
    timer->Show();
    timer->UpdatePosition(pieceviews::TimerPosition(transform()->position(), dataType));
  }
  ShowHarvest();
  OnEndCastleAni();
}

void UIBuilding::BeginDrag() {
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) timer->Hide();
  HideBuildingUI();
  HideArrowDelay();
  EmptyAnimate();
  PlayCastleAni();
}

// Looks the castle up on the first drag and keeps it. A castle that is missing or still a base is
// not kept, so the next drag looks again.
void UIBuilding::PlayCastleAni() {
  if (!buildingM) {
    // The codex line of a building ends with its castle ("A1" .. "A7", "AM").
    const std::optional<std::vector<std::string>> line = ports::Use<Codex>().CollectionObjectList(obid);
    UIMap* map = Map();
    if (!line || line->empty() || !map) return;
    auto* castle = dynamic_cast<UICastle*>(map->GetCastleById(line->back()));
    const Castle* model = castle ? castle->castle() : nullptr;
    if (!model || model->isBase) return;
    buildingM = castle;
  }
  if (UICastle* castle = buildingM.get()) castle->PlayDragAttention();
}

void UIBuilding::OnEndCastleAni() {
  if (UICastle* castle = buildingM.get()) castle->StopDragAttention();
}

void UIBuilding::CloseOperation() { HideBuildingUI(); }

void UIBuilding::OnViewDisabled() {
  UIPiece::OnViewDisabled();
  Destory();
  // The image's material switch stays with the pooled object: it must not carry the grey look to the next piece.
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr)
    if (auto* effect = image->gameObject()->GetComponent<UITileEffect>()) effect->SetGrayBuilding(false);
}
