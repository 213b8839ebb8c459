// The order catalogue and the weighted draw, with scripted table draws and idle characters the test lists.
#include "game/orders/GameOrderManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/foundation/EventDefine.h"
#include "game/orders/testing/OrdersRun.h"

namespace {

using ::testing::ElementsAre;
using orders_testing::Row;

// Counts ORDER_REDPOINT broadcasts for each test, so a test can tell a draw that ran from one that
// returned early.
class OrderDraw : public orders_testing::OrdersRun {
 protected:
  // Ten orders "O1" .. "O10", each needing one "PR_A5", weights 10 down to 1, all from level 1.
  void TenCandidates(int level = 6) {
    std::vector<GameOrderObject> rows;
    std::vector<std::pair<std::string, int>> weights;
    for (int i = 1; i <= 10; ++i) {
      rows.push_back(Row("O" + std::to_string(i), 60, {{"PR_A5", 1}}));
      // "O1" weighs 10 and "O10" weighs 1, 55 in total, so the heaviest-first order of the draw is
      // also the numeric order.
      weights.emplace_back("O" + std::to_string(i), 11 - i);
    }
    Play({{1, weights}}, level);
    Catalogue(rows);
    // Ten units cover each order's single "PR_A5", so stock does not limit the offers even when a
    // test passes a level below 6.
    Stock("PR_A5", 10);
  }
  int redPoints = 0;
  // The callback captures the fixture, so TearDown has to remove it before the fixture is
  // destroyed.
  PubSub::Token token = GameEvent::ORDER_REDPOINT.AddListener([this] { ++redPoints; });
  void TearDown() override { GameEvent::ORDER_REDPOINT.RemoveListener(token); }
};

TEST_F(OrderDraw, TheCatalogueListsUnlockedOrdersFirstEachGroupByUnlockLevelTiesInTableOrder) {
  // The player is at level 3: "Mid" and "MidToo" unlock exactly there, while "Late" needs level 5.
  Play({{1, {{"Early", 1}}}, {3, {{"Mid", 1}, {"MidToo", 1}}}, {5, {{"Late", 1}}}}, 3);
  // The rows are deliberately out of unlock order, with "MidToo" before "Mid", so the tie shows
  // table order and not the order of the weights.
  Catalogue({Row("Late", 60, {{"PR_A5", 1}}), Row("Never", 60, {{"PR_A5", 1}}), Row("MidToo", 60, {{"PR_A5", 1}}),
             Row("Mid", 60, {{"PR_A5", 1}}), Row("Early", 60, {{"PR_A5", 1}})});
  std::vector<std::string> order;
  std::vector<bool> unlocked;
  for (const GameOrder& o : catalogue->GetOrderList()) {
    order.push_back(o.id);
    unlocked.push_back(o.isLock);
  }
  // "Never" has no weight of 1 anywhere: unlock level 0, so always unlocked and first.
  EXPECT_THAT(order, ElementsAre("Never", "Early", "MidToo", "Mid", "Late"));
  EXPECT_THAT(unlocked, ElementsAre(true, true, true, true, false));
  EXPECT_EQ(catalogue->GetGameOrder("Mid")->unLockLevel, 3);
}

TEST_F(OrderDraw, EightIdleCharactersGetSixOrdersEachCharacterAndEachIdOnce) {
  TenCandidates();
  // Each order uses two fractions, one for the id and one for the character, so six orders use all
  // twelve.
  Fractions({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  catalogue->CreateOrder(Idle({"NPC_A", "NPC_B", "NPC_C", "NPC_D", "NPC_E", "NPC_F", "NPC_G", "NPC_H"}));
  // The first share of the weights is the heaviest id; the first idle character takes it.
  EXPECT_THAT(OpenIds(), ElementsAre("O1", "O2", "O3", "O4", "O5", "O6"));
  EXPECT_THAT(OpenCharacters(), ElementsAre("NPC_A", "NPC_B", "NPC_C", "NPC_D", "NPC_E", "NPC_F"));
  // One broadcast per call, not one per order.
  EXPECT_EQ(redPoints, 1);
}

TEST_F(OrderDraw, TheDrawIsWeightedOverTheRemainingIdsAndPicksAnyIdleCharacter) {
  TenCandidates();
  // Total weight 55: 0.99 falls on the last unit, "O10"; then of 54 left, 0.5 → unit 27 → "O4" (27 <= 27 < 34).
  Fractions({0.99, 0.99, 0.5, 0.0, 0.0, 0.0});
  // The second fraction of each pair picks the character: 0.99 of three gives NPC_C, then 0.0
  // takes the first one left, NPC_A and then NPC_B. In the id draw "O1" to "O3" weigh 10 + 9 + 8 =
  // 27, so unit 27 is the first that belongs to "O4".
  catalogue->CreateOrder(Idle({"NPC_A", "NPC_B", "NPC_C"}));
  EXPECT_THAT(OpenIds(), ElementsAre("O10", "O4", "O1"));
  EXPECT_THAT(OpenCharacters(), ElementsAre("NPC_C", "NPC_A", "NPC_B"));
}

TEST_F(OrderDraw, OpenOrdersLimitWhatIsDrawnAndSixStopTheDrawWithoutAnEvent) {
  TenCandidates();
  Fractions({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  // Two orders are put in the book directly, which leaves four slots and takes "O1" and "O2" out
  // of the draw.
  book->InsertNewOrder("NPC_X", "O1");
  book->InsertNewOrder("NPC_Y", "O2");
  catalogue->CreateOrder(Idle({"NPC_A", "NPC_B", "NPC_C"}));
  EXPECT_THAT(OpenIds(), ElementsAre("O1", "O2", "O3", "O4", "O5")) << "three idle characters, three new orders";
  // Five orders are open, so only one of these four characters gets one.
  catalogue->CreateOrder(Idle({"NPC_D", "NPC_E", "NPC_F", "NPC_G"}));
  ASSERT_EQ(OpenIds().size(), 6u);
  const int before = redPoints;
  // With six open the call returns before the broadcast at its end.
  catalogue->CreateOrder(Idle({"NPC_H"}));
  EXPECT_EQ(OpenIds().size(), 6u);
  EXPECT_EQ(redPoints, before) << "a full book sends nothing";
}

TEST_F(OrderDraw, AWeightOfZeroNeverYieldsAnOrder) {
  // The level 2 row sets "Gone" to 0 over its earlier 5, while "Kept" still has its level 1 weight
  // at level 6.
  Play({{1, {{"Gone", 5}, {"Kept", 1}}}, {2, {{"Gone", 0}}}}, 6);
  Catalogue({Row("Gone", 60, {{"PR_A5", 1}}), Row("Kept", 60, {{"PR_A5", 1}})});
  Fractions({0.0, 0.0, 0.0, 0.0});
  catalogue->CreateOrder(Idle({"NPC_A", "NPC_B"}));
  EXPECT_THAT(OpenIds(), ElementsAre("Kept"));
}

TEST_F(OrderDraw, BelowLevelSixOnlyOrdersTheStockCoversAndQuickOnesAreOffered) {
  // Level 5 is the last one with the offer test. "Short" fails on stock and "Slow" on its 180.5
  // seconds; "FourthShort" lacks only its fourth ingredient, and its two zero amounts are met by
  // an empty stock.
  Play({{1, {{"Covered", 1}, {"Short", 1}, {"Slow", 1}, {"FourthShort", 1}}}}, 5);
  Catalogue({Row("Covered", 180, {{"PR_A5", 2}}), Row("Short", 60, {{"PR_B5", 1}}),
             Row("Slow", 180.5f, {{"PR_A5", 1}}),
             Row("FourthShort", 60, {{"PR_A5", 1}, {"PR_A5x", 0}, {"PR_A5y", 0}, {"PR_C5", 9}})});
  // Two units are enough for both offered orders, since a draw does not use up or reserve stock.
  Stock("PR_A5", 2);
  Fractions({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  catalogue->CreateOrder(Idle({"NPC_A", "NPC_B", "NPC_C", "NPC_D"}));
  EXPECT_THAT(OpenIds(), ElementsAre("Covered", "FourthShort")) << "only the first three prices decide";

  // Open ids are left out of the draw, so the book is emptied to make all four available again.
  book->datasave.gameOrderList.clear();
  SetLevel(6);
  Fractions({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  catalogue->CreateOrder(Idle({"NPC_A", "NPC_B", "NPC_C", "NPC_D"}));
  EXPECT_EQ(OpenIds().size(), 4u) << "from level 6 every weighted order may be offered";
}

TEST_F(OrderDraw, TheOfferTestBelowLevelSixAtItsBounds) {
  struct Case {
    const char* what;
    float delay;
    int needed;
    bool offered;
  };
  // The bounds are inclusive on the passing side: 3 units needed with 3 in stock, and 180 seconds
  // against a limit of 180.
  const Case cases[] = {
      {"the stock just covers it, cooked in 180 s", 180.0f, 3, true},
      {"one unit short", 60.0f, 4, false},
      {"just over 180 s", 180.01f, 3, false},
  };
  // No weights are needed, because both tests look only at the catalogue row and the stock.
  Play({}, 1);
  for (const Case& c : cases) {
    Catalogue({Row("Dish", c.delay, {{"PR_A5", c.needed}}), Row("Free", 999, {})});
    Stock("PR_A5", 3);
    EXPECT_EQ(catalogue->CanMakeOrder("Dish"), c.offered) << c.what;
    EXPECT_EQ(catalogue->IsCanMakeOrder("Dish"), c.needed <= 3) << c.what << ": the delay is not asked";
  }
  EXPECT_TRUE(catalogue->CanMakeOrder("Free")) << "an order with no prices passes whatever its delay";
  EXPECT_FALSE(catalogue->CanMakeOrder("Unknown"));
}

TEST_F(OrderDraw, NoIdleCharacterOrNoWeightsDrawsNothing) {
  TenCandidates();
  // The weights are there, so this call gets as far as the broadcast although it creates nothing;
  // that is why `before` is read only later.
  catalogue->CreateOrder(Idle({}));
  EXPECT_TRUE(OpenIds().empty());
  PieceManager::Instance()->UpdateLevelLootWeight(0);  // no row applies: no weights yet
  const int before = redPoints;
  catalogue->CreateOrder(Idle({"NPC_A"}));
  EXPECT_TRUE(OpenIds().empty());
  EXPECT_EQ(redPoints, before);
}

// From level 9 the A plants retire (the shipped reproduction table): their produce goes out of season.
class Unseason : public OrderDraw {
 protected:
  void SetUp() override {
    OrderDraw::SetUp();
    // Read from the content table, so the season tests depend on what that table retires by level
    // 10.
    PiecesReproductionManager::Instance()->Init(
        [](std::string_view table) { return economy_testing::ContentTable(table); });
    Play({{1, {{"OldA", 1}, {"NewB", 1}, {"NewC", 1}}}}, 10);
    // "OldA" mixes an ingredient in season with a retired one, which shows that a single retired
    // price marks the whole order.
    Catalogue({Row("OldA", 60, {{"PR_B5", 1}, {"PR_A5", 1}}), Row("NewB", 60, {{"PR_B5", 1}}),
               Row("NewC", 60, {{"PR_C5", 1}})});
  }
};

TEST_F(Unseason, ALevelChangeReplacesWaitingOrdersNeedingRetiredProduceButNotCookingOnes) {
  book->InsertNewOrder("NPC_A", "OldA");
  EXPECT_TRUE(catalogue->GetCurOrderWheatherHasUnseasonPrices("OldA"));
  EXPECT_TRUE(book->IsExistCharacterUselessById("NPC_A"));
  // One replacement needs one fraction for the id and one for the character; with equal weights
  // 0.0 takes the first candidate.
  Fractions({0.0, 0.0});
  // Removing "OldA" frees its id, yet it cannot come back, because this draw also leaves out
  // orders needing retired produce.
  catalogue->ForceUpdateOrderList({"NPC_A"});
  EXPECT_THAT(OpenIds(), ElementsAre("NewB"));
  EXPECT_THAT(OpenCharacters(), ElementsAre("NPC_A"));

  // The same order is set up again and started this time, so the only difference is that it is
  // cooking.
  book->datasave.gameOrderList.clear();
  book->InsertNewOrder("NPC_A", "OldA");
  book->MakeOrder("OldA", 60, 100);
  EXPECT_FALSE(book->IsExistCharacterUselessById("NPC_A")) << "a cooking order is not useless";
}

TEST_F(Unseason, UnlockedIngredientsLeaveRetiredProduceOut) {
  // "PR_B5" is needed by two orders and listed once; "PR_A5" is dropped although "OldA" itself is
  // unlocked.
  EXPECT_THAT(catalogue->GetUnlockOrderPrices(), ElementsAre("PR_B5", "PR_C5"));
}

TEST(OrderTable, ARepeatedIdInARowIsSummedAndLoggedAndAMissingTableThrows) {
  economy_testing::EconomyRun run;
  std::vector<std::string> errors;
  // Only errors are collected, so other log lines cannot change the count checked below.
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  GameOrderManager* catalogue = GameOrderManager::Instance();
  const std::string text = engine::json::ToText(std::vector<GameOrderObject>{
      Row("Twice", 60, {{"PR_A5", 1}, {"PR_B5", 2}, {"PR_A5", 2}}, {{"Soft1", 1}, {"Soft1", 3}})});
  catalogue->LoadOrderData([text](std::string_view) { return text; });
  engine::Log::RemoveListener(listener);
  const GameOrder* order = catalogue->GetGameOrder("Twice");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->prices, (engine::OrderedMap<std::string, int>{{"PR_A5", 3}, {"PR_B5", 2}}));
  EXPECT_EQ(order->rewards.at("Soft1"), 4);
  // One error for "PR_A5" in the prices and one for "Soft1" in the rewards: each repeated entry
  // logs its own line.
  EXPECT_EQ(errors.size(), 2u);

  // The reader throws before the new catalogue is moved in, so the lookup that follows still finds
  // the earlier row.
  EXPECT_THROW(catalogue->LoadOrderData([](std::string_view) -> std::string { throw std::runtime_error("none"); }),
               std::runtime_error);
  EXPECT_NE(catalogue->GetGameOrder("Twice"), nullptr) << "the catalogue read before stays";
}

}  // namespace
