// The shop's coin, material, building and special tabs on their shipped templates over rows of the test's own: what
// each cell shows, the purchases in coins and crystals (short of either, the box's confirmation), the stock that
// sells out in place, the free chest's scroll, arrow and two paths, the festival's bonus energy, the video cells
// over a network of the test's own, and a purchase whose save is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Festival.h"
#include "game/ports/Panels.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/services/ads/testing/RewardedVideos.h"
#include "game/shop/DataShop.h"
#include "game/shop/MarketManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPorts.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/ShopMarketRows.h"
#include "game/shop/panels/ShopPanels.h"
#include "game/shop/panels/UIShopLogic.h"
#include "game/shop/panels/UISpendBoxes.h"

namespace {

using ::testing::ElementsAre;

// Each tip id is answered with the text "tip " plus that id, so a test reads from the fixture's
// tips which id the shop asked for, such as "tip 5" when coins run short, with no dependence on
// the real tip table.
struct MarketTipIds final : Panels::Absent {
  std::optional<Tip> FindTip(int id) override { return Tip{"tip " + std::to_string(id), ""}; }
};

// The one quest this port knows is 21_OpenChest, which exists from the start and stays unfinished
// until a test sets done. That flag decides whether a claimed free chest goes to the board or into
// the ship.
struct MarketChestQuest final : Quests::Absent {
  bool IsQuestFinished(std::string_view q) override { return q == "21_OpenChest" && done; }
  bool QuestIsExist(std::string_view q) override { return q == "21_OpenChest"; }
  bool done = false;
};

// A non-empty answer here is what makes a shopping festival run for the shop. TearDown puts the
// Absent port back so the bonus does not reach the next test.
struct MarketFestival final : Festival::Absent {
  explicit MarketFestival(int n) : n(n) {}
  std::optional<int> ShoppingEnergyReward() override { return n; }
  int n;
};

// Builds one market row as JSON by plain concatenation. Nothing is escaped, so the arguments must
// not hold quotes or backslashes. The outer Amount is fixed at 2, which is why one purchase in
// these tests gives two pieces or two coins, while capacity is the number of purchases the row
// allows. Only Building rows carry Bundle and RandomType, and a building ships its bundle's chest
// instead of the piece named here.
std::string MarketRow(int uid, const char* tab, const char* piece, const char* currency, int price, int capacity = 2,
                int level = 0, const char* name = "shop.market.free_chest") {
  return std::string(R"({"Uid": )") + std::to_string(uid) + R"(, "TabType": ")" + tab +
         R"(", "GameType": "Base", )" +
         (std::string(tab) == "Building" ? R"("Bundle": "Chests", "RandomType": "BaseChestsFirst", )" : "") +
         R"("Capacity": )" + std::to_string(capacity) + R"(, "Amount": 2, "Icon": "Soft3", )" +
         R"("Weight": {"Uid": ")" + piece + R"(", "Amount": 1}, "Price": {"Currency": ")" + currency +
         R"(", "Amount": )" + std::to_string(price) + R"(}, "UnlockLevel": {"Currency": "Level", "Amount": )" +
         std::to_string(level) + R"(}, "Name": ")" + name + R"("})";
}

