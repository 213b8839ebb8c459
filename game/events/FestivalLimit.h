#pragma once
// The weekly one-day festival. `FestivalLimitManager` owns the boost table "FestivalLimit", the remote switch
// (weekday, on, rotation; kept in memory only) and the boost getters the rest of the game reads while it computes
// times, prices and rewards. `DataFestivalLimit` owns the saved state under "FestivalLimitDataSave" and the daily
// decision: on the switch's weekday, from level 7, the next key of the rotation runs until the coming local
// midnight; any other day, a new week or a missing switch ends it.
//
//   FestivalLimitManager::Instance()->Init();   // loading step 1
//   DataFestivalLimit::Instance()->Init();      // loading step 2
//   FestivalLimitManager::Instance()->GetBuildingDelayModifier();   // 1 - the row's value while "FastWorker" runs
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"
#include "game/panels/ModuleEnum.h"

struct FestivalLimitObject {
  std::string Key;
  float Value = 0;
  JSON_RECORD(FestivalLimitObject, Key, Value)
};

struct FestivalLimitOnObject {
  int32_t week = 0;  // Sunday 0 ... Saturday 6
  int32_t on = 0;    // 1: on; anything else: off
  std::vector<std::string> activitylist;
  JSON_RECORD(FestivalLimitOnObject, week, on, activitylist)
};

namespace festival_limit {

inline constexpr const char* kTable = "FestivalLimit";
inline constexpr const char* kFastEnergy = "FastEnergy";
inline constexpr const char* kFastWorker = "FastWorker";
inline constexpr const char* kCoinSpeedUp = "CoinSpeedUp";
inline constexpr const char* kFastGrow = "FastGrow";
inline constexpr const char* kFastOrder = "FastOrder";
inline constexpr const char* kEnergyShopping = "EnergyShopping";
inline constexpr const char* kEnergyFirefly = "EnergyFirefly";

// The rows of the table's text; none, with the reason (the row named), when it does not read or a factor row lies
// outside 0 to 1: a reduction of more than the whole time would make builds and cooking end before they start.
std::optional<std::vector<FestivalLimitObject>> ReadRows(const std::string& text, std::string* error);
// The switch in a remote value; none, with the reason, when it does not read.
std::optional<FestivalLimitOnObject> ReadSwitch(const std::string& text, std::string* error);
// The popup that announces a festival; none for a key outside the seven.
std::optional<ModuleEnum> PopupOf(std::string_view festival);

}  // namespace festival_limit

class FestivalLimitManager : public Singleton<FestivalLimitManager> {
 public:
  // Loads the table and listens to level-ups and the remote switch (once per run).
  void Init();
  void Init(board::TableReader read);
  void LoadData();
  void FestivalLimitAdditionOn(const std::string& festivalLimitAdditionOn);
  void UpdateLevel(int userLevel);
  const std::optional<FestivalLimitOnObject>& GetFestivalLimitOnObject() const { return festivalLimitOnObject; }
  const std::vector<FestivalLimitObject>& GetFestivalLimitList() const { return festivalLimitList; }
  // The boost table did not read (logged): no festival runs this session.
  bool TableRefused() const { return tableRefused_; }

  float GetEnergyIncreaseRefillRateFactor() const;
  float GetBuildingDelayModifier() const;
  float GetTimersPriceModifier() const;
  float GetShortenHarvestTimeFactor() const;
  float GetOrderDelayModifier() const;
  bool GetShoppingEnergyReward(int& rewardCount) const;
  bool isActiveEnergyShopping() const;
  bool GetEnergyFirefly() const;

 private:
  // The row's value while `festival` runs and the table has `key`.
  std::optional<float> Boost(const char* festival, const char* key) const;

  std::optional<FestivalLimitOnObject> festivalLimitOnObject;
  std::vector<FestivalLimitObject> festivalLimitList;
  board::TableReader read_;
  bool tableRefused_ = false;
  bool listening_ = false;
};

struct DataFestivalLimitRecord {
  struct DataFestivalLimitSave {
    std::string currentFestival;       // empty: none runs
    std::string lastFestival;          // the rotation goes on after it
    int32_t delayActivityEndTime = 0;  // the local midnight that ends the running festival; 0 when none runs
    int32_t weekOfYear = -1;           // the week the running festival was chosen in
    JSON_RECORD(DataFestivalLimitSave, currentFestival, lastFestival, delayActivityEndTime, weekOfYear)

    // Ends the running festival (nothing when none runs); the caller saves.
    void ResetActivity();
  };
};

class DataFestivalLimit : public Singleton<DataFestivalLimit> {
 public:
  using DataFestivalLimitSave = DataFestivalLimitRecord::DataFestivalLimitSave;
  static constexpr const char* SaveName = "FestivalLimitDataSave";

  void Init();
  void InitData();
  void Save();
  DataFestivalLimitSave& GetFestivalLimitData() { return datasave; }
  const std::string& GetCurrentFestival() const { return datasave.currentFestival; }
  // The decision: run on every new switch and by the daily reset.
  void DataProcess();
  void CreateNewActivity();

 private:
  DataFestivalLimitSave datasave;
};
