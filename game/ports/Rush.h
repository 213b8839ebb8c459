#pragma once
// What the piece views ask of the chest rush. While the rush is not in the game it never runs: chests wear no
// crown and no token flies.
#include <string>

#include "engine/core/Math.h"

class Rush {
 public:
  class Absent;
  virtual ~Rush() = default;

  // Asked by the chest view.
  // The chest rush runs with steps left.
  virtual bool IsChestRushActive() = 0;
  // Its token sprite, flying from a board point.
  virtual void CreateChestActivitySprite(const std::string& token, engine::Vector3 pos) = 0;
};

class Rush::Absent : public Rush {
 public:
  bool IsChestRushActive() override { return false; }
  void CreateChestActivitySprite(const std::string&, engine::Vector3) override {}
};