class MarketTabs : public ::testing::Test {
 protected:
  // The loader is set before the table is reloaded through it, and the balances are written after
  // DataUser's Init, so whatever Init leaves there, each test starts with 1000 coins and 100
  // crystals. The expected sums in the tests count from these two numbers.
  void SetUp() override {
    GameClock::SetSource(clock);
    shop::InstallPorts();
    economy::InstallPorts();  // the wallet the flights credit
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    engine::LocalizationManager::ReloadTable();
    ports::Install<Panels>(std::make_unique<MarketTipIds>());
    auto q = std::make_unique<MarketChestQuest>();
    // The raw pointer is taken before the move because the port then owns the object. It stays
    // usable until TearDown installs another Quests port.
    quest = q.get();
    ports::Install<Quests>(std::move(q));
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
    DataUser::Instance()->Init();
    user().freebigEnergyPack = false;
    user().freeScratchEnergyPack = false;
    user().coin = 1000;
    user().crystal = 100;
    DataShop::Instance()->Init();
    DataShip::Instance()->Init();
    ShopManager::Instance()->shops.clear();
    GameManager::Instance()->currentLandName = "Main";
    // Both listeners capture this fixture, while the events outlive it, so the tokens are kept for
    // TearDown to remove them.
    tipToken = GameEvent::SHOW_TIP.AddListener([this](const std::string& t) { tips.push_back(t); });
    buyToken = GameEvent::BUY_PURCHASEINMARKET.AddListener([this](const std::string&) { ++purchases; });
  }
  // The managers, events and ports are shared by the whole process, so what a test put into them
  // is taken out here. A listener left behind would call into a destroyed fixture.
  void TearDown() override {
    GameEvent::SHOW_TIP.RemoveListener(tipToken);
    GameEvent::BUY_PURCHASEINMARKET.RemoveListener(buyToken);
    MarketManager::Instance()->marketObjects.clear();
    ports::Install<Festival>(std::make_unique<Festival::Absent>());
    ports::Install<Quests>(std::make_unique<Quests::Absent>());
    ports::Install<Panels>(std::make_unique<Panels::Absent>());
    ports::Install<PlayerRecord>(std::make_unique<PlayerRecord::Absent>());
  }
  static DataUserSave& user() { return DataUser::Instance()->GetDataUser(); }
  // Joins the rows with commas and closes the array inside the loader, so an empty list still
  // gives valid JSON, "[]". The table is captured by value and does not depend on this function's
  // locals.
  static void Load(const std::vector<std::string>& rows) {
    std::string table = "[";
    for (size_t i = 0; i < rows.size(); ++i) table += (i ? "," : "") + rows[i];
    MarketManager::Instance()->LoadData([table](std::string_view) { return table + "]"; });
  }
  // The tab index travels as the panel's only argument, and the panel is then given 1.5 seconds to
  // open and build its cells. The result is null if nothing opened or the panel is of another
  // type, since dynamic_cast passes a null pointer through.
  UIShopLogic* Open(int tab) {
    auto* shop = dynamic_cast<UIShopLogic*>(run.manager->OpenUI(ModuleEnum::UIShopLogic, {std::any(tab)}));
    run.app.RunFor(1.5);
    return shop;
  }
  // Cells come in the order of the content's children, which the tests match to the order of the
  // loaded rows. The pointers last only as long as the cells do, so fetch them again after a
  // reopen, a tab rebuild or a video reward.
  static std::vector<engine::GameObject*> Cells(UIShopLogic* shop, int tab) {
    std::vector<engine::GameObject*> out;
    engine::Transform* content = shop->ContentOf(tab)->transform()->Find(UIShopLogic::kCellContent);
    for (int i = 0; i < content->childCount(); ++i) out.push_back(content->GetChild(i)->gameObject());
    return out;
  }
  // Reads the object's own active flag and not its parents', so a child can count as shown under a
  // hidden parent. A path that does not exist reads as hidden.
  static bool Shown(engine::GameObject* cell, std::string_view path) {
    engine::Transform* t = cell->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
  }
  // A missing object or one without a Text gives "?", which keeps it apart from a label that is
  // really empty.
  static std::string TextOf(engine::GameObject* cell, std::string_view path) {
    engine::Transform* t = cell->transform()->Find(path);
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "?";
  }
  // Invokes the click handler directly, without looking at whether the button is visible or
  // enabled. The tests use this to press hidden buttons and prove that the handler itself refuses
  // a locked or sold-out row. The ASSERT leaves only this function, so the calling test goes on
  // after a missing path.
  static void Tap(engine::GameObject* cell, std::string_view path) {
    engine::Transform* t = cell->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
  }
  // The buttons a cell shows, in a fixed order.
  static std::string Buttons(engine::GameObject* cell) {
    std::string out;
    // The coin tab's CoinBuyBtn is not in this list, so tests of that tab ask Shown for it
    // directly.
    for (const char* b : {"BuyBtn", "AdBtn", "RewardBtn", "SoldOutBtn", "SoldOutBtn/UnLock", "SoldOutBtn/SoldOut"})
      if (Shown(cell, std::string("ShopInfo/") + b)) out += std::string(out.empty() ? "" : " ") + b;
    return out;
  }
  // Sums the loot of the ships by piece id, so an expected count holds however the purchases were
  // spread over them. The table is a copy; changing it does not touch the ships.
  static LootTable Shipped() {
    LootTable out;
    for (DataShip::ShipData* ship : DataShip::Instance()->GetShipList())
      for (const auto& [obid, n] : ship->loots) out[obid] += n;
    return out;
  }
  // Null while the confirmation box is not open, which is how a test checks that a purchase never
  // reached it.
  UISpendDiamondBox2Logic* Box() {
    return dynamic_cast<UISpendDiamondBox2Logic*>(run.manager->GetOpenedUI(ModuleEnum::UISpendDiamondBox2Logic));
  }

