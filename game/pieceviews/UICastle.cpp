/*
 * Runs the board view of a castle: a base takes in buildings, a timed build turns it into a
 * finished castle, and that castle then alternates between collecting, dropping loot and waiting.
 * The Castle model holds the state, mainly isBase, buildingIndexs, startBuildingTime,
 * startUnearthTime and loots, where a start time of 0 means nothing is running. Methods change the
 * model, save it, then redraw through UpdateView for pictures and RefreshData for icons and the
 * production timer. Taps enter at OpenUI, which acts by stage. Timers and panels call back through
 * a Ref that is checked first, since the view may be gone by then.
 */
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UICastle.h"

#include <algorithm>
#include <functional>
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
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceConfigs.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/board/PiecesMakingManager.h"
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
#include "game/pieceviews/RedWorker.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/pieceviews/UIBuildingTimeLogic.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/UICastleLevelLogic.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/logic/WorkerTask.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

using castle_rules::Stage;

using namespace view_parts;  // the views' shared reads and effect steps

void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

// dress runs only when PlayEffect returned an object, so a callback can use its argument without a
// null test. The label is a lambda, so its string is built only if it is asked for.
void OneShotEffect(const char* key, engine::Vector3 at, engine::Transform* parent, bool pooled, float seconds,
                   const std::function<void(engine::GameObject&)>& dress = nullptr) {
  engine::Contained([key] { return std::string("the effect ") + key; }, [&] {
    if (engine::GameObject* e = EffectPool::Instance()->PlayEffect(key, at, parent, pooled, seconds); e && dress)
      dress(*e);
  });
}

}  // namespace

UICastle* UICastle::Create(engine::Transform* parent, Castle* data, engine::Vector3 position) {
  // Unlike the other kinds a castle announces no creation; its look is set by Init.
  return CreateKind<UICastle>(parent, data, position, kTemplateKey, false, false);
}

void UICastle::Start() {
  UIPiece::Start();
  // The wait is measured from the clock, so a focus change measures it again and replaces the
  // timer instead of relying on the one set earlier.
  GameEvent::APPLICATION_FOCUS.AddListener(this, &UICastle::ProcessUnearthTime);
  GameEvent::RED_WORKER_FINISHED_TIP.AddListener(this, &UICastle::RedWorkerFinishedTip);
  // OnViewDisabled reads this to remove the listeners only when Start really added them.
  listening_ = true;
}

// ---- reads -------------------------------------------------------------------------------------------------------

Castle* UICastle::castle() const { return dynamic_cast<Castle*>(data); }

Stage UICastle::CurrentStage() const {
  const Castle* c = castle();
  return c ? castle_rules::StageOf(*c, ProductionDelay(), Now()) : Stage::Feeding;
}

bool UICastle::IsIntegratedCastle() const {
  const Castle* c = castle();
  return c && !c->isBase;
}

// The config row is the one for "_1" whatever the castle's level. castTime is passed in as well:
// StartBuilding stores the result there, and finishing or stopping a build sets it back to 0.
int UICastle::GetCastTime() const {
  const Castle* c = castle();
  if (!c) return 0;
  const CastleConfig* row = PieceManager::Instance()->GetCastleById(c->obid + "_1");
  return worker_task::CastTime(c->castTime, row ? row->delay : 0, ports::Use<Festival>().BuildingDelayModifier());
}

int UICastle::CalTimeRemainingBuilding() const {
  const Castle* c = castle();
  return c ? worker_task::Remaining(c->startBuildingTime, GetCastTime(), Now()) : 0;
}

// The key is obid and level joined by an underscore, so level 3 reads the row ending in "_3". Both
// the loot and the length of the wait therefore change as the castle levels. The result is null
// when there is no castle or no such row.
const PiecesMakingObject* UICastle::ProductionRow() const {
  const Castle* c = castle();
  return c ? PiecesMakingManager::Instance()->GetPiecesMakingById(c->obid + "_" + std::to_string(c->level)) : nullptr;
}

int UICastle::ProductionDelay() const {
  const PiecesMakingObject* row = ProductionRow();
  return row ? row->Delay : 0;
}

int UICastle::UnearthRemaining() const {
  const Castle* c = castle();
  return c ? castle_rules::WaitRemaining(*c, ProductionDelay(), Now()) : 0;
}

// Reports only the production wait. A base gives 0 even while its build is running, as does a
// castle that is fogged, unavailable or not waiting. RedWorkerFinishedTip compares this time with
// what the red workers can cover.
int UICastle::GetNeedBuildingTime() const {
  const Castle* c = castle();
  if (!c || Fogged() || !c->IsAvailable || c->isBase || c->startUnearthTime < 1) return 0;
  return UnearthRemaining();
}

// A view with no grass cell attached counts as not fogged.
bool UICastle::Fogged() const {
  const std::optional<PieceCell> cell = AttachGrass();
  return cell && cell->fogStatus != 0;
}

