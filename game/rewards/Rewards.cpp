#include "game/rewards/Rewards.h"

#include "game/economy/DataUser.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/LevelManager.h"
#include "game/pieceviews/PieceViewHooks.h"
#include "game/rewards/RewardsHooks.h"
#include "game/startup/GameManager.h"

namespace {
using Currency = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

void Credit(Currency currency, int amount, bool silent) {
  DataUser& user = *DataUser::Instance();
  switch (currency) {
    case Currency::COIN: user.UpdateCoin(amount, silent, ChangeType::UNKNOW); break;
    case Currency::EXP: user.UpdateExp(amount, silent); break;
    case Currency::MANA: user.UpdateMana(amount, silent); break;
    case Currency::ENERGY: user.UpdateEnergy(amount, silent, ChangeType::UNKNOW); break;
    case Currency::CRYSTAL: user.UpdateCrystal(amount, silent, ChangeType::UNKNOW); break;
    case Currency::EVENTENERGY:
      if (auto update = RewardsHooks::Get().updateEventEnergy) update(amount, silent);
      break;
    default: break;  // no wallet operation
  }
}

int Figure(Currency currency) {
  const DataUserSave& user = DataUser::Instance()->GetDataUser();
  switch (currency) {
    case Currency::COIN: return user.coin;
    case Currency::EXP: return user.exp;
    case Currency::MANA: return user.mana;
    case Currency::ENERGY: return user.curEnergy;
    case Currency::CRYSTAL: return user.crystal;
    case Currency::EVENTENERGY: {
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
      .pushFlight = {},
      .flyToken = {},
      .creditToken = CreditToken,
      .flyPlant = {},
      .screenToUi = {},
  });
  engine::Use<PieceViewHooks>().playCurrencyAnimate = [](Currency currency, int amount, engine::Vector3 uiStart,
                                                         const std::string& obid) {
    GameManager::PlayCurrencyAnimate(currency, amount, uiStart, ChangeType::PIECE, obid);
  };
}