  // The clock stands still while the app runs frames; a test moves it with AdvanceSeconds. The
  // int64_t is needed because the product does not fit in 32 bits.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{1773144000} * 1000);
  // Members are built in the order they are declared, so this one registers the shop's panels
  // before run is constructed below. Keep it above run.
  struct Registered {
    Registered() { shop_panels::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  PanelRun run;
  MarketChestQuest* quest = nullptr;
  std::vector<std::string> tips;
  int purchases = 0;
  PubSub::Token tipToken, buyToken;
};

// The currency's spelling counts, and each tab has its own set: "Coins" pays for a material but
// "coins" does not, while the building and special tabs take "coins". A pair that the tab cannot
// sell gives None, and an empty currency on the special tab means free.
TEST(MarketRows, EachTabSellsOnlyTheCurrenciesItsButtonsShow) {
  struct Case {
    int tab;
    const char* currency;
    shop_market::Payment pay;
  };
  using P = shop_market::Payment;
  const Case cases[] = {
      {shop_frame::kCoins, "Crystals", P::Crystals},    {shop_frame::kCoins, "Coins", P::Coins},
      {shop_frame::kCoins, "AD", P::Video},             {shop_frame::kMaterials, "Coins", P::Coins},
      {shop_frame::kMaterials, "coins", P::None},       {shop_frame::kMaterials, "AD", P::Video},
      {shop_frame::kBuildings, "coins", P::Coins},      {shop_frame::kBuildings, "AD", P::None},
      {shop_frame::kBuildings, "Crystals", P::Crystals}, {shop_frame::kSpecial, "", P::Free},
      {shop_frame::kSpecial, "coins", P::Coins},        {shop_frame::kSpecial, "Pebbles", P::None},
  };
  for (const Case& c : cases) {
    // Only the currency is filled in, so the answer can rest on nothing but that and the tab.
    MarketObject row;
    row.Price.Currency = c.currency;
    EXPECT_EQ(shop_market::PaymentOf(row, c.tab), c.pay) << "tab " << c.tab << " priced \"" << c.currency << "\"";
  }
}

TEST(MarketRows, TheSpecialTabScrollsToTheFirstFreeChestWithStockPastTheHeadAndPointsFromIt) {
  auto rows = [](std::vector<std::string> pieces) {
    std::vector<MarketObject> out;
    for (auto& p : pieces) out.emplace_back().Weight.Uid = p;
    return out;
  };
  // Stands in for the stock lookup: each row has one unit left, so the plan depends on the piece
  // ids alone. The last case below returns 0 instead and gets no arrow.
  auto stocked = [](const MarketObject&) { return 1; };
  shop_market::FreeChestPlan head = shop_market::PlanFreeChests(rows({"CH_Free", "A", "B"}), stocked);
  EXPECT_EQ(head.gotoIndex, 0) << "no scroll";
  EXPECT_THAT(head.arrows, ElementsAre(0));
  shop_market::FreeChestPlan two = shop_market::PlanFreeChests(rows({"A", "B", "CH_Free", "C", "SN_CH_A_Free"}), stocked);
  EXPECT_EQ(two.gotoIndex, 2);
  EXPECT_THAT(two.arrows, ElementsAre(2, 4)) << "the arrow placed last stays";
  // Index 0 means both "no scroll" and "no chest chosen yet". With chests at 0 and 4 the first
  // leaves the index at 0, so the second still sets it to 4; with chests at 2 and 4 the first sets
  // 2 and the second no longer changes it.
  shop_market::FreeChestPlan both = shop_market::PlanFreeChests(rows({"CH_Free", "A", "B", "C", "SN_CH_A_Free"}), stocked);
  EXPECT_EQ(both.gotoIndex, 4) << "the index is still 0 when the second chest is met";
  shop_market::FreeChestPlan none =
      shop_market::PlanFreeChests(rows({"A", "CH_Free"}), [](const MarketObject&) { return 0; });
  EXPECT_EQ(none.gotoIndex, 0);
  EXPECT_TRUE(none.arrows.empty());
}

TEST_F(MarketTabs, EachCellShowsItsRowUnlockedLockedSoldOutOrUnsellable) {
  // Three rows for three states: the first is open from level 0, the second needs level 99, and
  // the third has a single unit that is used up before the shop opens.
  Load({MarketRow(1, "Supplies", "PR_A5", "Coins", 150), MarketRow(2, "Supplies", "PR_B5", "Crystals", 12, 2, 99),
        MarketRow(3, "Supplies", "PR_C5", "Crystals", 12, 1)});
  // The stored capacity counts units already bought, not units left. One used out of a capacity of
  // 1 gives the "0 left" expected below.
  DataShop::Instance()->UpdateCapacity(3);
  UIShopLogic* shop = Open(shop_frame::kMaterials);
  ASSERT_NE(shop, nullptr);
  const std::vector<engine::GameObject*> cells = Cells(shop, shop_frame::kMaterials);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(Buttons(cells[0]), "BuyBtn");
  EXPECT_EQ(TextOf(cells[0], "ShopInfo/BuyBtn/Text"), "150");
  EXPECT_EQ(TextOf(cells[0], "ShopInfo/Left/LeftText"), "2 left");
  EXPECT_EQ(TextOf(cells[0], "ShopInfo/Reward/RewardCount"), "x 2");
  EXPECT_EQ(Buttons(cells[1]), "SoldOutBtn SoldOutBtn/UnLock") << "locked";
  EXPECT_TRUE(Shown(cells[1], "ShopInfo/Lock"));
  EXPECT_EQ(Buttons(cells[2]), "SoldOutBtn SoldOutBtn/SoldOut");
  EXPECT_EQ(TextOf(cells[2], "ShopInfo/Left/LeftText"), "0 left");
  Tap(cells[1], "ShopInfo/BuyBtn");
  Tap(cells[2], "ShopInfo/BuyBtn");
  EXPECT_EQ(purchases, 0) << "locked and sold-out buttons do nothing";
  EXPECT_EQ(user().crystal, 100);

  run.manager->CloseUI(ModuleEnum::UIShopLogic);
  run.app.RunFor(1.0);
  // Row 6 is a material priced in lower-case "coins", which the loader drops, so only the building
  // remains in the list.
  Load({MarketRow(5, "Building", "A2", "coins", 100), MarketRow(6, "Supplies", "PR_A5", "coins", 100)});
  // Gets the same unsellable material past the loader by copying the accepted building and turning
  // the copy into a Supplies row afterwards. It shows that the cell refuses the price by itself,
  // and does not rely on the check made at load.
  MarketManager::Instance()->marketObjects.push_back(MarketManager::Instance()->marketObjects.front());
  MarketManager::Instance()->marketObjects.back().Uid = 7;
  MarketManager::Instance()->marketObjects.back().TabType = "Supplies";
  MarketManager::Instance()->marketObjects.back().Bundle.clear();
  UIShopLogic* again = Open(shop_frame::kBuildings);
  ASSERT_EQ(Cells(again, shop_frame::kBuildings).size(), 1u) << "the damaged material row was refused at load";
  EXPECT_EQ(Buttons(Cells(again, shop_frame::kBuildings)[0]), "BuyBtn") << "a building sells for lower-case coins";
  again->ToggleOf(shop_frame::kMaterials)->SetIsOn(true);
  run.app.RunFor(1.0);
  engine::GameObject* lower = Cells(again, shop_frame::kMaterials).at(0);
  EXPECT_TRUE(lower->activeSelf()) << "the tab switched off after it does not leave its cells hidden";
  EXPECT_EQ(Buttons(lower), "");
  Tap(lower, "ShopInfo/BuyBtn");
  EXPECT_EQ(user().coin, 1000) << "a material priced \"coins\" cannot be bought";
}

// Two taps at 300 take the 1000 coins to 700 and then 400, and each ships two pieces, so four
// PR_A5 are in the ship. No frames run between a tap and its checks, so a coin purchase must
// complete inside the click.
TEST_F(MarketTabs, CoinsBuyAtTheTapIntoTheShipAndTheLastUnitSellsOutInPlace) {
  Load({MarketRow(1, "Supplies", "PR_A5", "Coins", 300, 2)});
  UIShopLogic* shop = Open(shop_frame::kMaterials);
  engine::GameObject* cell = Cells(shop, shop_frame::kMaterials).at(0);
  Tap(cell, "ShopInfo/BuyBtn");
  EXPECT_EQ(user().coin, 700);
  EXPECT_EQ(TextOf(cell, "ShopInfo/Left/LeftText"), "1 left");
  EXPECT_EQ(Buttons(cell), "BuyBtn");
  Tap(cell, "ShopInfo/BuyBtn");
  EXPECT_EQ(Cells(shop, shop_frame::kMaterials).at(0), cell) << "no rebuild";
  EXPECT_EQ(Buttons(cell), "SoldOutBtn SoldOutBtn/SoldOut");
  EXPECT_EQ(user().coin, 400);
  EXPECT_EQ(Shipped().at("PR_A5"), 4);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(1), 2);
  EXPECT_EQ(purchases, 2);
  // The button is hidden by now but its handler is still invoked; the balance must stay at 400.
  Tap(cell, "ShopInfo/BuyBtn");
  EXPECT_EQ(user().coin, 400);

