#pragma once
// The game's tuning constants: the "Constants" table of text keys and values, where a non-empty preference
// "constant_value_" + key replaces the table's value when the table is loaded (so an override written during a
// run takes effect at the next start). Calculators turn remaining times into crystal prices and shop delays.
//
//   ConstantsManager::Instance()->LoadData();                                   // loading step 1
//   int price = ConstantsManager::Instance()->CalBaseHourKillCdNeedDiamond(remainingSeconds);
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/foundation/Singleton.h"

struct ConstantsObject {
  std::string Key;
  std::string Value;
  JSON_RECORD(ConstantsObject, Key, Value)
};

// Holds no members; kept for the callers that name it.
class Constants {};

class ConstantsManager : public Singleton<ConstantsManager> {
 public:
  static constexpr const char* kTableName = "Constants";
  static constexpr const char* PREFIX = "constant_value_";
  static constexpr int kDefaultRushGoldPrice = 600;

  // Reads the packed table (ResourceManager); a missing or damaged table throws with its name. A key listed twice throws std::runtime_error
  // and keeps the constants that were there.
  void LoadData();
  void LoadFrom(std::string_view constantsJson);

  // The value, "" for a key without a row.
  std::string GetConstantsData(std::string_view key) const;
  // The value read strictly as a decimal integer; a missing key or a text that is not one throws
  // std::runtime_error naming the key.
  int GetIntConstant(std::string_view key) const;
  // Stores an override (flushed at once); it takes effect at the next LoadData.
  static void SaveToLocalStorage(std::string_view key, std::string_view value);
  static void ClearLocalStorage(std::string_view key);

  // Crystals for `curTime` seconds of remaining wait: 0 up to 30 s, else the ceiling of the float
  // curTime / 3600 (/ 24 for days) × the price per hour (day).
  int CalBaseDayKillCdNeedDiamond(int curTime) const;
  int CalBaseHourKillCdNeedDiamond(int curTime) const;
  int CalShopRefreshDiamond(int curTime) const;
  // Seconds until the market's free refresh, and until the next rewarded-ad energy claim, from the times the
  // shop reports (its port); may be negative.
  int CalShopDelay() const;
  int CalADEnergyDelay() const;
  // The token-pass price of the running main-land rush ("Chest", "Order", "Gnome" take the three parts of
  // "ActivityTokenPassPrise"); 600 when none runs or for another name.
  int GetRushGoldPrice() const;

  const engine::OrderedMap<std::string, std::string>& constantsDic() const { return constantsDic_; }

 private:
  engine::OrderedMap<std::string, std::string> constantsDic_;
};
