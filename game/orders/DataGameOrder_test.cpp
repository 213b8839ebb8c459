// The saved open orders: their queries on a clock that moves only when told, and what a restart keeps.
#include "game/orders/DataGameOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/orders/OrderCooking.h"
#include "game/orders/OrdersPorts.h"
#include "game/orders/testing/OrdersRun.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"

namespace {

using ::testing::ElementsAre;
using orders_testing::Row;
using Food = DataGameOrder::FoodItem;

// Gives each test three dishes whose delays and prices differ enough to tell the queries apart,
// and a way to compare the book in memory with the saved record.
class OrderBook : public orders_testing::OrdersRun {
 protected:
  void SetUp() override {
    OrdersRun::SetUp();
    Play({{1, {{"Soup", 1}, {"Pie", 1}, {"Tea", 1}}}}, 1);
    // Soup and Pie both need PR_A5, so their shortfalls meet in one entry; Tea alone needs PR_C5.
    Catalogue({Row("Soup", 100, {{"PR_A5", 2}, {"PR_B5", 1}}), Row("Pie", 50, {{"PR_A5", 3}}),
               Row("Tea", 30, {{"PR_C5", 1}})});
  }
  int now() const { return run.Now(); }
  static std::vector<std::string> Characters(const std::vector<GameOrderData>& orders) {
    std::vector<std::string> ids;
    for (const GameOrderData& o : orders) ids.push_back(o.characterId);
    return ids;
  }
  // Reads the record back from the save, not from the book, so a change that was never saved shows
  // up. A record that can't be loaded reads as an empty list.
  GameOrderDataSave Stored() const {
    return GameSaveData::Instance()->Load<GameOrderDataSave>(DataGameOrder::SaveName).value_or(GameOrderDataSave{});
  }
};

TEST_F(OrderBook, FinishedOrdersAndTheLeastTimeLeftAreMeasuredAgainstTheTableDelay) {
  book->InsertNewOrder("NPC_A", "Soup");
  book->InsertNewOrder("NPC_B", "Pie");
  book->InsertNewOrder("NPC_C", "Tea");
  EXPECT_TRUE(book->GetOrderWithNoReward().empty());
  EXPECT_FALSE(book->GetOrderMinDelay()) << "nothing cooks yet";

  // If the 10 s counted, Soup would already be among the finished orders after the first 20 s.
  book->MakeOrder("Soup", 10, now());  // a festival's short cooking time does not count here
  book->MakeOrder("Pie", 50, now());
  run.Advance(20);
  EXPECT_TRUE(book->GetOrderWithNoReward().empty());
  EXPECT_EQ(book->GetOrderMinDelay()->characterId, "NPC_B") << "30 s left of Pie, 80 s of Soup";
  run.Advance(30);
  EXPECT_THAT(Characters(book->GetOrderWithNoReward()), ElementsAre("NPC_B")) << "Pie's 50 s ran, to the second";
  EXPECT_EQ(book->GetOrderMinDelay()->characterId, "NPC_A");
  // After 50 s Soup has 50 of its 100 s left, so moving the start back by 50 brings it to exactly
  // 0.
  book->ClearMakeTime("Soup", 50);
  // The result follows the list, not the time of finishing: Pie was done first but was inserted
  // second.
  EXPECT_THAT(Characters(book->GetOrderWithNoReward()), ElementsAre("NPC_A", "NPC_B"));
  EXPECT_FALSE(book->GetOrderMinDelay());
}

TEST_F(OrderBook, TheLeastTimeLeftIsInWholeSecondsAndATieGoesToTheEarlierOrder) {
  book->InsertNewOrder("NPC_A", "Soup");
  book->InsertNewOrder("NPC_B", "Pie");
  // 100 - 50 and 50 - 0 both leave 50, so only the place in the list can decide.
  book->MakeOrder("Soup", 0, now() - 50);  // 50 s left
  book->MakeOrder("Pie", 0, now());        // 50 s left
  EXPECT_EQ(book->GetOrderMinDelay()->characterId, "NPC_A");
}

TEST_F(OrderBook, WhatCanBeMadeAndWhatIsMissing) {
  book->InsertNewOrder("NPC_A", "Soup");
  book->InsertNewOrder("NPC_B", "Pie");
  book->InsertNewOrder("NPC_C", "Tea");
  // Exactly Soup's prices, 2 and 1, which checks that a stock equal to the price is enough. Pie
  // needs 3 PR_A5 and stays one short.
  Stock("PR_A5", 2);
  Stock("PR_B5", 1);
  EXPECT_EQ(book->GetOrderCanMake()->characterId, "NPC_A");
  EXPECT_FALSE(book->GetOrderCanMakeWhether("Pie"));
  EXPECT_TRUE(book->GetOrderCanMakeWhether("Nothing")) << "no such order";
  // Pie lacks one PR_A5, Tea one PR_C5; Soup is covered.
  EXPECT_THAT(book->GetOrderCantMake(), ElementsAre(Food{"PR_A5", 1}, Food{"PR_C5", 1}, Food{"PR_B5", 0}));

  Stock("PR_A5", 0);
  // Each shortfall is measured against the whole stock: Soup lacks 2, Pie 3.
  EXPECT_EQ(book->GetOrderCantMake().front(), (Food{"PR_A5", 5}));
  // Starting Soup takes its 2 out of the sum of 5 and leaves Pie's 3.
  book->MakeOrder("Soup", 0, now());
  EXPECT_EQ(book->GetOrderCantMake().front(), (Food{"PR_A5", 3})) << "a cooking order needs nothing more";

  // Now Pie and Tea are both covered. Soup is passed over because it has started, so Pie is the
  // first waiting order that can be made.
  Stock("PR_A5", 9);
  Stock("PR_C5", 1);
  EXPECT_TRUE(book->GetOrderCantMake().empty()) << "nothing missing: no padding with unlocked ingredients";
  EXPECT_EQ(book->GetOrderCanMake()->characterId, "NPC_B");
}

TEST_F(OrderBook, EveryChangeIsSavedAndRemovingAnAbsentOrderStillSavesAndTells) {
  int redPoints = 0;
  const PubSub::Token token = GameEvent::ORDER_REDPOINT.AddListener([&] { ++redPoints; });
  book->InsertNewOrder("NPC_A", "Soup");
  EXPECT_EQ(redPoints, 0) << "a new order sends nothing itself";
  ASSERT_EQ(Stored().gameOrderList.size(), 1u);
  EXPECT_TRUE(book->MakeOrder("Soup", 90, 1234));
  EXPECT_FALSE(book->MakeOrder("Pie", 90, 1234));
  EXPECT_EQ(Stored().gameOrderList[0].startTime, 1234);
  EXPECT_EQ(Stored().gameOrderList[0].castTime, 90);
  // Overwrites the stored record, so the one order found below can only come from RemoveOrder
  // writing the book again, although it had no "Tea" to remove.
  engine::PlayerPrefs::SetString(DataGameOrder::SaveName, "");
  book->RemoveOrder("Tea");
  EXPECT_EQ(Stored().gameOrderList.size(), 1u) << "saved again";
  book->RemoveOrder("Soup");
  EXPECT_TRUE(Stored().gameOrderList.empty());
  // Two calls of MakeOrder and two of RemoveOrder, one of each without a matching order, send one
  // event apiece.
  EXPECT_EQ(redPoints, 4);
  GameEvent::ORDER_REDPOINT.RemoveListener(token);
}

TEST_F(OrderBook, OpenOrdersSurviveARestartAndAStaleOneIsDroppedAtLoad) {
  book->InsertNewOrder("NPC_A", "Soup");
  book->InsertNewOrder("NPC_B", "Pie");
  book->MakeOrder("Pie", 40, 777);
  // The next version's table no longer has Soup.
  run.Restart();
  std::vector<std::string> errors;
  // Has to listen before Init runs, since the dropped order is logged during the load.
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  const std::string table = engine::json::ToText(std::vector<GameOrderObject>{Row("Pie", 50, {{"PR_A5", 3}})});
  // The new table must be in place before Init, which looks up each saved order in it: Pie is
  // found, Soup is not.
  GameOrderManager::Instance()->LoadOrderData([table](std::string_view) { return table; });
  DataGameOrder* reloaded = DataGameOrder::Instance();
  reloaded->Init();
  // Removed before the assertions: the listener holds `errors` by reference, and a failing ASSERT
  // leaves the test at once.
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(reloaded->GetOrderList().size(), 1u);
  EXPECT_EQ(reloaded->GetOrderList()[0].uid, "Pie");
  EXPECT_EQ(reloaded->GetOrderList()[0].startTime, 777);
  EXPECT_EQ(reloaded->GetOrderList()[0].castTime, 40);
  EXPECT_EQ(Stored().gameOrderList.size(), 1u) << "the record was saved without it";
  EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("\"Soup\"")));
}

