/*
 * Runs a plant's life on the board, from growth and harvest to clearing and collecting. At level 4
 * the model's curLimit, startCollectTime, lastActiveTime and loots decide what a tap, a timer or a
 * redraw does. Emptying a harvest starts the next growth, and when curLimit reaches 0 a worker
 * clears the withered plant. At level 5 the piece is produce that a tap collects. Growth and
 * clearing are stored as start times in the model, so Init can resume either, while effects,
 * bubbles and timers belong to the view and are released in Destory.
 */
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIPlant.h"

#include <algorithm>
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
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/UITileEffect.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIBase.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/SpeedUp.h"
#include "game/pieceviews/UICollectTipsLogic.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/UIRemoveObstacleTimeLogic.h"
#include "game/pieceviews/UIRemoveTipsLogic.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

// A bubble that is closing counts as gone: a new one may open over the plant meanwhile.
template <class T>
bool Open(const engine::Ref<T>& bubble) {
  return bubble && !bubble->UIIsClose();
}

using view_parts::Map;
using view_parts::Now;

// An empty reference is skipped, so callers need not check whether the template has the part.
void SetShown(const engine::Ref<engine::Image>& part, bool shown) {
  if (engine::Image* i = part.get()) i->gameObject()->SetActive(shown);
}

// The small marks stand at the piece's top corner, clear of its picture.
constexpr engine::Vector3 kCornerMark{46, 46, 0};

// A failure to play the effect is logged and gives null, so the plant works on without it. The
// caller's field then stays empty and its next attempt tries again.
engine::GameObject* PlantLoopEffect(const char* key, engine::Transform* under, engine::Vector3 at = {}) {
  try {
    return EffectPool::Instance()->PlayLoopEffect(key, at, under);
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Plant without its effect ") + key + ": " + ex.what());
    return nullptr;
  }
}

// The key must be the one the effect was played with, since it goes back to the pool under that
// key. The reference is emptied even if its object is already gone, so a second drop does nothing.
void DropLoopEffect(const char* key, engine::Ref<engine::GameObject>& effect) {
  if (engine::GameObject* g = effect.get()) EffectPool::Instance()->PushLoopEffect(key, g);
  effect = nullptr;
}

}  // namespace

// The order of the tests matters, because curLimit decides first which fields count. With curLimit
// 2 and no start time the plant is Ripe. With curLimit 0 and no clearing under way, loot makes it
// Cleared and an empty table Withered.
UIPlant::State UIPlant::StateOf(const Plant& p) {
  if (p.curLimit >= 1) return p.startCollectTime > 0 ? State::Growing : State::Ripe;
  if (p.lastActiveTime > 0) return State::Clearing;
  return p.loots.empty() ? State::Withered : State::Cleared;
}

// ---- creation ----------------------------------------------------------------------------------------------------

bool UIPlant::RollFirstHarvest(Plant& p, const PiecesReproductionObject& row) {
  // Only an untouched level 4 plant is rolled. Loot, a growth start or a clearing start mean that
  // it already has a state, which a new roll would overwrite. The rolled plant has loot and no
  // start time, so it is ripe at once.
  if (p.level != 4 || p.curLimit < 1 || !p.loots.empty() || p.startCollectTime > 0 || p.lastActiveTime > 0)
    return false;
  int count = RandomUtils::Range(row.ReproductionRange.Min, row.ReproductionRange.Max);
  // The fixed count replaces the random one instead of adding to it, and only if the row yields
  // kFirstDropProduce.
  if (DataUser::Instance()->GetFirstDropPlant() && row.ReproductionId == kFirstDropProduce) count = kFirstDropCount;
  p.loots = LootTable();
  p.loots[row.ReproductionId] = count;
  return true;
}

