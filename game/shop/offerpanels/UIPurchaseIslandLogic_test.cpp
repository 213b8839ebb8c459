// The island purchase panel on a built fixture board, opened through the panel manager and pressed like a player:
// the crystal route (too few: the crystal shop, nothing spent; enough: spent with the island reason, the area's
// tiles freed, its balloon closed), the money route through the shop's store, and the price text's fallback.
#include "game/shop/offerpanels/UIPurchaseIslandLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/testing/BoardBuildRun.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIModules.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/shop/offerpanels/UIPurchasePackagePanels.h"

namespace {

using Calls = std::vector<std::string>;

// Overrides the three calls the panel makes and takes the rest from Shop::Absent. What is asked of
// it goes into the fixture's vector in order, so a test can compare the whole sequence.
struct IslandShop final : Shop::Absent {
  explicit IslandShop(Calls& calls) : calls(calls) {}
  engine::OrderedMap<std::string, std::string> StorePrices() override { return prices; }
  void CloseBalloon(const std::string& id) override { calls.push_back("close balloon " + id); }
  void BuyProduct(const std::string& id, std::function<void(const std::string&)> done) override {
    calls.push_back("buy " + id);
    // Answers at once with an empty error, which Buy's callback takes as success. Nothing here
    // closes the panel, so it stays open after a purchase.
    done("");
  }
  Calls& calls;
  engine::OrderedMap<std::string, std::string> prices;
};

// Tests flip shown to choose between PayCrystals's two answers to a short balance: the tip or the
// crystal shop.
struct ShownShop final : Hud::Absent {
  bool ShopIsActive() override { return shown; }
  bool shown = true;
};

// Opens a plain explain panel under the crystal shop's module. The int takes the entry number that
// PayCrystals passes.
UIExplainLogic* GemShop(int) { return UIExplainLogic::Create("shop"); }

// One area row as JSON. Its centre is also its only position, so clearing the area concerns a
// single tile.
std::string Area(const std::string& uid, const std::string& currency, int amount, int x, const std::string& key) {
  // The rows count X from 1 and the callers from 0: x = 2 is written as "X":3, the spot SetUp
  // looks up as (2, 0).
  const std::string at = "{\"X\":" + std::to_string(x + 1) + ",\"Y\":4}";
  return "{\"Uid\":\"" + uid + "\",\"Level\":1,\"Price\":{\"Currency\":\"" + currency +
         "\",\"Amount\":" + std::to_string(amount) + "},\"Center\":" + at + ",\"Positions\":[" + at +
         "],\"PurchaseKey\":\"" + key + "\"}";
}

class IslandPanel : public ::testing::Test {
 protected:
  IslandPanel()
      : fx(board::testing::LandJson(4, {1, 1, 1, 1, 1, 1, 1, 1}),
           "[" + Area("Gems", "Crystals", 30, 2, "") + "," + Area("Cash", "Cash", 4, 3, "veloria_merge_island_0002") +
               "," + Area("Unsold", "Cash", 4, 1, "island.first") + "," +
               Area("GemsUnsold", "Crystals", 10, 0, "island.first") + "]") {
    // The ports go in first, and the panels are registered before Init, which has to find them.
    // The raw shop and hud pointers are taken before ownership moves to the ports, so that tests
    // can still steer both.
    economy::InstallPorts();
    auto s = std::make_unique<IslandShop>(calls);
    shop = s.get();
    ports::Install<Shop>(std::move(s));
    auto h = std::make_unique<ShownShop>();
    hud = h.get();
    ports::Install<Hud>(std::move(h));
    offer_panels::RegisterPanels();
    fx.run.manager->Init();  // knows the panels registered above
  }
  void SetUp() override {
    ASSERT_TRUE(fx.Build());
    fx.run.manager->SetModuleClass(ModuleEnum::UIGemShopLogic, UIModules::MakeClass("UIGemShopLogic", &GemShop));
    // This is the spot of the "Gems" area. A tile is placed on it so that a test can see it still
    // there after a refused purchase and gone after a paid one.
    gems = fx.map()->GetGrassIndex(fx.map()->GetGrassByXY(2, 0));
    DataMapFull::Instance()->AddTileByGrassIndex(gems);
  }
  // Steps the app and runs it for 0.6 seconds so the panel is open before it is used. Returns null
  // when it did not open, so tests assert on the result first.
  UIPurchaseIslandLogic* Open(const std::string& area) {
    fx.run.manager->OpenUI(ModuleEnum::UIPurchaseIslandLogic, {area});
    fx.run.app.Step();
    fx.run.app.RunFor(0.6);
    return dynamic_cast<UIPurchaseIslandLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIPurchaseIslandLogic));
  }
  bool IsOpen(ModuleEnum m) const { return fx.run.manager->IsExistAndOpenedUI(m); }
  static std::string ButtonText(engine::Button* b) {
    engine::Transform* t = b ? b->transform()->Find("Text") : nullptr;
    engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }

  BoardBuildRun fx;
  Calls calls;
  IslandShop* shop = nullptr;
  ShownShop* hud = nullptr;
  int gems = -1;
};

