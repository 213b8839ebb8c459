/*
 * Drives a mine on the board: a worker builds it, the built mine is dug, its loot is dropped on
 * tiles, and a dug-out mine is offered another build. The mine_cycle functions decide and change
 * the Mine model; the methods here save it, adjust the worker count and refresh sprite, timer and
 * bubbles. OpenUI picks the step for a tap from loot, build state and level. Build times live in
 * the model, so Init can restore a running build or finish an expired one. Bubbles and timers
 * stand apart from the view, so Destory must close them.
 */
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIMine.h"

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
#include "game/board/LootDrop.h"
#include "game/board/MergeObject.h"
#include "game/board/MineManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/UITileEffect.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/logic/MineCycle.h"
#include "game/pieceviews/SpeedUp.h"
#include "game/pieceviews/RedWorker.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/pieceviews/UIBuildingTimeLogic.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/UIMineBubbles.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/logic/WorkerTask.h"
#include "game/ports/Festival.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

using namespace view_parts;  // the views' shared reads and effect steps

// Gives an empty list when there is no map, so callers can pass the result on unchecked.
std::vector<BoardPiece*> RedWorkers() {
  UIMap* map = Map();
  return map ? map->GetAllBoostWR5Pieces() : std::vector<BoardPiece*>();
}

}  // namespace

UIMine* UIMine::Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
  return CreateKind<UIMine>(parent, data, position, kTemplateKey, false);
}

// Null when there is no data or it is not a Mine; the methods below test for that before they
// touch the model.
Mine* UIMine::mine() const { return dynamic_cast<Mine*>(data); }

// Logs a missing row, so it is called where the row is really needed. UpdateView and
// GetNeedBuildingTime ask MineManager directly and stay silent.
const MineObject* UIMine::Row() const {
  const Mine* m = mine();
  if (!m) return nullptr;
  const std::string id = mine_cycle::RowId(*m);
  const MineObject* row = MineManager::Instance()->GetMine(id);
  if (!row) engine::Log::Warning("UIMine: no Mine row " + id);
  return row;
}

// listening_ records the subscription, so that Destory removes the listener only if it was added.
void UIMine::Start() {
  UIPiece::Start();
  GameEvent::RED_WORKER_FINISHED_TIP.AddListener(this, &UIMine::RedWorkerFinishedTip);
  listening_ = true;
}

// ---- times -------------------------------------------------------------------------------------------------------

int UIMine::GetCastTime() const {
  const Mine* m = mine();
  if (!m) return 0;
  // A cast time already stored in the model wins, so a later change of the festival modifier does
  // not alter it. Otherwise the time is the base build time with that modifier applied, or 0 when
  // the piece or its row is unknown.
  if (m->castTime > 0) return m->castTime;
  const PieceConfig* piece = PieceManager::Instance()->GetPieceById(mine_cycle::RowId(*m));
  const MineObject* row = Row();
  if (!piece || !row) return 0;
  return mine_cycle::CastTime(*m, mine_cycle::BaseBuildTime(*m, piece->delay, row),
                              ports::Use<Festival>().BuildingDelayModifier());
}

int UIMine::CalTimeRemainingBuilding() const {
  const Mine* m = mine();
  return m ? worker_task::Remaining(m->startMineBuildingTime, GetCastTime(), Now()) : 0;
}

// The time of the build this mine is waiting for, or 0 when it waits for none: closed land, loot
// not yet collected, a build already running, or a built mine that can still be dug. Red workers
// are matched against this value, which is the base time without the festival modifier.
int UIMine::GetNeedBuildingTime() const {
  const Mine* m = mine();
  if (!m || !OnOpenLand() || !m->loots.empty() || mine_cycle::IsBuilding(*m)) return 0;
  const PieceConfig* piece = PieceManager::Instance()->GetPieceById(mine_cycle::RowId(*m));
  const MineObject* row = MineManager::Instance()->GetMine(mine_cycle::RowId(*m));
  if (!piece || !row) return 0;
  if (m->level >= 1 && !mine_cycle::IsDugOut(*m, *row)) return 0;
  return mine_cycle::BaseBuildTime(*m, piece->delay, row);
}

