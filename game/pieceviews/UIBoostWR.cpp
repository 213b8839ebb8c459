/*
 * Runs a booster that becomes a red worker at its top level, with a bank of work time kept in its
 * model's `delay`. `FindFree` picks a worker and `SendTo` makes it jump to a target, which then
 * takes over. `UseWorker` marks it busy and locks its tile; after the job, `UpdateTime` sends it
 * to `ComeBack`, or to `UsedUp` once the bank is empty. `useWorker` tells the board whether it can
 * be picked, so every way back ends in `UseFinishedWorker`. Jumps and timers end later, so they
 * hold views and tiles through `Ref`.
 */
#include "game/pieceviews/UIBoostWR.h"

#include <string>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/LootDrop.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/UIRedGnomesBar.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

using view_parts::Map;
using view_parts::CloseHeld;


void SetRedWorkerProperty() {
  UIMap* map = Map();
  TAEvent::SendUserProps(TAEventType::SET, "user_red_worker",
                         AnalyticsValue(static_cast<int>(map ? map->GetAllRedWorker().size() : 0)));
}

}  // namespace

UIBoostWR* UIBoostWR::Create(engine::Transform* parent, BoostWR* data, engine::Vector3 position) {
  UIBoostWR* view = CreateKind<UIBoostWR>(parent, data, position, kTemplateKey);
  // Views are pooled, and one that was last seen at work could still carry false.
  view->useWorker = true;
  return view;
}

// Takes any piece, null included: whatever is not this view fails the cast and counts as not free.
bool UIBoostWR::IsFree(const BoardPiece* piece) {
  const auto* view = dynamic_cast<const UIBoostWR*>(piece);
  return view && view->IsRedWorker() && view->useWorker;
}

// The first match in the map's order, not the fullest bank. The bank must cover the whole job: for
// 300, a worker with 300 left will do and one with 299 will not. Null when none fits.
BoardPiece* UIBoostWR::FindFree(UIMap& map, int needTime) {
  for (BoardPiece* piece : map.GetAllBoostWR5Pieces()) {
    const MergeObject* w = BoardPiece::DataOf(piece);
    if (IsFree(piece) && w && w->delay >= needTime) return piece;
  }
  return nullptr;
}

void UIBoostWR::SendTo(UIMap& map, BoardPiece& worker, BoardPiece& target, UIGrass* tile) {
  worker.BeginDrag();
  // Either piece may vanish during the jump; the target is charged only if both are there at the
  // landing.
  engine::Ref<BoardPiece> self(&target);
  engine::Ref<BoardPiece> sent(&worker);
  map.PieceJumpToGrassAnimation(&worker, map.GetGrassByPiece(&worker), tile, [self, sent] {
    BoardPiece* v = self.get();
    if (BoardPiece* w = sent.get(); v && w) v->ProcessRedGnomesTime(*w);
  });
}

BoostWR* UIBoostWR::model() const { return dynamic_cast<BoostWR*>(data); }
bool UIBoostWR::IsRedWorker() const { return data && data->level == BoostWR::kMaxLevel; }
// What is left, counted down in the piece's own model, whereas `FullTime` reads the amount a fresh
// one has from the table.
int UIBoostWR::Bank() const { return data ? data->delay : 0; }

int UIBoostWR::FullTime() const {
  const PieceConfig* row = PieceManager::Instance()->GetPieceById(obid);
  return row ? row->delay : 0;
}

float UIBoostWR::BankShare() const {
  const int full = FullTime();
  // The casts keep the fraction: 900 of 3600 gives 0.25, where whole numbers would give 0. A
  // missing row gives 0 instead of a division by zero.
  return full > 0 ? static_cast<float>(Bank()) / static_cast<float>(full) : 0;
}

// A piece without a cell counts as clear.
bool UIBoostWR::Fogged() const {
  const std::optional<PieceCell> cell = AttachGrass();
  return cell && cell->fogStatus != 0;
}

// Listeners get the whole current list, possibly empty, rather than what changed.
void UIBoostWR::AnnounceRedWorkers() {
  UIMap* map = Map();
  GameEvent::RED_WORKER_FINISHED_TIP.Broadcast(map ? map->GetAllBoostWR5Pieces() : std::vector<BoardPiece*>());
}

// ---- glow, figure, bars ---------------------------------------------------------------------------------------

void UIBoostWR::ShowEffect() {
  if (Fogged() || IsRedWorker() || !data || lightEffect) return;
  const std::string key = engine::Format(kGlowKey, data->level);
  engine::Contained("the booster's glow", [&] { lightEffect = EffectPool::Instance()->PlayLoopEffect(key, {}, transform()); });
}

void UIBoostWR::HideLightEffect() {
  if (engine::GameObject* glow = lightEffect.get()) engine::Object::Destroy(glow);
  lightEffect = nullptr;
}