  // The rows are replaced while the shop is open, so the current tab is redrawn before switching.
  // The price of 500 is above the 400 coins left, which gives tip 5 and ships nothing.
  Load({MarketRow(2, "Building", "A2", "Coins", 500, 2)});
  shop->UpdateCurrentTab();
  shop->ToggleOf(shop_frame::kBuildings)->SetIsOn(true);
  run.app.RunFor(1.0);
  Tap(Cells(shop, shop_frame::kBuildings).at(0), "ShopInfo/BuyBtn");
  EXPECT_EQ(tips, (std::vector<std::string>{"tip 5"})) << "coins short";
  EXPECT_EQ(user().coin, 400);
  // CH1_A is the id under which building A2 ships, as the crystal purchase in the next test shows;
  // looking for "A2" here would prove nothing.
  EXPECT_FALSE(Shipped().contains("CH1_A"));
}

TEST_F(MarketTabs, CrystalsAreSpentOnlyOnTheBoxsConfirmationAndOnlyOnce) {
  Load({MarketRow(1, "Building", "A2", "Crystals", 40, 2), MarketRow(2, "Building", "A3", "Crystals", 500, 2)});
  UIShopLogic* shop = Open(shop_frame::kBuildings);
  std::vector<engine::GameObject*> cells = Cells(shop, shop_frame::kBuildings);
  // 500 crystals against the 100 held: the balance is checked before the box opens, so the player
  // gets a tip and no confirmation.
  Tap(cells[1], "ShopInfo/BuyBtn");
  EXPECT_EQ(tips, (std::vector<std::string>{"tip 3"}));
  EXPECT_EQ(Box(), nullptr) << "short of crystals: no box";
  Tap(cells[0], "ShopInfo/BuyBtn");
  run.app.RunFor(0.5);
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(user().crystal, 100) << "nothing before the confirmation";
  Box()->RouteClick("CloseBtn");
  run.app.RunFor(1.0);
  EXPECT_EQ(user().crystal, 100) << "closing the box spends nothing";
  Tap(cells[0], "ShopInfo/BuyBtn");
  run.app.RunFor(0.5);
  // The pointer is kept so that both confirmations reach the same box, with no frame between them
  // for it to close. Only the first may count: 100 - 40 = 60 crystals, one unit used and two
  // chests shipped.
  UISpendDiamondBox2Logic* box = Box();
  ASSERT_NE(box, nullptr);
  box->RouteClick("ConfirmBtn");
  box->RouteClick("ConfirmBtn");
  run.app.RunFor(1.0);
  EXPECT_EQ(user().crystal, 60);
  EXPECT_EQ(Shipped().at("CH1_A"), 2);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(1), 1);
  EXPECT_EQ(purchases, 1);
}