// isUseRedWorking keeps a second red worker away while one is already being used here.
bool UIMine::IsUseRedWorker() const {
  const Mine* m = mine();
  if (!m || isUseRedWorking) return false;
  return mine_cycle::CanUseRedWorker(*m, MineManager::Instance()->GetMine(mine_cycle::RowId(*m)));
}

// ---- builds ------------------------------------------------------------------------------------------------------

void UIMine::StartBuidling() {
  Mine* m = mine();
  // A repeated call stops here, so one build takes only one worker from the count.
  if (!m || mine_cycle::IsBuilding(*m)) return;
  // The false marks a build by an ordinary worker; ProcessRedGnomesTime passes true.
  mine_cycle::StartBuild(*m, Now(), GetCastTime(), false);
  // The build is saved (and counted busy) before the worker leaves, so the idle count follows the board.
  Save();
  DataUser::Instance()->UpdateWorker(-1, false);
  UpdateView();
  SetHSV();
  ShowBuildingTime();
}

// Serves a new build, one restored by Init and one whose remainder a red worker has changed. With
// less than one second left it finishes the build at once and makes no timer.
void UIMine::ShowBuildingTime() {
  const Mine* m = mine();
  if (!m || !mine_cycle::IsBuilding(*m)) return;
  if (!m->isRedWorker) ShowWorker(kWorkerAt);
  const int left = CalTimeRemainingBuilding();
  if (left < 1) {
    BuildingFinished();
    return;
  }
  // A timer already on the board is given the new remainder, so there is never a second one for
  // the same mine.
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) {
    timer->UpdateDelay(left);
    return;
  }
  // The timer may fire after the view is gone, so it holds a reference that is checked and not a
  // plain pointer.
  engine::Ref<UIMine> self(this);
  const engine::Vector3 at = pieceviews::TimerPosition(transform()->position(), dataType);
  uIBuildingTimeLogic = UIBuildingTimeLogic::Create(at, left, [self] {
    if (UIMine* v = self.get()) v->BuildingFinished();
  });
}

void UIMine::CloseTimer() {
  CloseHeld(uIBuildingTimeLogic);
}

// Reached from the timer, from ShowBuildingTime and from the speed-up panel. Whichever comes
// second gets NotRunning and returns, so the worker and the effects of a finished build are not
// given twice.
void UIMine::BuildingFinished() {
  Mine* m = mine();
  if (!m) return;
  // Looked up before FinishBuild changes the model. The row matters only for a running build of a
  // mine at level 1 or more; in other cases the loop count passed is 0 and no missing row is
  // logged.
  const MineObject* row = mine_cycle::IsBuilding(*m) && m->level >= 1 ? Row() : nullptr;
  const mine_cycle::Ended ended = mine_cycle::FinishBuild(*m, row ? row->Loop : 0);
  if (ended == mine_cycle::Ended::NotRunning) return;
  Save();
  // Only a build that reports WorkerBack returns a worker, the one StartBuidling took from the
  // count.
  if (ended == mine_cycle::Ended::WorkerBack) DataUser::Instance()->UpdateWorker(1, false);
  ShowLevel();
  UpdateView();
  SetHSV();
  GameEvent::USE_WORKER.Broadcast();
  CloseTimer();
  CreateTokenSprite();
  EmptyAnimate();
  HideWorker();
  // Marking the button active makes this condition false for later builds, so the guide is pushed
  // once.
  if (m->objType > Define::BuildingType::A && !ports::Use<Rewards>().AddWorkerBtnActive()) {
    UIManager::Instance()->PushUI(static_cast<ModuleEnum>(kExtraWorkerGuide));
    ports::Use<Rewards>().SetAddWorkerBtnActive();
    ports::Use<Hud>().ShowAddWorkerBtn();
  }
  ShowArrowDelay(5);
}

// Ends the build without its results: no new stars, token or arrow. The worker goes back under the
// same condition as in BuildingFinished.
void UIMine::StopBuilding() {
  Mine* m = mine();
  if (!m) return;
  const mine_cycle::Ended ended = mine_cycle::StopBuild(*m);
  if (ended == mine_cycle::Ended::NotRunning) return;
  Save();
  if (ended == mine_cycle::Ended::WorkerBack) DataUser::Instance()->UpdateWorker(1, false);
  UpdateView();
  CloseTimer();
  HideWorker();
}