TEST_F(IslandPanel, CrystalsShortOpenTheCrystalShopOrTheTipAndEnoughUnlockTheAreaAtOnce) {
  // One crystal below the price of 30, the closest balance that must still be refused.
  DataUser::Instance()->GetDataUser().crystal = 29;
  UIPurchaseIslandLogic* p = Open("Gems");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->m_DiamondBtn->gameObject()->activeSelf());
  EXPECT_FALSE(p->m_BuyBtn->gameObject()->activeSelf());
  EXPECT_EQ(ButtonText(p->m_DiamondBtn.get()), "30");

  hud->shown = false;
  // The tip leaves the panel open, so p stays usable for the second press below. That press closes
  // the panel, and p is fetched anew from Open afterwards.
  p->RouteClick("DiamondBtn");
  fx.run.app.RunFor(1.0);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIPurchaseIslandLogic)) << "tip 3 while the shop button is hidden";
  EXPECT_FALSE(IsOpen(ModuleEnum::UIGemShopLogic));

  hud->shown = true;
  p->RouteClick("DiamondBtn");
  fx.run.app.RunFor(1.0);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIGemShopLogic));
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchaseIslandLogic));
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 29) << "nothing spent";
  EXPECT_TRUE(DataMapFull::Instance()->TileIsExist(gems));
  EXPECT_TRUE(calls.empty());
  fx.run.manager->CloseUI(ModuleEnum::UIGemShopLogic);
  fx.run.app.RunFor(1.0);

  // Exactly the price, which has to be accepted and leave 0.
  DataUser::Instance()->GetDataUser().crystal = 30;
  p = Open("Gems");
  ASSERT_NE(p, nullptr);
  p->RouteClick("DiamondBtn");
  fx.run.app.RunFor(1.0);
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 0);
  EXPECT_FALSE(DataMapFull::Instance()->TileIsExist(gems)) << "the area's tiles are freed";
  EXPECT_EQ(calls, (Calls{"close balloon Gems"}));
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchaseIslandLogic));
  EXPECT_FALSE(IsOpen(ModuleEnum::UIGemShopLogic));
}

TEST_F(IslandPanel, TheMoneyRouteBuysTheAreasProductAndStaysOpenWhileTheStoreWorks) {
  UIPurchaseIslandLogic* p = Open("Cash");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->m_DiamondBtn->gameObject()->activeSelf());
  EXPECT_TRUE(p->m_BuyBtn->gameObject()->activeSelf());
  // Far more than the area's amount of 4, so a refusal can come only from the currency check and
  // not from a short balance.
  DataUser::Instance()->GetDataUser().crystal = 100;
  p->RouteClick("DiamondBtn");
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 100) << "an area sold for money takes no crystals";
  p->RouteClick("BuyBtn");
  fx.run.app.Step();
  EXPECT_EQ(calls, (Calls{"buy veloria_merge_island_0002"}));
  EXPECT_EQ(p->btn_click, 1);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIPurchaseIslandLogic));
}

