// The crystal shop opened by the panel manager on its shipped templates: three packs make two pack cells, the
// second with one slot; the table price stands in for a missing store text; a buy press starts the store purchase
// of its product; closing sends one gift-bag record per cell slot not pressed, with the change type the shop was
// opened with; "on_close_gem_shop" closes the shop.
#include "game/shop/panels/UIGemShopLogic.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/shop/OfferManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataOrder.h"
#include "game/shop/ShopManager.h"
#include "game/shop/panels/ShopPanels.h"

namespace {

// Adds one crystal pack the way the shop reads it: "Crystals" as its id, the crystals under
// products, the dollar price under "Cash". The order of the calls is the order of the slots, so
// the first two packs share a cell.
void AddPack(int uid, const std::string& product, int crystals, int price) {
  ShopItem& item = ShopManager::Instance()->shops.emplace_back();
  item.uid = uid;
  item.id = "Crystals";
  item.purchaseKey = product;
  item.products["Crystals"] = crystals;
  item.price["Cash"] = price;
}

// A store that knows a price text for "gems.1" alone, so the other packs have to fall back on
// their table price.
struct Store final : Shop::Absent {
  explicit Store(std::vector<std::string>& bought) : bought(bought) {}
  engine::OrderedMap<std::string, std::string> StorePrices() override { return {{"gems.1", "$1.99"}}; }
  void BuyProduct(const std::string& id, std::function<void(const std::string&)> done) override {
    bought.push_back(id);
    // The answer comes before BuyProduct returns, so the whole purchase runs inside the button
    // press.
    done("");
  }
  // A reference to the fixture's vector: the store itself is handed over to the port, and the test
  // still has to read what was bought.
  std::vector<std::string>& bought;
};

// The price text is a direct child of the buy button. Nothing is checked on the way, so a template
// without that child crashes the test instead of failing an expectation.
std::string BuyText(engine::Button* b) {
  return b->transform()->Find("BuyText")->gameObject()->GetComponent<engine::Text>()->text();
}

class GemShop : public ::testing::Test {
 protected:
  void SetUp() override {
    ports::Install<Shop>(std::make_unique<Store>(bought));
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
    DataOffer::Instance()->Init();
    // The shop list is a singleton that outlives a test; packs left from an earlier one would add
    // cells and shift the expected pairs.
    ShopManager::Instance()->shops.clear();
    // An odd number of packs on purpose: the third one leaves the last cell with a single slot.
    AddPack(100001, "gems.1", 100, 2);
    AddPack(100002, "gems.2", 500, 10);
    AddPack(100003, "gems.3", 1200, 20);
  }
  void TearDown() override { ShopManager::Instance()->shops.clear(); }

  // Opens the shop and gives it two frames before a test looks at it. The arguments carry the
  // change type; an empty list leaves the shop's default of 1. The result is null when the manager
  // opened nothing or another type, so the tests assert on it first.
  UIGemShopLogic* Open(std::vector<std::any> args) {
    auto* shop = dynamic_cast<UIGemShopLogic*>(run.manager->OpenUI(ModuleEnum::UIGemShopLogic, args));
    run.app.Step();
    run.app.Step();
    return shop;
  }
  // The "giftbag_event" lines sent so far: their product and change type.
  static std::vector<std::string> GiftBags() {
    // Reads the analytics log from disk, one JSON object per line, and keeps the file's order. A
    // record without a change type comes out as "<id> 0", which matches no expected entry.
    std::vector<std::string> out;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) {
      engine::json::Json j = engine::json::ParseTree(line);
      if (j.value("name", "") != "giftbag_event") continue;
      const engine::json::Json& p = j["properties"];
      out.push_back(p.value("id", "") + " " + std::to_string(p.value("change_type", 0)));
    }
    return out;
  }

  // Members are built in the order they are declared, so the panels are registered before the
  // folder and the panel run exist, and long before a test opens one.
  struct Registered {
    Registered() { shop_panels::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  PanelRun run;
  std::vector<std::string> bought;
};

TEST_F(GemShop, ThreePacksMakeTwoCellsPricedByTheStoreElseTheTable) {
  UIGemShopLogic* shop = Open({});
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->bigList.empty()) << "no offer runs";
  ASSERT_EQ(shop->smallList.size(), 2u);
  UIGemShopItemSmallLogic* first = shop->smallList[0].get();
  UIGemShopItemSmallLogic* second = shop->smallList[1].get();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->data1.purchaseKey, "gems.1");
  EXPECT_EQ(first->data2->purchaseKey, "gems.2");
  EXPECT_EQ(second->data1.purchaseKey, "gems.3");
  EXPECT_FALSE(second->data2);
  EXPECT_FALSE(second->m_Reward2->gameObject()->activeSelf()) << "one slot";
  // The table price of 2 would read "$ 1.99" with a space, so this text can only have come from
  // the store.
  EXPECT_EQ(BuyText(first->m_BtnBuy1.get()), "$1.99") << "the store's text";
  // "gems.2" costs 10 in the table and has no store text: 10 less 0.01 is 9.99.
  EXPECT_EQ(BuyText(first->m_BtnBuy2.get()), "$ 9.99") << "the table price less a cent";
  EXPECT_EQ(first->taData1.change_type, 1) << "the main screen's entry";
}