// A model that is not a Plant still gets its view, but no row and no first harvest. The row is
// looked up for levels up to 4, so level 5 produce goes without one.
UIPlant* UIPlant::Create(engine::Transform* parent, MergeObject* model, engine::Vector3 position) {
  UIPlant* view = CreateKind<UIPlant>(parent, model, position, kTemplateKey, false, false);
  Plant* p = dynamic_cast<Plant*>(model);
  if (p && p->level <= 4)
    if (PiecesReproductionManager* rows = PiecesReproductionManager::Instance())
      view->reproductionObject = rows->GetReproductionObject(p->obid);
  if (p && view->reproductionObject && RollFirstHarvest(*p, *view->reproductionObject))
    // A restored plant is saved at once; a new one is saved by the board once it stands on its tile.
    if (PieceSaveData* saved = DataMap::Instance()->GetPieceByIndex(p->objectIndex))
      DataMap::Instance()->UpdatePieces(p->objectIndex, *p, saved->grassIndex);
  // Announced last, so that listeners find the row set and the first harvest already in the model.
  GameEvent::PIECE_CREATED.Broadcast(model);
  return view;
}

// Null both without a model and for a model of another type, so callers check the result before
// using it.
Plant* UIPlant::plant() const { return dynamic_cast<Plant*>(data); }

// The listeners are added here and not in Create. listening_ records it, so that Destory, which
// may also run on a view that never started, removes only what was added.
void UIPlant::Start() {
  UIPiece::Start();
  GameEvent::LAST_REMOVE_OBSTACLE_TIME.AddListener(this, &UIPlant::NoticeLastRemoveObstacleTime);
  // The growth is measured again from its stored start when the focus event comes, so one that ran
  // out in the meantime is harvested then.
  GameEvent::APPLICATION_FOCUS.AddListener(this, &UIPlant::CalCollect);
  listening_ = true;
}

// ---- growth --------------------------------------------------------------------------------------------------------

int UIPlant::GetCastTime() const {
  const Plant* p = plant();
  // A stored duration wins over the row, so a change of the festival factor does not alter a
  // growth already under way.
  if (p && p->castTime > 0) return p->castTime;
  const int delay = reproductionObject ? reproductionObject->Delay : 0;
  // The cast drops the fraction: a delay of 15 with a factor of 0.5 gives 7. Without a row the
  // result is 0.
  return static_cast<int>(ports::Use<Festival>().ShortenHarvestTimeFactor() * static_cast<float>(delay));
}

// Zero means either that nothing is growing or that the growth is over; callers tell them apart by
// startCollectTime.
int UIPlant::GrowthRemaining() const {
  const Plant* p = plant();
  if (!p || p->startCollectTime < 1) return 0;
  return time_left::Left(p->startCollectTime, GetCastTime(), Now());
}

// Leaves collectTimerId as it is, which is why CalCollect asks TimerManager whether the timer
// exists instead of testing the id for zero.
void UIPlant::DeleteGrowthTimer() {
  if (collectTimerId > 0) TimerManager::Delete(collectTimerId);
}

// Reached from Init, from the focus event and from StartNextCollect, so it has to bear repeated
// calls: a live timer is kept and the growing effect is started only if there is none.
void UIPlant::CalCollect() {
  Plant* p = plant();
  if (!p || p->level != 4 || p->curLimit < 1 || p->startCollectTime < 1) return;
  const int remaining = GrowthRemaining();
  // A growth can end with no timer running, for example before a saved plant is shown again. It is
  // harvested here directly.
  if (remaining < 1) {
    DeleteGrowthTimer();
    Collect();
    return;
  }
  if (!TimerManager::IsExist(collectTimerId)) {
    // The timer may outlast the view, so it holds a Ref and does nothing once the view is gone.
    engine::Ref<UIPlant> self(this);
    collectTimerId = TimerManager::Add(static_cast<float>(remaining), [self](int) {
      if (UIPlant* v = self.get()) v->Collect();
    });
  }
  if (!effects_glowthtips01) effects_glowthtips01 = PlantLoopEffect(kGrowEffect, transform(), kCornerMark);
}

void UIPlant::Collect() {
  Plant* p = plant();
  // The start time is cleared further down, so when the timer, the bubble and a tap all report the
  // same growth, only the first gets past this line and rolls loot.
  if (!p || p->startCollectTime < 1) return;
  if (p->curLimit < 0) {
    p->curLimit = 0;
    CloseLootsTips();
    UpdateView();
    Save();
    return;
  }
  p->castTime = 0;
  p->startCollectTime = 0;
  p->loots = LootTable();
  if (const PiecesReproductionObject* row = reproductionObject)
    p->loots[row->ReproductionId] = RandomUtils::Range(row->ReproductionRange.Min, row->ReproductionRange.Max);
  // Saved right after the roll, so the stored plant already has this harvest and loading it does
  // not roll another.
  Save();
  UpdateView();
  OpenLootsTips();
  DeleteGrowthTimer();
  DropLoopEffect(kGrowEffect, effects_glowthtips01);
}

