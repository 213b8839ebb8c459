#pragma once
// What the lower libraries ask of the order book. While the order book is not in the game no character has an
// order.
#include <string_view>

class Orders {
 public:
  class Absent;
  virtual ~Orders() = default;

  // Asked by the board.
  // Whether a character (by object id) has an order, and whether its order is marked useless.
  virtual bool CharacterHasOrder(std::string_view obid) = 0;
  virtual bool CharacterOrderUseless(std::string_view obid) = 0;
};

class Orders::Absent : public Orders {
 public:
  bool CharacterHasOrder(std::string_view) override { return false; }
  bool CharacterOrderUseless(std::string_view) override { return false; }
};
