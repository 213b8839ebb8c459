#include "game/rewards/Rewards.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIControl.h"
#include "game/board/UIFogUnlock.h"
#include "game/panels/UIModules.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/ChestContents.h"
#include "game/rewards/FlightHud.h"
#include "game/rewards/ObstacleRewards.h"
#include "game/rewards/UILevelUpLogic.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/hud/UIFrameLogic.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/startup/GameManager.h"

namespace {
using Money = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

// A screen point in the main canvas "UICanvas", as the interface camera sees it.
std::optional<engine::Vector3> ScreenToMainCanvas(engine::Vector3 screenPos) {
  engine::GameObject* canvas = engine::GameObject::Find("UICanvas");
  auto* rect = canvas ? canvas->transformAs<engine::RectTransform>() : nullptr;
  UIControl* control = BoardScene::Get().control.get();
  if (!rect || !control) return std::nullopt;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screenPos.x, screenPos.y},
                                                                        control->uiCamera.get(), local))
    return std::nullopt;
  return engine::Vector3{local.x, local.y, 0};
}

// The board canvas the season tokens fly over.
engine::Transform* GameCanvas() {
  UIControl* control = BoardScene::Get().control.get();
  return control ? control->uiGameCanvas.get() : nullptr;
}

// The season's mist bubble on the board: its token counter, else the bubble.
engine::Transform* SeasonBubble() {
  UIFogUnlockSingle* mist = FogBubbles::Get().Mist();
  if (!mist) return nullptr;
  engine::GameObject* counter = mist->uiMana.get();
  return counter ? counter->transform() : mist->transform();
}

// ---- Main screen: the flights' targets are the main screen's own controls ----
// The control a flight aims at (its bounds' centre is the target point).
engine::Transform* HudTarget(FlightTarget target) {
  if (target == FlightTarget::SeasonBubble) return SeasonBubble();
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (!hud) return nullptr;
  auto of = [](const auto& control) -> engine::Transform* {
    auto* c = control.get();
    return c ? c->transform() : nullptr;
  };
  switch (target) {
    case FlightTarget::Coin: return of(hud->m_CoinIcon);
    case FlightTarget::Exp: return of(hud->m_UserLevel);
    case FlightTarget::Mana: return of(hud->m_ManaIcon);
    case FlightTarget::Energy: return of(hud->m_EnergyIcon);
    case FlightTarget::EventEnergy: return of(hud->m_EventEnergyIcon);
    case FlightTarget::Crystal: return of(hud->m_DiamondIcon);
    case FlightTarget::RushToken: return of(hud->m_ActivityToKen);
    case FlightTarget::RushTokenButton: return of(hud->m_ActivityToKenBtn);
    case FlightTarget::EventRushToken: return of(hud->m_EventActivityToKen);
    case FlightTarget::EventRushTokenButton: return of(hud->m_EventActivityToKenBtn);
    case FlightTarget::Worker: return of(hud->m_WorkerIcon);
    case FlightTarget::Order: return of(hud->m_Order);
    case FlightTarget::OrderButton: return of(hud->m_OrderBtn);
    case FlightTarget::Collection: return of(hud->m_Collection);
    case FlightTarget::CollectionButton: return of(hud->m_CollectionBtn);
    case FlightTarget::SeasonBubble: return nullptr;  // the board's, above
  }
  return nullptr;
}

// In the flight's own space: the board canvas for the season bubble, the flight layer for the rest.
std::optional<engine::Vector3> HudTargetPoint(FlightTarget target) {
  engine::Transform* control = HudTarget(target);
  engine::Transform* layer = target == FlightTarget::SeasonBubble ? GameCanvas() : AnimateManager::FlightLayer();
  if (!control || !layer) return std::nullopt;
  const engine::Vector2 centre = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(layer, control).center();
  return engine::Vector3{centre.x, centre.y, layer->InverseTransformPoint(control->position()).z};
}

// The control a landing bounces: the experience star inside the level badge, else the target itself.
engine::Transform* HudBounced(FlightTarget target) {
  engine::Transform* control = HudTarget(target);
  if (target == FlightTarget::Exp) return control ? control->Find("effects_UIHomeLevel/Star") : nullptr;
  return control;
}

