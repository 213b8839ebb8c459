// The offer pack panels headless, opened through the panel manager and pressed like a player: the price text from
// the store's texts or the table, the countdown, the badge, the leave question of an offer whose time is up, an
// order pack without enough missing ingredients leaving the module free, and the success popup delivering once.
#include "game/shop/offerpanels/UIPurchasePackagePanels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/localization/LocalizationManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrderManager.h"
#include "game/orders/testing/OrdersRun.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataOrder.h"
#include "game/shop/OfferManager.h"

namespace {

// Seconds since the epoch; the manual clock below is started at this value times 1000, as it takes
// milliseconds.
constexpr int kNow = 1773144000;  // 2026-03-10 12:00:00 UTC

// Answers the price texts from a map the tests fill directly, and leaves the rest of the store
// port to Shop::Absent. An empty map stands for a store that has sent no prices.
struct StoreTexts final : Shop::Absent {
  engine::OrderedMap<std::string, std::string> prices;
  engine::OrderedMap<std::string, std::string> StorePrices() override { return prices; }
};

// Each row covers one path of the panel: "Timed" has an hour to run and a badge value, "Once" has
// a Duration of 0 and no SaleDef, and the order pack has two lines with an empty Currency. Those
// two are placeholders that the missing ingredients fill, two pieces each, while its coin line is
// shown as written.
const char* kRows = R"([
  {"Uid": "Timed", "Field": "main", "Duration": 3600, "ShowDelay": 0, "Title": "offer.starterenergy.title",
   "PurchaseKey": "veloria_merge_pack_energy_0001", "Price": {"Currency": "Cash", "Amount": 3},
   "SaleDef": {"Value": 3.0, "Type": "Value"}, "RewardsDef": [{"Currency": "Crystals", "Amount": 20}],
   "Conditions": [{"Name": "LackOfResouce", "Target": "Energy"}]},
  {"Uid": "Once", "Field": "main", "Duration": 0, "ShowDelay": 0, "PurchaseKey": "veloria_merge_pack_energy_0002",
   "Price": {"Currency": "Cash", "Amount": 5}, "RewardsDef": [{"Currency": "Coins", "Amount": 10}],
   "Conditions": [{"Name": "LackOfResouce", "Target": "Energy"}]},
  {"Uid": "OrderResourcePack1", "Field": "main", "Duration": 600, "PurchaseKey": "veloria_merge_pack_order_0001",
   "Price": {"Currency": "Cash", "Amount": 2}, "Conditions": [{"Name": "Level", "Target": "1"}],
   "RewardsDef": [{"Currency": "", "Amount": 2}, {"Currency": "", "Amount": 2},
                  {"Currency": "Coins", "Amount": 100, "RewardIcon": "Coins"}]}
])";

// gtest builds a new fixture for each test, so the offer tables, the store texts and the panel
// manager are set up again every time. The data singletons are shared by the whole program, hence
// the Init calls here.
class OfferPanels : public ::testing::Test {
 protected:
  OfferPanels() {
    GameClock::SetSource(clock);
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    economy::InstallPorts();
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
    DataOffer::Instance()->Init();
    OfferManager::Instance()->Init(
        [](std::string_view name) {
          // The loader is asked for more than one table by name: the offer table gets kRows, and
          // every other name gets a single active group listing the three rows.
          return name == OfferManager::kTableName
                     ? std::string(kRows)
                     : std::string(R"([{"OfferGroup": ["Timed", "Once", "OrderResourcePack1"], "Activate": 1}])");
        },
        "");
    auto shop = std::make_unique<StoreTexts>();
    // The raw pointer is taken before the move, because ports::Install takes over ownership. It
    // lets a test change the prices after the store is installed.
    store = shop.get();
    ports::Install<Shop>(std::move(shop));
    offer_panels::RegisterPanels();
    run.manager->Init();
  }
  // A running record of the row, started now.
  static void Start(const std::string& uid) {
    DataOffer::Instance()->AddNewOffer(OfferManager::Instance()->GetOfferObject(uid), "Energy");
  }
  // Opens the pack panel as an icon click would and lets the app run before looking it up. The
  // result is null when the panel did not stay open, which the order pack test relies on.
  UIPurchasePackageLogic* Open(const std::string& uid) {
    run.manager->OpenUI(ModuleEnum::UIPurchasePackageLogic, {uid, std::string("click_icon")});
    run.app.Step();
    run.app.RunFor(0.6);
    return dynamic_cast<UIPurchasePackageLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIPurchasePackageLogic));
  }
  bool IsOpen(ModuleEnum module) const { return run.manager->IsExistAndOpenedUI(module); }
  void Tap(engine::Component* control) {
    // A failed ASSERT leaves this helper but not the test that called it, so a missing control is
    // reported here without a null dereference and the test then carries on.
    ASSERT_NE(control, nullptr);
    run.Tap(control->gameObject());
    run.app.Step();
    run.app.RunFor(0.8);
  }
  static std::string TextOf(engine::Text* t) { return t ? t->text() : "<none>"; }
  // Looks at the whole hierarchy, so a control under a hidden parent counts as not shown, and so
  // does a null one.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

  // Members are built in this order before the constructor body runs, which is why the body can
  // already use both clock and run.
  TestDataFolder folder;
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  PanelRun run;
  StoreTexts* store = nullptr;
};

