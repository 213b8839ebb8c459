#pragma once
// What the reminders ask of the order book. While orders are not in the game there are none.
#include <optional>
#include <vector>

class Orders {
 public:
  class Absent;
  virtual ~Orders() = default;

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
  std::vector<Order> SavedOrders() override { return {}; }
};
