#pragma once
// What the lower libraries ask of the order book. While the order book is not in the game there is no order: no
// character has one, the guidance that points at an order's character is skipped and no reminder is due.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Orders {
 public:
  class Absent;
  virtual ~Orders() = default;

  // Asked by the board.
  // Whether a character (by object id) has an order, and whether its order is marked useless.
  virtual bool CharacterHasOrder(std::string_view obid) = 0;
  virtual bool CharacterOrderUseless(std::string_view obid) = 0;
  // Asked by the go-to guidance; each answer is the character obid of the order.
  // The first order whose waiting is over.
  virtual std::optional<std::string> OrderWithNoReward() = 0;
  // The started order with the least waiting left.
  virtual std::optional<std::string> OrderMinDelay() = 0;
  // The first order that can be made now.
  virtual std::optional<std::string> OrderCanMake() = 0;
  // Every order's character, in list order.
  virtual std::vector<std::string> OrderCharacters() = 0;
  // Asked by the reminders.
  // A saved order; `delay` is the order definition's, in seconds (none when not found).
  struct Order {
    int startTime = 0;
    std::optional<float> delay;
  };
  virtual std::vector<Order> SavedOrders() = 0;
};

class Orders::Absent : public Orders {
 public:
  bool CharacterHasOrder(std::string_view) override { return false; }
  bool CharacterOrderUseless(std::string_view) override { return false; }
  std::optional<std::string> OrderWithNoReward() override { return std::nullopt; }
  std::optional<std::string> OrderMinDelay() override { return std::nullopt; }
  std::optional<std::string> OrderCanMake() override { return std::nullopt; }
  std::vector<std::string> OrderCharacters() override { return {}; }
  std::vector<Order> SavedOrders() override { return {}; }
};