engine::GameObject* HudLandingEffect(FlightTarget target) {
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (!hud) return nullptr;
  auto child = [](const engine::Ref<engine::RectTransform>& counter, const char* name) -> engine::GameObject* {
    engine::RectTransform* c = counter.get();
    engine::Transform* effect = c ? c->Find(name) : nullptr;
    return effect ? effect->gameObject() : nullptr;
  };
  switch (target) {
    case FlightTarget::Coin: return child(hud->m_Coins, "effects_UIgetcoins");
    case FlightTarget::Mana: return child(hud->m_Mana, "effects_UIgetpotion");
    case FlightTarget::Energy: return child(hud->m_Energy, "effects_UIgetenergy");
    case FlightTarget::EventEnergy: return child(hud->m_EventEnergy, "effects_UIgetenergy");
    case FlightTarget::Crystal: return child(hud->m_Crystals, "effects_UIgetdiamond");
    default: return nullptr;
  }
}

void HudCounterOrder(FlightTarget counter, int order) {
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (!hud) return;
  switch (counter) {
    case FlightTarget::Coin: hud->UpdateCoinOrder(order); break;
    case FlightTarget::Exp: hud->UpdateExpOrder(order); break;
    case FlightTarget::Mana: hud->UpdateManaOrder(order); break;
    case FlightTarget::Energy: hud->UpdateEnergyOrder(order); break;
    case FlightTarget::EventEnergy: hud->UpdateEventEnergyOrder(order); break;
    case FlightTarget::Crystal: hud->UpdateCrystalsOrder(order); break;
    default: break;
  }
}

void InstallMainScreen() {
  FlightHud& flights = FlightHud::Get();
  flights.targetPoint = HudTargetPoint;
  flights.control = HudBounced;
  flights.landingEffect = HudLandingEffect;
  flights.setCounterOrder = HudCounterOrder;
}
// ---- end of the main screen ----

// The flights, a chest's roll, the main canvas and the extra-worker record, as the libraries below ask for them.
class RewardFlights final : public Rewards {
 public:
  void RemoveObstacleReward(const Obstacle& obstacle, engine::Vector3 piecePos) override {
    ObstacleRewards::UpdateRemoveObstacleReward(obstacle, piecePos);
  }
  // The board's worker pieces fly to the worker counter.
  void WorkerAnimate(engine::Vector3 uiStart, std::function<void()> onLand, int index) override {
    AnimateManager::Instance()->WorkerAnimate(uiStart, std::move(onLand), index);
  }
  // A collected pile's flight, credited on landing.
  void PlayCurrencyAnimate(Money currency, int amount, engine::Vector3 uiStart, const std::string& obid) override {
    GameManager::PlayCurrencyAnimate(currency, amount, uiStart, ChangeType::PIECE, obid);
  }
  std::vector<std::string> CalChestObjects(const Chest& chest) override {
    return ChestContents::CalChestObjects(chest);
  }
  bool PushFlight(Money currency, int amount, engine::Vector3 start, bool isUIAnimate, int shown) override {
    return AnimateManager::Instance()->PushAnimateData(currency, amount, start, isUIAnimate, shown);
  }
  void FlyToken(TokenKind kind, engine::Vector3 start, std::function<void()> onLand, int index) override {
    AnimateManager* flights = AnimateManager::Instance();
    switch (kind) {
      case TokenKind::Rush: flights->PlayTokenAnimate(start, std::move(onLand), index); break;
      case TokenKind::EventRush: flights->PlayEventTokenAnimate(start, std::move(onLand), index); break;
      case TokenKind::Season: flights->PlaySeasonTokenAnimate(start, std::move(onLand), index); break;
    }
  }
  void FlyPlant(engine::Vector3 start, const std::string& obid, int index) override {
    AnimateManager::Instance()->PlantAnimate(start, obid, {}, index);
  }
  std::optional<engine::Vector3> ScreenToUi(engine::Vector3 screenPos) override {
    return ScreenToMainCanvas(screenPos);
  }
  bool AddWorkerBtnActive() override { return DataExtraWorker::Instance()->IsAddWorkerBtnActive(); }
  bool ExtraWorkerFreeUsed() override { return DataExtraWorker::Instance()->IsUseFree(); }
  int ExtraWorkerStartTime() override { return DataExtraWorker::Instance()->GetDataWorker().startTime; }
  void CheckExtraWorkerPeriod() override {
    if (DataExtraWorker* worker = DataExtraWorker::Instance()) worker->CheckExpire();
  }
};
}  // namespace

void rewards::Init() {
  ports::Install<Rewards>(std::make_unique<RewardFlights>());
  InstallMainScreen();  // main screen
  // Season tokens fly over the board's game canvas, to its mist bubble.
  FlightHud::Get().gameCanvas = GameCanvas;
}

void rewards::RegisterPanels() {
  engine::Templates::RegisterComponent<UILevelUpLogic>("UILevelUpLogic");
  UIModules::Register("UILevelUpLogic", &UILevelUpLogic::Create);
}
