// The store purchase flow over the real local store: what the bus hears for each store answer, the orders it
// keeps, what a restart announces, and that a purchase reported again is granted once.
#include "game/shop/IAPManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/testing/LogCapture.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Store.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/PubSub.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/shop/DataOrder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The three products cover the cases the flow tells apart: one sold normally, one whose order
// carries ingredients, and one the store lists but does not offer.
constexpr const char* kGems = "veloria_merge_ruby_0003";
constexpr const char* kOrderPack = "veloria_merge_pack_order_0001";
constexpr const char* kOff = "veloria_merge_ruby_0002";

// What the purchase flow says on the bus, in order; and a seller that grants its orders the way every grant must:
// only a pending order, delivered in the same step.
class Bus {
 public:
  Bus() {
    Keep(EventDefine::OPEN_WAIT_LOADING,
         GameEvent::OPEN_WAIT_LOADING.AddListener([this] { heard.push_back("open_wait_loading"); }));
    Keep(EventDefine::CLOSE_WAIT_LOADING,
         GameEvent::CLOSE_WAIT_LOADING.AddListener([this] { heard.push_back("close_wait_loading"); }));
    Keep(EventDefine::PURCHASE_FAIL, GameEvent::PURCHASE_FAIL.AddListener([this](const std::string& id) {
      heard.push_back(std::string(EventDefine::PURCHASE_FAIL) + " " + id);
    }));
    Keep(EventDefine::PURCHASE_USERCANCELLED,
         GameEvent::PURCHASE_USERCANCELLED.AddListener([this](const std::string& id) {
           heard.push_back(std::string(EventDefine::PURCHASE_USERCANCELLED) + " " + id);
         }));
    Keep(EventDefine::PURCHASE_SUCCESS, GameEvent::PURCHASE_SUCCESS.AddListener([this](const std::string& order) {
      heard.push_back("purchase_success");
      announced.push_back(order);
      DataOrder* orders = DataOrder::Instance();
      // An order that is not pending is noted as announced but not granted, so the two counts can
      // differ and a repeated announcement shows up in the tests.
      if (!orders->IsPending(order)) return;
      ++grants;
      orders->SetOrder(order, DataOrder::kDelivered);
    }));
  }
  ~Bus() {
    // The listeners capture this object, so they must be removed before it goes; otherwise the
    // next broadcast would call into a destroyed Bus.
    for (auto& [name, token] : tokens_) PubSub::RemoveListener(name, token);
  }
  std::vector<std::string> heard;
  std::vector<std::string> announced;
  int grants = 0;

 private:
  void Keep(const char* name, PubSub::Token token) { tokens_.emplace_back(name, token); }
  std::vector<std::pair<std::string, PubSub::Token>> tokens_;
};

// Runs the real manager, order record and local store against a product file written for each
// test. Members are destroyed in reverse order, so the bus takes its listeners off before the run
// beneath it ends.
class StoreFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's product file.
    products = std::filesystem::temp_directory_path() / ("store-products-" + std::to_string(getpid()) + ".json");
    WriteProducts(R"({"products": [{"id": "veloria_merge_ruby_0003", "price": "US$9.99"},
                                   {"id": "veloria_merge_pack_order_0001", "price": "$1.99"},
                                   {"id": "veloria_merge_ruby_0002", "price": "$4.99", "available": false},
                                   {"id": "not_sold_here", "price": "$1.00"}]})");
    StartGame();
  }
  void TearDown() override { std::filesystem::remove(products); }
  void WriteProducts(const std::string& text) { std::ofstream(products, std::ios::binary) << text; }
  // The records loaded, then the store started (answered a frame later).
  void StartGame(bool startStore = true) {
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
    if (!startStore) return;
    // Has to come before the manager is made: the store is opened on this path when the manager is
    // enabled, and Init() itself does nothing.
    engine::LocalStore::SetProductsFile(products);
    IAPManager::Instance()->Init();
    Frames();
  }
  void Restart(bool startStore = true) {
    // The old listeners go while the bus they are registered on still exists. The new ones are
    // added before the game starts, so they hear events sent during loading too.
    bus.reset();
    run.Restart();
    bus.emplace();
    StartGame(startStore);
  }
  // The store answers on a later frame, so a test must step the app before it looks at the outcome
  // of a purchase.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) run.app->Step();
  }
  // Reads the orders in memory, whereas Stored() loads the saved record. Here 2 stands for pending
  // and 3 for delivered.
  std::vector<int> Statuses() const {
    std::vector<int> out;
    for (const OrderObject& o : DataOrder::Instance()->record().orderList) out.push_back(o.status);
    return out;
  }
  DataOrderSave Stored() const {
    // When nothing can be loaded this is an empty record, so a test sees zero orders and not an
    // error.
    return GameSaveData::Instance()->Load<DataOrderSave>(DataOrder::SaveName).value_or(DataOrderSave{});
  }

  economy_testing::EconomyRun run;
  std::filesystem::path products;
  // Optional so that Restart can destroy the listeners and build new ones at exact points; it
  // starts filled.
  std::optional<Bus> bus{std::in_place};
  engine::testing::LogCapture log;
};

