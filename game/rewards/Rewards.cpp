#include "game/rewards/Rewards.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIControl.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/LevelManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/ChestContents.h"
#include "game/rewards/FlightHud.h"
#include "game/rewards/ObstacleRewards.h"
#include "game/rewards/RewardsHooks.h"
#include "game/rewards/UILevelUpLogic.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/hud/HudHooks.h"
#include "game/hud/UIFrameLogic.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {
using Money = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

void Credit(Money currency, int amount, bool silent) {
  DataUser& user = *DataUser::Instance();
  switch (currency) {
    case Money::COIN: user.UpdateCoin(amount, silent, ChangeType::UNKNOW); break;
    case Money::EXP: user.UpdateExp(amount, silent); break;
    case Money::MANA: user.UpdateMana(amount, silent); break;
    case Money::ENERGY: user.UpdateEnergy(amount, silent, ChangeType::UNKNOW); break;
    case Money::CRYSTAL: user.UpdateCrystal(amount, silent, ChangeType::UNKNOW); break;
    case Money::EVENTENERGY:
      if (auto update = RewardsHooks::Get().updateEventEnergy) update(amount, silent);
      break;
    default: break;  // no wallet operation
  }
}

int Figure(Money currency) {
  const DataUserSave& user = DataUser::Instance()->GetDataUser();
  switch (currency) {
    case Money::COIN: return user.coin;
    case Money::EXP: return user.exp;
    case Money::MANA: return user.mana;
    case Money::ENERGY: return user.curEnergy;
    case Money::CRYSTAL: return user.crystal;
    case Money::EVENTENERGY: {
      auto energy = RewardsHooks::Get().eventEnergy;
      return energy ? energy() : 0;
    }
    default: return 0;
  }
}

void CreditToken(GameManager::TokenKind kind, int share) {
  const RewardsHooks& hooks = RewardsHooks::Get();
  std::function<void(int)> credit;
  switch (kind) {
    case GameManager::TokenKind::Rush: credit = hooks.creditRushToken; break;
    case GameManager::TokenKind::EventRush: credit = hooks.creditEventRushToken; break;
    case GameManager::TokenKind::Season: credit = hooks.creditSeasonToken; break;
  }
  if (credit) credit(share);
}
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

// ---- Main screen: the flights' targets are the main screen's own controls ----
// The control a flight aims at (its bounds' centre is the target point).
engine::Transform* HudTarget(FlightTarget target) {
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
    case FlightTarget::SeasonBubble: return nullptr;  // a board bubble, not a main-screen control
  }
  return nullptr;
}

std::optional<engine::Vector3> HudTargetPoint(FlightTarget target) {
  engine::Transform* control = HudTarget(target);
  engine::Transform* layer = AnimateManager::FlightLayer();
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
  HudHooks& hud = HudHooks::Get();
  hud.addWorkerBtnActive = [] { return DataExtraWorker::Instance()->IsAddWorkerBtnActive(); };
  hud.extraWorkerFreeUsed = [] { return DataExtraWorker::Instance()->IsUseFree(); };
  hud.extraWorkerStartTime = [] { return DataExtraWorker::Instance()->GetDataWorker().startTime; };
}
// ---- end of the main screen ----

void FlyToken(GameManager::TokenKind kind, engine::Vector3 start, std::function<void()> onLand, int index) {
  AnimateManager* flights = AnimateManager::Instance();
  switch (kind) {
    case GameManager::TokenKind::Rush: flights->PlayTokenAnimate(start, std::move(onLand), index); break;
    case GameManager::TokenKind::EventRush: flights->PlayEventTokenAnimate(start, std::move(onLand), index); break;
    case GameManager::TokenKind::Season: flights->PlaySeasonTokenAnimate(start, std::move(onLand), index); break;
  }
}

// What the lower libraries ask of the rewards: a finished cut's rewards, the worker pieces' flight to the
// counter, a collected pile's flight (credited on landing) and a chest's roll.
class LibraryRewards final : public Rewards {
 public:
  void RemoveObstacleReward(const Obstacle& obstacle, engine::Vector3 piecePos) override {
    ObstacleRewards::UpdateRemoveObstacleReward(obstacle, piecePos);
  }
  void WorkerAnimate(engine::Vector3 uiStart, std::function<void()> onLand, int index) override {
    AnimateManager::Instance()->WorkerAnimate(uiStart, std::move(onLand), index);
  }
  void PlayCurrencyAnimate(Money currency, int amount, engine::Vector3 uiStart, const std::string& obid) override {
    GameManager::PlayCurrencyAnimate(currency, amount, uiStart, ChangeType::PIECE, obid);
  }
  std::vector<std::string> CalChestObjects(const Chest& chest) override {
    return ChestContents::CalChestObjects(chest);
  }
};

}  // namespace

void rewards::Init() {
  GameManager::SetRewardOps({
      .credit = Credit,
      .figure = Figure,
      .canLevelUp = [] { return LevelManager::Instance()->IsCanUpgrade(); },
      .userLevel = [] { return DataUser::Instance()->GetCurLevel(); },
      .clearedAreas =
          [] {
            const auto& areas = EconomyHooks::Get().clearedAreaCount;
            return areas ? areas() : 0;
          },
      .pushFlight =
          [](Money currency, int amount, engine::Vector3 start, bool isUIAnimate, int shown) {
            return AnimateManager::Instance()->PushAnimateData(currency, amount, start, isUIAnimate, shown);
          },
      .flyToken = FlyToken,
      .creditToken = CreditToken,
      .flyPlant =
          [](engine::Vector3 start, const std::string& obid, int index) {
            AnimateManager::Instance()->PlantAnimate(start, obid, {}, index);
          },
      .screenToUi = ScreenToMainCanvas,
  });
  ports::Install<Rewards>(std::make_unique<LibraryRewards>());
  InstallMainScreen();  // main screen
  // Season tokens fly over the board's game canvas.
  FlightHud::Get().gameCanvas = []() -> engine::Transform* {
    UIControl* control = BoardScene::Get().control.get();
    return control ? control->uiGameCanvas.get() : nullptr;
  };
}

void rewards::RegisterPanels() {
  engine::Templates::RegisterComponent<UILevelUpLogic>("UILevelUpLogic");
  UIModules::Register("UILevelUpLogic", &UILevelUpLogic::Create);
}
