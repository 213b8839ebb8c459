// The cooking rules as every reader applies them: what counts as cooked, how long is left, and the length fixed
// when cooking starts.
#include "game/orders/OrderCooking.h"

#include <gtest/gtest.h>

namespace {

using State = Orders::Cooking;

// Only the two times matter to these rules; the ids are fixed fillers.
GameOrderData Order(int startTime, int castTime) {
  GameOrderData o;
  o.characterId = "NPC_A";
  o.uid = "RC_A";
  o.startTime = startTime;
  o.castTime = castTime;
  return o;
}

TEST(OrderCooking, AStartedOrderIsCookedWhenItsTimeHasRunOrItTakesAnHourAndAClockSetBackGainsNoTime) {
  constexpr int kStart = 1000;
  struct Case {
    int startTime, castTime, now;
    State state;
    int left;
    const char* why;
  };
  // A 60-second order started at 1000 ends at 1060, so 1010 leaves 50 and 1059 leaves 1. At 995
  // the full 60 remain, not 65, so a clock set back does not lengthen the wait. 3599 and 3600 lie
  // on either side of kAlwaysCooked.
  const Case cases[] = {
      {0, 0, kStart, State::Waiting, 0, "not started"},
      {kStart, 60, kStart + 10, State::Cooking, 50, "under way"},
      {kStart, 60, kStart + 59, State::Cooking, 1, "one second to go"},
      {kStart, 60, kStart + 60, State::Cooked, 0, "its time has run"},
      {kStart, 60, kStart - 5, State::Cooking, 60, "the clock reads before the start: just started"},
      {2147483647, 60, kStart, State::Cooking, 60, "a start at the 32-bit limit: just started"},
      {kStart, 3600, kStart, State::Cooked, 0, "an hour or more is done at once"},
      {kStart, 3599, kStart, State::Cooking, 3599, "just under an hour is not"},
  };
  for (const Case& c : cases) {
    const GameOrderData order = Order(c.startTime, c.castTime);
    // The cast time is passed straight in as the cooking time, so CookTime plays no part here and
    // is tested separately below.
    EXPECT_EQ(order_cooking::StateOf(order, c.castTime, c.now), c.state) << c.why;
    EXPECT_EQ(order_cooking::SecondsLeft(order, c.castTime, c.now), c.left) << c.why;
  }
}

TEST(OrderCooking, TheCookTimeIsTheLengthFixedAtTheStartElseTheTableDelayInWholeSeconds) {
  GameOrder row;
  row.id = "RC_A";
  // The fraction shows the cut to whole seconds: 90.7 becomes 90, not 91.
  row.delay = 90.7f;
  // A fixed length wins over the row, here 75 against 90.
  EXPECT_EQ(order_cooking::CookTime(Order(5, 75), &row), 75);
  EXPECT_EQ(order_cooking::CookTime(Order(0, 0), &row), 90);
  EXPECT_EQ(order_cooking::CookTime(Order(0, 0), nullptr), 0) << "an order the catalogue lost";
  EXPECT_EQ(order_cooking::StartCookTime(100, 0.75f), 75) << "the fast-cooking festival";
  EXPECT_EQ(order_cooking::StartCookTime(100, 1), 100);
  EXPECT_EQ(order_cooking::StartCookTime(45.9f, 1), 45) << "truncated, never rounded up";
}

}  // namespace