engine::Vector3 UICastle::Raised(float dy) const {
  engine::Vector3 at = transform()->position();
  at.y += dy;
  return at;
}

// A panel that is already open is not a failure, so the warning needs both a refused open and a
// closed panel.
void UICastle::OpenPanel(ModuleEnum module, const std::vector<std::any>& args) {
  if (!UIManager::Instance()->OpenUI(module, args) && !UIManager::Instance()->IsExistAndOpenedUI(module))
    engine::Log::Warning("UICastle " + obid + ": the panel did not open module = " + std::to_string(static_cast<int>(module)));
}

// ---- the base and its build --------------------------------------------------------------------------------------

bool UICastle::CastleEatBuilding(BoardPiece& building) {
  const Castle* c = castle();
  const auto* b = dynamic_cast<const Building*>(BoardPiece::DataOf(&building));
  // The start time has to be tested as well as the slot count: StartBuilding empties
  // buildingIndexs, so a base under construction would otherwise look hungry and take more
  // buildings.
  if (!c || !b || !c->isBase || c->startBuildingTime > 0 ||
      c->buildingIndexs.size() >= static_cast<size_t>(castle_rules::kSlots))
    return false;
  EatBuilding();
  return true;
}

void UICastle::EatBuilding() {
  Castle* c = castle();
  if (!c) return;
  // The current count serves as the new slot index, so slots fill in order: with indexes 0 and 1
  // present the next is 2. UpdateView looks up these same numbers to decide which slot pictures to
  // show.
  c->AddBuilding(static_cast<int32_t>(c->buildingIndexs.size()));
  RefreshData();
  UpdateView();
  UpgradeAnimate();
  Save();
}

void UICastle::CheckCastle() {
  const int need = GetCastTime();
  // The open offer is held in uIBuildingTipsLogic, so tapping again does not put a second one on
  // top. A build length of 0 or less offers nothing.
  if (need <= 0 || uIBuildingTipsLogic) return;
  uIBuildingTipsLogic = red_worker::OfferBuild(
      *this, Raised(kStarsRaise), need, [this] { StartBuilding(); }, [this] { HideBuildingTipsUI(); });
}

void UICastle::StartBuilding() {
  Castle* c = castle();
  // Refuses a build that is already running. Without this a second call would restart the
  // countdown and take another worker.
  if (!c || !c->isBase || c->startBuildingTime > 0) return;
  // The length is fixed now, so the countdown, a later start of the view and the speed-up all count the same.
  c->castTime = GetCastTime();
  c->isRedWorker = false;
  c->startBuildingTime = Now();
  // With the slots empty, UpdateView hides the building pictures and shows the castle's own image
  // during the build. StopBuilding fills them again.
  c->buildingIndexs.clear();
  RefreshData();
  UpdateView();
  // Saved (and counted busy) before the worker leaves, so the idle count follows the board.
  Save();
  ShowBuildingTimeUI();
  // Takes one of the player's own workers. BuildingFinished or StopBuilding gives it back, but
  // only while isRedWorker is false, which is why that flag is cleared above.
  DataUser::Instance()->UpdateWorker(-1, false);
}

void UICastle::BuildingFinished() {
  Castle* c = castle();
  // The countdown, a tap, the finish panel and ShowBuildingTimeUI can all end up here. The first
  // call zeroes the start time, so later ones return and neither the worker nor the unlock panel
  // is handed out twice.
  if (!c || c->startBuildingTime <= 0) return;
  c->startBuildingTime = 0;
  c->castTime = 0;
  // Has to change before the redraw below: ShowCastleLevel does nothing for a base, and UpdateView
  // announces the unlock only for a finished castle.
  c->isBase = false;
  c->buildingIndexs.clear();
  // Read before the flag is cleared, because it decides whether one of the player's own workers is
  // returned.
  const bool red = c->isRedWorker;
  c->isRedWorker = false;
  GameEvent::BUILDING_ACTIVE.Broadcast(data);
  Save();
  if (!red) DataUser::Instance()->UpdateWorker(1, false);
  GameEvent::USE_WORKER.Broadcast();
  UpdateView();
  RefreshData();
  HideBuildingTimeUI();
  ShowCastleLevel();
  HideWorker();
  CreateTokenSprite();
  UIManager::Instance()->PushUI(ModuleEnum::UICastelUnlockedLogic, {std::any(obid)});
}

void UICastle::StopBuilding() {
  Castle* c = castle();
  if (!c || c->startBuildingTime <= 0) return;
  c->castTime = 0;
  c->startBuildingTime = 0;
  c->isBase = true;
  const bool red = c->isRedWorker;
  c->isRedWorker = false;
  c->buildingIndexs.clear();
  // The build consumed the slot list when it started, so cancelling puts back every index from 0
  // to kSlots - 1. The base is full again and the build can be offered at the next tap.
  for (int i = 0; i < castle_rules::kSlots; ++i) c->AddBuilding(i);
  Save();
  if (!red) DataUser::Instance()->UpdateWorker(1, false);
  RefreshData();
  UpdateView();
  HideBuildingTimeUI();
  HideWorker();
}