TEST_F(OrderBook, ARecordThatDoesNotParseIsSetAsideAndAFreshOneMade) {
  // The text breaks off inside the list, so it can't be parsed. Init must keep it under the
  // ".corrupt" name and save an empty record in its place.
  engine::PlayerPrefs::SetString(DataGameOrder::SaveName, "{\"gameOrderList\": [");
  book->Init();
  EXPECT_TRUE(book->GetOrderList().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataGameOrder::SaveName) + ".corrupt"),
            "{\"gameOrderList\": [");
  EXPECT_EQ(engine::PlayerPrefs::GetString(DataGameOrder::SaveName), "{\"gameOrderList\":[]}");
}

// What the character and dish views read through the `Orders` port: the character's order with its cooking state
// and seconds left, by the order panel's rule, and whether the stock covers it, a dish's rewards, and for the
// reminders the seconds left of every cooking order.
class OrderPort : public OrderBook {
 protected:
  void SetUp() override {
    OrderBook::SetUp();
    // Replaces the base table. The delay of 100.7 s shows that the port counts in whole seconds:
    // 10 s in, 90 are left.
    Catalogue({Row("Soup", 100.7f, {{"PR_A5", 2}}, {{"Soft1", 2}, {"Mana1", 1}}), Row("Pie", 50, {{"PR_A5", 3}})});
    orders::InstallPorts();
  }
};