TEST_F(OfferPanels, ThePriceIsTheStoresTextWithASpaceElseTheTablePrice) {
  // PriceText is static and needs just the row, so no panel is opened. The row's price is 3, and
  // less a cent that gives the "$ 2.99" of the fallback cases.
  const OfferObject* row = OfferManager::Instance()->GetOfferObject("Timed");
  ASSERT_TRUE(row);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> texts;
    std::string shown;
  } cases[] = {
      {"the store's text", {{"veloria_merge_pack_energy_0001", "$4.99"}}, "$ 4.99"},
      {"a sign of more than one byte", {{"veloria_merge_pack_energy_0001", "€4,49"}}, "€ 4,49"},
      {"no texts", {}, "$ 2.99"},
      {"an empty text", {{"veloria_merge_pack_energy_0001", ""}}, "$ 2.99"},
      {"another product's text only", {{"veloria_merge_ruby_0001", "$1.99"}}, "$ 2.99"},
  };
  for (const Case& c : cases) {
    // Without this reset the case with no texts would still find the price of the case before it.
    store->prices = {};
    for (const auto& [k, v] : c.texts) store->prices[k] = v;
    EXPECT_EQ(UIPurchasePackageLogic::PriceText(*row), c.shown) << c.name;
  }
}

TEST_F(OfferPanels, ThePanelCountsDownAndShowsItsBadgeAndPrice) {
  store->prices["veloria_merge_pack_energy_0001"] = "$4.99";
  Start("Timed");
  UIPurchasePackageLogic* p = Open("Timed");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(TextOf(p->m_Time.get()), Utils::GetTimeText(3600));
  // The manual clock moves by this call and not by running frames, so the panel needs the run that
  // follows to notice the change. 3600 - 125 leaves 3475 seconds.
  clock->AdvanceSeconds(125);
  run.app.RunFor(1.2);
  EXPECT_EQ(TextOf(p->m_Time.get()), Utils::GetTimeText(3600 - 125)) << "once a second";
  EXPECT_TRUE(Shown(p->m_ValueText.get()));
  // The badge comes from the row's SaleDef value, 3.0 shown without decimals.
  EXPECT_EQ(TextOf(p->m_ValueText.get()), "3x");
  EXPECT_FALSE(Shown(p->m_SpecialText.get()));
  EXPECT_EQ(TextOf(p->m_BuyBtn->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()), "$ 4.99");

  // The row without a badge shows the special-offer text; a one-time offer no countdown.
  p->Close();
  // Lets the close finish before the same module is opened for the other row; p is then replaced
  // and the first panel not read again.
  run.app.RunFor(1.0);
  Start("Once");
  p = Open("Once");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Shown(p->m_SpecialText.get()));
  EXPECT_FALSE(Shown(p->m_ValueText.get()));
  EXPECT_FALSE(Shown(p->m_Timer.get()));
}

TEST_F(OfferPanels, ClosingAnOfferWhoseTimeIsUpAsksToStayOrLeave) {
  Start("Once");  // one-time: ended from its start
  UIPurchasePackageLogic* p = Open("Once");
  ASSERT_NE(p, nullptr);
  Tap(p->m_CloseBtn.get());
  ASSERT_TRUE(IsOpen(ModuleEnum::UIPurchasePackagePopupLogic)) << "the leave question";
  // The question opens over the pack panel, which has to stay open until the player answers.
  EXPECT_TRUE(IsOpen(ModuleEnum::UIPurchasePackageLogic));
  auto* ask = dynamic_cast<UIPurchasePackagePopupLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIPurchasePackagePopupLogic));
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(Shown(ask->m_StayBtn.get()) && Shown(ask->m_LeaveBtn.get()));
  EXPECT_FALSE(Shown(ask->m_OkBtn.get()));
  Tap(ask->m_StayBtn.get());
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchasePackagePopupLogic));
  EXPECT_TRUE(IsOpen(ModuleEnum::UIPurchasePackageLogic)) << "stays";

  // Staying doesn't use up the question: the next press asks again, and the popup is looked up
  // anew since the earlier one has closed.
  Tap(p->m_CloseBtn.get());
  ask = dynamic_cast<UIPurchasePackagePopupLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIPurchasePackagePopupLogic));
  ASSERT_NE(ask, nullptr);
  Tap(ask->m_LeaveBtn.get());
  run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchasePackageLogic));
  // Leaving also marks the offer's record as passed, beyond closing the panel.
  EXPECT_TRUE(DataOffer::Instance()->isOfferPass("Once"));
}