TEST_F(StoreFlow, EachStoreAnswerReachesTheBusInOrderAndLeavesItsOrder) {
  // One row for each way a purchase can end. The answer is left out where BuyProductID refuses
  // before the store is asked, as for an unavailable or unknown product.
  struct Case {
    const char* name;
    std::optional<engine::LocalStoreAnswer> answer;
    std::string product;
    std::vector<std::string> heard;
    std::vector<int> statuses;  // the placeholder first
    size_t keptByStore;
  };
  using A = engine::LocalStoreAnswer;
  const std::string fail = std::string(EventDefine::PURCHASE_FAIL) + " ";
  const Case cases[] = {
      {"complete", A::Complete, kGems, {"open_wait_loading", "close_wait_loading", "purchase_success"}, {3, 3}, 0},
      {"no receipt", A::CompleteWithoutReceipt, kGems, {"open_wait_loading"}, {3}, 1},
      {"fail", A::Fail, kGems, {"open_wait_loading", "close_wait_loading", fail + kGems}, {3}, 0},
      {"cancel", A::Cancel, kGems,
       {"open_wait_loading", "close_wait_loading", std::string(EventDefine::PURCHASE_USERCANCELLED) + " " + kGems},
       {3}, 0},
      {"twice", A::Twice, kGems, {"open_wait_loading", "close_wait_loading", "purchase_success", "close_wait_loading"},
       {3, 3}, 0},
      {"unavailable", std::nullopt, kOff, {"open_wait_loading", "close_wait_loading", fail + kOff}, {3}, 0},
      {"unknown", std::nullopt, "nope", {"open_wait_loading", "close_wait_loading", fail + "nope"}, {3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts without kept transactions or orders. Otherwise an order from an earlier row
    // would lengthen the status list, and a kept purchase could be reported again.
    std::filesystem::remove_all(engine::LocalStore::TransactionsFile().parent_path());
    engine::PlayerPrefs::DeleteKey(DataOrder::SaveName);
    Restart();
    if (c.answer) engine::LocalStore::SetNextAnswer(c.product, *c.answer);
    const std::string refused = IAPManager::Instance()->BuyProductID(c.product);
    // Only the rows that buy the gem pack reach the store, so only they return an empty text; the
    // other two return the reason.
    EXPECT_EQ(refused.empty(), c.product == kGems) << refused;
    Frames();
    // In the "twice" row the second report adds only another close event, since the order is
    // already delivered and success is not announced again.
    EXPECT_EQ(bus->heard, c.heard);
    EXPECT_EQ(Statuses(), c.statuses);
    // The placeholder is not a grant, so it is taken off: statuses {3, 3} mean one grant and {3}
    // means none.
    EXPECT_EQ(bus->grants, c.statuses.size() - 1);
    // Only the purchase without a receipt stays with the store, because ProcessPurchase answers
    // Pending for it.
    EXPECT_EQ(engine::LocalStore::KeptTransactions().size(), c.keptByStore);
  }
}

TEST_F(StoreFlow, BuyingBeforeTheStoreIsReadyFailsAtOnceWithTheProductId) {
  // The store is not started here, so that the manager is made in the test itself with no frame
  // stepped afterwards.
  Restart(/*startStore=*/false);
  IAPManager::Instance();  // made, its store not answered yet
  EXPECT_FALSE(IAPManager::Instance()->BuyProductID(kGems).empty());
  // Checked without stepping a frame, which proves that the refusal is sent during the call
  // itself.
  EXPECT_THAT(bus->heard, ElementsAre("open_wait_loading", "close_wait_loading",
                                      std::string(EventDefine::PURCHASE_FAIL) + " " + kGems));
}

TEST_F(StoreFlow, PriceTextsLoseTheirUsAndOneProductWithoutMetadataLeavesNone) {
  const auto& prices = IAPManager::Instance()->IAPkey;
  EXPECT_EQ(prices.at(kGems), "$9.99");
  EXPECT_EQ(prices.at(kOrderPack), "$1.99");
  // The manager also hands the prices to the user data, and that copy is checked here.
  EXPECT_EQ(DataUser::Instance()->GetIAPkey().at(kGems), "$9.99") << "kept for the next start";

  // The second product has no price, so the valid "US$9.99" before it must be discarded as well.
  WriteProducts(R"({"products": [{"id": "veloria_merge_ruby_0003", "price": "US$9.99"},
                                 {"id": "veloria_merge_ruby_0001"}]})");
  Restart();
  // The map is fetched anew because the reference above belongs to the manager from before the
  // restart.
  EXPECT_TRUE(IAPManager::Instance()->IAPkey.empty());
}