// One bubble serves both the build and the production wait, and a running build takes precedence.
// This is also where a build that has run out gets finished, so a caller must expect isBase to
// have changed on return.
void UICastle::ShowBuildingTimeUI() {
  const Castle* c = castle();
  if (!c) return;
  int remaining = 0;
  std::function<void()> end;
  engine::Ref<UICastle> self(this);
  if (c->startBuildingTime > 0) {
    remaining = CalTimeRemainingBuilding();
    if (remaining < 1) {
      BuildingFinished();
      return;
    }
    // Only the player's own worker is drawn here; a build started by a red worker skips it.
    if (!c->isRedWorker) ShowWorker({40, -3, 0});
    end = [self] {
      if (UICastle* v = self.get()) v->BuildingFinished();
    };
  } else if (c->startUnearthTime > 0) {
    remaining = UnearthRemaining();
    if (remaining < 1) {
      HideBuildingTimeUI();
      return;
    }
    // The wait's own timer ends it; the bubble only goes.
    end = [self] {
      if (UICastle* v = self.get()) v->HideBuildingTimeUI();
    };
  } else {
    return;
  }
  // An existing bubble is reused. Its callback is replaced along with the time, because the bubble
  // may have been opened for a build and now count a wait, and the two end differently.
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) {
    timer->cb = std::move(end);
    timer->UpdateDelay(remaining);
    return;
  }
  const engine::Vector3 at = pieceviews::TimerPosition(transform()->position(), dataType);
  uIBuildingTimeLogic = UIBuildingTimeLogic::Create(at, remaining, std::move(end));
}

void UICastle::HideBuildingTimeUI() {
  CloseHeld(uIBuildingTimeLogic);
}

void UICastle::HideBuildingTipsUI() {
  CloseHeld(uIBuildingTipsLogic);
}

// ---- production --------------------------------------------------------------------------------------------------

void UICastle::ProcessUnearthTime() {
  Castle* c = castle();
  if (!c) return;
  if (!hammerIcon) hammerIcon = transform()->Find("Content/Image/HammerIcon");
  // A finished castle has an empty slot list, so its hammer is switched off here and comes back
  // further down only when no wait is running and no loot is left.
  if (c->buildingIndexs.size() < static_cast<size_t>(castle_rules::kSlots)) SetActive(hammerIcon.get(), false);
  // A base has no production. A full one keeps the hammer that RefreshData has just turned on.
  if (c->isBase) return;
  // This method is called from many places, such as focus changes, RefreshData and Init. Deleting
  // the old timer first keeps a single one running per view.
  TimerManager::Delete(unearthTimeId);
  unearthTimeId = -1;
  const int remaining = UnearthRemaining();
  if (remaining > 0) {
    engine::Ref<UICastle> self(this);
    unearthTimeId = TimerManager::Add(static_cast<float>(remaining), [self](int) {
      if (UICastle* v = self.get()) {
        // The timer has fired, so its id is dropped before ProcessUnearthTime runs again and would
        // try to delete it. Clearing the start time in between moves that second pass on from the
        // finished wait.
        v->unearthTimeId = -1;
        v->CastleCollectWaitTimeFinished();
        v->ProcessUnearthTime();
      }
    });
    PlayProductionEffect(kProducingEffect, true);
    ShowBuildingTimeUI();
    return;
  }
  PlayProductionEffect(kIdleEffect, false);
  // Loot still to drop shows its own bubble; the hammer asks for a collection only once it is out.
  SetActive(hammerIcon.get(), c->loots.empty());
  HideBuildingTimeUI();
  SetRedWorkerFlag(false);
}

void UICastle::PlayProductionEffect(const char* key, bool cloud) {
  // The producing and idle loops share one field. The old effect is destroyed first, or it would
  // go on playing with nothing left pointing to it.
  if (engine::GameObject* old = effects_buildcastle_harvestgx.get()) engine::Object::Destroy(old);
  effects_buildcastle_harvestgx = LoopEffect(key, {0, 105, 0}, transform());
  if (uiPieceBase)
    if (engine::GameObject* c = uiPieceBase->uiCloud.get()) c->SetActive(cloud);
}

void UICastle::CastleCollectWaitTimeFinished() {
  if (Castle* c = castle()) c->startUnearthTime = 0;
  Save();
}

