#include "game/rewards/Rewards.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardHooks.h"
#include "game/board/UIControl.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/LevelManager.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/PieceViewHooks.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/ChestContents.h"
#include "game/rewards/FlightHud.h"
#include "game/rewards/ObstacleRewards.h"
#include "game/rewards/RewardsHooks.h"
#include "game/rewards/UILevelUpLogic.h"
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

void FlyToken(GameManager::TokenKind kind, engine::Vector3 start, std::function<void()> onLand, int index) {
  AnimateManager* flights = AnimateManager::Instance();
  switch (kind) {
    case GameManager::TokenKind::Rush: flights->PlayTokenAnimate(start, std::move(onLand), index); break;
    case GameManager::TokenKind::EventRush: flights->PlayEventTokenAnimate(start, std::move(onLand), index); break;
    case GameManager::TokenKind::Season: flights->PlaySeasonTokenAnimate(start, std::move(onLand), index); break;
  }
}
}  // namespace

void Rewards::Init() {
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
  BoardHooks::Get().removeObstacleReward = &ObstacleRewards::UpdateRemoveObstacleReward;
  // Season tokens fly over the board's game canvas.
  FlightHud::Get().gameCanvas = []() -> engine::Transform* {
    UIControl* control = BoardScene::Get().control.get();
    return control ? control->uiGameCanvas.get() : nullptr;
  };
  engine::Use<PieceViewHooks>().playCurrencyAnimate = [](Money currency, int amount, engine::Vector3 uiStart,
                                                         const std::string& obid) {
    GameManager::PlayCurrencyAnimate(currency, amount, uiStart, ChangeType::PIECE, obid);
  };
  // Chests: their contents roll, and the codex's next character for their preview.
  engine::Use<PieceViewHooks>().calChestObjects = &ChestContents::CalChestObjects;
  engine::Use<PieceViewHooks>().nextCharacter = []() -> std::optional<std::string> {
    const auto& next = RewardsHooks::Get().nextCharacter;
    return next ? next() : std::nullopt;
  };
}

void Rewards::RegisterPanels() {
  engine::Templates::RegisterComponent<UILevelUpLogic>("UILevelUpLogic");
  UIModules::Register("UILevelUpLogic", &UILevelUpLogic::Create);
}
