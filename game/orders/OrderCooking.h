#pragma once
// The cooking rules every reader of an open order shares: its cooking time, whether it is cooked and how long is
// left, as plain functions of the order, its catalogue row and the network-clock second. The order book answers
// the `Orders` port from these, so the character views hold the same cooking state as the order panel.
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrder.h"
#include "game/ports/Orders.h"

namespace order_cooking {

// A cooking time of this many seconds or more counts as cooked from the start.
inline constexpr int kAlwaysCooked = 3600;

// The length fixed when cooking started; before that (or for a record without one) the table delay in whole
// seconds. Zero without a catalogue row and a fixed length.
int CookTime(const GameOrderData& order, const GameOrder* row);
// A started order is cooked once its time has run (time_left::Left: a clock set back before its start counts it
// as just started, so it gains no time and holds the dish no longer than its time), or when its time is an hour
// or more.
Orders::Cooking StateOf(const GameOrderData& order, int cookTime, int now);
// Seconds until a cooking order is cooked (never below 0).
int SecondsLeft(const GameOrderData& order, int cookTime, int now);
// The length fixed at the start: the table delay scaled by the festival's factor, truncated to whole seconds.
int StartCookTime(float delay, float festivalFactor);

}  // namespace order_cooking