void UICastle::StartCastleCollect() {
  Castle* c = castle();
  const PiecesMakingObject* row = ProductionRow();
  if (!c || !row) {
    engine::Log::Error("UICastle " + obid + ": no PiecesMaking row for its level, nothing collected");
    return;
  }
  // RandBound takes two parallel lists, so the first uid belongs to the first weight and so on.
  // Pieces A and B with weights 3 and 1 become "A,B" and "3,1".
  std::string uids, weights;
  for (const WeightObject& w : row->PieceWeights) {
    uids += (uids.empty() ? "" : ",") + w.Uid;
    weights += (weights.empty() ? "" : ",") + std::to_string(w.Weight);
  }
  // Starts from an empty table and makes PieceAmount separate draws. The same piece may come up
  // again and then raises its count: draws of A, A and B leave A at 2 and B at 1. A draw that
  // yields nothing adds nothing.
  c->loots = LootTable();
  for (int i = 0; i < row->PieceAmount; ++i)
    if (const std::optional<std::string> drawn = RandomUtils::RandBound(uids, weights, ','); drawn && !drawn->empty())
      ++c->loots[*drawn];
  const engine::Vector3 from = pieceviews::GameToUiPosition(transform()->position());
  for (const CurrencyObject& reward : row->StepRewards) {
    const Define::Currency currency = Define::ToCurrency(reward.Currency);
    if (currency == Define::Currency::UNKNOW) continue;
    GameManager::PlayCurrencyAnimate(currency, reward.Amount, from, Define::CurrencyChangeType::PIECE, obid);
  }
  // Saved before the effects and the delayed bubble, so the drawn loot is kept even if the view
  // goes away in between. Init calls OpenLootsTips when the castle is shown again.
  Save();
  SetActive(hammerIcon.get(), false);
  if (uiPieceBase && uiPieceBase->animate) {
    if (engine::Image* highlight = uiPieceBase->uiHighlight.get()) highlight->gameObject()->SetActive(true);
    PlayState("effects_building_harvesttips2");
  }
  OneShotEffect(kHarvestSmoke, {0, 45, 0}, transform(), true, 3);
  RefreshData();
  engine::Ref<UICastle> self(this);
  // The highlight, the loot bubble and the USE_MONUMENT event wait for the harvest effect. If the
  // view is gone by then, all three are skipped.
  TimerManager::Add(kLootTipsDelay, [self](int) {
    UICastle* v = self.get();
    if (!v) return;
    if (v->uiPieceBase)
      if (engine::Image* highlight = v->uiPieceBase->uiHighlight.get()) highlight->gameObject()->SetActive(false);
    v->OpenLootsTips();
    GameEvent::USE_MONUMENT.Broadcast(v->castle());
  });
}

void UICastle::CheckLoot() {
  Castle* c = castle();
  if (!c || c->loots.empty()) return;
  // The table is replaced by what LooksDrop returns. While anything is left in it the castle keeps
  // its loot, and another tap tries again. Only an empty table closes the bubble and starts the
  // next wait.
  c->loots = LootDrop::LooksDrop(Tile(), c->loots, CreatePieceSource::Normal);
  Save();
  if (!c->loots.empty()) return;
  CloseLootsTips();
  StartUnearth();
}

void UICastle::StartUnearth() {
  // The wait is stored as its starting moment, not as a countdown. The time left is worked out
  // from the clock and the delay of the current level's row.
  if (Castle* c = castle()) c->startUnearthTime = Now();
  Save();
  ProcessUnearthTime();
}

// ---- upgrade points ----------------------------------------------------------------------------------------------

bool UICastle::UpdateCastleLevel(const std::string& buildingObid) {
  Castle* c = castle();
  // The return value tells whether the building was taken. A base refuses here because it is fed
  // through CastleEatBuilding instead.
  if (!c || c->isBase) return false;
  const engine::Vector3 from = pieceviews::GameToUiPosition(transform()->position());
  // At the top level there is no next row to pay towards, so the building is exchanged for coins
  // and still counts as taken.
  if (c->level >= castle_rules::kMaxLevel) {
    UpgradeAnimate();
    const int coins = PieceManager::Instance()->GetBuildingExchangeByObid(buildingObid);
    GameManager::PlayCurrencyAnimate(Define::Currency::COIN, coins, from, Define::CurrencyChangeType::MAXCASTLE, obid);
    return true;
  }
  // The price of a level is kept on the row of the level being reached: a castle at level 2 looks
  // up the row ending in "_3" for UpgradePrice.
  const std::string nextId = c->obid + "_" + std::to_string(c->level + 1);
  const PiecesMakingObject* next = PiecesMakingManager::Instance()->GetPiecesMakingById(nextId);
  const PiecesToUpgradeObject* points = PiecesMakingManager::Instance()->GetPiecesToUpgradeById(buildingObid);
  // Without its rows the drop would eat the building for nothing: it is refused and stays the player's.
  if (!next || !points) {
    engine::Log::Error("UICastle " + obid + ": no " + (next ? "PiecesToUpgradeMonument row " + buildingObid
                                                            : "PiecesMaking row " + nextId) +
                       ", the building is not taken");
    return false;
  }
  if (castle_rules::AddUpgradePoints(*c, points->UpgradePoints, next->UpgradePrice)) {
    engine::Log::Info(engine::Format("{0} CastleLevel = {1}", obid, c->level));
    // The panel opens after a delay, so it gets a copy. It shows the castle as it was at this
    // level-up, even if the model has changed or the view has gone since.
    const Castle levelled = *c;
    TimerManager::Add(kLevelUpPanelDelay, [levelled](int) {
      UIManager::Instance()->OpenUI(ModuleEnum::UICastleLevelUpLogic, {std::any(levelled)});
    });
  }
  Save();
  ShowCastleLevel();
  engine::Transform* canvas = pieceviews::GameCanvas();
  engine::Vector3 at = transform()->localPosition();
  at.y += kArrowRaise;
  OneShotEffect(kUpgradeEffect, at, pieceviews::EffectLayer(), false, 3);
  engine::Vector3 fly = pieceviews::FixGrassPosForPiece(Raised(200));
  fly.y += 80;
  const int gained = points->UpgradePoints;
  OneShotEffect(kFlyPointsEffect, canvas ? canvas->InverseTransformPoint(fly) : fly, canvas, true, 5,
                [gained](engine::GameObject& e) {
                  if (engine::Transform* t = e.transform()->Find("AmountText"))
                    if (auto* text = t->gameObject()->GetComponent<engine::Text>())
                      text->SetText(engine::Format("+  <sprite name=img_level_star> {0}", gained));
                });
  UpgradeAnimate();
  return true;
}

