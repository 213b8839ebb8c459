#pragma once
// What the lower libraries ask of the timed rush events. While they are not in the game none runs: no sprites,
// chests wear no crown and no token flies.
#include <string>

#include "engine/core/Math.h"

class Rush {
 public:
  class Absent;
  virtual ~Rush() = default;

  // Asked by the board.
  // The event's saved board sprites, made again on entering the island.
  virtual void RefreshSprites() = 0;
  // Asked by the chest view.
  // The chest rush runs with steps left.
  virtual bool IsChestRushActive() = 0;
  // Its token sprite, flying from a board point.
  virtual void CreateChestActivitySprite(const std::string& token, engine::Vector3 pos) = 0;
};

class Rush::Absent : public Rush {
 public:
  void RefreshSprites() override {}
  bool IsChestRushActive() override { return false; }
  void CreateChestActivitySprite(const std::string&, engine::Vector3) override {}
};
