#pragma once
// What the board asks of the orders. While the orders are not in the game there is no order, so the guidance
// that points at an order's character is skipped.
#include <optional>
#include <string>
#include <vector>

class Orders {
 public:
  class Absent;
  virtual ~Orders() = default;

  // Asked by the go-to guidance; each answer is the character obid of the order.
  // The first order whose waiting is over.
  virtual std::optional<std::string> OrderWithNoReward() = 0;
  // The started order with the least waiting left.
  virtual std::optional<std::string> OrderMinDelay() = 0;
  // The first order that can be made now.
  virtual std::optional<std::string> OrderCanMake() = 0;
  // Every order's character, in list order.
  virtual std::vector<std::string> OrderCharacters() = 0;
};

class Orders::Absent : public Orders {
 public:
  std::optional<std::string> OrderWithNoReward() override { return std::nullopt; }
  std::optional<std::string> OrderMinDelay() override { return std::nullopt; }
  std::optional<std::string> OrderCanMake() override { return std::nullopt; }
  std::vector<std::string> OrderCharacters() override { return {}; }
};
