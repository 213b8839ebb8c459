#pragma once
// What the lower libraries ask of the player record (the economy's wallet and level). While it is not in the game
// the record is empty: nothing is credited, every figure reads 0, experience may still raise the level, nothing is
// saved, and a constant's local copy is left to the caller.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/Define.h"
#include "game/foundation/SharedRecords.h"

class PlayerRecord {
 public:
  class Absent;
  virtual ~PlayerRecord() = default;

  // Asked by the game controller's rewards.
  // A wallet change; `silent` sends no HUD event. Currencies without a wallet operation change nothing.
  virtual void Credit(Define::Currency currency, int amount, bool silent) = 0;
  // The wallet's figure of a currency (0 for those without one).
  virtual int Figure(Define::Currency currency) = 0;
  // Experience may still raise the level.
  virtual bool CanLevelUp() = 0;
  virtual int UserLevel() = 0;
  // Asked by the reminders, the analytics and the game controller.
  // What the player holds now; `level` is the one reached by experience, `worker` the worker capacity.
  struct Figures {
    int level = 0;
    int energy = 0;
    int coin = 0;
    int crystal = 0;
    int mana = 0;
    int worker = 0;
  };
  virtual Figures Holdings() = 0;
  // The energy refill: the cap, and the seconds to the next point.
  struct Energy {
    int current = 0;
    int cap = 0;
    int countdown = 0;
  };
  virtual Energy EnergyRefill() = 0;
  // Workers free now (not on a task).
  virtual int FreeWorkers() = 0;

  // Asked by the ads.
  // One more rewarded ad today.
  virtual void CountRewardedAd() = 0;
  // The crash marker: set while a rewarded video plays, removed on return from it.
  virtual void SetCrashVideoRewards(bool on) = 0;

  // Asked by the remote configuration.
  // Keeps a constant's remote value as its local copy for the next start; false when nothing kept it.
  virtual bool SaveConstantLocally(std::string_view name, const std::string& value) = 0;

  // Asked by the game controller.
  virtual void StoreSnapshot(const UserDataRecord& record) = 0;
  virtual std::optional<UserDataRecord> StoredSnapshot() = 0;
  // The ingredient map in map order; none when the record has no map.
  virtual std::optional<std::vector<std::pair<std::string, int>>> Ingredients() = 0;
};

class PlayerRecord::Absent : public PlayerRecord {
 public:
  void Credit(Define::Currency, int, bool) override {}
  int Figure(Define::Currency) override { return 0; }
  bool CanLevelUp() override { return true; }
  int UserLevel() override { return 0; }
  Figures Holdings() override { return {}; }
  Energy EnergyRefill() override { return {}; }
  int FreeWorkers() override { return 0; }
  void CountRewardedAd() override {}
  void SetCrashVideoRewards(bool) override {}
  bool SaveConstantLocally(std::string_view, const std::string&) override { return false; }
  void StoreSnapshot(const UserDataRecord&) override {}
  std::optional<UserDataRecord> StoredSnapshot() override { return std::nullopt; }
  std::optional<std::vector<std::pair<std::string, int>>> Ingredients() override { return std::nullopt; }
};