TEST_F(StoreFlow, TheSameReceiptTwiceAndADeliveredOrderReportedAgainGrantOnce) {
  engine::LocalStore::SetNextAnswer(kGems, engine::LocalStoreAnswer::Twice);
  IAPManager::Instance()->BuyProductID(kGems);
  Frames();
  EXPECT_EQ(bus->grants, 1);
  ASSERT_EQ(bus->announced.size(), 1u) << "the second report announces nothing";
  const std::string receipt = bus->announced[0];
  // Two orders are the placeholder and the one purchase; a third would mean that the repeated
  // receipt had been stored again.
  EXPECT_EQ(Stored().orderList.size(), 2u);

  // The store reports the delivered purchase once more (as a store may after a restart).
  EXPECT_EQ(IAPManager::Instance()->ProcessPurchase({kGems, receipt}), engine::StoreAnswer::Complete);
  EXPECT_EQ(bus->grants, 1);
  EXPECT_EQ(Stored().orderList.size(), 2u);
}

TEST_F(StoreFlow, ARestartAnnouncesEveryPendingOrderItCanDeliverAndLogsTheRest) {
  DataOrderSave save;
  // The last value is the status. r1 and r3 are pending and can be delivered, r2 is pending for a
  // product the game does not know, and r4 is already delivered.
  save.orderList = {{"uniqueOrderPackageReward", "uniqueOrderPackageReward", std::nullopt, 3},
                    {"r1", kGems, std::nullopt, 2},
                    {"r2", "gone_product", std::nullopt, 2},
                    {"r3", kOrderPack, std::nullopt, 2},
                    {"r4", kGems, std::nullopt, 3}};
  GameSaveData::Instance()->Save(DataOrder::SaveName, save);
  Restart();
  // The pending orders are announced in answer to this event and not by loading alone, so the test
  // has to send it.
  PubSub::Broadcast(EventDefine::GAME_START);
  EXPECT_THAT(bus->announced, ElementsAre("r1", "r3"));
  EXPECT_EQ(bus->grants, 2);
  // r1 and r3 have moved from 2 to 3, r2 stays at 2, and the placeholder and r4 are as they were
  // saved.
  EXPECT_THAT(Statuses(), ElementsAre(3, 3, 2, 3, 3));
  const auto lines = log.Lines();
  // Both texts must stand in the same line, so a message about another order cannot satisfy the
  // check.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("r2") != std::string::npos && l.find("stays pending") != std::string::npos;
  }));

  // The deliveries must have been saved: if r1 or r3 were still pending after this restart, they
  // would be announced again.
  Restart();
  PubSub::Broadcast(EventDefine::GAME_START);
  EXPECT_TRUE(bus->announced.empty()) << "only the undeliverable order is left, and it is not announced";
}

TEST_F(StoreFlow, RestoreReplaysTheUnfinishedPurchasesAndAStoreWithoutRestoreFails) {
  // A report without a receipt is left pending, which gives the restore an unfinished purchase to
  // replay.
  engine::LocalStore::SetNextAnswer(kGems, engine::LocalStoreAnswer::CompleteWithoutReceipt);
  IAPManager::Instance()->BuyProductID(kGems);
  Frames();
  ASSERT_EQ(bus->grants, 0);
  IAPManager::Instance()->RestorePurchases();
  Frames();
  // The grant shows that the replayed report carried a receipt, since ProcessPurchase turns away
  // an empty one.
  EXPECT_EQ(bus->grants, 1);
  EXPECT_TRUE(engine::LocalStore::KeptTransactions().empty());

  // A store of the kind that cannot replay on request.
  Restart();
  engine::LocalStore::SetRestoreSupported(false);
  // Leaves only the events of the restore call for the comparison below.
  bus->heard.clear();
  IAPManager::Instance()->RestorePurchases();
  // The text ends in a space because the listener adds the product id after it, and a restore
  // sends an empty one.
  EXPECT_THAT(bus->heard, ElementsAre("close_wait_loading", std::string(EventDefine::PURCHASE_FAIL) + " "));
}