void UIPlant::StartNextCollect() {
  Plant* p = plant();
  if (!p) return;
  p->curLimit -= 1;
  // Going from 2 to 1 starts a new growth now. Going from 1 to 0 leaves the start at 0, and
  // UpdateView then shows the withered plant.
  p->startCollectTime = p->curLimit >= 1 ? Now() : 0;
  // Must be zeroed before GetCastTime is asked, since that returns a stored duration unchanged and
  // the last growth's time would carry over.
  p->castTime = 0;
  if (p->startCollectTime > 0) p->castTime = GetCastTime();
  // Comes before the redraw and the save, so a growth that CalCollect finds finished is already
  // part of what they show and store.
  CalCollect();
  UpdateView();
  Save();
}

// ---- the harvest's drop ----------------------------------------------------------------------------------------------

void UIPlant::CheckLoot() {
  Plant* p = plant();
  if (!p || !ShowsLootTips()) return;
  // Noted before the drop, because afterwards the table may no longer contain this produce.
  if (p->loots.contains(kFirstDropProduce)) DataUser::Instance()->SetFirstDropPlant();
  UIGrass* grass = Tile();
  // What comes back replaces the plant's table. While anything is left in it, the steps below are
  // skipped, the rest is saved and a later tap tries again.
  p->loots = LootDrop::LooksDrop(grass, p->loots, CreatePieceSource::Normal);
  if (p->loots.empty()) {
    // A harvest still has curLimit at 1 or more here, since StartNextCollect lowers it only later.
    // A value below 1 therefore means that this loot came from clearing.
    if (p->curLimit < 1) {
      // The clearing loot is out: the withered plant leaves its tile.
      if (grass) grass->SetLocked(true);
      try {
        EffectPool::Instance()->PlayEffect(kLeaveEffect, transform()->position(), pieceviews::EffectLayer(), false, 3.0f);
      } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("Plant cleared without its effect: ") + ex.what());
      }
      RemoveClickAnimate();
      engine::Ref<UIPlant> self(this);
      // Removal waits for kRemoveDelay, so the leaving animation can be seen on the locked tile.
      // The view and its tile are looked up again when the timer fires, and nothing happens if
      // either is gone.
      TimerManager::Add(kRemoveDelay, [self](int) {
        UIPlant* v = self.get();
        if (UIGrass* g = v ? v->Tile() : nullptr) g->RemovePiece(true);
      });
    }
    // Paid once for each emptied table, after a harvest as well as after clearing, and not for a
    // tap that leaves loot behind. An unknown currency or an amount of 0 pays nothing.
    if (const PiecesReproductionObject* row = reproductionObject) {
      const Define::Currency currency = Define::ToCurrency(row->StepReward.Currency);
      if (currency != Define::Currency::UNKNOW && row->StepReward.Amount > 0)
        GameManager::PlayCurrencyAnimate(currency, row->StepReward.Amount,
                                         pieceviews::GameToUiPosition(transform()->position()),
                                         Define::CurrencyChangeType::PIECE, obid);
    }
    CloseLootsTips();
    // The last harvest also passes here, with curLimit 1, and StartNextCollect then takes it to 0.
    // Loot from clearing, with curLimit 0, starts nothing.
    if (p->curLimit > 0) StartNextCollect();
  }
  Save();
}

// ---- clearing the withered plant ------------------------------------------------------------------------------------

void UIPlant::StartClearing() {
  Plant* p = plant();
  // A clearing already under way stops here, so confirming twice does not take a second worker.
  if (!p || p->curLimit > 0 || p->lastActiveTime > 0) return;
  ShowWorker(kWorkerAt);
  // Saved before the worker goes, so the idle count derived from the saved board never runs ahead.
  p->lastActiveTime = Now();
  Save();
  DataUser::Instance()->UpdateWorker(-1);
  ProcessObstacleTime();
}

