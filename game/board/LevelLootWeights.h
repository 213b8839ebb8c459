#pragma once
// The level-dependent weight maps: each id keeps the weight of the highest level row (up to the player's level)
// that names it, and a 0 takes the id out of the pool from that level on.
#include "game/board/PieceConfigs.h"

namespace board {

struct LevelLootWeights {
  WeightTable orders;
  WeightTable plants;
  WeightTable resources;
};

// `rows` in table order, each with `level`, `orderWeight`, `pieceWeight` and `resourceWeight` (id → weight).
template <class Rows>
LevelLootWeights BuildLevelLootWeights(const Rows& rows, int level) {
  LevelLootWeights out;
  auto apply = [](WeightTable& into, const auto& weights) {
    for (const auto& [id, weight] : weights) {
      into[id] = weight;
      if (weight == 0) into.erase(id);
    }
  };
  for (const auto& row : rows) {
    if (row.level > level) continue;
    apply(out.orders, row.orderWeight);
    apply(out.plants, row.pieceWeight);
    apply(out.resources, row.resourceWeight);
  }
  return out;
}

}  // namespace board