TEST_F(GemShop, ABuyPressStartsThePurchaseAndClosingRecordsTheCellsNotPressed) {
  UIGemShopLogic* shop = Open({std::any(2)});
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->smallList.size(), 2u);
  UIGemShopItemSmallLogic* first = shop->smallList[0].get();
  // The click is routed by the name the button was bound with, without a tap on the screen;
  // "BtnBuy2" is the second slot of the first cell, "gems.2".
  first->RouteClick("BtnBuy2");
  run.app.Step();
  EXPECT_EQ(bought, (std::vector<std::string>{"gems.2"}));
  EXPECT_EQ(first->btn_click2, 1);
  // The store has already answered by now, so the answer alone does not close the shop; the event
  // below does.
  EXPECT_TRUE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIGemShopLogic)) << "open while the store works";
  GameEvent::ON_CLOSE_GEM_SHOP.Broadcast();
  run.app.RunFor(1.0);
  EXPECT_FALSE(run.manager->IsExistAndOpenedUI(ModuleEnum::UIGemShopLogic));
  // Three slots are filled and one was pressed, which leaves two records, both with the 2 the shop
  // was opened with. The empty second slot of the last cell adds none.
  EXPECT_EQ(GiftBags(), (std::vector<std::string>{"gems.1 2", "gems.3 2"})) << "not the pressed slot";
}

// Two running offers of 2 and 5 rewards, started 1 min 5 s before their hour runs out.
class GemShopOffers : public GemShop {
 protected:
  // The manual clock goes in before the base set-up, so that everything initialised there and the
  // offers started below run on the same time.
  void SetUp() override {
    GameClock::SetSource(clock);
    GemShop::SetUp();
    // The loader answers by table name: the offer rows for the offer table, and for another name a
    // single active group holding both offers.
    OfferManager::Instance()->Init(
        [](std::string_view name) {
          return name == OfferManager::kTableName
                     ? std::string(kRows)
                     : std::string(R"([{"OfferGroup": ["Two", "Five"], "Activate": 1}])");
        },
        "");
    // "Two" is started before "Five", so the shop showing "Five" first cannot be the order of
    // insertion. Both must start before the clock moves, as their hour counts from here.
    for (const char* uid : {"Two", "Five"})
      DataOffer::Instance()->AddNewOffer(OfferManager::Instance()->GetOfferObject(uid), "Energy");
    // 3600 - 65 = 3535 seconds pass, which leaves each offer 65 seconds.
    clock->AdvanceSeconds(3600 - 65);
  }
  static constexpr const char* kRows = R"([
    {"Uid": "Two", "Field": "main", "Duration": 3600, "PurchaseKey": "pack.two", "Title": "offer.two",
     "Price": {"Currency": "Cash", "Amount": 5}, "Conditions": [{"Name": "LackOfResouce", "Target": "Energy"}],
     "RewardsDef": [{"Currency": "Crystals", "Amount": 20}, {"Currency": "CH_A", "Amount": 1}]},
    {"Uid": "Five", "Field": "main", "Duration": 3600, "PurchaseKey": "pack.five", "Title": "offer.five",
     "Price": {"Currency": "Cash", "Amount": 5}, "Conditions": [{"Name": "LackOfResouce", "Target": "Energy"}],
     "RewardsDef": [{"Currency": "Crystals", "Amount": 20}, {"Currency": "Coins", "Amount": 1},
                    {"Currency": "Energy", "Amount": 1}, {"Currency": "Mana", "Amount": 1},
                    {"Currency": "CH_A", "Amount": 1}]}
  ])";
  // Shared with GameClock, so advancing it here moves the game's time too. The int64_t makes the
  // multiplication run in 64 bits; the product does not fit an int.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{1773144000} * 1000);
};

TEST_F(GemShopOffers, OffersStandFirstMostRewardsFirstAndACellGoesAFrameAfterItsOfferRunsOut) {
  UIGemShopLogic* shop = Open({});
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->bigList.size(), 2u);
  UIGemShopItemBigLogic* five = shop->bigList[0].get();
  UIGemShopItemBigLogic* two = shop->bigList[1].get();
  ASSERT_TRUE(five && two);
  EXPECT_EQ(five->data.Uid, "Five");
  // One layout is active for the number of rewards, here the fifth; the others have to be hidden,
  // or their slots would overlap it.
  EXPECT_TRUE(five->m_Five->gameObject()->activeSelf());
  EXPECT_FALSE(five->m_Two->gameObject()->activeSelf());
  // The cell's width follows its layout, so five rewards stand in a wider cell than two.
  EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(five->transform())->sizeDelta().x, 417.9175f);
  EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(two->transform())->sizeDelta().x, 334.543f);
  EXPECT_EQ(five->m_Timer->text(), "01:05");
  EXPECT_EQ(five->m_BuyText->text(), "$ 4.99");
  EXPECT_EQ(two->transform()->parent(), shop->m_Content->transform());
  // This reference reads null once the cell is destroyed, which the raw pointer cannot tell; after
  // the frames below only the reference may be used.
  const engine::Ref<UIGemShopItemBigLogic> held(two);
  clock->AdvanceSeconds(65);
  // Only this cell is updated by hand. The other one has run out as well but waits for its own
  // timer.
  two->UpdateTime();
  EXPECT_EQ(two->m_Timer->text(), "00:00");
  EXPECT_NE(held.get(), nullptr) << "still there this frame";
  run.app.Step();
  run.app.Step();
  EXPECT_EQ(held.get(), nullptr) << "the cell removed itself";
  run.app.RunFor(1.5);
  // A removed cell keeps its place in bigList as a null reference, so whoever walks the list has
  // to check each entry.
  EXPECT_EQ(shop->bigList[0].get(), nullptr) << "the other one at its next tick";
  run.manager->CloseUI(ModuleEnum::UIGemShopLogic);
  run.app.RunFor(1.0);
  EXPECT_EQ(GiftBags(), (std::vector<std::string>{"gems.1 1", "gems.2 1", "gems.3 1"}))
      << "an offer that ran out records nothing";
}

}  // namespace