void UIMine::HideBuildingUI() {
  CloseHeld(uIBuildingTipsLogic);
}

void UIMine::ShowBuild() {
  const Mine* m = mine();
  // An open bubble is kept and not doubled, and on a built mine the loot tips come first.
  if (!m || uIBuildingTipsLogic || (m->level >= 1 && ShowsLootTips())) return;
  // Without its row the mine cannot tell its build: nothing is offered (the row's absence is logged).
  if (!Row()) return;
  const int need = GetCastTime();
  engine::Vector3 at = transform()->position();
  at.y += kBubbleRaise;
  // The callbacks hold a plain this, so the bubble must be closed before the view goes; Destory
  // does that through HideBuildingUI.
  uIBuildingTipsLogic =
      red_worker::OfferBuild(*this, at, need, [this] { StartBuidling(); }, [this] { HideBuildingUI(); });
}

// ---- digs --------------------------------------------------------------------------------------------------------

void UIMine::CloseDig() {
  // OnClose is skipped when the bubble has already closed itself. Clearing the reference
  // afterwards lets ShowUnearth open a new one.
  if (UIMineUnearthLogic* dig = uIMineUnearthLogic.get(); dig && !dig->UIIsClose()) dig->OnClose();
  uIMineUnearthLogic = nullptr;
}

void UIMine::ShowUnearth() {
  Mine* m = mine();
  if (!m || ShowsLootTips() || uIMineUnearthLogic) return;
  if (!Row()) return;
  engine::Vector3 at = transform()->position();
  at.y += kBubbleRaise;
  engine::Ref<UIMine> self(this);
  // The bubble learns from the result whether the dig began; a view that is gone counts as a
  // refusal.
  uIMineUnearthLogic = UIMineUnearthLogic::Create(at, m, [self] {
    UIMine* v = self.get();
    return v && v->StartMineUnearth();
  });
}

// Closes the bubble first, even when the dig is then refused. Returns false, with the model
// untouched, if the mine or its row is missing or CanDig says no.
bool UIMine::StartMineUnearth() {
  CloseDig();
  Mine* m = mine();
  const MineObject* row = Row();
  if (!m || !row || !mine_cycle::CanDig(*m, row)) return false;
  // The rolls come in as callbacks: a number between two bounds, and a pick from comma-separated
  // ids with matching weights.
  mine_cycle::StartDig(
      *m, *row, Now(), [](int lo, int hi) { return RandomUtils::Range(lo, hi); },
      [](const std::string& ids, const std::string& weights) { return RandomUtils::RandBound(ids, weights, ','); });
  const engine::Vector3 ui = pieceviews::GameToUiPosition(transform()->position());
  for (const CurrencyObject& c : row->StepCurrencyRewards)
    ports::Use<Rewards>().PlayCurrencyAnimate(Define::ToCurrency(c.Currency), c.Amount, ui, m->obid);
  // Saved before the worker leaves and before the animation, so the started dig is on record if
  // the game stops in the next kDigSeconds.
  Save();
  DataUser::Instance()->UpdateWorker(-1, false);
  if (!m->isRedWorker) ShowWorker(kWorkerAt);
  UnearthAnimate();
  engine::Ref<UIMine> self(this);
  // The view can return to its pool during the dig, so the callback looks it up again.
  // OpenLootsTips must run before UpdateView, because it ends the dig and frees the worker.
  TimerManager::Add(mine_cycle::kDigSeconds, [self](int) {
    UIMine* v = self.get();
    if (!v) return;
    if (v->uiPieceBase)
      if (engine::Image* glow = v->uiPieceBase->uiHighlight.get()) glow->gameObject()->SetActive(false);
    v->OpenLootsTips();
    v->UpdateView();
    if (Mine* model = v->mine()) GameEvent::USE_MINE.Broadcast(model);
  });
  return true;
}