void UIBoostWR::RedWorkerFigure(bool flag) {
  engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr;
  // `flag` is the gray or purple state. Either one, or a lower level, swaps the figure for the
  // plain picture.
  if (!IsRedWorker() || flag) {
    if (engine::GameObject* figure = baseWorker.get()) {
      engine::Object::Destroy(figure);
      if (image) image->SetEnabled(true);
    }
    baseWorker = nullptr;
    return;
  }
  if (!baseWorker) {
    engine::Transform* under = image ? image->transform() : transform();
    engine::GameObject* figure = nullptr;
    engine::Contained("the red worker's figure",
                      [&] { figure = EffectPool::Instance()->PlayLoopEffect(kFigureKey, {0, -27, 0}, under); });
    if (figure) {
      figure->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
      baseWorker = figure;
      // The picture is hidden only once the figure stands, so a failed effect never leaves an
      // invisible piece.
      if (image) image->SetEnabled(false);
    }
  }
  // Also done for a figure that was there before: the base class has just changed the view's look,
  // and the figure under it must show its own colours.
  if (engine::GameObject* figure = baseWorker.get())
    if (engine::Transform* ch = figure->transform()->Find("char"))
      for (engine::Image* part : ch->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        part->SetMaterial(nullptr);
        part->SetColor(WHITE_COLOR);
        part->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetGray(false);
      }
  AnnounceRedWorkers();
}

void UIBoostWR::ShowRedMiniBar() {
  // A full bank needs no mini bar, so it first appears after some work. The two bars exclude each
  // other: showing one closes the other.
  if (Fogged() || !IsRedWorker() || Bank() == FullTime()) return;
  HideRedBar();
  if (!uIRedGnomesMiniBarLogic) uIRedGnomesMiniBarLogic = UIRedGnomesMiniBarLogic::Create(this);
}

void UIBoostWR::ShowRedBar() {
  if (Fogged() || !IsRedWorker()) return;
  if (!uIRedGnomesBarLogic) uIRedGnomesBarLogic = UIRedGnomesBarLogic::Create(this);
  HideRedMiniBar();
}

void UIBoostWR::HideRedBar() {
  CloseHeld(uIRedGnomesBarLogic);
}

void UIBoostWR::HideRedMiniBar() {
  CloseHeld(uIRedGnomesMiniBarLogic);
}

// ---- highlighting during a drag -------------------------------------------------------------------------------

void UIBoostWR::ShowUseRedWorkerTip() {
  if (!IsRedWorker()) return;
  UIMap* map = Map();
  canUseRedWorkerPiece.clear();
  // Remembers that this worker lit the pieces, so that `HideUseRedWorkerTip` does nothing for a
  // worker that lit none.
  holdsRedWorkerTip = true;
  for (BoardPiece* piece : map ? map->GetAllCanUseRedWorkerPieces() : std::vector<BoardPiece*>()) {
    canUseRedWorkerPiece.emplace_back(piece);
    piece->Highlight();
    if (auto* view = dynamic_cast<UIPiece*>(piece)) view->SetGray(false);
  }
}

void UIBoostWR::HideUseRedWorkerTip() {
  if (!holdsRedWorkerTip) return;
  holdsRedWorkerTip = false;
  std::vector<engine::Ref<BoardPiece>> lit;
  // The list is taken out and the flag cleared before the loop, so a call that comes back here
  // from `Init` finds nothing to undo.
  lit.swap(canUseRedWorkerPiece);
  for (const engine::Ref<BoardPiece>& ref : lit)
    if (BoardPiece* piece = ref.get()) {
      piece->StopHighlight();
      // Restores the look that `SetGray(false)` overrode while the piece was lit.
      piece->Init();
    }
  AnnounceRedWorkers();
}

// ---- work ------------------------------------------------------------------------------------------------------

void UIBoostWR::UseWorker() {
  // Changed before the broadcast, so listeners that ask `IsFree` already see it busy. The lock
  // keeps its tile for the way home.
  useWorker = false;
  if (UIGrass* own = Tile()) own->SetLocked(true);
  HideUseRedWorkerTip();
  AnnounceRedWorkers();
}

void UIBoostWR::UseFinishedWorker() {
  useWorker = true;
  AnnounceRedWorkers();
}

void UIBoostWR::UpdateTime(UIGrass* targetTile) {
  engine::Ref<UIGrass> target(targetTile);
  // Both tiles are noted now, as the worker may stand elsewhere when the timer fires.
  engine::Ref<UIGrass> own(Tile());
  StopHintAnimation();
  if (!IsRedWorker()) return;
  engine::Ref<UIBoostWR> self(this);
  if (Bank() <= 0) {
    if (UIGrass* g = own.get()) g->SetLocked(true);
    TimerManager::Add(kComeBackDelay, [self, target, own](int) {
      if (UIBoostWR* v = self.get()) v->UsedUp(target, own);
    });
    return;
  }
  TimerManager::Add(kComeBackDelay, [self, target, own](int) {
    if (UIBoostWR* v = self.get()) v->ComeBack(target, own);
  });
}

