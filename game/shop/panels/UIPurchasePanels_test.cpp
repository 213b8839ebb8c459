// The purchase result panels opened by the panel manager on their shipped templates: what the success panel shows
// of an order's crystal pack, that every way out grants a pending order once and delivers it with the grant, that a
// delivered order shows and grants nothing, and the failure panel's texts. The wallet, the flights and the festival
// are recording ports.
#include "game/shop/panels/UIPurchasePanels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/LocalizationManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Festival.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/shop/DataOrder.h"
#include "game/shop/ShopManager.h"
#include "game/shop/panels/ShopPanels.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One pack with a coin extra and one without, so both shapes of the success panel can be opened.
constexpr const char* kPack = "veloria_merge_ruby_0003";
constexpr const char* kPlainPack = "veloria_merge_ruby_0001";
constexpr const char* kOrder = "receipt-1";

// A "Crystals" item as the shop builds it from its row.
void AddPack(int uid, const char* product, int crystals, std::optional<int> coins, int price) {
  ShopItem& item = ShopManager::Instance()->shops.emplace_back();
  item.uid = uid;
  item.id = "Crystals";
  item.purchaseKey = product;
  item.products["Crystals"] = crystals;
  // No coins leaves extras empty. An entry of 0 would be something else: the coin line appears as
  // soon as extras holds an entry.
  if (coins) item.extras["Coins"] = *coins;
  item.price["Cash"] = price;
}

// Uses the panel's own path, so the test reads the very text that ShowPack writes. A missing child
// crashes here.
std::string AmountOf(engine::Image* line) {
  return line->transform()->Find(UIPurchaseSucceedLogic::kAmountPath)->gameObject()->GetComponent<engine::Text>()->text();
}

// False as well when the icon has no effect component, which is the normal state before the close:
// GetReward adds it when it greys the icon.
bool Greyed(engine::Image* line) {
  auto* look = line->transform()->Find(UIPurchaseSucceedLogic::kIconPath)->gameObject()->GetComponent<UIMaterialEffect>();
  return look && look->HSV();
}

