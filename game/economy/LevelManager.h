#pragma once
// The player's level, derived from the total experience by the "Level" table and never stored. Row L's `exp` is
// the width of level L: level L is reached when the total is above the sum of the widths before it. The level
// stops at the cap (32) although the table has 100 rows.
//
//   LevelManager::Instance()->LoadLevelData();   // loading step 1; a table of fewer than 100 rows throws
//   LevelManager::Instance()->SetLevelData();    // on "exp_updated": recompute, send the level-up events
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

// One row of the "Level" table.
struct LevelObject {
  int Index = 0;
  int OrdersDelay = 0;
  std::vector<WeightObject> OrdersWeights;
  std::vector<WeightObject> PieceWeights;
  CurrencyObject Price;  // Amount: the experience that completes this level
  std::vector<WeightObject> ResourcesWeights;
  std::vector<CurrencyObject> Rewards;  // granted when the next level is reached
  std::vector<engine::OrderedMap<std::string, std::string>> HardOrders;
  JSON_RECORD(LevelObject, Index, OrdersDelay, OrdersWeights, PieceWeights, Price, ResourcesWeights, Rewards,
              HardOrders)
};

// A level row as the game reads it. The weight maps keep the table's order (the loot draws walk them).
struct LevelConfig {
  int level = 0;
  int orderDelay = 0;
  int exp = 0;
  engine::OrderedMap<std::string, int> orderWeight;
  engine::OrderedMap<std::string, int> pieceWeight;
  engine::OrderedMap<std::string, int> resourceWeight;
  std::vector<std::string> hardOrders;
  engine::OrderedMap<Define::Currency, int> rewards;
};

class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr const char* kTableName = "Level";
  static constexpr int kTableRows = 100;
  static constexpr int kMaxLevel = 32;

  // Reads the packed table (ResourceManager; a missing or damaged table throws with its name) and builds the rows.
  void LoadLevelData();
  // As LoadLevelData, from the table's JSON text. Only the first 100 rows are used; fewer rows, or an id or
  // currency twice in one row's lists, throws std::runtime_error and leaves the rows as they were.
  void LoadFrom(std::string_view levelJson);
  // The rows from table rows, with the same checks.
  static std::vector<LevelConfig> BuildConfig(const std::vector<LevelObject>& rows);

  // Recomputes the level from the player record's experience.
  void SetLevelData();
  // Recomputes the level from `totalExp`. A change of level after the first computation sends the level-up
  // events once, for the final level; every call sets the energy capacity and sends "User_Update_Level".
  void SetLevelData(int totalExp);

  bool CheckLevelUp() const;  // only after the first SetLevelData
  int GetUserLevel() const { return currentLevel_; }
  int GetCurrentMaxLevel() const { return currentMaxLevel_; }
  int GetLevelExp() const { return levelExp_; }
  // What the top bar shows: the experience gained since the current level was reached, out of what the level
  // takes to the next. Level 1 starts at 0 and rises one point past its width; a later level starts one point
  // past the widths below it, so the bar fills exactly when the level rises.
  int GetExpGained() const { return currentLevel_ > 1 ? levelExp_ - 1 : levelExp_; }
  int GetExpNeeded() const;
  // Experience is added only while this holds.
  bool IsCanUpgrade() const { return currentLevel_ <= 99 && currentLevel_ < currentMaxLevel_; }
  // Compares with the cap, not with the player's level.
  bool IsCanUnlockFog(int unlockLevel) const { return currentMaxLevel_ >= unlockLevel; }
  bool IsMaxLevelTip() const { return currentLevel_ == 100 || currentLevel_ == currentMaxLevel_; }
  // The level of the first row that names the order with weight exactly 1; 0 when none.
  int GetOrderUnLockLevel(std::string_view orderId) const;
  // The row of the current level when it unlocks at least one order (a weight above 0).
  const LevelConfig* GetOrderNewUnlock() const;
  // The rewards of the level just completed (the row below the current level); none before level 1 or without
  // such a row.
  std::optional<engine::OrderedMap<Define::Currency, int>> GetLevelReward() const;

  const std::vector<LevelConfig>& levelConfig() const { return levelConfig_; }

 private:
  void SendLevelChange(int newLevel);

  int currentLevel_ = 0;
  int currentMaxLevel_ = kMaxLevel;
  int levelExp_ = 0;
  std::vector<LevelConfig> levelConfig_;
};