// Serves both a clearing just started and one restored by Init. The time left is worked out from
// the stored start, so the countdown continues where it stands.
void UIPlant::ProcessObstacleTime() {
  Plant* p = plant();
  if (!p || p->level != 4 || p->curLimit >= 1 || p->lastActiveTime < 1) return;
  const ObstacleConfig* row = reproductionObject ? Plant::GetObstacleConfig(reproductionObject->Obstacle) : nullptr;
  const int remaining = time_left::Left(p->lastActiveTime, row ? row->delay : 0, Now());
  if (remaining < 1) {
    // An expired clearing ends through the same handler as the event, so its loot, its save and
    // the worker's return are the same either way.
    NoticeLastRemoveObstacleTime(p->objectIndex);
    return;
  }
  ShowWorker(kWorkerAt);
  // A countdown that exists is kept, even while hidden by a drag, so repeated calls do not stack a
  // second one.
  if (uIRemoveObstacleTimeLogic) return;
  engine::Vector3 at = transform()->position();
  at.y -= pieceviews::TimerLowering(dataType);
  uIRemoveObstacleTimeLogic = UIRemoveObstacleTimeLogic::Create(at, remaining, p->objectIndex);
}

void UIPlant::CloseTimer() {
  // A countdown that is already closing is not closed a second time. The reference is emptied in
  // either case, which lets ProcessObstacleTime create a new one.
  if (UIRemoveObstacleTimeLogic* t = uIRemoveObstacleTimeLogic.get(); t && !t->UIIsClose()) t->OnClose();
  uIRemoveObstacleTimeLogic = nullptr;
}

void UIPlant::NoticeLastRemoveObstacleTime(int objectIndex) {
  Plant* p = plant();
  // The event reaches each listening plant, so the index picks the right one. Because
  // lastActiveTime is zeroed below, a second notice for the same clearing brings neither more loot
  // nor another worker.
  if (!p || p->objectIndex != objectIndex || p->lastActiveTime <= 0) return;
  std::optional<LootTable> rolled;
  if (reproductionObject)
    rolled = PieceManager::Instance()->GetRemoveObstacleLoots(reproductionObject->Obstacle, -1, false);
  // No row or no roll leaves an empty table, and the check at the end then removes the piece.
  p->loots = rolled ? std::move(*rolled) : LootTable{};
  p->lastActiveTime = 0;
  Save();
  // Given back after the save, as in StartClearing, so the stored plant no longer counts as being
  // cleared when the number of workers changes.
  DataUser::Instance()->UpdateWorker(1);
  GameEvent::USE_WORKER.Broadcast();
  CloseTimer();
  HideWorker();
  OpenLootsTips();
  // A clearing row that drops nothing leaves nothing to tap: the piece goes at once.
  if (p->loots.empty()) {
    if (UIGrass* g = Tile()) g->RemovePiece(true);
  }
}

// ---- produce --------------------------------------------------------------------------------------------------------

void UIPlant::CollectProduce() {
  Plant* p = plant();
  UIGrass* grass = Tile();
  if (!p || !grass) return;
  // The id, the model copy and the position are all taken before RemovePiece, after which neither
  // the view nor its model may be read.
  const std::string id = p->obid;
  // A copy for the listeners: the view and its model go back to the pool with the tile's piece.
  Plant told(*p);
  const engine::Vector3 from = pieceviews::GameToUiPosition(transform()->position());
  grass->RemovePiece(true);
  GameManager::PlayPlantAnimate(from, 1, id);
  DataUser::Instance()->UpdateOrderPrices(id, 1);
  GameEvent::COLLECTION_REWARDED.Broadcast(&told);
}

void UIPlant::CollectLater() {
  UIGrass* grass = Tile();
  if (!grass) return;
  // The lock marks the plant as taken during the delay: CollectAllPlants passes over locked tiles
  // and so does not collect it again.
  grass->SetLocked(true);
  FastRemoveClickAnimate();
  engine::Ref<UIPlant> self(this);
  TimerManager::Add(kCollectDelay, [self](int) {
    if (UIPlant* v = self.get()) v->CollectProduce();
  });
}

