#pragma once
// Tests: the order book and the codex in one run of the economy (economy_testing::EconomyRun: its own data
// folder, a game clock that moves only when told), with a level table, an order catalogue and a codex table the
// test writes, or the shipped ones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/PieceManager.h"
#include "game/board/TableReader.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/RandomUtils.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrder.h"
#include "game/orders/GameOrderManager.h"

namespace orders_testing {

// Rows' parts built field by field: what a test leaves out keeps the record's empty default.
inline CurrencyObject CurrencyRow(std::string id, int amount) {
  CurrencyObject row;
  row.Currency = std::move(id);
  row.Amount = amount;
  return row;
}
inline WeightObject WeightRow(std::string uid, int weight) {
  WeightObject row;
  row.Uid = std::move(uid);
  row.Weight = weight;
  return row;
}

// Each level is 10 experience wide; `weights` gives the order weights a level's row names.
inline std::string LevelTable(const std::map<int, std::vector<std::pair<std::string, int>>>& weights) {
  std::vector<LevelObject> rows;
  for (int level = 1; level <= LevelManager::kTableRows; ++level) {
    LevelObject row;
    row.Index = level;
    row.Price = CurrencyRow("Experience", 10);
    if (auto it = weights.find(level); it != weights.end())
      for (const auto& [id, weight] : it->second) row.OrdersWeights.push_back(WeightRow(id, weight));
    rows.push_back(std::move(row));
  }
  return engine::json::ToText(rows);
}

// One "Orders" row: prices and rewards as id → amount in the given order.
inline GameOrderObject Row(std::string uid, float delay, std::vector<std::pair<std::string, int>> prices,
                           std::vector<std::pair<std::string, int>> rewards = {{"Soft1", 1}}) {
  GameOrderObject row;
  row.Uid = std::move(uid);
  row.Delay = delay;
  for (auto& [id, n] : prices) row.Prices.push_back(CurrencyRow(id, n));
  for (auto& [id, n] : rewards) row.Rewards.push_back(CurrencyRow(id, n));
  return row;
}

class OrdersRun : public ::testing::Test {
 protected:
  void SetUp() override {
    RandomUtils::Init();
    DataUser::Instance()->Init();
  }

  // The level table, the player's level (its order weights in force) and the catalogue.
  void Play(const std::map<int, std::vector<std::pair<std::string, int>>>& weights, int level) {
    LevelManager::Instance()->LoadFrom(LevelTable(weights));
    SetLevel(level);
  }
  void SetLevel(int level) {
    LevelManager::Instance()->SetLevelData(10 * (level - 1) + 1);
    PieceManager::Instance()->UpdateLevelLootWeight(level);
  }
  void Catalogue(const std::vector<GameOrderObject>& rows) {
    const std::string text = engine::json::ToText(rows);
    catalogue->LoadOrderData([text](std::string_view) { return text; });
    book->Init();
  }
  static void Stock(const std::string& id, int units) {
    DataUser::Instance()->GetDataUser().orders[id] = units;
  }
  // The next table draws read these fractions, in order.
  static void Fractions(std::initializer_list<double> fractions) {
    int at = RandomUtils::NextIndex();
    for (double f : fractions) RandomUtils::mRandom()[static_cast<size_t>(at++ % RandomUtils::mMaxRandom)] = f;
  }
  // Idle characters as the board gives them: the listed ones without an order.
  GameOrderManager::IdleCharacters Idle(std::vector<std::string> characters) {
    return [this, characters] {
      std::vector<std::string> idle;
      for (const std::string& c : characters)
        if (!book->IsExistCharacterById(c)) idle.push_back(c);
      return idle;
    };
  }
  std::vector<std::string> OpenIds() const {
    std::vector<std::string> ids;
    for (const GameOrderData& o : book->datasave.gameOrderList) ids.push_back(o.uid);
    return ids;
  }
  std::vector<std::string> OpenCharacters() const {
    std::vector<std::string> ids;
    for (const GameOrderData& o : book->datasave.gameOrderList) ids.push_back(o.characterId);
    return ids;
  }

  economy_testing::EconomyRun run;
  GameOrderManager* catalogue = GameOrderManager::Instance();
  DataGameOrder* book = DataGameOrder::Instance();
};

}  // namespace orders_testing