void UIMine::UnearthAnimate() {
  if (uiPieceBase && uiPieceBase->animate) {
    if (engine::Image* glow = uiPieceBase->uiHighlight.get()) glow->gameObject()->SetActive(true);
    PlayState(kDigState);
  }
  // Appended, not added: g++ 12 takes the moved temporary of `+` here for an out-of-bounds copy (-Warray-bounds).
  engine::Contained([] { return std::string("the effect ").append(kSmokeKey); },
                    [&] { EffectPool::Instance()->PlayEffect(kSmokeKey, {0, 45, 0}, transform(), true, 3.0f); });
}

void UIMine::OpenLootsTips() {
  Mine* m = mine();
  // The worker returns only when EndDig reports that a dig ended. Init calls this too, so a dig
  // cut short by a restart still ends and gives its worker back, while later calls only show the
  // tips.
  if (m && !m->loots.empty() && mine_cycle::EndDig(*m)) {
    // The dig is over once its loot is in hand: saved before the worker comes back.
    Save();
    DataUser::Instance()->UpdateWorker(1, false);
    HideWorker();
  }
  UIPiece::OpenLootsTips();
}

void UIMine::CheckLoot() {
  Mine* m = mine();
  if (!m || !ShowsLootTips()) return;
  // The list that comes back replaces the loot, so whatever was not dropped stays for the next
  // tap.
  m->loots = LootDrop::LooksDrop(Tile(), m->loots, CreatePieceSource::Normal);
  Save();
  if (m->loots.empty()) {
    CloseLootsTips();
    UpdateView();
    // GetNeedBuildingTime is 0 while loot remains, so the red worker flag can rise only now, once
    // the mine is empty.
    RedWorkerFinishedTip(RedWorkers());
  }
}

// ---- red workers -------------------------------------------------------------------------------------------------

bool UIMine::ProcessRedGnomesTime(BoardPiece& redWorker) {
  auto* worker = dynamic_cast<UIBoostWR*>(&redWorker);
  Mine* m = mine();
  if (!m || !worker || !UIBoostWR::IsFree(worker) || !IsUseRedWorker()) return false;
  const auto start = [&] {
    // A running build is joined and not restarted, so its start time is kept. In both cases the
    // seconds still to go are returned.
    if (!mine_cycle::IsBuilding(*m)) {
      mine_cycle::StartBuild(*m, Now(), GetCastTime(), true);
      Save();
      HideBuildingUI();
      HideRedPoint();
      SetRedWorkerFlag(false);
    }
    return CalTimeRemainingBuilding();
  };
  const auto book = [this](UIBoostWR* w, int remaining, int bank) { BookRedWorker(w, remaining, bank); };
  return red_worker::Take({*this, isUseRedWorking, "mine", start, book}, *worker);
}

void UIMine::BookRedWorker(UIBoostWR* worker, int remaining, int bank) {
  Mine* m = mine();
  if (!worker || !m) return;
  // Book receives the address of the start time, so the worker's time can be booked against the
  // build. When it returns true the timer is redrawn, which also finishes a build that has run
  // out.
  if (red_worker::Book(*this, *worker, &m->startMineBuildingTime, remaining, bank)) ShowBuildingTime();
}

void UIMine::RedWorkerFinishedTip(std::vector<BoardPiece*> redWorkers) {
  // With no build waiting the needed time is 0, so this also takes down a flag that no longer
  // applies.
  SetRedWorkerFlag(red_worker::FlagsForBuild(redWorkers, GetNeedBuildingTime()));
}

void UIMine::SetRedWorkerFlag(bool on) {
  red_worker::SetFlag(redWorkerFlag, on, transform(), {0, 46.33f, 0}, std::nullopt);
}

// ---- looks -------------------------------------------------------------------------------------------------------

void UIMine::ShowLevel() {
  const Mine* m = mine();
  if (!m || m->level < 1) return;
  // The stars are made once and then only updated; an unbuilt site has none.
  if (!uIMineLevelLogic) {
    engine::Vector3 at = transform()->position();
    at.y += kStarsRaise;
    uIMineLevelLogic = UIMineLevelLogic::Create(at);
  }
  if (UIMineLevelLogic* stars = uIMineLevelLogic.get()) stars->UpdateStar(*m);
}