// The tapped plant is taken by value as a Ref, because the routine lives on across its waits while
// that plant is removed from the board.
engine::Routine UIPlant::CollectAllPlants(engine::Ref<UIPlant> tapped) {
  // Read before the first wait, as the tapped piece may have left its tile afterwards. Without a
  // tile the distances are measured from 0, 0.
  int originx = 0, originy = 0;
  UIGrass* tappedTile = nullptr;
  if (UIPlant* v = tapped.get()) {
    tappedTile = v->Tile();
    if (tappedTile && tappedTile->data) {
      originx = tappedTile->data->x;
      originy = tappedTile->data->y;
    }
    v->CollectLater();
  }
  engine::Ref<UIGrass> tappedRef(tappedTile);
  engine::WaitForSeconds first{kCollectStep};
  co_await first;
  std::vector<std::pair<int, engine::Ref<UIPlant>>> produce;
  if (UIMap* map = Map())
    for (BoardPiece* piece : map->GetAllPlantPieces()) {
      auto* v = dynamic_cast<UIPlant*>(piece);
      UIGrass* g = v && v->data && v->data->level == 5 ? map->GetGrassByPiece(v) : nullptr;
      if (!g || !g->data) continue;
      // Squared distance is enough, since only the order counts. From a tap at (2, 2), a plant at
      // (3, 4) gets 1 + 4 = 5 and goes before one at (2, 5) with 9.
      const int dx = g->data->x - originx, dy = g->data->y - originy;
      produce.emplace_back(dx * dx + dy * dy, engine::Ref<UIPlant>(v));
    }
  // The stable sort keeps plants at the same distance in the order the map listed them.
  std::stable_sort(produce.begin(), produce.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : produce) {
    UIPlant* v = entry.second.get();
    UIGrass* g = v ? v->Tile() : nullptr;
    // Checked again at each plant's turn, since during the waits it may have been removed or its
    // tile locked. A skipped plant still uses up its step.
    if (g && g != tappedRef.get() && !g->Locked()) v->CollectLater();
    engine::WaitForSeconds step{kCollectStep};
    co_await step;
  }
}

// ---- looks ----------------------------------------------------------------------------------------------------------

void UIPlant::ShowTipBar() {
  const Plant* p = plant();
  if (!p || p->level != 4 || p->curLimit != 0) return;
  // The bar is copied once and afterwards only shown and hidden, until Destory takes it away.
  if (engine::GameObject* bar = uITipBar.get()) {
    bar->SetActive(true);
    return;
  }
  engine::GameObject* bar = nullptr;
  try {
    bar = UIBase::CopyTemplate(kTipBarTemplate, transform());
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Withered plant without its tip bar: ") + ex.what());
  }
  if (!bar) return;
  bar->transform()->SetLocalPosition({0, 15, 0});
  bar->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
  uITipBar = bar;
}

void UIPlant::HideTipBar() {
  if (engine::GameObject* bar = uITipBar.get()) bar->SetActive(false);
}

void UIPlant::ShowStarEffect() {
  // Fogged pieces get no star, which is why FogUnLock asks again. The last test keeps it to one
  // star when both Init and FogUnLock come here.
  if (!data || data->level < 5 || !OnOpenLand() || buildingStar) return;
  buildingStar = PlantLoopEffect(kStarEffect, transform(), kCornerMark);
}

void UIPlant::ShowHarvest() {
  if (data && data->level == 5 && OnOpenLand()) PlayState("effects_building_harvesttips1");
}

// ---- hooks ----------------------------------------------------------------------------------------------------------

void UIPlant::Init() {
  UIPiece::Init();
  UpdateView();
  OpenLootsTips();
  CalCollect();
  ProcessObstacleTime();
  ShowStarEffect();
  ShowHarvest();
}

// The base idle is not called: a level 5 plant on open land plays its harvest state and others do
// nothing.
void UIPlant::ShowIdle() {
  if (OnOpenLand()) ShowHarvest();
}

void UIPlant::FogUnLock(bool actualUnlock, bool isFly) {
  // The base goes first, because the tips and the star test for open land and were refused while
  // the fog lay on the piece.
  UIPiece::FogUnLock(actualUnlock, isFly);
  OpenLootsTips();
  ShowStarEffect();
}

