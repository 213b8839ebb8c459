/*
 * Works out an order's cooking time, state and remaining seconds purely from its arguments;
 * SecondsLeft goes through StateOf, so the two cannot disagree.
 */
#include "game/orders/OrderCooking.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/TimeLeft.h"

namespace order_cooking {

int CookTime(const GameOrderData& order, const GameOrder* row) {
  // A length below 1 means none was fixed, so the row's delay applies, cut to whole seconds.
  if (order.castTime >= 1) return order.castTime;
  return row ? static_cast<int>(row->delay) : 0;
}

Orders::Cooking StateOf(const GameOrderData& order, int cookTime, int now) {
  if (order.startTime <= 0) return Orders::Cooking::Waiting;
  // Started at 1000 for 60 seconds, an order has 1 second left at 1059 and is cooked at 1060.
  if (cookTime >= kAlwaysCooked || time_left::Left(order.startTime, cookTime, now) < 1) return Orders::Cooking::Cooked;
  return Orders::Cooking::Cooking;
}

int SecondsLeft(const GameOrderData& order, int cookTime, int now) {
  if (StateOf(order, cookTime, now) != Orders::Cooking::Cooking) return 0;
  return time_left::Left(order.startTime, cookTime, now);
}

int StartCookTime(float delay, float festivalFactor) {
  return static_cast<int>(std::floor(festivalFactor * delay));  // in float, as the factor and the delay are
}

}  // namespace order_cooking
