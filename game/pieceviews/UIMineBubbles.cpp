/*
 * Makes the two bubbles of a mine on the game canvas and turns a press on the dig bubble into a
 * paid dig. Each factory creates its view from a template and places it. The dig bubble receives
 * its model and callback after creation, and OnStart must run after that, since it looks up the
 * mine's row through the model. Price and BarValue then read that row for the label, the bar and
 * the press.
 */
#include "game/pieceviews/UIMineBubbles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/board/MergeObject.h"
#include "game/board/MineManager.h"
#include "game/board/PieceRows.h"
#include "game/board/UIGreenBar.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/EnergyOffer.h"
#include "game/pieceviews/logic/MineCycle.h"
#include "game/pieceviews/UIRemoveObstacleLogic.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

// ---- level stars -------------------------------------------------------------------------------------------------

UIMineLevelLogic* UIMineLevelLogic::Create(engine::Vector3 pos) {
  auto* ui = CreateUI<UIMineLevelLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->UpdatePosition(pos);
  ui->transform()->SetLocalScale({kScale, kScale, kScale});
  return ui;
}

// The row is keyed by the current level, so "MN_A" at level 1 reads "MN_A1". With Loop 2 and one
// rebuild done, the first star is full and the second is at 0.5.
void UIMineLevelLogic::UpdateStar(const Mine& mine) {
  const MineObject* row = MineManager::Instance()->GetMine(mine.obid + std::to_string(mine.level));
  for (int i = 0; i < 3; ++i) {
    fills_[i] = mine_cycle::StarFill(i, mine, row);
    // Parent and child share the number: i = 0 gives "Star1/Star1".
    const std::string path = engine::Format("Star{0}/Star{1}", i + 1, i + 1);
    if (engine::Image* fill = GetUIControl<engine::Image>(path)) fill->SetFillAmount(fills_[i]);
  }
}

void UIMineLevelLogic::Show() { SetActive(gameObject(), true); }
void UIMineLevelLogic::Hide() { SetActive(gameObject(), false); }
void UIMineLevelLogic::UpdatePosition(engine::Vector3 pos) { transform()->SetPosition(pos); }

// ---- dig bubble --------------------------------------------------------------------------------------------------

UIMineUnearthLogic* UIMineUnearthLogic::Create(engine::Vector3 pos, Mine* data, std::function<bool()> callback) {
  auto* ui = CreateUI<UIMineUnearthLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->transform()->SetPosition(pos);
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->data = data;
  ui->callback = std::move(callback);
  return ui;
}

UIGreenBar* UIMineUnearthLogic::Bar() {
  engine::Transform* bar = transform()->Find("Border/Bar");
  return bar ? bar->gameObject()->GetOrAddComponent<UIGreenBar>() : nullptr;
}

// Zero until OnStart has found the row, and also for a row without a price.
int UIMineUnearthLogic::Price() const { return mo && mo->Price ? mo->Price->Amount : 0; }

// A Size of 2 with one dig done leaves 1.
int UIMineUnearthLogic::BarValue() const { return mo && data ? mo->Size - data->curUnearthLoop : 0; }

void UIMineUnearthLogic::OnStart() {
  mo = data ? MineManager::Instance()->GetMine(mine_cycle::RowId(*data)) : nullptr;
  if (UIGreenBar* bar = Bar(); bar && mo) {
    bar->maxValue = mo->Size;
    bar->curValue = BarValue();
    bar->ForceUpdate();
  }
  if (engine::Text* num = m_Num.get()) {
    const int price = Price();
    // Energy equal to the price counts as enough, matching the check in OnClick.
    const bool short_ = DataUser::Instance()->GetDataUser().curEnergy < price;
    num->SetColor(short_ ? UIRemoveObstacleLogic::kShortColor : engine::Color{1, 1, 1, 1});
    num->SetText(engine::Format(short_ ? UIRemoveObstacleLogic::kShort : UIRemoveObstacleLogic::kAffordable, price));
  }
  ForceRefreshContentSizeFitter(transform());
}

void UIMineUnearthLogic::OnCreate() { pieceviews::MakeRoomForPanel(*transform()); }

void UIMineUnearthLogic::OnClick(const std::string& name) {
  if (name != "MineBtn" && name != "Border") return;
  DataUser* user = DataUser::Instance();
  const int price = Price();
  const int energy = user->GetDataUser().curEnergy;
  // Energy is tested before workers, so a player short of both sees only the energy tip.
  if (energy < price) {
    GameManager::ShowTip(kNoEnergyTip);
    pieceviews::OfferEnergy();
    return;
  }
  if (user->GetDataUser().curWorker < 1) {
    GameManager::ShowTip(kNoWorkerTip);
    return;
  }
  // The record goes out before the payment: the payment's energy event reads it.
  GameEvent::WORKER_WORKING_EVENT.Broadcast(WorkerWorking{
      .id = data ? data->obid : std::string(), .lv = data ? data->level : 0, .require_energy = price,
      .cur_energy = energy, .time = 0});
  // The local copy keeps the function alive even if the dig closes this bubble. After the call
  // only locals are read, and a false result charges nothing.
  std::function<bool()> dig = callback;
  if (dig && dig()) user->UpdateEnergy(-price, false, Define::CurrencyChangeType::MINE);
}

// The time argument is ignored: the bubble goes without a closing delay.
void UIMineUnearthLogic::RemoveFromScene(float) { engine::Object::Destroy(gameObject()); }
