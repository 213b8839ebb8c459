#include "game/economy/EconomyPorts.h"

#include <memory>

#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"

namespace {

using Money = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

// The wallet as the game controller's rewards credit it; event energy belongs to the event island.
class Wallet final : public PlayerRecord {
 public:
  void Credit(Money currency, int amount, bool silent) override {
    DataUser& user = *DataUser::Instance();
    switch (currency) {
      case Money::COIN: user.UpdateCoin(amount, silent, ChangeType::UNKNOW); break;
      case Money::EXP: user.UpdateExp(amount, silent); break;
      case Money::MANA: user.UpdateMana(amount, silent); break;
      case Money::ENERGY: user.UpdateEnergy(amount, silent, ChangeType::UNKNOW); break;
      case Money::CRYSTAL: user.UpdateCrystal(amount, silent, ChangeType::UNKNOW); break;
      case Money::EVENTENERGY: ports::Use<EventIsland>().UpdateEventEnergy(amount, silent); break;
      default: break;  // no wallet operation
    }
  }

  int Figure(Money currency) override {
    const DataUserSave& user = DataUser::Instance()->GetDataUser();
    switch (currency) {
      case Money::COIN: return user.coin;
      case Money::EXP: return user.exp;
      case Money::MANA: return user.mana;
      case Money::ENERGY: return user.curEnergy;
      case Money::CRYSTAL: return user.crystal;
      case Money::EVENTENERGY: return ports::Use<EventIsland>().EventEnergy();
      default: return 0;
    }
  }

  bool CanLevelUp() override { return LevelManager::Instance()->IsCanUpgrade(); }
  int UserLevel() override { return DataUser::Instance()->GetCurLevel(); }
};

}  // namespace

void economy::InstallPorts() { ports::Install<PlayerRecord>(std::make_unique<Wallet>()); }