TEST_F(IslandPanel, AClosedPanelSendsItsGiftBagRecordOnlyWhenTheBuyButtonWasNotPressed) {
  int sent = 0;
  // The listener writes to a local variable, so it is removed before the test returns.
  const PubSub::Token token = GameEvent::OFFER_PROCESS_DATA_SEND.AddListener([&] { ++sent; });
  UIPurchaseIslandLogic* p = Open("Cash");
  ASSERT_NE(p, nullptr);
  p->RouteClick("CloseBtn");
  fx.run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchaseIslandLogic));
  EXPECT_EQ(sent, 1);
  p = Open("Cash");
  ASSERT_NE(p, nullptr);
  // The press sets btn_click to 1, so the closing through the mask adds nothing and sent stays at
  // 1.
  p->RouteClick("BuyBtn");
  p->RouteClick("Mask");
  fx.run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchaseIslandLogic));
  EXPECT_EQ(sent, 1) << "the store's answer sends it";
  GameEvent::OFFER_PROCESS_DATA_SEND.RemoveListener(token);
}

TEST_F(IslandPanel, ThePriceIsTheStoresTextElseTheTableAmountLessACent) {
  // Written out because the panel's own constant sits in an unnamed namespace and cannot be
  // reached from here.
  const std::string sign = "<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold_BTN_money\">";
  EXPECT_EQ(UIPurchaseIslandLogic::PriceText("veloria_merge_island_0002", 4), sign + "$</font> 3.99")
      << "no store texts yet";
  shop->prices["veloria_merge_island_0002"] = "";
  EXPECT_EQ(UIPurchaseIslandLogic::PriceText("veloria_merge_island_0002", 4), sign + "$</font> 3.99")
      << "an empty text";
  // The euro sign takes three bytes in UTF-8; a cut after the first byte would leave broken text
  // on both sides of the closing tag.
  shop->prices["veloria_merge_island_0002"] = "€4,49";
  EXPECT_EQ(UIPurchaseIslandLogic::PriceText("veloria_merge_island_0002", 4), sign + "€</font> 4,49")
      << "the sign is a whole character, not its first byte";
}

TEST_F(IslandPanel, AnAreaWhosePurchaseKeyIsNoProductIsLoggedOnceAndSoldForCrystalsOnly) {
  // Started before the first Open, since the report is written while the panel is being created.
  LogCapture log(engine::LogLevel::Error);
  UIPurchaseIslandLogic* p = Open("Unsold");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->m_BuyBtn->gameObject()->activeSelf()) << "no money route for a key the store does not sell";
  EXPECT_FALSE(p->m_DiamondBtn->gameObject()->activeSelf());
  // RouteClick goes by name, so the press reaches Buy although the button is hidden; SoldForMoney
  // turns it away there.
  p->RouteClick("BuyBtn");
  fx.run.app.Step();
  EXPECT_TRUE(calls.empty()) << "nothing asked of the store";
  fx.run.manager->CloseUI(ModuleEnum::UIPurchaseIslandLogic);
  fx.run.app.RunFor(1.0);
  ASSERT_NE(Open("Unsold"), nullptr);
  fx.run.manager->CloseUI(ModuleEnum::UIPurchaseIslandLogic);
  fx.run.app.RunFor(1.0);

  // Exactly the price of "GemsUnsold", which has the same unsold key but is paid in crystals.
  DataUser::Instance()->GetDataUser().crystal = 10;
  p = Open("GemsUnsold");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->m_DiamondBtn->gameObject()->activeSelf());
  p->RouteClick("DiamondBtn");
  fx.run.app.RunFor(1.0);
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 0) << "the crystal route still sells it";
  int reports = 0;
  // Each comparison adds 0 or 1. "Unsold" is opened twice and pressed once and gives one line,
  // "GemsUnsold" gives the other.
  for (const std::string& line : log.Lines()) reports += line.find("is no store product") != std::string::npos;
  EXPECT_EQ(reports, 2) << "one line for each area, however often its panel opens";
}

}  // namespace
