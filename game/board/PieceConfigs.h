#pragma once
// The piece table rows as the board reads them: per-id settings, obstacle steps and castle steps.
#include <array>
#include <cstdint>
#include <string>

#include "engine/json/OrderedMap.h"
#include "game/foundation/Define.h"

// Ids and counts of pieces, in the order they were added (a piece's pending loot, a drop).
using LootTable = engine::OrderedMap<std::string, int32_t>;
// Ids and weights of a draw, in table order: the order decides which id a random number lands on.
using WeightTable = engine::OrderedMap<std::string, int32_t>;
// Currency amounts of a reward or price, in table order.
using CurrencyTable = engine::OrderedMap<Define::Currency, int32_t>;
// Id to (Weight, WeightAlternative), in table order.
using StepWeights = engine::OrderedMap<std::string, std::array<int32_t, 2>>;

struct PieceConfig {
  std::string obid;
  int32_t delay = 0;
  CurrencyTable unlockBonus;
  CurrencyTable createRewards;
  CurrencyTable exchangePrice;
  CurrencyTable spawnResources;
};

struct ObstacleConfig {
  std::string obid;
  int32_t index = 0;
  int32_t delay = 0;
  std::string chestId;
  int32_t pieceAmount = 0;
  std::array<int32_t, 2> charactersAmount{};  // minimum, maximum (both included)
  std::array<int32_t, 2> holdersAmount{};
  std::array<int32_t, 2> productionAmount{};
  StepWeights pieceWeights;
  CurrencyTable cost;
  CurrencyTable stepRewards;
};

struct CastleConfig {
  std::string id;
  int32_t delay = 0;
  int32_t pieceAmount = 0;
  StepWeights pieceWeights;
  CurrencyTable cost;
  CurrencyTable stepRewards;
};