void UIPlant::UpdateView() {
  UIPiece::UpdateView();
  const Plant* p = plant();
  if (!p || p->level != 4 || !uiPieceBase) return;
  engine::Image* image = uiPieceBase->uiImage.get();
  SpritesManager* sprites = SpritesManager::Instance();
  // Harvests remain. A growing plant gets its "_lock" sprite and the fence, while a ripe one only
  // loses both fences and keeps the picture as the base call left it.
  if (p->curLimit != 0) {
    if (p->startCollectTime > 0) {
      if (image) image->SetSprite(sprites->GetSpriteById(p->obid + "_lock"));
      SetShown(uiPieceBase->uiFence, true);
      SetShown(uiPieceBase->uiRuineFence, false);
    } else {
      SetShown(uiPieceBase->uiFence, false);
      SetShown(uiPieceBase->uiRuineFence, false);
    }
    return;
  }
  if (image && reproductionObject) image->SetSprite(sprites->GetOBPlantSprite(reproductionObject->Obstacle));
  SetShown(uiPieceBase->uiFence, false);
  SetShown(uiPieceBase->uiRuineFence, true);
  ShowTipBar();
}

void UIPlant::OpenLootsTips() {
  if (!OnOpenLand()) return;
  UIPiece::OpenLootsTips();
  // The glow needs loot to point at, and an effect already playing is not started again.
  if (data && !data->loots.empty() && !effectsHarvesttips01)
    effectsHarvesttips01 = PlantLoopEffect(kHarvestEffect, transform());
}

void UIPlant::CloseLootsTips() {
  UIPiece::CloseLootsTips();
  DropLoopEffect(kHarvestEffect, effectsHarvesttips01);
}

void UIPlant::SetGray(bool isGray) {
  UIPiece::SetGray(isGray);
  if (engine::Image* fence = uiPieceBase ? uiPieceBase->uiFence.get() : nullptr) {
    // The grey and white tints apply over the fence's own colour.
    if (!fenceColor_) fenceColor_ = fence->color();
    const engine::Color tint = isGray ? GRAY_COLOR : WHITE_COLOR;
    // With a grey channel of 0.5, a fence channel of 0.8 becomes 0.4. Tinting the current colour
    // instead would give 0.2 on a second call, so the first colour seen is kept as the base.
    fence->SetColor({fenceColor_->r * tint.r, fenceColor_->g * tint.g, fenceColor_->b * tint.b, fenceColor_->a * tint.a});
    fence->gameObject()->GetOrAddComponent<UITileEffect>()->SetGray(isGray);
  }
}

void UIPlant::SetPurple(bool isPurple) {
  UIPiece::SetPurple(isPurple);
  if (isPurple) {
    CloseLootsTips();
    EmptyAnimate();
    return;
  }
  // Runs after the base has cleared the purple look, and brings back what the purple branch
  // closed.
  OpenLootsTips();
  ShowHarvest();
}

void UIPlant::OpenUI() {
  UIPiece::OpenUI();
  Plant* p = plant();
  if (!p) return;
  const engine::Vector3 pos = transform()->position();
  const engine::Vector3 above{pos.x, pos.y + kBubbleRaise, pos.z};
  engine::Ref<UIPlant> self(this);
  if (p->level == 4 && p->curLimit != 0) {
    if (p->startCollectTime > 0) {
      const int remaining = GrowthRemaining();
      // A tap can come before the timer or the focus event has noticed that the growth is over, so
      // it collects at once instead of opening a bubble with no time left.
      if (remaining < 1) {
        Collect();
      } else if (!Open(uICollectTipsLogic)) {
        uICollectTipsLogic = UICollectTipsLogic::Create(remaining, above, p->curLimit,
                                                        reproductionObject ? reproductionObject->Limit : p->curLimit,
                                                        [self] {
                                                          if (UIPlant* v = self.get()) v->Collect();
                                                        },
                                                        this);
      }
    } else if (!p->loots.empty()) {
      CheckLoot();
    }
    return;
  }
  if (p->level == 4) {
    if (UIRemoveObstacleTimeLogic* timer = Open(uIRemoveObstacleTimeLogic) ? uIRemoveObstacleTimeLogic.get() : nullptr) {
      // The index is kept by value because the answer may come later: if the view then shows
      // another plant, NoticeLastRemoveObstacleTime finds a different index and does nothing.
      const int index = p->objectIndex;
      pieceviews::FinishOrOfferSpeedUp(timer->delay, this, "UIPlant " + obid, [self, index] {
        if (UIPlant* v = self.get()) v->NoticeLastRemoveObstacleTime(index);
      });
      return;
    }
    // Loot from a finished clearing that did not all fit in earlier drops comes before the
    // question about clearing.
    if (!p->loots.empty()) {
      CheckLoot();
      return;
    }
    if (!Open(uIRemoveTipsLogic))
      uIRemoveTipsLogic = UIRemoveTipsLogic::Create(this, p->objectIndex, above, [self] {
        if (UIPlant* v = self.get()) v->StartClearing();
      });
    // The bar gives way to the bubble; CloseOperation brings it back if the plant is still
    // withered.
    HideTipBar();
    return;
  }
  if (p->level != 5) return;
  if (ports::Use<CloudSave>().AutoCollect()) {
    engine::Routines::Start(CollectAllPlants(self), {.name = "UIPlant.CollectAllPlants"});
    return;
  }
  CollectLater();
}