TEST_F(OrderPort, ACharactersOrderCarriesTheCookingStateThePanelSees) {
  using Cooking = Orders::Cooking;
  struct Case {
    const char* what;
    int castTime;     // fixed at the start; 0: the table's 100 s
    // A negative value puts the start after now, as when the clock was set back.
    int startedAgo;   // seconds before now; none: not started
    Cooking cooking;
    int secondsLeft;
  };
  // The fixed length beats the table's: 240 - 40 leaves 200, where the table's 100 s would leave
  // 60. At 240 of 240 the dish is cooked, with 0 left. A start 30 s ahead counts as now, so the
  // full 240 remain, not 270. A length of 3600 is cooked whatever has run.
  const Case cases[] = {
      {"not started", 0, 0, Cooking::Waiting, 0},
      {"on the table's whole seconds", 0, 10, Cooking::Cooking, 90},
      {"the length fixed at the start wins", 240, 40, Cooking::Cooking, 200},
      {"one second to go", 240, 239, Cooking::Cooking, 1},
      {"its time has run", 240, 240, Cooking::Cooked, 0},
      {"the clock set back before the start: just started", 240, -30, Cooking::Cooking, 240},
      {"a dish of an hour", 3600, 5, Cooking::Cooked, 0},
  };
  Orders& port = ports::Use<Orders>();
  EXPECT_FALSE(port.OrderOfCharacter("NPC_A").has_value());
  book->InsertNewOrder("NPC_A", "Soup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases reuse one order and edit it in place without saving, so the port has to read the
    // live book.
    book->GetOrder("Soup")->castTime = c.castTime;
    book->GetOrder("Soup")->startTime = c.cooking == Cooking::Waiting ? 0 : now() - c.startedAgo;
    const std::optional<Orders::CharacterOrder> order = port.OrderOfCharacter("NPC_A");
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->uid, "Soup");
    EXPECT_EQ(order->cooking, c.cooking);
    EXPECT_EQ(order->secondsLeft, c.secondsLeft);
    const GameOrderData* record = book->GetOrder("Soup");
    // The expected state is also worked out directly from the record, so the port and the order
    // panel can't drift apart unnoticed.
    const int cookTime = order_cooking::CookTime(*record, catalogue->GetGameOrder("Soup"));
    EXPECT_EQ(order->cooking, order_cooking::StateOf(*record, cookTime, now())) << "the order panel's rule";
  }
  // Paying off the whole time with the clock set back finishes the dish: the start counts from now.
  book->GetOrder("Soup")->castTime = 240;
  // The last case left a length of 3600, which is cooked at once; the 240 set above makes the
  // result depend on ClearMakeTime. The start 30 s ahead must not leave 30 s to cook.
  book->GetOrder("Soup")->startTime = now() + 30;
  book->ClearMakeTime("Soup", 240);
  EXPECT_EQ(port.OrderOfCharacter("NPC_A")->cooking, Cooking::Cooked);
}