void UIBoostWR::ComeBack(engine::Ref<UIGrass> target, engine::Ref<UIGrass> own) {
  UIMap* map = Map();
  // The jump starts where the work was done, or from its own tile if that one is gone. Without a
  // map or any tile, the worker is simply made ready where it is.
  UIGrass* from = target.get() ? target.get() : own.get();
  if (!map || !from) {
    if (UIGrass* g = own.get()) g->SetLocked(false);
    transform()->SetLocalScale({1, 1, 1});
    UseFinishedWorker();
    return;
  }
  // Looks around the place of work first; the worker's own tile is the way back only when nothing
  // is free.
  UIGrass* free = map->FindEmptyGrass(from, nullptr);
  engine::Tweens::Scale(transform(), 1.0f, kComeBackDelay).SetTarget(this);
  engine::Ref<UIBoostWR> self(this);
  if (free) {
    map->PieceJumpToGrass(this, from, free, [self, own] {
      UIBoostWR* v = self.get();
      // Before the check of the view: even if the worker is gone, its old tile must not stay
      // locked.
      if (UIGrass* g = own.get()) g->SetLocked(false);
      if (!v) return;
      v->transform()->SetLocalScale({1, 1, 1});
      v->ShowRedMiniBar();
      v->EmptyAnimate();
      v->UseFinishedWorker();
    });
    return;
  }
  UIGrass* home = own.get();
  if (!home) home = from;
  map->PieceJumpToGrassAnimation(this, from, home, [self, own] {
    UIBoostWR* v = self.get();
    if (UIGrass* g = own.get()) g->SetLocked(false);
    if (!v) return;
    v->transform()->SetLocalScale({1, 1, 1});
    if (engine::Transform* holder = v->ImageParent()) holder->SetLocalScale({1, 1, 1});
    v->ShowRedMiniBar();
    v->EmptyAnimate();
    v->UseFinishedWorker();
  });
}

void UIBoostWR::UsedUp(engine::Ref<UIGrass> target, engine::Ref<UIGrass> own) {
  // Comes first, while the view is still on the board, and resets the flag before the pool takes
  // it.
  UseFinishedWorker();
  const std::string id = obid;
  GameEvent::PIECEDISAPPEAR.Broadcast(id);
  // From here the view is on its way back to the pool: only what was taken before is used.
  if (UIGrass* g = own.get()) g->RemovePiece(true);
  // The drop appears at the place of work, or on the worker's own tile if that is gone.
  UIGrass* at = target.get() ? target.get() : own.get();
  LootTable drop;
  drop[kUsedUpDrop] = 1;
  LootDrop::LooksDrop(at, drop, CreatePieceSource::Normal);
  // The panel appears only while the stored count is below the limit. The count is updated when
  // the panel opens, and the user is fetched anew because the delay lies between.
  if (DataUser* user = DataUser::Instance(); user && user->GetShowRedWorker() < kTimeOutPanelTimes) {
    Utils::WaitFor(kTimeOutPanelDelay, [] {
      if (DataUser* u = DataUser::Instance()) u->SetShowRedWorker();
      UIManager::Instance()->Open<UITimeOutPopUpLogic>();
    });
  }
  // Last, so that the map is counted after the worker has been removed.
  SetRedWorkerProperty();
}

// ---- hooks -----------------------------------------------------------------------------------------------------

void UIBoostWR::Init() {
  UpdateView();
  UIPiece::Init();
  // The two calls serve different levels: the mini bar the top one, the glow those below. Each
  // checks for itself.
  ShowRedMiniBar();
  ShowEffect();
}

void UIBoostWR::FogUnLock(bool actualUnlock, bool isFly) {
  UIPiece::FogUnLock(actualUnlock, isFly);
  ShowEffect();
}

void UIBoostWR::SetGray(bool isGray) {
  UIPiece::SetGray(isGray);
  // After the base class, so that the figure is restored or removed on top of the new look.
  // `SetPurple` keeps the same order.
  RedWorkerFigure(isGray);
}

void UIBoostWR::SetPurple(bool isPurple) {
  UIPiece::SetPurple(isPurple);
  RedWorkerFigure(isPurple);
}

void UIBoostWR::ActualUnlockPiece() {
  UIPiece::ActualUnlockPiece();
  if (IsRedWorker()) SetRedWorkerProperty();
}

void UIBoostWR::OpenUI() {
  UIPiece::OpenUI();
  ShowRedBar();
}

void UIBoostWR::EndDrag() {
  // After a drag that changed nothing, the mini bar returns and the lit pieces go dark; if the
  // worker was put to work, the tip is already down and the second call does nothing.
  ShowRedMiniBar();
  HideUseRedWorkerTip();
}

void UIBoostWR::BeginDrag() {
  HideRedBar();
  HideRedMiniBar();
}

void UIBoostWR::CloseOperation() {
  HideRedBar();
  ShowRedMiniBar();
}

void UIBoostWR::OnViewDisabled() {
  HideLightEffect();
  HideRedBar();
  HideRedMiniBar();
  if (engine::GameObject* figure = baseWorker.get()) engine::Object::Destroy(figure);
  baseWorker = nullptr;
  // The figure had hidden the picture, and a pooled view may return as a lower level that has no
  // figure.
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr) image->SetEnabled(true);
  UIPiece::OnViewDisabled();
}