// The first row turns 10 crystals into 2 coins, leaving 90 and 1002. The second costs 30 coins and
// pays 2, so 1002 - 30 + 2 = 974, and it needs no confirmation box. The two-second runs let the
// coins arrive before the balance is read.
TEST_F(MarketTabs, TheCoinTabChargesTheCurrencyItsButtonShows) {
  Load({MarketRow(1, "Coins", "", "Crystals", 10), MarketRow(2, "Coins", "", "Coins", 30)});
  UIShopLogic* shop = Open(shop_frame::kCoins);
  std::vector<engine::GameObject*> cells = Cells(shop, shop_frame::kCoins);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_TRUE(Shown(cells[0], "ShopInfo/CoinBuyBtn"));
  EXPECT_EQ(TextOf(cells[0], "ShopInfo/Diamond/Amount"), "2");
  Tap(cells[0], "ShopInfo/CoinBuyBtn");
  run.app.RunFor(0.5);
  ASSERT_NE(Box(), nullptr);
  Box()->RouteClick("ConfirmBtn");
  run.app.RunFor(2.0);
  EXPECT_EQ(user().crystal, 90);
  EXPECT_EQ(user().coin, 1002);
  Tap(cells[1], "ShopInfo/CoinBuyBtn");
  run.app.RunFor(2.0);
  EXPECT_EQ(user().crystal, 90) << "a row priced in coins takes no crystals";
  EXPECT_EQ(user().coin, 974);
  EXPECT_EQ(purchases, 2);
}