TEST_F(OrderPort, TheStockAndTheDishRewardsAreAnsweredFromTheBook) {
  Orders& port = ports::Use<Orders>();
  book->InsertNewOrder("NPC_A", "Soup");
  Stock("PR_A5", 2);
  EXPECT_TRUE(port.OrderOfCharacter("NPC_A")->canMake);
  // One below Soup's only price of 2 PR_A5, so the answer flips between a stock of 2 and 1.
  Stock("PR_A5", 1);
  EXPECT_FALSE(port.OrderOfCharacter("NPC_A")->canMake);

  EXPECT_THAT(port.DishRewards("Soup"), ElementsAre(std::pair<std::string, int>{"Soft1", 2},
                                                    std::pair<std::string, int>{"Mana1", 1}));
  // A dish that is not in the table gives an empty list.
  EXPECT_TRUE(port.DishRewards("Stew").empty());
  port.RemoveOrder("Soup");
  EXPECT_FALSE(port.OrderOfCharacter("NPC_A").has_value());
}

// The reminders hear only of orders still cooking, each by the length it cooks for.
TEST_F(OrderPort, TheRemindersGetTheSecondsLeftOfEachCookingOrder) {
  Orders& port = ports::Use<Orders>();
  book->InsertNewOrder("NPC_A", "Soup");
  book->InsertNewOrder("NPC_B", "Pie");
  EXPECT_THAT(port.CookingSecondsLeft(), ElementsAre()) << "nothing cooks yet";
  book->MakeOrder("Soup", 1200, now());  // a festival's length counts, not the table's 100 s
  // A length of 0 falls back to Pie's 50 s in the table, and 20 s have run, which leaves 30.
  book->MakeOrder("Pie", 0, now() - 20);
  EXPECT_THAT(port.CookingSecondsLeft(), ElementsAre(1200, 30));
  // Brings Pie to exactly 0, which drops it from the list, and Soup to 1200 - 30 = 1170.
  run.Advance(30);
  EXPECT_THAT(port.CookingSecondsLeft(), ElementsAre(1170)) << "Pie is cooked";
  book->MakeOrder("Soup", 3600, now());
  EXPECT_THAT(port.CookingSecondsLeft(), ElementsAre()) << "a dish of an hour is cooked at once";
}

}  // namespace
