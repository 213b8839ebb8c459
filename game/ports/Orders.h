#pragma once
// What the lower libraries ask of the order book. While the order book is not in the game there is no order: no
// character has one, the guidance that points at an order's character is skipped, no reminder is due and a dish
// pays nothing.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Orders {
 public:
  class Absent;
  virtual ~Orders() = default;

  // Where an order's cooking stands. The order book decides it by its one rule; every reader takes this answer.
  enum class Cooking { Waiting, Cooking, Cooked };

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
  // The seconds until each cooking order is cooked, in list order; waiting and cooked orders have none.
  virtual std::vector<int> CookingSecondsLeft() = 0;

  // Asked by the character and dish views.
  // A character's open order as its bubble reads it.
  struct CharacterOrder {
    std::string uid;                     // the dish
    Cooking cooking = Cooking::Waiting;  // by the order panel's rule
    int secondsLeft = 0;                 // while cooking, the whole seconds until it is cooked (1 or more); else 0
    bool canMake = false;                // the stock covers every ingredient
  };
  virtual std::optional<CharacterOrder> OrderOfCharacter(std::string_view obid) = 0;
  // Fills the free order slots of every idle character on the board.
  virtual void CreateOrder() = 0;
  // Removes the first open order of the dish; saves and sends "Order_RedPoint" either way.
  virtual void RemoveOrder(const std::string& uid) = 0;
  // What a dish pays (piece id and count, in table order); empty for a dish of no order.
  virtual std::vector<std::pair<std::string, int>> DishRewards(std::string_view uid) = 0;
  // What a dish is cooked from (produce id and units, in table order); empty for a dish of no order.
  virtual std::vector<std::pair<std::string, int>> DishIngredients(std::string_view uid) = 0;
};

class Orders::Absent : public Orders {
 public:
  bool CharacterHasOrder(std::string_view) override { return false; }
  bool CharacterOrderUseless(std::string_view) override { return false; }
  std::optional<std::string> OrderWithNoReward() override { return std::nullopt; }
  std::optional<std::string> OrderMinDelay() override { return std::nullopt; }
  std::optional<std::string> OrderCanMake() override { return std::nullopt; }
  std::vector<std::string> OrderCharacters() override { return {}; }
  std::vector<int> CookingSecondsLeft() override { return {}; }
  std::optional<CharacterOrder> OrderOfCharacter(std::string_view) override { return std::nullopt; }
  void CreateOrder() override {}
  void RemoveOrder(const std::string&) override {}
  std::vector<std::pair<std::string, int>> DishRewards(std::string_view) override { return {}; }
  std::vector<std::pair<std::string, int>> DishIngredients(std::string_view) override { return {}; }
};