TEST_F(MarketTabs, TheFreeChestDropsOnTheBoardUntilItsQuestIsDoneThenRidesInTheShip) {
  // Capacity 2 gives one unit to each path: the first claim goes to the board with the quest open,
  // the second into the ship with it done.
  Load({MarketRow(1, "Magic", "CH_Free", "", 0, 2), MarketRow(2, "Magic", "NPC_B1", "Crystals", 20)});
  UIShopLogic* shop = Open(shop_frame::kSpecial);
  engine::GameObject* chest = Cells(shop, shop_frame::kSpecial).at(0);
  EXPECT_EQ(Buttons(chest), "RewardBtn");
  EXPECT_TRUE(shop->mIsShowGuideArrow) << "the claim arrow while the quest is open";
  Tap(chest, "ShopInfo/RewardBtn");
  run.app.RunFor(1.5);
  EXPECT_FALSE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIShopLogic)) << "the shop closes for the board";
  // The claim still uses a unit and counts as a purchase although nothing reaches the ship.
  EXPECT_FALSE(Shipped().contains("CH_Free"));
  EXPECT_EQ(DataShop::Instance()->GetCapacity(1), 1);

  quest->done = true;
  // The first claim closed the panel, so both the shop and the cell must be fetched again.
  shop = Open(shop_frame::kSpecial);
  chest = Cells(shop, shop_frame::kSpecial).at(0);
  EXPECT_FALSE(shop->mIsShowGuideArrow);
  Tap(chest, "ShopInfo/RewardBtn");
  run.app.RunFor(0.5);
  EXPECT_TRUE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIShopLogic));
  EXPECT_EQ(Shipped().at("CH_Free"), 2);
  EXPECT_EQ(Buttons(chest), "SoldOutBtn SoldOutBtn/SoldOut") << "the last chest sells out in place";
  EXPECT_EQ(purchases, 2);
}

TEST_F(MarketTabs, AShoppingFestivalPaysItsBonusEnergyOnEachPurchase) {
  // Two different amounts show that the bonus comes from the port and is not a fixed number.
  for (int n : {3, 7}) {
    SCOPED_TRACE(n);
    ports::Install<Festival>(std::make_unique<MarketFestival>(n));
    Load({MarketRow(1, "Supplies", "PR_A5", "Coins", 10, 5)});
    // Stock used in the first pass is kept outside the row table, so reloading the rows alone
    // would not reset it.
    DataShop::Instance()->ClearCapacity();
    UIShopLogic* shop = Open(shop_frame::kMaterials);
    engine::GameObject* cell = Cells(shop, shop_frame::kMaterials).at(0);
    EXPECT_TRUE(Shown(cell, "ShopInfo/EnergyActivityMark"));
    // Read anew in each pass, since the first one has already raised the energy.
    const int before = user().curEnergy;
    Tap(cell, "ShopInfo/BuyBtn");
    run.app.RunFor(3.0);
    EXPECT_EQ(user().curEnergy, before + n);
    run.manager->CloseUI(ModuleEnum::UIShopLogic);
    run.app.RunFor(1.0);
  }
}

// The coin video's cell over its placement's day: ready, counting down between two views and rebuilt ready once the
// wait is over, then "Waiting" with the next time once the day's views are spent; a video finished after the panel
// closed pays nothing.
TEST_F(MarketTabs, TheCoinVideoCellIsReadyCountsDownWaitsAndDropsARewardAfterTheClose) {
  Load({MarketRow(1, "Coins", "", "AD", 0)});
  // The placement allows two views with 300 seconds between them. The test uses both, which is
  // what leads to "Waiting" at the end.
  ads_testing::FakeVideo* ad = ads_testing::StartVideos(run.app, {{shop_market::kCoinVideo, 2, 300}});
  UIShopLogic* shop = Open(shop_frame::kCoins);
  // Looks the cell up at each use because the tab rebuilds it when its state changes, and a kept
  // pointer could then be stale.
  auto cell = [&] { return Cells(shop, shop_frame::kCoins).at(0); };
  const std::string free = GameManager::GetTranslation("window.ad.firefly.btn");
  EXPECT_TRUE(Shown(cell(), "ShopInfo/AdBtn"));
  EXPECT_FALSE(Shown(cell(), "ShopInfo/AdBtn/Image"));
  EXPECT_EQ(TextOf(cell(), "ShopInfo/AdBtn/Text"), free) << "ready";

  Tap(cell(), "ShopInfo/AdBtn");
  ASSERT_EQ(ad->shown, 1);
  ad->Finish();
  run.app.RunFor(3.0);
  EXPECT_EQ(user().coin, 1002) << "the row's two coins";
  EXPECT_EQ(purchases, 1);
  EXPECT_TRUE(Shown(cell(), "ShopInfo/AdBtn/Image")) << "counting down";
  // The full 300 seconds are still shown after three seconds of frames because the game clock has
  // not moved.
  EXPECT_EQ(TextOf(cell(), "ShopInfo/AdBtn/Text"), Utils::GetTimeText(300));
  EXPECT_FALSE(Shown(cell(), "ShopInfo/Lock"));
  Tap(cell(), "ShopInfo/AdBtn");
  EXPECT_EQ(ad->shown, 1) << "no video while it counts down";
  EXPECT_THAT(tips, ElementsAre("tip 11"));

  // One second past the wait; the frames that follow let the cell's own countdown notice and
  // rebuild it.
  clock->AdvanceSeconds(301);
  run.app.RunFor(1.5);
  EXPECT_FALSE(Shown(cell(), "ShopInfo/AdBtn/Image"));
  EXPECT_EQ(TextOf(cell(), "ShopInfo/AdBtn/Text"), free) << "ready again, rebuilt by its own countdown";

  Tap(cell(), "ShopInfo/AdBtn");
  ASSERT_EQ(ad->shown, 2);
  // The panel is closed while the video is still showing, so its finish finds no shop to pay into.
  // The view is spent all the same, as the reopened cell shows.
  run.manager->CloseUI(ModuleEnum::UIShopLogic);
  run.app.RunFor(1.0);
  ad->Finish();
  run.app.RunFor(3.0);
  EXPECT_EQ(user().coin, 1002) << "the reward of a video finished after the close is dropped";
  EXPECT_EQ(purchases, 1);

  shop = Open(shop_frame::kCoins);
  EXPECT_EQ(TextOf(cell(), "ShopInfo/AdBtn/Text"), "Waiting") << "the day's two views are spent";
  EXPECT_TRUE(Shown(cell(), "ShopInfo/NextTime"));
  EXPECT_NE(TextOf(cell(), "ShopInfo/NextTime"), "");
  EXPECT_TRUE(Shown(cell(), "ShopInfo/Lock"));
  EXPECT_FALSE(Shown(cell(), "ShopInfo/UnLock"));
}