// Too few missing ingredients for an order pack: the panel closes through the panel manager, so the next pack
// panel opens.
TEST_F(OfferPanels, AnOrderPackWithTooFewMissingIngredientsLeavesTheModuleFree) {
  // No order is inserted in this test, so nothing is missing to fill the row's two placeholder
  // lines.
  Start("OrderResourcePack1");
  EXPECT_EQ(Open("OrderResourcePack1"), nullptr);
  run.app.RunFor(1.0);
  // Checks existence and not just the open state, as a panel left behind half closed would still
  // hold the module.
  EXPECT_FALSE(run.manager->IsExistUI(ModuleEnum::UIPurchasePackageLogic));
  Start("Timed");
  EXPECT_NE(Open("Timed"), nullptr);
}

// The order pack shows the ingredients the open orders lack, most missing first, then its own coin line; the
// list goes with the next order, and the delivery fills the order stock with it.
TEST_F(OfferPanels, AnOrderPackShowsTheMissingIngredientsAndItsOrderDeliversThem) {
  // The order needs one PR_A5 and three PR_B5, so PR_B5 must come first. The amounts shown are the
  // row's 2 and 2, not the numbers missing.
  const std::string catalogue = engine::json::ToText(std::vector<GameOrderObject>{
      orders_testing::Row("RC_Two", 100, {{"PR_A5", 1}, {"PR_B5", 3}})});
  // The lambda captures the catalogue by value, so it stays valid if the manager keeps the loader.
  // The rows are loaded before InsertNewOrder names one of them by id.
  GameOrderManager::Instance()->LoadOrderData([catalogue](std::string_view) { return catalogue; });
  DataGameOrder::Instance()->Init();
  DataGameOrder::Instance()->InsertNewOrder("NPC_A", "RC_Two");
  Start("OrderResourcePack1");
  UIPurchasePackageLogic* p = Open("OrderResourcePack1");
  ASSERT_NE(p, nullptr);
  EXPECT_THAT(OfferManager::Instance()->orderIAPItems,
              ::testing::ElementsAre(OrderIAPItem{"PR_B5", 2}, OrderIAPItem{"PR_A5", 2}, OrderIAPItem{"Coins", 100}));
  EXPECT_EQ(TextOf(p->m_OrderRewardList->transform()->Find("RewardItem3/Amount")->gameObject()->GetComponent<engine::Text>()),
            "x100");
  // The pack fills three lines, so the fourth slot of the template has to be switched off.
  EXPECT_FALSE(p->m_OrderRewardList->transform()->Find("RewardItem4")->gameObject()->activeSelf());

  // The order is created while the panel's list is current and keeps that list. Overwriting the
  // shared orderIAPItems afterwards must not change the delivery: PR_B5 and PR_A5 arrive, PR_C5
  // doesn't.
  DataOrder::Instance()->CreateOrder("o1", "veloria_merge_pack_order_0001");
  OfferManager::Instance()->orderIAPItems = {{"PR_C5", 9}};  // another panel's list since
  ASSERT_TRUE(OfferManager::Instance()->PurchaseRewards("o1"));
  EXPECT_EQ(DataUser::Instance()->GetDataUser().orders.at("PR_B5"), 2);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().orders.at("PR_A5"), 2);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().orders.count("PR_C5"), 0u);
}

TEST_F(OfferPanels, TheSuccessPopupsCloseDeliversOnceAndClosesThePackPanel) {
  Start("Timed");
  ASSERT_NE(Open("Timed"), nullptr);
  // Taken before the purchase, so the checks measure the change whatever the starting balance: the
  // same until the popup closes, then 20 more from the row's single reward.
  const int crystals = DataUser::Instance()->GetDataUser().crystal;
  DataOrder::Instance()->CreateOrder("r1", "veloria_merge_pack_energy_0001");
  // The event alone opens the popup; the test never opens it itself.
  GameEvent::PURCHASE_SUCCESS.Broadcast(std::string("r1"));
  run.app.RunFor(0.6);
  auto* popup = dynamic_cast<UIPurchasePackagePopupLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIPurchasePackagePopupLogic));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->m_OkBtn.get()));
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals) << "nothing before the close";
  Tap(popup->m_OkBtn.get());
  run.app.RunFor(1.0);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + 20);
  EXPECT_EQ(DataOrder::Instance()->GetByOrderId("r1")->status, DataOrder::kDelivered);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchasePackageLogic)) << "the delivery closes the pack panel";
  EXPECT_TRUE(DataOffer::Instance()->isOfferBuy("Timed"));

  // The order's status is already kDelivered, so a repeated report must neither open a popup nor
  // add another 20 crystals.
  GameEvent::PURCHASE_SUCCESS.Broadcast(std::string("r1"));  // reported again
  run.app.RunFor(0.6);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchasePackagePopupLogic)) << "a delivered order shows nothing";
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals + 20);
}

}  // namespace