TEST_F(StoreFlow, AnOrderPacksIngredientsAreKeptByThePlaceholderOverARestart) {
  const std::vector<OrderIAPItem> items{{"PR_A5", 2}, {"PR_B5", 1}};
  DataOrder::Instance()->SetUniqueOrder(items);
  EXPECT_THAT(DataOrder::Instance()->GetUserProducts(), ElementsAre("uniqueOrderPackageReward"));
  // Empties the items held in memory, so the purchase below can get them only from the saved
  // placeholder.
  Restart();
  IAPManager::Instance()->BuyProductID(kOrderPack);
  Frames();
  const DataOrderSave stored = Stored();
  ASSERT_EQ(stored.orderList.size(), 2u);
  // The placeholder keeps its items after the purchase, and the new order holds the same list: two
  // of "PR_A5" and one of "PR_B5".
  EXPECT_EQ(stored.orderList[0].rewardItem, items);
  EXPECT_EQ(stored.orderList[1].produceName, kOrderPack);
  EXPECT_EQ(stored.orderList[1].rewardItem, items);
}

TEST_F(StoreFlow, APurchaseSendsItsBusinessAttributionAndBackendEvents) {
  // Calls the analytics function directly, so no order or store answer is involved. The second
  // product is the one that reports under the other key prefix.
  for (const char* product : {kGems, "veloria_merge_ruby_0001"}) iap_analytics::SendPurchase(product);
  std::vector<std::string> lines;
  std::ifstream in(AnalyticsLog::FilePath());
  for (std::string line; std::getline(in, line);) {
    engine::json::Json j = engine::json::ParseTree(line);
    // The time differs from run to run, so it is removed before the lines are compared as text.
    j.erase("time");
    lines.push_back(j.dump());
  }
  auto has = [&](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  // Checks several neighbouring fields as one text, so their order and the revenue's exact digits
  // count as well as the values.
  EXPECT_TRUE(has(R"("name":"af_purchase","properties":{"af_content_id":"veloria_merge_ruby_0003","af_content_type":"ruby_pack","af_revenue":"6.993","af_currency":"USD"})"))
      << ::testing::PrintToString(lines);
  // The value "m" shows that the pack is among the kinds reporting their event name; otherwise it
  // would be "ruby_pack".
  EXPECT_TRUE(has(R"("name":"af_purchase_m","properties":{"af_purchase":"m"})"));
  EXPECT_TRUE(has(R"("name":"af_purchase_xs")"));
  EXPECT_TRUE(has("999")) << "the business event in cents";
}

TEST_F(StoreFlow, ADamagedOrderRecordBootsWithItsTextKeptAsideAndItsLastGoodCopy) {
  // Brackets nested 600 deep are balanced, so this case tests the depth of the text and not a
  // missing end.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // Three kinds of damage: text cut off in the middle, complete JSON whose fields have the wrong
  // types, and nesting that is too deep.
  for (const std::string& damage :
       {std::string("{\"orderList\": [{\"orderId\": "), std::string(R"({"orderList": [{"orderId": 5, "status": "x"}]})"),
        deep}) {
    SCOPED_TRACE(damage.substr(0, 30));
    DataOrderSave good;
    good.orderList = {{"uniqueOrderPackageReward", "uniqueOrderPackageReward", std::nullopt, 3},
                      {"r1", kGems, std::nullopt, 2}};
    GameSaveData::Instance()->Save(DataOrder::SaveName, good);
    Restart();  // read whole: the last good copy is kept
    // Written straight to the preferences, past GameSaveData, so that the good copy it keeps is
    // not replaced by the damaged text.
    engine::PlayerPrefs::SetString(DataOrder::SaveName, damage);
    engine::PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataOrder::SaveName) + ".corrupt"), damage);
    // The placeholder and r1 are both back, which only the good copy can supply, as the damaged
    // text holds neither.
    ASSERT_EQ(DataOrder::Instance()->record().orderList.size(), 2u);
    EXPECT_TRUE(DataOrder::Instance()->IsPending("r1")) << "the pending purchase is still owed";
  }
  // Removes the good copy, so that the damaged text has nothing to fall back on.
  engine::PlayerPrefs::DeleteKey(std::string(DataOrder::SaveName) + ".previous");
  engine::PlayerPrefs::SetString(DataOrder::SaveName, "not json");
  Restart();
  EXPECT_THAT(Statuses(), ElementsAre(3)) << "no good copy: a fresh record with its placeholder";
}

}  // namespace