// The special tab's video row always has one left; its reward ships the piece shown, and the row is drawn anew from
// its weights for the next view.
TEST_F(MarketTabs, TheSpecialVideoRowAlwaysHasOneLeftAndIsDrawnAnewAfterItsReward) {
  // A function-local static runs its initialiser once per process, so repeating this test does not
  // initialise the generator again.
  static const bool seeded = [] {
    RandomUtils::Init();
    return true;
  }();
  (void)seeded;
  // The row starts on PR_A5 while its only weight is PR_B5, so the draw after the first reward has
  // one possible result. That makes the order in the loop below certain whatever the random
  // numbers are.
  MarketManager::Instance()->LoadData([](std::string_view) {
    return std::string(R"([{"Uid": 1, "TabType": "Magic", "GameType": "Base", "Capacity": 1, "Amount": 2,
        "Weight": {"Uid": "PR_A5", "Amount": 2}, "Weights": [{"Uid": "PR_B5", "Weight": 5, "Amount": 2}],
        "Price": {"Currency": "AD", "Amount": 0}, "UnlockLevel": {"Currency": "Level", "Amount": 0},
        "Name": "shop.market.free_chest"}])");
  });
  // Five views and no wait let the second video follow the first at once, without moving the
  // clock.
  ads_testing::FakeVideo* ad = ads_testing::StartVideos(run.app, {{shop_market::kSpecialVideo, 5, 0}});
  UIShopLogic* shop = Open(shop_frame::kSpecial);
  auto cell = [&] { return Cells(shop, shop_frame::kSpecial).at(0); };
  EXPECT_EQ(Buttons(cell()), "AdBtn");
  EXPECT_EQ(TextOf(cell(), "ShopInfo/Left/LeftText"), "1 left");
  for (const char* piece : {"PR_A5", "PR_B5"}) {
    SCOPED_TRACE(piece);
    Tap(cell(), "ShopInfo/AdBtn");
    ad->Finish();
    run.app.RunFor(3.0);
    // Indexing the returned copy gives 0 for a piece that never shipped, so a failure shows as a
    // wrong count and not as an exception.
    EXPECT_EQ(Shipped()[piece], 2);
    EXPECT_EQ(Buttons(cell()), "AdBtn");
    EXPECT_EQ(TextOf(cell(), "ShopInfo/Left/LeftText"), "1 left") << "a video row counts no stock";
  }
  EXPECT_EQ(ad->shown, 2);
  EXPECT_EQ(purchases, 2);
}