void UIMine::UpdateView() {
  const Mine* m = mine();
  if (!m || !uiPieceBase) return;
  const MineObject* row = MineManager::Instance()->GetMine(mine_cycle::RowId(*m));
  // Chooses between the two sprites. For obid MN_A, level 0 gives MN_A1Fake, since level 0 borrows
  // the number 1; level 2 gives MN_A2, or MN_A2Fake while it is building or dug out. Without a
  // row, the mine is not treated as dug out.
  const bool locked = m->level < 1 || mine_cycle::IsBuilding(*m) || (row && mine_cycle::IsDugOut(*m, *row));
  // The catalogue names a mine's building site "MN_A1Fake"; a mine of its level "MN_A2".
  const int level = m->level < 1 ? 1 : m->level;
  SpritesManager::SpritePtr sprite = SpritesManager::Instance()->GetSpriteById(
      engine::Format(locked ? "{0}{1}Fake" : "{0}{1}", obid, level));
  if (engine::Image* image = uiPieceBase->uiImage.get()) image->SetSprite(sprite);
  if (engine::Image* glow = uiPieceBase->uiHighlight.get()) glow->SetSprite(sprite);
  // An unbuilt site on open land offers its build without waiting for a tap. ShowBuild ignores the
  // repeat if the bubble is already there.
  if (m->level < 1 && m->IsAvailable && !mine_cycle::IsBuilding(*m) && OnOpenLand()) ShowBuild();
}

void UIMine::SetHSV() {
  const Mine* m = mine();
  const std::optional<PieceCell> cell = AttachGrass();
  // Under fog nothing is changed, neither the tint nor the red point.
  if (!m || (cell && cell->fogStatus != 0)) return;
  engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr;
  UITileEffect* effect = image ? image->gameObject()->GetOrAddComponent<UITileEffect>() : nullptr;
  // The tint and the red point mark a site still waiting for its first build; both go as soon as a
  // build starts.
  if (m->level >= 1 || mine_cycle::IsBuilding(*m)) {
    if (effect) effect->SetHSV(false);
    HideRedPoint();
    return;
  }
  if (effect) effect->SetHSV(true);
  // Made only when none is held, because SetHSV runs many times and each loop effect must go back
  // to the pool.
  if (!redPoint) redPoint = LoopEffect(kRedPointKey, {19, 100, 0}, transform());
  RedWorkerFinishedTip(RedWorkers());
}

void UIMine::HideRedPoint() {
  if (!EffectPool::Instance()) return;
  PushEffect(kRedPointKey, redPoint);
}

void UIMine::CreateTokenSprite() {
  const engine::Vector3 at = transform()->position();
  if (const Mine* m = mine()) ports::Use<Rush>().CreateGnomeActivitySprite(obid + std::to_string(m->level), {at.x, at.y + 70, 0});
}

void UIMine::ShowArrowDelay(float delay) {
  // The isShowArrow test also protects the raise below: a second call would lift the same arrow by
  // another 100.
  if (!OnOpenLand() || isShowArrow) return;
  UIPiece::ShowArrowDelay(delay);
  if (engine::GameObject* a = arrow.get()) {
    engine::Vector3 p = a->transform()->localPosition();
    p.y += 100;
    a->transform()->SetLocalPosition(p);
  }
}

// ---- hooks -------------------------------------------------------------------------------------------------------

void UIMine::Init() {
  UIPiece::Init();
  UpdateView();
  // Must come before ShowBuildingTime, which finishes an expired build; after that IsBuilding is
  // false and the index would not be reported.
  if (const Mine* m = mine(); m && mine_cycle::IsBuilding(*m) && CalTimeRemainingBuilding() < 1)
    ports::Use<Rush>().AddBuildingIndex(m->objectIndex);
  ShowLevel();
  OpenLootsTips();
  ShowBuildingTime();
  SetHSV();
}

void UIMine::SetGray(bool isGray) {
  UIPiece::SetGray(isGray);
  if (uiPieceBase)
    if (engine::GameObject* plate = uiPieceBase->uiBase.get()) plate->SetActive(!isGray);
}