class PurchasePanels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real content tables are served, so captions and failure texts can be compared with their
    // English wording. The loader has to be in place before the reload that uses it.
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    engine::LocalizationManager::ReloadTable();
    // Writes each credit down as "<currency> <amount>" in the order it arrives. An unexpected
    // currency becomes "other" and fails the comparison instead of passing unseen.
    struct Wallet final : PlayerRecord::Absent {
      explicit Wallet(std::vector<std::string>& credits) : credits(credits) {}
      void Credit(Define::Currency c, int amount, bool) override {
        const char* name = c == Define::Currency::CRYSTAL ? "Crystals"
                           : c == Define::Currency::COIN  ? "Coins"
                           : c == Define::Currency::ENERGY ? "Energy"
                                                           : "other";
        credits.push_back(std::string(name) + " " + std::to_string(amount));
      }
      std::vector<std::string>& credits;
    };
    // Accepts each flight and draws nothing, so the tests depend on the credits alone.
    struct Flights final : Rewards::Absent {
      bool PushFlight(Define::Currency, int, engine::Vector3, bool, int) override { return true; }
    };
    ports::Install<PlayerRecord>(std::make_unique<Wallet>(credits));
    ports::Install<Rewards>(std::make_unique<Flights>());
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
    // The shop list outlives a test, so it is emptied before the two packs go in and again in
    // TearDown.
    ShopManager::Instance()->shops.clear();
    AddPack(100003, kPack, 500, 200, 10);
    AddPack(100001, kPlainPack, 100, std::nullopt, 2);
    // Counts how often the crystal shop is told to close. The token is kept because the listener
    // captures this fixture.
    closedShop = GameEvent::ON_CLOSE_GEM_SHOP.AddListener([this] { ++shopClosings; });
  }
  void TearDown() override {
    // Without this the event would go on calling into a fixture that no longer exists.
    GameEvent::ON_CLOSE_GEM_SHOP.RemoveListener(closedShop);
    ShopManager::Instance()->shops.clear();
  }

  // Opens the panel through the manager, as the game does, and runs one frame so that its lines
  // are filled before a test reads them.
  UIPurchaseSucceedLogic* Success(const std::string& orderId) {
    auto* panel =
        dynamic_cast<UIPurchaseSucceedLogic*>(run.manager->OpenUI(ModuleEnum::UIPurchaseSucceedLogic, {orderId}));
    run.app.Step();
    return panel;
  }
  UIPurchaseFailLogic* Failure(std::optional<std::string> key) {
    UIArgList args;
    // Without a key the argument list stays empty, which is how a failure without its own reason
    // is opened.
    if (key) args.push_back(*key);
    auto* panel = dynamic_cast<UIPurchaseFailLogic*>(run.manager->OpenUI(ModuleEnum::UIPurchaseFailLogic, args));
    run.app.Step();
    return panel;
  }
  // 0 stands for an order that DataOrder does not know.
  static int Status(const std::string& orderId) {
    const OrderObject* order = DataOrder::Instance()->GetByOrderId(orderId);
    return order ? order->status : 0;
  }
  static bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }

  // Declared first and so built first: the panel types have to be registered before a test asks
  // the manager for one.
  struct Registered {
    Registered() { shop_panels::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  PanelRun run;
  std::vector<std::string> credits;
  int shopClosings = 0;
  PubSub::Token closedShop;
};

// LinesOf is static and needs only a pack, so this test runs without panels, ports or a frame.
TEST(PurchaseSucceedLines, APackShowsItsCrystalsAndItsCoinExtraOnlyWhenItHasExtras) {
  struct Case {
    const char* name;
    int crystals;
    std::optional<int> coins;
    const char* crystalText;
    bool coinLine;
    const char* coinText;
  };
  const Case cases[] = {
      {"crystals and coins", 500, 200, "x500", true, "x200"},
      {"crystals alone", 100, std::nullopt, "x100", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopItem pack;
    pack.products["Crystals"] = c.crystals;
    if (c.coins) pack.extras["Coins"] = *c.coins;
    const UIPurchaseSucceedLogic::Lines lines = UIPurchaseSucceedLogic::LinesOf(pack);
    EXPECT_EQ(lines.crystals, c.crystalText);
    EXPECT_EQ(lines.coinLine, c.coinLine);
    EXPECT_EQ(lines.coins, c.coinText);
  }
}

TEST_F(PurchasePanels, TheSuccessPanelShowsTheOrdersPackAndAPackWithoutExtrasShowsTheCrystalLineAlone) {
  // An order ties a receipt to a product; the panel finds the pack through that product. A new
  // order starts pending, as the status check below confirms.
  DataOrder::Instance()->CreateOrder(kOrder, kPack);
  DataOrder::Instance()->CreateOrder("receipt-2", kPlainPack);
  UIPurchaseSucceedLogic* panel = Success(kOrder);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(AmountOf(panel->m_Diamond.get()), "x500");
  EXPECT_TRUE(Shown(panel->m_Coin.get()));
  EXPECT_EQ(AmountOf(panel->m_Coin.get()), "x200");
  EXPECT_THAT(credits, IsEmpty()) << "nothing is granted before the panel closes";
  EXPECT_EQ(Status(kOrder), DataOrder::kPending);
  run.manager->CloseUI(ModuleEnum::UIPurchaseSucceedLogic);
  // Gives the first panel time to close before the same module is opened for the other order.
  run.app.RunFor(1.0);

  UIPurchaseSucceedLogic* plain = Success("receipt-2");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(AmountOf(plain->m_Diamond.get()), "x100");
  EXPECT_TRUE(Shown(plain->m_Diamond.get()));
  EXPECT_FALSE(Shown(plain->m_Coin.get()));
}

// Each way out, each on an order of its own: the pack arrives once, the order is delivered with it, and a second
// close (or tap) of the same panel adds nothing.
TEST_F(PurchasePanels, EveryWayOutGrantsThePackOnceAndDeliversItsOrder) {
  enum class Way { Mask, OpenBtn, Manager };
  // Each round needs an order of its own: once the first is delivered, a later way out on it would
  // grant nothing and prove nothing.
  for (Way way : {Way::Mask, Way::OpenBtn, Way::Manager}) {
    SCOPED_TRACE(int(way));
    const std::string order = "receipt-way-" + std::to_string(int(way));
    DataOrder::Instance()->CreateOrder(order, kPack);
    // The recorder and the counter run across rounds, so both start again from nothing.
    credits.clear();
    shopClosings = 0;
    UIPurchaseSucceedLogic* panel = Success(order);
    ASSERT_NE(panel, nullptr);
    // The panel may be destroyed in the next frame; this reference then reads null where the raw
    // pointer would dangle.
    engine::Ref<UIPurchaseSucceedLogic> open(panel);
    switch (way) {
      case Way::Mask: run.Tap(panel->m_Mask->gameObject()); break;
      case Way::OpenBtn: run.Tap(panel->m_OpenBtn->gameObject()); break;
      case Way::Manager: run.manager->CloseUI(ModuleEnum::UIPurchaseSucceedLogic); break;
    }
    run.app.Step();
    // The crystals are granted before the coins, and both have arrived one frame after the way out
    // was taken.
    EXPECT_THAT(credits, ElementsAre("Crystals 500", "Coins 200"));
    EXPECT_EQ(Status(order), DataOrder::kDelivered);
    EXPECT_EQ(shopClosings, 1) << "the crystal shop hears the close";
    if (UIPurchaseSucceedLogic* still = open.get()) {
      EXPECT_TRUE(Greyed(still->m_Diamond.get()));
      EXPECT_TRUE(Greyed(still->m_Coin.get()));
      // Two separate guards are tried here: OnClose stops at a panel already closing, GetReward at
      // its own flag.
      still->OnClose();
      still->GetReward();
    }
    run.app.RunFor(1.0);
    EXPECT_EQ(credits.size(), 2u) << "a second close grants nothing";
  }
}

// The store reports the same purchase again after it was delivered: the panel shows the pack and grants nothing.
TEST_F(PurchasePanels, ASecondPanelForADeliveredOrderShowsThePackAndGrantsNothing) {
  DataOrder::Instance()->CreateOrder(kOrder, kPack);
  UIPurchaseSucceedLogic* first = Success(kOrder);
  ASSERT_NE(first, nullptr);
  run.manager->CloseUI(ModuleEnum::UIPurchaseSucceedLogic);
  run.app.RunFor(1.0);
  ASSERT_THAT(credits, ElementsAre("Crystals 500", "Coins 200"));

  // This is a new panel whose own flag is still false, so only the delivered status of the order
  // can hold back the grant.
  UIPurchaseSucceedLogic* again = Success(kOrder);
  ASSERT_NE(again, nullptr);
  // The lines are filled from the pack without regard to the order's status, so the player still
  // sees what was bought.
  EXPECT_EQ(AmountOf(again->m_Diamond.get()), "x500");
  EXPECT_EQ(AmountOf(again->m_Coin.get()), "x200");
  run.Tap(again->m_OpenBtn->gameObject());
  run.app.RunFor(1.0);
  EXPECT_THAT(credits, ElementsAre("Crystals 500", "Coins 200"));
  EXPECT_EQ(Status(kOrder), DataOrder::kDelivered);
}

TEST_F(PurchasePanels, AnOrderWithoutACrystalPackShowsTheTemplateAndGrantsNothing) {
  DataOrder::Instance()->CreateOrder("receipt-island", "veloria_merge_island_0001");
  // Two ways to have no pack: the first receipt has no order at all, the second has an order whose
  // product is not in the crystal list.
  for (const char* order : {"no-such-receipt", "receipt-island"}) {
    SCOPED_TRACE(order);
    UIPurchaseSucceedLogic* panel = Success(order);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(AmountOf(panel->m_Diamond.get()), "x0") << "the template's text";
    EXPECT_FALSE(Shown(panel->m_Coin.get()));
    run.manager->CloseUI(ModuleEnum::UIPurchaseSucceedLogic);
    run.app.RunFor(1.0);
  }
  EXPECT_THAT(credits, IsEmpty());
  // GetReward returns before the broadcast when it finds no pack, so an open crystal shop would
  // stay open.
  EXPECT_EQ(shopClosings, 0);
  EXPECT_EQ(Status("receipt-island"), DataOrder::kPending) << "left for the seller whose product it is";
}

TEST_F(PurchasePanels, WhileTheShoppingFestivalRunsTheCloseAlsoGrantsItsBonusEnergy) {
  struct Shopping final : Festival::Absent {
    std::optional<int> ShoppingEnergyReward() override { return 3; }
  };
  // Replaces the festival port for this test alone; the last line puts the absent one back, as the
  // port outlives the fixture.
  ports::Install<Festival>(std::make_unique<Shopping>());
  DataOrder::Instance()->CreateOrder(kOrder, kPlainPack);
  ASSERT_NE(Success(kOrder), nullptr);
  run.manager->CloseUI(ModuleEnum::UIPurchaseSucceedLogic);
  run.app.Step();
  // The plain pack has no coins, so the 3 energy follow the 100 crystals directly.
  EXPECT_THAT(credits, ElementsAre("Crystals 100", "Energy 3"));
  ports::Install<Festival>(std::make_unique<Festival::Absent>());
}

TEST_F(PurchasePanels, TheFailurePanelShowsTheTranslationOfItsKeyOrItsOwnText) {
  struct Case {
    const char* name;
    std::optional<std::string> key;
    const char* english;
  };
  // The first case passes a key of its own; the second passes none and has to end at kFailKey.
  const Case cases[] = {
      {"cancelled", std::string("window.purchase.cancel.text"), "The purchase was cancelled."},
      {"failed", std::nullopt, "The purchase could not be completed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIPurchaseFailLogic* panel = Failure(c.key);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_Desc->text(), c.english);
    // The literal pins the wording and this line pins the key, so a changed translation and a
    // wrong key fail differently.
    EXPECT_EQ(panel->m_Desc->text(), GameManager::GetTranslation(c.key.value_or(UIPurchaseFailLogic::kFailKey)));
    run.Tap(panel->m_OkBtn->gameObject());
    run.app.RunFor(1.0);
    // The OK button alone is enough to close the panel, and it has to be gone before the next case
    // opens the same module.
    EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UIPurchaseFailLogic), nullptr);
  }
  EXPECT_THAT(credits, IsEmpty());
}

}  // namespace
