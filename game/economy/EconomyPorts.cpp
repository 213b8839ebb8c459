/*
 * Connects lower libraries to the player's saved record through two port objects, one for the
 * wallet, level and snapshots and one for the survey. InstallPorts registers both; callers then
 * reach them through ports::Use, and calls are forwarded to DataUser, LevelManager,
 * ConstantsManager or the event island. The objects hold no state and look the singletons up at
 * the call, so they can be installed before the record exists. Without a record, writes to it are
 * dropped and reads give a neutral value.
 */
#include "game/economy/EconomyPorts.h"

#include <memory>

#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/SurveyRecord.h"

namespace economy {
namespace {

using Money = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

// Every answer reads the record as it is at the call; before the record exists it answers as the absent one.
struct Record final : PlayerRecord {
  static DataUser* User() { return DataUser::Instance(); }

  // The wallet as the game controller's rewards credit it; event energy belongs to the event island.
  void Credit(Money currency, int amount, bool silent) override {
    // Handled before the record lookup, so event energy is still credited when there is no
    // DataUser yet.
    if (currency == Money::EVENTENERGY) return ports::Use<EventIsland>().UpdateEventEnergy(amount, silent);
    DataUser* user = User();
    if (!user) return;
    switch (currency) {
      case Money::COIN: user->UpdateCoin(amount, silent, ChangeType::UNKNOW); break;
      case Money::EXP: user->UpdateExp(amount, silent); break;
      case Money::MANA: user->UpdateMana(amount, silent); break;
      case Money::ENERGY: user->UpdateEnergy(amount, silent, ChangeType::UNKNOW); break;
      case Money::CRYSTAL: user->UpdateCrystal(amount, silent, ChangeType::UNKNOW); break;
      default: break;  // no wallet operation
    }
  }
  int Figure(Money currency) override {
    if (currency == Money::EVENTENERGY) return ports::Use<EventIsland>().EventEnergy();
    DataUser* user = User();
    if (!user) return 0;
    const DataUserSave& save = user->GetDataUser();
    switch (currency) {
      case Money::COIN: return save.coin;
      case Money::EXP: return save.exp;
      case Money::MANA: return save.mana;
      // The energy held now is curEnergy; save.energy is the cap, as EnergyRefill reports it.
      case Money::ENERGY: return save.curEnergy;
      case Money::CRYSTAL: return save.crystal;
      default: return 0;
    }
  }
  bool CanLevelUp() override {
    LevelManager* levels = LevelManager::Instance();
    // Without a level manager the answer is true, unlike the zero and empty answers elsewhere in
    // this class.
    return !levels || levels->IsCanUpgrade();
  }
  int UserLevel() override {
    DataUser* user = User();
    return user ? user->GetCurLevel() : 0;
  }

  Figures Holdings() override {
    DataUser* user = User();
    if (!user) return {};
    const DataUserSave& save = user->GetDataUser();
    // The worker figure here is save.worker, while FreeWorkers answers from save.curWorker; the
    // two are not interchangeable.
    return {.level = user->GetCurLevel(),
            .energy = save.curEnergy,
            .coin = save.coin,
            .crystal = save.crystal,
            .mana = save.mana,
            .worker = save.worker};
  }
  Energy EnergyRefill() override {
    DataUser* user = User();
    if (!user) return {};
    const DataUserSave& save = user->GetDataUser();
    return {.current = save.curEnergy, .cap = save.energy, .countdown = user->GetEnergyTime()};
  }
  int FreeWorkers() override {
    DataUser* user = User();
    return user ? user->GetDataUser().curWorker : 0;
  }
  void CountRewardedAd() override {
    if (DataUser* user = User()) user->UpdateRewardAD(1, false);
  }
  void SetCrashVideoRewards(bool on) override {
    if (DataUser* user = User()) user->OnSetCrashVideoRewards(on);
  }
  bool SaveConstantLocally(std::string_view name, const std::string& value) override {
    // Goes to the constants' static method and needs no player record, so the answer is true even
    // before one exists.
    ConstantsManager::SaveToLocalStorage(name, value);
    return true;
  }
  void StoreSnapshot(const UserDataRecord& record) override {
    if (DataUser* user = User()) user->SetUserDataRecord(record);
  }
  std::optional<UserDataRecord> StoredSnapshot() override {
    DataUser* user = User();
    // An empty optional tells the caller there is no record to read, as opposed to a stored
    // snapshot with default contents.
    if (!user) return std::nullopt;
    return user->GetUserDataRecord();
  }
  std::optional<std::vector<std::pair<std::string, int>>> Ingredients() override {
    DataUser* user = User();
    if (!user) return std::nullopt;
    std::vector<std::pair<std::string, int>> list;
    // Copies the pairs in the record's own order. A record with no orders gives an empty list,
    // while a missing record gives no list at all.
    for (const auto& [pieceId, count] : user->GetDataUser().orders) list.emplace_back(pieceId, count);
    return list;
  }
};

// The open-link survey's part of the player record; before the record exists it answers as the absent one.
struct SurveyPart final : SurveyRecord::Absent {
  static DataUser* User() { return DataUser::Instance(); }

  std::optional<OpenUrlActiveUserData> GetOpenUrlActiveUserData() override {
    DataUser* user = User();
    if (!user) return std::nullopt;
    return user->GetOpenUrlActiveData();
  }
  void SetOpenUrlActiveUserData(const OpenUrlActiveUserData& data) override {
    if (DataUser* user = User()) user->OnSetOpenUrlActiveData(data);
  }
  bool GetOpenUrlActiveTodayShow() override {
    DataUser* user = User();
    // The null test comes first and short-circuits, so a missing record reads as false.
    return user && user->GetOpenUrlActiveTodayShow();
  }
  void SetOpenUrlActiveTodayShow(bool show) override {
    if (DataUser* user = User()) user->OnSetOpenUrlActiveTodayShow(show);
  }
  bool GetOpenUrlActiveNotiBool() override {
    DataUser* user = User();
    return user && user->GetOpenUrlActiveNotiBool();
  }
  void SetOpenUrlActiveNotiBool(bool noReminder) override {
    if (DataUser* user = User()) user->OnSetOpenUrlActiveNotiBool(noReminder);
  }
};

}  // namespace

// Ownership of both objects passes to the port registry. Code that calls ports::Use for either
// interface gets these answers only after this has run.
void InstallPorts() {
  ports::Install<PlayerRecord>(std::make_unique<Record>());
  ports::Install<SurveyRecord>(std::make_unique<SurveyPart>());
}

}  // namespace economy
