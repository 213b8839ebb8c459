#pragma once
// The order catalogue's rows: the "Orders" table as written, and an order as the game reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/economy/RowObjects.h"

// One row of "Orders". `Uid` is also the object id of the dish the order produces.
struct GameOrderObject {
  std::string Uid;
  float Delay = 0;                      // cooking time in seconds
  std::vector<CurrencyObject> Prices;   // `Currency`: an ingredient (produce) id, `Amount`: the units needed
  std::vector<CurrencyObject> Rewards;  // `Currency`: a piece id the dish pays, `Amount`: how many
  JSON_RECORD(GameOrderObject, Uid, Delay, Prices, Rewards)
};

struct GameOrder {
  std::string id;
  float delay = 0;
  engine::OrderedMap<std::string, int> prices;   // ingredient id → units, in row order
  engine::OrderedMap<std::string, int> rewards;  // piece id → count, in row order
  int unLockLevel = 0;  // the first level whose weights give this order weight 1; 0: always unlocked
  bool isLock = false;  // true means unlocked (the name is the table's); refreshed by GetOrderList
};