void UICastle::ShowCastleLevel() {
  const Castle* c = castle();
  if (!c || c->isBase) return;
  // The stars are created once and then only updated. They sit at a world position of their own,
  // which is why dragging and disabling the view handle them separately.
  if (!uICastleLevelLogic) uICastleLevelLogic = UICastleLevelLogic::Create(Raised(kStarsRaise));
  if (UICastleLevelLogic* stars = uICastleLevelLogic.get()) stars->UpdateStar(*c);
}

// ---- red workers -------------------------------------------------------------------------------------------------

bool UICastle::IsUseRedWorker() const {
  const Castle* c = castle();
  // isUseRedWorking is the same flag that ProcessRedGnomesTime hands to red_worker::Take, so while
  // it is set no second red worker is accepted.
  return c && !isUseRedWorking && castle_rules::MayTakeRedWorker(*c, ProductionDelay(), Now());
}

bool UICastle::ProcessRedGnomesTime(BoardPiece& redWorker) {
  auto* worker = dynamic_cast<UIBoostWR*>(&redWorker);
  Castle* c = castle();
  if (!c || !worker || !UIBoostWR::IsFree(worker) || !IsUseRedWorker()) return false;
  // Prepares the castle for the worker and returns the seconds left for it to cover. An idle base
  // starts its build here; a running build or wait is only measured.
  const auto start = [&] {
    if (c->isBase && c->startBuildingTime <= 0) {
      c->castTime = GetCastTime();
      c->startBuildingTime = Now();
      // The player's own worker count is left alone on this path. The flag makes BuildingFinished
      // and StopBuilding skip the return of a worker that was never taken.
      c->isRedWorker = true;
    }
    HideBuildingTipsUI();
    SetRedWorkerFlag(false);
    int remaining = 0;
    if (c->isBase) {
      remaining = CalTimeRemainingBuilding();
      c->buildingIndexs.clear();
    } else {
      remaining = UnearthRemaining();
    }
    UpdateView();
    RefreshData();
    Save();
    return remaining;
  };
  const auto book = [this](UIBoostWR* w, int remaining, int bank) { BookRedWorker(w, remaining, bank); };
  return red_worker::Take({*this, isUseRedWorking, "castle", start, book}, *worker);
}

void UICastle::BookRedWorker(UIBoostWR* worker, int remaining, int bank) {
  Castle* c = castle();
  if (!worker || !c) return;
  // Tells whether the worker has at least one second left after the job. A bank of 100 against 60
  // remaining leaves 40 and is spare; 60 against 60 leaves 0 and is not.
  const bool spare = bank - remaining >= 1;
  // The castle's model is saved whether or not a build or wait was still running to book.
  if (!red_worker::Book(*this, *worker, c->isBase ? &c->startBuildingTime : &c->startUnearthTime, remaining, bank))
    Save();
  // If the build has no time left, this call finishes it and clears isBase, so the isBase tests
  // that follow see a finished castle.
  ShowBuildingTimeUI();
  if (!spare) {
    if (!c->isBase) ProcessUnearthTime();
    return;
  }
  engine::Ref<UICastle> self(this);
  // With time to spare, the wait ends when the worker's comeback delay is over and not at once.
  // The castle is looked up again then, and a base is left alone because this step ends only
  // production waits.
  TimerManager::Add(UIBoostWR::kComeBackDelay, [self](int) {
    UICastle* v = self.get();
    if (!v || !v->castle() || v->castle()->isBase) return;
    v->CastleCollectWaitTimeFinished();
    v->ProcessUnearthTime();
  });
}

