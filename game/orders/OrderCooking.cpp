#include "game/orders/OrderCooking.h"

#include <algorithm>
#include <cmath>

namespace order_cooking {

int CookTime(const GameOrderData& order, const GameOrder* row) {
  if (order.castTime >= 1) return order.castTime;
  return row ? static_cast<int>(row->delay) : 0;
}

Orders::Cooking StateOf(const GameOrderData& order, int cookTime, int now) {
  if (order.startTime <= 0) return Orders::Cooking::Waiting;
  const int elapsed = now - order.startTime;
  if (elapsed < 0 || cookTime >= kAlwaysCooked || elapsed >= cookTime) return Orders::Cooking::Cooked;
  return Orders::Cooking::Cooking;
}

int SecondsLeft(const GameOrderData& order, int cookTime, int now) {
  if (StateOf(order, cookTime, now) != Orders::Cooking::Cooking) return 0;
  return std::max(0, cookTime - (now - order.startTime));
}

int StartCookTime(float delay, float festivalFactor) {
  return static_cast<int>(std::floor(festivalFactor * delay));  // in float, as the factor and the delay are
}

}  // namespace order_cooking