// The special tab scrolls its list to the free chest it claims from: a chest past the first cells is brought into
// the view, one at the head leaves the list where it starts.
TEST_F(MarketTabs, TheSpecialTabScrollsAFreeChestPastTheHeadIntoView) {
  struct Case {
    const char* what;
    int chest;  // index of the free chest among ten rows
  };
  // Index 8 of ten lies beyond the first cells, so its cell can be in the view only if the list
  // has moved; index 0 needs no movement.
  for (const Case c : {Case{"at the head", 0}, Case{"far down the list", 8}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i)
      rows.push_back(i == c.chest ? MarketRow(100 + i, "Magic", "CH_Free", "", 0, 1)
                                  : MarketRow(100 + i, "Magic", "NPC_B1", "Crystals", 20));
    Load(rows);
    DataShop::Instance()->ClearCapacity();
    UIShopLogic* shop = Open(shop_frame::kSpecial);
    // More time on top of Open's own wait, so the scroll has come to rest before positions are
    // measured.
    run.app.RunFor(1.5);
    const std::vector<engine::GameObject*> cells = Cells(shop, shop_frame::kSpecial);
    ASSERT_EQ(cells.size(), 10u);
    auto* list = shop->m_Special->transform()->Find(UIShopLogic::kCellContent)->gameObject()
                     ->transformAs<engine::RectTransform>();
    auto* view = shop->m_Special->transform()->Find("ScrollView")->gameObject()->transformAs<engine::RectTransform>();
    // Corners 0 and 3 are taken as the left and right ends of a rectangle. The chest's middle must
    // lie between the view's two ends, so a cell cut off at its edge still passes.
    engine::Vector3 v[4], chest[4];
    view->GetWorldCorners(v);
    cells[c.chest]->transformAs<engine::RectTransform>()->GetWorldCorners(chest);
    const float middle = (chest[0].x + chest[3].x) / 2;
    EXPECT_GT(middle, v[0].x) << "the chest's cell is inside the view";
    EXPECT_LT(middle, v[3].x);
    if (c.chest == 0) EXPECT_FLOAT_EQ(list->anchoredPosition().x, 0) << "no scroll";
    else EXPECT_LT(list->anchoredPosition().x, 0);
    run.manager->CloseUI(ModuleEnum::UIShopLogic);
    run.app.RunFor(1.0);
  }
}

// A purchase whose save is refused gives the price and the unit back and ships nothing; the same tap once the
// saves work again buys.
TEST_F(MarketTabs, APurchaseWhoseSaveIsRefusedGivesThePriceAndTheUnitBack) {
  quest->done = true;  // the free chest rides in the ship
  Load({MarketRow(1, "Supplies", "PR_A5", "Coins", 300, 2), MarketRow(2, "Magic", "CH_Free", "", 0, 1)});
  UIShopLogic* shop = Open(shop_frame::kMaterials);
  engine::GameObject* material = Cells(shop, shop_frame::kMaterials).at(0);
  engine::testing::TempFolder folder;
  std::ofstream(folder.path() / "blocker") << "a file where the data folder should be";
  // The path runs through a regular file as if it were a folder, so nothing can be created under
  // it and each save fails.
  engine::PlayerPrefs::Open(folder.path() / "blocker" / engine::PlayerPrefs::kFileName);  // every save fails
  Tap(material, "ShopInfo/BuyBtn");
  EXPECT_EQ(user().coin, 1000) << "the price given back";
  EXPECT_EQ(DataShop::Instance()->GetCapacity(1), 0) << "the unit given back";
  // The label and button are checked as well as the data, because the cell has to show the
  // returned unit without being reopened.
  EXPECT_EQ(TextOf(material, "ShopInfo/Left/LeftText"), "2 left");
  EXPECT_EQ(Buttons(material), "BuyBtn");
  EXPECT_TRUE(Shipped().empty());
  EXPECT_EQ(purchases, 0);

  shop->ToggleOf(shop_frame::kSpecial)->SetIsOn(true);
  run.app.RunFor(1.0);
  engine::GameObject* chest = Cells(shop, shop_frame::kSpecial).at(0);
  Tap(chest, "ShopInfo/RewardBtn");
  run.app.RunFor(0.5);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(2), 0) << "the free chest stays claimable";
  EXPECT_EQ(Buttons(chest), "RewardBtn");
  EXPECT_TRUE(Shipped().empty());

  // Saving goes back to the usual path, which the second half needs and which also stops the
  // preferences pointing into the temporary folder before it is deleted.
  engine::PlayerPrefs::Open(engine::PlayerPrefs::DefaultPath());
  // The same chest cell is tapped again, so the refused claim must have left it usable.
  Tap(chest, "ShopInfo/RewardBtn");
  run.app.RunFor(0.5);
  EXPECT_EQ(Shipped().at("CH_Free"), 2);
  shop->ToggleOf(shop_frame::kMaterials)->SetIsOn(true);
  run.app.RunFor(1.0);
  // The price is taken once over both attempts: 1000 - 300 = 700, with one unit used. The two
  // purchases counted are the chest and this material; the refused ones raised no event.
  Tap(Cells(shop, shop_frame::kMaterials).at(0), "ShopInfo/BuyBtn");
  EXPECT_EQ(user().coin, 700);
  EXPECT_EQ(DataShop::Instance()->GetCapacity(1), 1);
  EXPECT_EQ(purchases, 2);
}


}  // namespace