void UICastle::RedWorkerFinishedTip(std::vector<BoardPiece*> redWorkers) {
  SetRedWorkerFlag(red_worker::AnyCovers(redWorkers, GetNeedBuildingTime()));
}

void UICastle::SetRedWorkerFlag(bool on) {
  red_worker::SetFlag(redWorkerFlag, on, transform(), {0, 150, 0}, 0.74f);
}

// ---- looks -------------------------------------------------------------------------------------------------------

void UICastle::UpdateView() {
  const Castle* c = castle();
  if (!uiPieceBase || !c) return;
  SpritesManager::SpritePtr sprite = SpritesManager::Instance()->GetSpriteById(c->obid);
  engine::Image* image = uiPieceBase->uiImage.get();
  if (image) image->SetSprite(sprite);
  if (engine::Image* highlight = uiPieceBase->uiHighlight.get()) highlight->SetSprite(sprite);
  if (engine::GameObject* base = uiPieceBase->uiBase.get()) base->SetActive(true);
  // The slots and the hint icon show the highest-level building of the castle's type, whatever was
  // put in, since the model stores only slot indexes.
  const std::string top = Building::GetObid(c->objType, Building::GetMaxLevel(c->objType));
  SpritesManager::SpritePtr topSprite = SpritesManager::Instance()->GetSpriteById(top);
  bool anyShown = false;
  for (size_t i = 0; i < uiPieceBase->uiBuildings.size(); ++i) {
    engine::Image* slot = uiPieceBase->uiBuildings[i].get();
    if (!slot) continue;
    // A slot shows only on a base whose list holds its index: with indexes 0 and 1, the first two
    // pictures are on and the rest are off.
    const bool shown = c->isBase && std::find(c->buildingIndexs.begin(), c->buildingIndexs.end(),
                                              static_cast<int32_t>(i)) != c->buildingIndexs.end();
    slot->SetSprite(topSprite);
    slot->gameObject()->SetActive(shown);
    anyShown = anyShown || shown;
  }
  // The castle's own image gives way to the slot pictures. It is back as soon as no slot shows: on
  // an empty base, during a build and on a finished castle.
  if (image) image->gameObject()->SetActive(!anyShown);
  // The base's hint shows the building it asks for.
  if (engine::Transform* wanted = iconGo ? iconGo->Find("Building") : nullptr)
    if (auto* picture = wanted->gameObject()->GetComponent<engine::Image>()) picture->SetSprite(topSprite);
  // Runs at every redraw of a finished castle, not just the first, so listeners to the unlock
  // event get it repeatedly.
  ActualUnlockPiece();
}

void UICastle::RefreshData() {
  const Castle* c = castle();
  // Under fog the icons and the timer are left as they are; FogUnLock calls this again once the
  // fog is lifted.
  if (!c || Fogged()) return;
  if (c->isBase) {
    SetGrayCastle(true);
    if (c->startBuildingTime > 0) {
      SetActive(iconGo.get(), false);
    } else if (c->buildingIndexs.size() >= static_cast<size_t>(castle_rules::kSlots)) {
      SetActive(iconGo.get(), false);
      // A full base shows the hammer to ask for the build. The early return keeps it on, as the
      // line after this chain would switch it off.
      SetActive(hammerIcon.get(), true);
      ProcessUnearthTime();
      return;
    } else {
      SetActive(iconGo.get(), OnOpenLand());
    }
    SetActive(hammerIcon.get(), false);
  } else {
    SetGrayCastle(false);
    SetActive(iconGo.get(), false);
  }
  // For a finished castle the hammer is settled here, depending on the wait and on any loot left.
  ProcessUnearthTime();
}

void UICastle::SetGrayCastle(bool flag) {
  if (!uiPieceBase) return;
  if (engine::GameObject* base = uiPieceBase->uiBase.get())
    if (auto* image = base->GetComponent<engine::Image>()) image->SetColor(WHITE_COLOR);
  if (engine::Image* image = uiPieceBase->uiImage.get()) {
    // The tint goes back to white first, so colour left on the image does not mix with the grey
    // effect.
    image->SetColor(WHITE_COLOR);
    image->gameObject()->GetOrAddComponent<UITileEffect>()->SetGrayCastle(flag);
  }
}

void UICastle::UpgradeAnimate() { PlayState("effects_building_upgrade2"); }
void UICastle::IdleAnimate() { PlayState("effects_building_state1"); }

void UICastle::PlayDragAttention() {
  const Castle* c = castle();
  if (!c || !uiPieceBase || !uiPieceBase->animate) return;
  PlayState("CastlePlay");
  if (UICastleLevelLogic* stars = uICastleLevelLogic.get()) stars->OnPlayStarAni(*c);
  if (engine::Image* highlight = uiPieceBase->uiHighlight.get()) highlight->gameObject()->SetActive(true);
}