void UIMine::SetPurple(bool isPurple) {
  // Set first, because UpdateView reads IsAvailable to decide whether to offer the build.
  if (data) data->IsAvailable = !isPurple;
  engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr;
  if (image) image->gameObject()->GetOrAddComponent<UITileEffect>()->SetGray(isPurple);
  if (uiPieceBase)
    if (engine::GameObject* plate = uiPieceBase->uiBase.get())
      plate->GetOrAddComponent<UITileEffect>()->SetGray(isPurple);
  if (isPurple) {
    HideRedPoint();
    HideBuildingUI();
    return;
  }
  UpdateView();
  SetHSV();
}

// The order of the tests decides what a tap does. Loot comes first, then a dig for a built mine
// that is not dug out, then a build for a new site or a dug-out mine, and during a build the
// speed-up.
void UIMine::OpenUI() {
  HideArrowDelay();
  UIPiece::OpenUI();
  Mine* m = mine();
  if (!m) return;
  if (!m->loots.empty()) {
    CheckLoot();
    return;
  }
  if (!mine_cycle::IsBuilding(*m)) {
    if (m->level >= 1) {
      const MineObject* row = Row();
      if (!row) return;
      if (!mine_cycle::IsDugOut(*m, *row)) {
        ShowUnearth();
        return;
      }
    }
    ShowBuild();
    return;
  }
  engine::Ref<UIMine> self(this);
  const bool offered = pieceviews::FinishOrOfferSpeedUp(CalTimeRemainingBuilding(), this, "UIMine " + obid, [self] {
    if (UIMine* v = self.get()) {
      // Deletes the timer added below and resets its id before the build is finished, so no stale
      // id is kept.
      TimerManager::Delete(v->timerId);
      v->timerId = -1;
      v->BuildingFinished();
    }
  });
  // The panel's finish deletes it; it shows nothing itself.
  if (offered) timerId = TimerManager::Add(kSpeedUpTimerSeconds, [](int) {});
}

// Clears what the mine put on the board outside its own view. The references and listening_ are
// reset as they are handled, so a second call finds nothing left to close.
void UIMine::Destory() {
  SetRedWorkerFlag(false);
  HideRedPoint();
  HideArrowDelay();
  // The bubbles stand on the board canvas, not under the view: they go with it.
  HideBuildingUI();
  CloseDig();
  CloseTimer();
  if (UIMineLevelLogic* stars = uIMineLevelLogic.get()) engine::Object::Destroy(stars->gameObject());
  uIMineLevelLogic = nullptr;
  if (listening_) GameEvent::RED_WORKER_FINISHED_TIP.RemoveListener(this, &UIMine::RedWorkerFinishedTip);
  listening_ = false;
}

void UIMine::EndDrag() {
  if (UIMineLevelLogic* stars = uIMineLevelLogic.get()) {
    engine::Vector3 at = transform()->position();
    at.y += kBubbleRaise;
    stars->Show();
    stars->UpdatePosition(at);
  }
  // The timer does not move with the view, so it is shown again and placed at the new position.
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) {
    timer->Show();
    timer->UpdatePosition(pieceviews::TimerPosition(transform()->position(), dataType));
  }
  OpenLootsTips();
}

// Stars and timer are only hidden, because EndDrag shows the same objects again. The loot tips are
// closed and reopened there; the build bubble is closed and EndDrag does not bring it back.
void UIMine::BeginDrag() {
  if (UIMineLevelLogic* stars = uIMineLevelLogic.get()) stars->Hide();
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) timer->Hide();
  HideBuildingUI();
  CloseLootsTips();
}

void UIMine::CloseOperation() {
  HideArrowDelay();
  HideBuildingUI();
  CloseDig();
}

// Cleans up before the base class disables the view. The tint is taken off last, so that the next
// piece to use this pooled view does not inherit it.
void UIMine::OnViewDisabled() {
  Destory();
  UIPiece::OnViewDisabled();
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr)
    if (auto* effect = image->gameObject()->GetComponent<UITileEffect>()) effect->SetHSV(false);
}
