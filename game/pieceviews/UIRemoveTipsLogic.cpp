/*
 * Prices the clearing of a withered plant and takes the payment for it. Create stores the plant
 * and the callback, OnStart reads duration, cost and id from the plant's reproduction row, and
 * OnClick checks worker, then energy, before it pays, closes and calls back. The clearing itself
 * is started by the callback, not here. The looping fade on the bar is the one resource to
 * release, and both closing paths do so through Clear.
 */
#include "game/pieceviews/UIRemoveTipsLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/ui/UITweens.h"
#include "game/board/MergeObject.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/EnergyOffer.h"
#include "game/pieceviews/UIPlant.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

UIRemoveTipsLogic* UIRemoveTipsLogic::Create(UIPlant* plant, int32_t, engine::Vector3 position,
                                             std::function<void()> cb) {
  auto* ui = CreateUI<UIRemoveTipsLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->transform()->SetPosition(position);
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->plant = plant;
  ui->cb = std::move(cb);
  return ui;
}

void UIRemoveTipsLogic::OnStart() {
  if (engine::Image* bar = m_Bar.get())
    fade_ = engine::UITweens::Fade(bar, 0.3f, 0.8f).SetLoops(-1, engine::LoopType::Restart);
  // Each step down to the config may be missing: without a view, a row or an obstacle name the
  // bubble shows zero time and a price of 0.
  const UIPlant* view = plant.get();
  const PiecesReproductionObject* row = view ? view->reproductionObject : nullptr;
  const std::string obstacle = row ? row->Obstacle : std::string();
  const ObstacleConfig* clearing = obstacle.empty() ? nullptr : Plant::GetObstacleConfig(obstacle);
  if (engine::Text* time = m_Time.get()) time->SetText(Utils::GetTimeText(clearing ? clearing->delay : 0));
  energyCost = obstacle.empty() ? 0 : Plant::GetObstacleEnergyCost(obstacle);
  if (engine::Text* num = m_Num.get()) num->SetText(std::to_string(energyCost));
  obid = view ? view->obid : std::string();
  ForceRefreshContentSizeFitter(transform());
}

void UIRemoveTipsLogic::OnCreate() { pieceviews::MakeRoomForPanel(*transform()); }

void UIRemoveTipsLogic::OnClick(const std::string& name) {
  if (name != "CleartBtn" && name != "Border") return;
  DataUser* user = DataUser::Instance();
  if (user->GetDataUser().curWorker < 1) {
    GameManager::ShowTip(kNoWorkerTip);
    Utils::DebugLog(EventDefine::DebugType::DATA_INFO, "no idle worker to clear " + obid);
    return;
  }
  // Read before paying, so the event below carries the balance before the price is taken: with 10
  // energy and a price of 4 it reports 10 and 4.
  const int energy = user->GetDataUser().curEnergy;
  if (energy < energyCost) {
    GameManager::ShowTip(kNoEnergyTip);
    pieceviews::OfferEnergy();
    return;
  }
  GameEvent::WORKER_WORKING_EVENT.Broadcast(
      WorkerWorking{.id = obid, .lv = 4, .require_energy = energyCost, .cur_energy = energy, .time = 0});
  user->UpdateEnergy(-energyCost, false, Define::CurrencyChangeType::PLANT);
  // Moved out of the view's reach first, since closing may release the view and its cb; the
  // callback then runs with the bubble already closed.
  std::function<void()> done = cb;
  OnClose();
  if (done) done();
}

void UIRemoveTipsLogic::Clear() {
  // Runs from OnClose and again from RemoveFromScene, so a tween already killed has to be skipped.
  // The fade loops without end and would otherwise keep running on the bar.
  if (fade_.IsActive()) fade_.Kill();
}

void UIRemoveTipsLogic::OnClose() {
  // A second close is ignored, so AfterClose is not run twice.
  if (UIIsClose()) return;
  Clear();
  AfterClose();
}

// The bubble goes as soon as the framework lets it go: it never waits out a removal delay.
void UIRemoveTipsLogic::RemoveFromScene(float) {
  Clear();
  engine::Object::Destroy(gameObject());
}

UIRemoveTileLogic* UIRemoveTileLogic::Create() {
  return CreateUI<UIRemoveTileLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
}