void UICastle::StopDragAttention() {
  if (!uiPieceBase || !uiPieceBase->animate) return;
  EmptyAnimate();
  if (UICastleLevelLogic* stars = uICastleLevelLogic.get()) stars->OnStopPlayStarAni();
  if (engine::Image* highlight = uiPieceBase->uiHighlight.get()) highlight->gameObject()->SetActive(false);
}

void UICastle::ClickAnimate() {
  engine::Transform* t = transform();
  // Stops a shake that is still running, so quick taps do not stack. The completion step sets the
  // scale to exactly 1, leaving no drift from the shake.
  engine::Tweens::Kill(t);
  engine::Ref<UICastle> self(this);
  engine::Tweens::ShakeScale(t, 0.15f, {0.01f, 0.01f, 0.01f}, 1, 0, true).SetTarget(t).OnComplete([self] {
    if (UICastle* v = self.get()) v->transform()->SetLocalScale({1, 1, 1});
  });
}

void UICastle::ShowArrowDelay(float delay) {
  // Without the isShowArrow test, a repeated call would raise the same arrow by kArrowRaise once
  // more.
  if (!OnOpenLand() || isShowArrow) return;
  UIPiece::ShowArrowDelay(delay);
  if (engine::GameObject* a = arrow.get()) {
    engine::Vector3 p = a->transform()->localPosition();
    p.y += kArrowRaise;
    a->transform()->SetLocalPosition(p);
  }
}

// ---- hooks -------------------------------------------------------------------------------------------------------

void UICastle::Init() {
  UIPiece::Init();
  iconGo = transform()->Find("Content/Image/Icon");
  hammerIcon = transform()->Find("Content/Image/HammerIcon");
  const Castle* c = castle();
  if (!c) return;
  SetActive(iconGo.get(), OnOpenLand());
  if (c->startBuildingTime > 0) {
    SetActive(iconGo.get(), false);
    SetActive(hammerIcon.get(), false);
  }
  UpdateView();
  // A build that ended while the game was closed earns its event token once the event data is in.
  if (c->isBase && c->startBuildingTime > 0 && CalTimeRemainingBuilding() < 1)
    ports::Use<Rush>().AddBuildingIndex(c->objectIndex);
  // Has to come after the token check above: this may run BuildingFinished, which zeroes the start
  // time that check reads. From here on isBase may be false, and ShowCastleLevel then adds the
  // stars.
  ShowBuildingTimeUI();
  OpenLootsTips();
  ShowCastleLevel();
  RefreshData();
  // RefreshData returns early under fog, so this direct call is what sets the wait timer for a
  // fogged castle.
  ProcessUnearthTime();
}

void UICastle::FogUnLock(bool actualUnlock, bool isFly) {
  UIPiece::FogUnLock(actualUnlock, isFly);
  UpdateView();
  RefreshData();
}

void UICastle::CreateTokenSprite() {
  const engine::Vector3 at = Raised(kTokenRaise);
  ports::Use<Rush>().CreateGnomeActivitySprite(obid, {at.x, at.y, 0});
}

void UICastle::SetGray(bool isGray) {
  UIPiece::SetGray(isGray);
  if (engine::GameObject* base = uiPieceBase ? uiPieceBase->uiBase.get() : nullptr) {
    if (auto* image = base->GetComponent<engine::Image>()) image->SetColor(isGray ? GRAY_COLOR : WHITE_COLOR);
    base->GetOrAddComponent<UITileEffect>()->SetGray(isGray);
  }
}

void UICastle::SetPurple(bool isPurple) {
  // This is more than a look: it changes the model's availability, and GetNeedBuildingTime answers
  // 0 for a castle that is not available.
  if (data) data->IsAvailable = !isPurple;
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr)
    image->gameObject()->GetOrAddComponent<UITileEffect>()->SetGray(isPurple);
}

void UICastle::ActualUnlockPiece() {
  if (IsIntegratedCastle()) GameEvent::ACTUAL_UNLOCK_PIECE.Broadcast(data);
}

void UICastle::StopHintAnimation() {
  UIPiece::StopHintAnimation();
  RefreshData();
}