// Leaves the clearing countdown alone, since that must survive a drag and the end of an operation.
// CloseTimer deals with it.
void UIPlant::CloseBubbles() {
  if (UIRemoveTipsLogic* b = uIRemoveTipsLogic.get(); b && !b->UIIsClose()) b->OnClose();
  uIRemoveTipsLogic = nullptr;
  if (UICollectTipsLogic* b = uICollectTipsLogic.get(); b && !b->UIIsClose()) b->OnClose();
  uICollectTipsLogic = nullptr;
}

// Takes back all that this view hung on its object or left running, so the pool can reuse the
// object. References are emptied on the way, so a second run finds nothing to release.
void UIPlant::Destory() {
  DropLoopEffect(kStarEffect, buildingStar);
  if (uiPieceBase) {
    SetShown(uiPieceBase->uiFence, false);
    SetShown(uiPieceBase->uiRuineFence, false);
  }
  CloseLootsTips();
  DropLoopEffect(kGrowEffect, effects_glowthtips01);
  CloseBubbles();
  // The countdown stands on the board canvas, not under the view: it goes with it.
  CloseTimer();
  HideTipBar();
  // Off the view at once (the pool may hand the object to another piece this frame), destroyed at the frame's end.
  if (engine::GameObject* bar = uITipBar.get()) {
    bar->transform()->SetParent(nullptr, false);
    engine::Object::Destroy(bar);
  }
  uITipBar = nullptr;
  if (listening_) {
    GameEvent::LAST_REMOVE_OBSTACLE_TIME.RemoveListener(this, &UIPlant::NoticeLastRemoveObstacleTime);
    GameEvent::APPLICATION_FOCUS.RemoveListener(this, &UIPlant::CalCollect);
  }
  listening_ = false;
  // Stops only the timer. The start time stays in the model, so a later Init resumes the growth.
  DeleteGrowthTimer();
  collectTimerId = 0;
}

void UIPlant::BeginDrag() {
  HideTipBar();
  // Hidden and not closed, because the clearing goes on during the drag and EndDrag shows the same
  // countdown again.
  if (UIRemoveObstacleTimeLogic* timer = uIRemoveObstacleTimeLogic.get()) timer->Hide();
  CloseBubbles();
  CloseLootsTips();
}

void UIPlant::EndDrag() {
  // A countdown means that a worker is busy here, so the tip bar stays away. It stands on the
  // canvas and does not follow the view, hence the new position after the drop.
  if (UIRemoveObstacleTimeLogic* timer = uIRemoveObstacleTimeLogic.get()) {
    timer->Show();
    timer->UpdatePosition(transform()->position());
  } else {
    ShowTipBar();
  }
  OpenLootsTips();
}

void UIPlant::CloseOperation() {
  ShowTipBar();
  CloseBubbles();
}

void UIPlant::ShowArrowDelay(float delay) {
  const std::optional<PieceCell> cell = AttachGrass();
  // Only level 5 produce gets an arrow, and not under fog; a piece on no cell counts as clear. The
  // next line limits it to users up to level 3.
  if ((cell && cell->fogStatus != 0) || !data || data->level != 5) return;
  if (LevelManager::Instance()->GetUserLevel() > 3) return;
  UIPiece::ShowArrowDelay(delay);
  // The plain arrow of the base leaves the camera where it is, so the move to the plant is asked
  // for here.
  pieceviews::CameraMoveToPiece(*this);
}

void UIPlant::OnViewDisabled() {
  Destory();
  UIPiece::OnViewDisabled();
}