void UICastle::Highlight() {
  if (engine::GameObject* base = uiPieceBase ? uiPieceBase->uiBase.get() : nullptr)
    if (auto* animator = base->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  // The slot pictures are hidden for the duration of the highlight. StopHighlight brings them back
  // through UpdateView, which reads them from the model.
  if (uiPieceBase)
    for (const auto& slot : uiPieceBase->uiBuildings)
      if (engine::Image* s = slot.get()) s->gameObject()->SetActive(false);
  UIPiece::Highlight();
}

void UICastle::StopHighlight() {
  UIPiece::StopHighlight();
  if (engine::GameObject* base = uiPieceBase ? uiPieceBase->uiBase.get() : nullptr)
    if (auto* animator = base->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  UpdateView();
}

void UICastle::OpenUI() {
  UIPiece::OpenUI();
  const Castle* c = castle();
  if (!c) return;
  switch (CurrentStage()) {
    // Returns instead of breaking, so a tap that drops loot leaves the arrow alone, while the
    // other stages go on to HideArrowDelay.
    case Stage::LootPending: CheckLoot(); return;
    case Stage::Building: {
      const int remaining = CalTimeRemainingBuilding();
      if (worker_task::OnTap(remaining) == worker_task::Tap::FinishFree) {
        BuildingFinished();
        break;
      }
      engine::Ref<UICastle> self(this);
      std::function<void()> finish = [self] {
        if (UICastle* v = self.get()) v->BuildingFinished();
      };
      // std::any stores the exact type it is given and any_cast needs that same type back, so the
      // pointer is converted to UIPiece* first. Passing this directly would store a UICastle*.
      UIPiece* opener = this;
      OpenPanel(ModuleEnum::UICompleteNowLogic,
                {std::any(remaining), std::any(std::move(finish)), std::any(true), std::any(opener)});
      break;
    }
    case Stage::FullBase: CheckCastle(); break;
    case Stage::Feeding: OpenPanel(ModuleEnum::UICastleTipsLogic, {std::any(obid)}); break;
    case Stage::Producing:
    case Stage::Ready: OpenProductionPanel(); break;
  }
  HideArrowDelay();
}

// The castle is used here without a null test, so the caller must have checked it, as OpenUI does.
void UICastle::OpenProductionPanel() {
  Castle* c = castle();
  engine::Ref<UICastle> self(this);
  // A wait that ended while the game was closed (or the timer has not fired yet) ends at the tap.
  if (c->startUnearthTime >= 1 && UnearthRemaining() < 1) {
    // Ending the wait sets startUnearthTime to 0, so the same tap falls through to the collect
    // panel and the player need not tap twice.
    CastleCollectWaitTimeFinished();
    ProcessUnearthTime();
  }
  if (c->startUnearthTime < 1) {
    // The panel has two forms. With no wait it gets 0 seconds, the collect callback and true;
    // during a wait it gets the time left, a callback that ends the wait, and false. Either way it
    // receives a copy of the castle, so later changes to the model do not reach it.
    std::function<void()> collect = [self] {
      if (UICastle* v = self.get()) v->StartCastleCollect();
    };
    OpenPanel(ModuleEnum::UICastleWaitCollectLogic, {std::any(0), std::any(std::move(collect)), std::any(Castle(*c)),
                                                     std::any(true)});
    return;
  }
  std::function<void()> endWait = [self] {
    if (UICastle* v = self.get()) {
      v->CastleCollectWaitTimeFinished();
      v->ProcessUnearthTime();
    }
  };
  OpenPanel(ModuleEnum::UICastleWaitCollectLogic,
            {std::any(UnearthRemaining()), std::any(std::move(endWait)), std::any(Castle(*c)), std::any(false)});
}

void UICastle::EndDrag() {
  if (UICastleLevelLogic* stars = uICastleLevelLogic.get()) {
    // The stars and the timer do not move with the view, so they are placed again from its new
    // position when the drag ends.
    stars->UpdatePosition(Raised(kStarsRaise));
    stars->Show();
  }
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) {
    timer->Show();
    timer->UpdatePosition(pieceviews::TimerPosition(transform()->position(), dataType));
  }
  OpenLootsTips();
}

void UICastle::BeginDrag() {
  CloseLootsTips();
  UIPiece::BeginDrag();
  if (UICastleLevelLogic* stars = uICastleLevelLogic.get()) stars->Hide();
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) timer->Hide();
  // The build offer is closed, not hidden: EndDrag does not bring it back, and a tap on the full
  // base opens a new one.
  HideBuildingTipsUI();
}

void UICastle::OnViewDisabled() {
  if (engine::GameObject* e = effects_buildcastle_harvestgx.get()) engine::Object::Destroy(e);
  effects_buildcastle_harvestgx = nullptr;
  HideArrowDelay();
  SetRedWorkerFlag(false);
  HideBuildingTipsUI();
  // The bubbles stand on the board canvas, not under the view: they go with it.
  HideBuildingTimeUI();
  if (UICastleLevelLogic* stars = uICastleLevelLogic.get()) engine::Object::Destroy(stars->gameObject());
  uICastleLevelLogic = nullptr;
  // Cancels the wait timer only. startUnearthTime stays in the model, so a later view can work out
  // the remaining time from it.
  TimerManager::Delete(unearthTimeId);
  unearthTimeId = -1;
  if (listening_) {
    GameEvent::APPLICATION_FOCUS.RemoveListener(this, &UICastle::ProcessUnearthTime);
    GameEvent::RED_WORKER_FINISHED_TIP.RemoveListener(this, &UICastle::RedWorkerFinishedTip);
  }
  listening_ = false;
  UIPiece::OnViewDisabled();
}
