// The energy tab on a pinned clock: the scratch cell's slots read as a table of clocks, the cells the first-time
// gifts and the opening reason leave out, the free big pack, the big pack's price over a day of purchases and the
// rebuild that then offers the spend-all item, the claim that opens the lottery, the wait tip, the video cells over a
// network of the test's own, and the event island's two tabs (their cells and their pictures).
#include "game/shop/panels/ShopEnergyTab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/LocalizationManager.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/ads/testing/RewardedVideos.h"
#include "game/shop/DataShop.h"
#include "game/shop/MarketManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPorts.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/ShopPanels.h"
#include "game/shop/panels/UIEnergyLottery.h"
#include "game/startup/GameManager.h"

namespace {

// Today at hh:mm local time.
int At(int hour, int minute) {
  // Today is taken from the game clock, so a test that has moved the clock gets a time on its own
  // day. Seconds are cleared to make differences come out in whole minutes.
  engine::DateTime d = Utils::TimeStampToDateTime(Utils::GetTimeStamp());
  d.hour = hour;
  d.minute = minute;
  d.second = d.millisecond = 0;
  return Utils::DateTimeToTimeStamp(d);
}
// Gives a wait and not a time stamp: the seconds from now to 08:00 on the next day, so 23:00 gives
// 32400.
int TomorrowAt8(int now) {
  engine::DateTime d = Utils::TimeStampToDateTime(now);
  d.day += 1;
  d.hour = 8;
  d.minute = d.second = d.millisecond = 0;
  return Utils::DateTimeToTimeStamp(d) - now;
}

TEST(ScratchCell, SlotsAreReadAsClocks) {
  struct Case {
    const char* what;
    std::vector<int> delays;
    int hour, minute;
    std::vector<int> claimed;
    int claim, remain;  // remain -1: to 08:00 next day is `next`, locked
  };
  // Delays are seconds after midnight, and a slot stays open for two hours. At 09:30 the slot
  // 32400 (09:00) runs until 11:00 and has 5400 seconds left, while 28800 (08:00) runs until 10:00
  // and has 1800. At exactly 23:00 the 21:00 slot no longer counts.
  const Case cases[] = {
      {"08:00 and 09:00 at 09:30: the later slot", {28800, 32400}, 9, 30, {}, 1, 5400},
      {"09:00 claimed: the 08:00 slot", {28800, 32400}, 9, 30, {1}, 0, 1800},
      {"both claimed: locked", {28800, 32400}, 9, 30, {0, 1}, -1, 0},
      {"10:30 at 10:05: neither open nor upcoming", {37800}, 10, 5, {}, -1, 0},
      {"23:00: the 21:00 window has closed", {28800, 43200, 61200, 75600}, 23, 0, {}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int now = At(c.hour, c.minute);
    const shop_energy::Scratch s = shop_energy::ScratchAt(now, c.delays, [&](int k) {
      return std::find(c.claimed.begin(), c.claimed.end(), k) != c.claimed.end();
    });
    EXPECT_EQ(s.remain, c.remain);
    // The slot index is compared only while a slot is open; in a locked case the wait is what
    // matters.
    if (c.remain >= 1) EXPECT_EQ(s.claim, c.claim);
    else EXPECT_EQ(s.next, TomorrowAt8(now));
  }
  // The helper itself is checked against hand-made numbers, since the locked cases above rest on
  // it.
  EXPECT_EQ(TomorrowAt8(At(23, 0)), 9 * 3600);
  EXPECT_EQ(TomorrowAt8(At(10, 5)), 21 * 3600 + 55 * 60);
}

TEST(ScratchCell, TheGiftsAndTheOpeningReasonLeaveCellsOut) {
  using F = FreeEnergyType;
  struct Case {
    F reason;
    shop_energy::Gifts gifts;
    bool scratch, ad;
  };
  const Case cases[] = {
      {F::FreebigEnergyPack, {true, true}, false, false}, {F::None, {false, true}, false, false},
      {F::None, {false, false}, true, true},             {F::FreeScratchEnergyPack, {false, true}, true, false},
      {F::FreebigEnergyPack, {false, false}, false, true}, {F::None, {true, false}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    // Index 0 is judged by position, so its currency can be empty. Index 3 stands for the video by
    // its currency, and index 1 for a coin item, which no gift or reason may remove.
    EXPECT_EQ(!shop_energy::Skipped(0, c.reason, c.gifts, ""), c.scratch);
    EXPECT_EQ(!shop_energy::Skipped(3, c.reason, c.gifts, "AD"), c.ad);
    EXPECT_FALSE(shop_energy::Skipped(1, c.reason, c.gifts, "Coins"));
  }
}

// Opens the real shop panel on a clock the test moves by hand, with four energy items and clean
// gift flags. A test sets the player's coins, energy and gifts, opens the tab through Open, and
// then reads or clicks the cells. The managers are shared by the whole process, so SetUp fills
// them before each test.
class EnergyTab : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::SetSource(clock);
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    // A local static is initialised once per process, so these two calls run for the first test
    // only, while the rest of SetUp runs for each one.
    static const bool installed = [] {
      economy::InstallPorts();
      RandomUtils::Init();
      return true;
    }();
    (void)installed;
    shop::InstallPorts();
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
    DataUser::Instance()->Init();
    // With no gift open the tab shows both the scratch cell and the video. A test about a gift
    // turns it on again before it opens the shop.
    user().freebigEnergyPack = false;
    user().freeScratchEnergyPack = false;
    user().freeScratchArrow = false;
    DataShop::Instance()->Init();
    ShopManager* shops = ShopManager::Instance();
    // The order matters: the first item becomes the scratch cell whatever its data says. The icon
    // of the second makes it the big pack, and "AD" makes the last one the video.
    shops->shops = {Item(501000, "icon_Energy0", "", 0, 0), Item(503000, "icon_Energy3", "Coins", 500, 100),
                    Item(502000, "icon_Energy2", "Coins", 5, 1), Item(504000, "icon_Energy1", "AD", 1, 20)};
    // Slots at 08:00 and 12:00, each with its two-hour window.
    shops->shops.front().delays = {28800, 43200};
    LotteryObject prize;
    prize.Uid = 1;
    prize.Reward.Amount = 30;
    prize.IsMain = true;
    prize.Weights = {1, 1, 1, 1};
    // Both prizes pay 30, so the energy a test expects does not depend on which one is drawn.
    shops->lotteryObjects = {prize, prize};
    shops->lotteryObjects[1].Uid = 2;
    shops->originalPrice = 500;
    shops->energyPackLimit = 3;
    GameManager::Instance()->currentLandName = "Main";
  }
  void TearDown() override {
    // The manager outlives the fixture, so the items are taken out again for whatever test comes
    // next.
    ShopManager::Instance()->shops.clear();
    ShopManager::Instance()->lotteryObjects.clear();
  }
  static ShopItem Item(int uid, const char* icon, const char* currency, int price, int energy) {
    ShopItem item;
    item.uid = uid;
    item.id = "Energy";
    item.icon = icon;
    item.name = "shop.item.energy.big";
    item.products["Energy"] = energy;
    // An empty currency leaves the price map empty, as for the scratch item.
    if (*currency) item.price[currency] = price;
    return item;
  }
  static DataUserSave& user() { return DataUser::Instance()->GetDataUser(); }
  // Local hh:mm today.
  void ClockAt(int hour, int minute) { clock->AdvanceSeconds(At(hour, minute) - Utils::GetTimeStamp()); }

  // The first argument is the tab: 4 is energy and 7 the island's market. The second of running
  // time lets the panel open and build before the cells are read.
  UIShopLogic* Open(std::vector<std::any> args) {
    auto* shop = dynamic_cast<UIShopLogic*>(run.manager->OpenUI(ModuleEnum::UIShopLogic, std::move(args)));
    run.app.RunFor(1.0);
    return shop;
  }
  // The icons of the tab's cells, in order.
  static std::vector<std::string> Cells(UIShopLogic* shop) {
    // A cell is told by which of its parts is switched on. What is left is a coin or free-claim
    // cell, and there an amount of 100 means the big pack, so the test items have to keep that
    // number for the pack alone.
    std::vector<std::string> out;
    engine::Transform* content = shop->m_Energy->transform()->Find(UIShopLogic::kCellContent);
    for (int i = 0; i < content->childCount(); ++i) {
      engine::GameObject* cell = content->GetChild(i)->gameObject();
      if (Shown(cell, "ShopInfo/ScratchBox")) out.emplace_back("scratch");
      else if (Shown(cell, "ShopInfo/AdBtn")) out.emplace_back("video");
      else out.emplace_back(Text(cell, "ShopInfo/Diamond/Amount") == "100" ? "big" : "all");
    }
    return out;
  }
  // Looks the cell up afresh on each call. After a rebuild a pointer from before may stand for
  // another item, so tests that rebuild ask again.
  static engine::GameObject* Cell(UIShopLogic* shop, int i) {
    return shop->m_Energy->transform()->Find(UIShopLogic::kCellContent)->GetChild(i)->gameObject();
  }
  // Reads the part's own switch, so a part can count as shown inside a hidden parent. The path has
  // to exist in the layout.
  static bool Shown(engine::GameObject* cell, const char* path) { return cell->transform()->Find(path)->gameObject()->activeSelf(); }
  static std::string Text(engine::GameObject* cell, const char* path) {
    return std::string(cell->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text());
  }
  // Fires the button's event directly, without a touch or a check that the button is visible. This
  // lets tests click hidden buttons and prove that nothing is bought.
  static void Click(engine::GameObject* cell, const char* path) {
    cell->transform()->Find(path)->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
  }

  // The source counts in milliseconds. The factor is applied in 64 bits because the product is far
  // beyond an int.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{1773144000} * 1000);
  // Members are built in the order they are declared, so the panels are registered before the
  // panel run below is made. Moving this under run would turn that round.
  struct Registered {
    Registered() { shop_panels::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  PanelRun run;
};

TEST_F(EnergyTab, TheFreeBigPackPaysNoCoinsAndClosesTheShop) {
  user().freebigEnergyPack = true;
  user().freeScratchEnergyPack = true;
  user().coin = 1000;
  user().curEnergy = 10;
  UIShopLogic* shop = Open({std::any(4), std::any(1)});
  ASSERT_NE(shop, nullptr);
  // Both gifts are open, so the scratch cell and the video are left out, and with 1000 coins the
  // spend-all item is not offered either.
  EXPECT_EQ(Cells(shop), (std::vector<std::string>{"big"}))
      << "no scratch cell, no video while the gifts wait";
  engine::GameObject* pack = Cell(shop, 0);
  EXPECT_TRUE(Shown(pack, "ShopInfo/FreeBtn"));
  EXPECT_FALSE(Shown(pack, "ShopInfo/CoinBuyBtn"));
  Click(pack, "ShopInfo/FreeBtn");
  run.app.RunFor(1.0);
  // The player starts at 10 and the pack holds 100. The coins stay at 1000, and the count stays at
  // 0, so a free pack does not bring the next price step closer.
  EXPECT_EQ(user().curEnergy, 110);
  EXPECT_EQ(user().coin, 1000);
  EXPECT_EQ(user().bigEnergyPackCount, 0);
  EXPECT_FALSE(user().freebigEnergyPack);
  EXPECT_FALSE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIShopLogic));
}

TEST_F(EnergyTab, TheBigPacksPriceRisesAfterTheThirdAndTheEighthOfTheDay) {
  user().coin = 100000;
  UIShopLogic* shop = Open({std::any(4)});
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(Cells(shop)[1], "big");
  // One pointer is enough for all eight clicks: the coins stay far above the price, so the tab is
  // not rebuilt in between.
  engine::GameObject* pack = Cell(shop, 1);
  std::vector<std::string> prices;
  for (int i = 0; i < 8; ++i) {
    Click(pack, "ShopInfo/CoinBuyBtn");
    // The label read after a click is the price of the next pack. The first three clicks pay 500
    // and the next five 850; the 1200 at the end is shown but not paid.
    prices.push_back(Text(pack, "ShopInfo/CoinBuyBtn/Text"));
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"500", "500", "850", "850", "850", "850", "850", "1200"}));
  EXPECT_EQ(user().coin, 100000 - 3 * 500 - 5 * 850);
  EXPECT_EQ(user().bigEnergyPackCount, 8);
}

TEST_F(EnergyTab, CoinsLeftBelowThePriceRebuildTheTabWithTheSpendAllItem) {
  user().coin = 600;
  user().curEnergy = 0;
  UIShopLogic* shop = Open({std::any(4)});
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Cells(shop), (std::vector<std::string>{"scratch", "big"}));
  Click(Cell(shop, 1), "ShopInfo/CoinBuyBtn");
  run.app.RunFor(1.0);
  // 600 - 500 leaves 100, which is below the next price of 500, so the purchase itself sets off
  // the rebuild that adds the third cell.
  EXPECT_EQ(user().coin, 100);
  EXPECT_EQ(user().curEnergy, 100);
  ASSERT_EQ(Cells(shop), (std::vector<std::string>{"scratch", "big", "all"}));
  // The spend-all item turns what is left into energy at 5 coins for 1: 100 coins give 20, and its
  // price is the full 100.
  EXPECT_EQ(Text(Cell(shop, 2), "ShopInfo/Diamond/Amount"), "20");
  EXPECT_EQ(Text(Cell(shop, 2), "ShopInfo/CoinBuyBtn/Text"), "100");
  Click(Cell(shop, 1), "ShopInfo/CoinBuyBtn");
  EXPECT_EQ(user().coin, 100) << "short of coins: nothing bought";
}

TEST_F(EnergyTab, AnOpenSlotOpensTheLotteryWhichPaysAndRecordsItOnce) {
  // At 12:30 the 08:00 slot has closed and the 12:00 slot, index 1, runs until 14:00. That leaves
  // 5400 seconds, and the reminder comes 900 seconds before the end.
  ClockAt(12, 30);
  user().curEnergy = 0;
  GameManager::Instance()->enterGame = true;  // the reminders are planned only in play
  NotificationManager* reminders = NotificationManager::Instance();
  EXPECT_EQ(reminders->GetScratchEnergyDelay(), 5400 - 900) << "the reminder: a quarter hour before the slot closes";
  UIShopLogic* shop = Open({std::any(4)});
  ASSERT_NE(shop, nullptr);
  engine::GameObject* scratch = Cell(shop, 0);
  EXPECT_TRUE(Shown(scratch, "ShopInfo/ScratchClaimde"));
  EXPECT_FALSE(Shown(scratch, "ShopInfo/Lock"));
  EXPECT_EQ(Text(scratch, "ShopInfo/ScratchBox/BoxTime/Time"), Utils::GetTimeText(5400));
  Click(scratch, "ShopInfo/ClaimedBtn");
  run.app.RunFor(1.0);
  auto* lottery = dynamic_cast<UIEnergyActivityLogic*>(run.manager->GetOpenedUI(ModuleEnum::UIEnergyActivityLogic));
  ASSERT_NE(lottery, nullptr);
  EXPECT_EQ(lottery->rewardIndex, 1);
  ASSERT_TRUE(lottery->lotteryObject.has_value());
  lottery->Pick(0);
  run.app.RunFor(1.0);
  EXPECT_EQ(user().curEnergy, lottery->lotteryObject->Reward.Amount);
  EXPECT_TRUE(DataShop::Instance()->IsExist(1));
  // Tomorrow's first slot opens at 08:00 and closes at 10:00. A quarter hour before that is 7200 -
  // 900 = 6300 seconds after the opening.
  EXPECT_EQ(reminders->GetScratchEnergyDelay(), TomorrowAt8(Utils::GetTimeStamp()) + 6300)
      << "the claimed slot's reminder is gone: the next is for tomorrow's first slot";
  lottery->Pick(1);
  run.app.RunFor(1.0);
  EXPECT_EQ(user().curEnergy, lottery->lotteryObject->Reward.Amount) << "a second tap does nothing";
  run.manager->CloseUI(ModuleEnum::UIEnergyActivityLogic);
  run.app.RunFor(1.0);
  // The cell is fetched again because the tab may have been rebuilt since the lottery opened.
  scratch = Cell(shop, 0);
  EXPECT_TRUE(Shown(scratch, "ShopInfo/Lock")) << "the claimed slot leaves the cell locked";
  EXPECT_EQ(Text(scratch, "ShopInfo/ClaimedBtn/Text"), "Claimed");
}

TEST_F(EnergyTab, TheWaitTipAt23CountsNineHours) {
  ClockAt(23, 0);
  // From 23:00 to 08:00 is nine hours. The text is searched for the digit alone, so its wording
  // may change; the second check makes sure the placeholder was filled in.
  const std::string text = shop_energy::WaitTipText(Utils::GetTimeStamp(), {28800, 43200});
  EXPECT_NE(text.find('9'), std::string::npos) << text;
  EXPECT_EQ(text.find("{0}"), std::string::npos);
}

// The energy video's cell over its placement's day: ready, counting down between two views and rebuilt ready when
// the wait is over, "Waiting" once the day's views are spent; a video finished after the close pays nothing.
TEST_F(EnergyTab, TheVideoCellIsReadyCountsDownWaitsAndDropsARewardAfterTheClose) {
  ClockAt(10, 0);
  user().coin = 100000;
  user().curEnergy = 500;  // over the cap: no refill while the clock moves on
  // Two views for the day, with 300 seconds between them. The first view leads to the countdown
  // and the second to the waiting state.
  ads_testing::FakeVideo* ad = ads_testing::StartVideos(run.app, {{shop_energy::kAdPlacement, 2, 300}});
  UIShopLogic* shop = Open({std::any(4)});
  ASSERT_NE(shop, nullptr);
  // Searches the present cells on each call, because every change of state rebuilds the tab. It
  // holds shop by reference, so after the reopening below it looks in the new panel.
  auto video = [&] {
    const std::vector<std::string> cells = Cells(shop);
    const auto at = std::find(cells.begin(), cells.end(), "video");
    return at == cells.end() ? nullptr : Cell(shop, static_cast<int>(at - cells.begin()));
  };
  ASSERT_NE(video(), nullptr);
  const std::string free = GameManager::GetTranslation("window.ad.firefly.btn");
  EXPECT_EQ(Text(video(), "ShopInfo/AdBtn/Text"), free);
  EXPECT_FALSE(Shown(video(), "ShopInfo/AdBtn/Image"));

  Click(video(), "ShopInfo/AdBtn");
  ad->Finish();
  run.app.RunFor(3.0);
  // 500 at the start and 20 for the video.
  EXPECT_EQ(user().curEnergy, 520);
  ASSERT_NE(video(), nullptr);
  EXPECT_TRUE(Shown(video(), "ShopInfo/AdBtn/Image")) << "counting down";
  EXPECT_EQ(Text(video(), "ShopInfo/AdBtn/Text"), Utils::GetTimeText(300));
  // One second past the pause of 300. The 1.5 seconds of running that follow give the cell's
  // one-second timer time to fire and rebuild the tab.
  clock->AdvanceSeconds(301);
  run.app.RunFor(1.5);
  EXPECT_EQ(Text(video(), "ShopInfo/AdBtn/Text"), free) << "rebuilt ready by its own countdown";

  Click(video(), "ShopInfo/AdBtn");
  EXPECT_EQ(ad->shown, 2);
  // The shop closes while the second video is still playing, so its reward callback finds a closed
  // panel and pays nothing.
  run.manager->CloseUI(ModuleEnum::UIShopLogic);
  run.app.RunFor(1.0);
  ad->Finish();
  run.app.RunFor(3.0);
  EXPECT_EQ(user().curEnergy, 520) << "dropped after the close";

  shop = Open({std::any(4)});
  ASSERT_NE(video(), nullptr);
  // The view counts although its reward was dropped: both views of the day are used, so the
  // reopened tab shows the spent state and not a countdown.
  EXPECT_EQ(Text(video(), "ShopInfo/AdBtn/Text"), "Waiting");
  EXPECT_TRUE(Shown(video(), "ShopInfo/NextTime"));
  EXPECT_TRUE(Shown(video(), "ShopInfo/Lock"));
}

// The running island's energy and its count of big packs, as the island record would keep them.
struct FakeIsland final : EventIsland::Absent {
  int energy = 0, bigPacks = 0;
  int EventEnergy() override { return energy; }
  void UpdateEventEnergy(int amount, bool) override { energy += amount; }
  int BigEnergyPackCount() override { return bigPacks; }
  // Returns the count with the new purchase in it, which is the number the panel prices the next
  // pack by.
  int UpdateBigEnergyPackCount() override { return ++bigPacks; }
  std::string CurrentName() override { return "Halloween"; }
  std::vector<std::vector<std::pair<std::string, int>>> stored;
  int StoreShip(const std::vector<std::pair<std::string, int>>& loots, int index) override {
    stored.push_back(loots);
    // A negative index asks for a new ship and gets its number counted from 1; a given index is
    // handed back unchanged. Either way the loot is kept for the test to read.
    return index < 0 ? static_cast<int>(stored.size()) : index;
  }
  void AddShipLoots(int, const std::vector<std::pair<std::string, int>>& loots) override { stored.push_back(loots); }
};

// Runs the same panel as the event island's shop: the base fixture is set up first, then its
// items, land name and island port are replaced.
class EventEnergyTab : public EnergyTab {
 protected:
  void SetUp() override {
    EnergyTab::SetUp();
    auto fake = std::make_unique<FakeIsland>();
    // The plain pointer is taken before the move. The port owns the fake from then on, so the
    // pointer is good only until TearDown installs another island.
    island = fake.get();
    ports::Install<EventIsland>(std::move(fake));
    ShopManager* shops = ShopManager::Instance();
    // The island's cells are told apart by uid and not by icon or position, so these numbers have
    // to agree with the ones ShopManager names: 552000 acts as the big pack and 553000 as the
    // video.
    shops->shops = {EventItem(552000, "Coins", 500, 100), EventItem(551000, "Coins", 5, 1),
                    EventItem(553000, "AD", 1, 20)};
    shops->eventOriginalPrice = 500;
    shops->eventEnergyPackLimit = 3;
    GameManager::Instance()->currentLandName = "Halloween";
    SpritesManager::Instance()->Init();  // the packed art's sprite sets, the island's among them
    lacks = GameEvent::LACKOFRESOUCE.AddListener([this](const std::string& what) { lacked.push_back(what); });
  }
  void TearDown() override {
    // The listener holds this fixture, so it has to go before the fixture does; a later broadcast
    // would otherwise reach a destroyed object.
    PubSub::RemoveListener(EventDefine::LACKOFRESOUCE, lacks);
    ports::Install<EventIsland>(std::make_unique<EventIsland::Absent>());
    GameManager::Instance()->currentLandName = "Main";
    EnergyTab::TearDown();
  }
  static ShopItem EventItem(int uid, const char* currency, int price, int energy) {
    ShopItem item = Item(uid, "icon_EventEnergy3", currency, price, 0);
    item.id = "EventEnergy";
    // Item has put in an "Energy" product of 0. The panel takes the first product as the amount,
    // so that entry has to be cleared before the island's own is added.
    item.products.clear();
    item.products["EventEnergy"] = energy;
    return item;
  }
  // An island market row of two of the island's chests.
  static MarketObject IslandRow(int uid, const char* currency, int price, int capacity) {
    MarketObject r;
    r.Uid = uid;
    r.TabType = "Island";
    r.GameType = "Event";
    r.Capacity = capacity;
    r.Amount = 2;
    r.Weight.Uid = "CH_A1";
    r.Price.Currency = currency;
    r.Price.Amount = price;
    return r;
  }
  FakeIsland* island = nullptr;
  PubSub::Token lacks;
  std::vector<std::string> lacked;
};

TEST_F(EventEnergyTab, TheIslandsCountRaisesTheIslandsPriceOnlyAndAShortageAsksForTheSupplyPackOffTheMainScene) {
  user().coin = 100000;
  user().bigEnergyPackCount = 0;
  UIShopLogic* shop = Open({std::any(4)});
  ASSERT_NE(shop, nullptr);
  engine::GameObject* pack = Cell(shop, 0);
  ASSERT_EQ(Text(pack, "ShopInfo/Diamond/Amount"), "100");
  // The steps match the main island's because base 500 and limit 3 match. The count behind them is
  // the island's own, which the checks on both counts below show.
  std::vector<std::string> prices;
  for (int i = 0; i < 8; ++i) {
    Click(pack, "ShopInfo/CoinBuyBtn");
    prices.push_back(Text(pack, "ShopInfo/CoinBuyBtn/Text"));
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"500", "500", "850", "850", "850", "850", "850", "1200"}));
  EXPECT_EQ(island->energy, 800);
  EXPECT_EQ(island->bigPacks, 8);
  EXPECT_EQ(user().bigEnergyPackCount, 0) << "the main island's count is not touched";
  EXPECT_EQ(user().coin, 100000 - 3 * 500 - 5 * 850);

  // After eight packs the price is 1200, so 10 coins are refused: no energy is added, and one
  // request for the supply pack goes out.
  user().coin = 10;
  Click(pack, "ShopInfo/CoinBuyBtn");
  EXPECT_EQ(island->energy, 800);
  EXPECT_EQ(lacked, (std::vector<std::string>{"CrystalsAndCoins"})) << "the test's scene is not the main scene";
}

TEST_F(EventEnergyTab, TheIslandsMarketSpendsCrystalsWithoutABoxWritesTheShipAndAShortageAsksForTheSupplyPack) {
  // The first row has a single unit and sells for crystals the player has. The second costs 400
  // coins against the player's 100, so it is the one that falls short.
  MarketManager::Instance()->marketObjects = {IslandRow(9001, "Crystals", 30, 1), IslandRow(9002, "Coins", 400, 5)};
  user().crystal = 100;
  user().coin = 100;
  UIShopLogic* shop = Open({std::any(7)});
  ASSERT_NE(shop, nullptr);
  engine::Transform* content = shop->m_EventLand->transform()->Find(UIShopLogic::kCellContent);
  ASSERT_EQ(content->childCount(), 2);
  engine::GameObject* crystals = content->GetChild(0)->gameObject();
  Click(crystals, "ShopInfo/BuyBtn");
  // A single frame is run, so the crystals must be gone at once and not after some later
  // confirmation.
  run.app.Step();
  EXPECT_EQ(user().crystal, 70) << "spent at once";
  EXPECT_FALSE(run.manager->GetOpenedUI(ModuleEnum::UISpendDiamondBoxLogic)) << "no box";
  ASSERT_EQ(island->stored.size(), 1u) << "the island's ship is written at the purchase";
  EXPECT_EQ(island->stored[0], (std::vector<std::pair<std::string, int>>{{"CH_A1", 2}}));
  EXPECT_EQ(DataShop::Instance()->GetCapacity(9001), 1);
  EXPECT_FALSE(Shown(crystals, "ShopInfo/BuyBtn")) << "the last unit sold out";
  // The button is hidden by now, but the click still fires its event. The 70 crystals left would
  // pay for another unit, so it is the empty stock that stops the purchase.
  Click(crystals, "ShopInfo/BuyBtn");
  EXPECT_EQ(user().crystal, 70);

  Click(content->GetChild(1)->gameObject(), "ShopInfo/BuyBtn");
  EXPECT_EQ(user().coin, 100);
  EXPECT_EQ(island->stored.size(), 1u);
  EXPECT_EQ(lacked, (std::vector<std::string>{"CrystalsAndCoins"}));
  // TearDown does not touch the market rows, so the test has to take out its own.
  MarketManager::Instance()->marketObjects.clear();
}

// The island's market cells: what is left, the reward, the sold-out and locked buttons with their words, the
// explanation button, the names in the island's bold face, the island's own price pictures.
TEST_F(EventEnergyTab, TheIslandsMarketCellsShowLeftRewardSoldOutLockAndTheirExplanation) {
  auto row = [](int uid, const char* currency, int price, int capacity, int level, const char* desc) {
    MarketObject r = IslandRow(uid, currency, price, capacity);
    r.Amount = 3;
    r.Name = "shop.market.free_chest";
    r.Description = desc;
    r.UnlockLevel.Amount = level;
    return r;
  };
  MarketManager::Instance()->marketObjects = {row(9101, "Coins", 400, 2, 0, ""),
                                              row(9102, "Crystals", 30, 1, 0, "shop.market.boost_cr.desc"),
                                              row(9103, "Coins", 100, 2, 99, ""), row(9104, "Pebbles", 5, 2, 0, "")};
  // Counts the one unit of row 9102 as bought before the shop opens, which makes it the sold-out
  // case.
  DataShop::Instance()->UpdateCapacity(9102);
  UIShopLogic* shop = Open({std::any(7)});
  ASSERT_NE(shop, nullptr);
  engine::Transform* content = shop->m_EventLand->transform()->Find(UIShopLogic::kCellContent);
  ASSERT_EQ(content->childCount(), 4);
  auto cell = [&](int i) { return content->GetChild(i)->gameObject(); };
  auto sprite = [](engine::GameObject* c, const char* path) {
    auto* image = c->transform()->Find(path)->gameObject()->GetComponent<engine::Image>();
    return image && image->sprite() ? std::string(image->sprite()->name()) : std::string("none");
  };
  struct Case {
    const char* what;
    bool buy, soldOut, locked, question;
    const char* left;
  };
  // In the order of the rows above. Level 99 keeps the third row locked, and "Pebbles" is a
  // currency the island does not sell for, so the fourth row has no button at all.
  const Case cases[] = {{"for coins", true, false, false, false, "2 left"},
                        {"sold out", false, true, false, true, "0 left"},
                        {"locked", false, false, true, false, "2 left"},
                        {"in a currency the island cannot take", false, false, false, false, "2 left"}};
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    engine::GameObject* at = cell(i);
    EXPECT_EQ(at->name(), "Market" + std::to_string(9101 + i));
    EXPECT_TRUE(Shown(at, "ShopInfo/Left"));
    EXPECT_EQ(Text(at, "ShopInfo/Left/LeftText"), c.left);
    EXPECT_EQ(Text(at, "ShopInfo/Reward/RewardCount"), "x 3");
    EXPECT_EQ(Shown(at, "ShopInfo/BuyBtn"), c.buy);
    // Sold out and locked use the same button object; the two words inside it tell them apart.
    EXPECT_EQ(Shown(at, "ShopInfo/SoldOutBtn"), c.soldOut || c.locked);
    EXPECT_EQ(Shown(at, "ShopInfo/SoldOutBtn/SoldOut"), c.soldOut);
    EXPECT_EQ(Shown(at, "ShopInfo/SoldOutBtn/UnLock"), c.locked);
    EXPECT_EQ(Shown(at, "ShopInfo/Lock"), c.locked);
    EXPECT_EQ(Shown(at, "ShopInfo/UnLock"), !c.locked);
    EXPECT_EQ(Shown(at, "ShopInfo/Quest"), c.question);
    EXPECT_FALSE(Shown(at, "ShopInfo/EnergyActivityMark")) << "no festival bonus on the island";
    const auto* name = at->transform()->Find("ShopInfo/Name")->gameObject()->GetComponent<engine::Text>();
    // Searching from position 0 makes this a test of how the text begins. The parsed text on the
    // next line then proves that the tag is applied and not shown as letters.
    EXPECT_EQ(name->text().rfind("<font=\"Eczar-Bold SDF\"", 0), 0u) << name->text();
    EXPECT_EQ(name->GetParsedText(), GameManager::GetTranslation("shop.market.free_chest")) << "the tags read as tags";
  }
  EXPECT_EQ(Text(cell(1), "ShopInfo/SoldOutBtn/SoldOut"), GameManager::GetTranslation("window.shop.resitem.soldout"));
  EXPECT_EQ(Text(cell(2), "ShopInfo/SoldOutBtn/UnLock"), GameManager::GetTranslation("window.shop.resitem.locked"));
  EXPECT_EQ(Text(cell(0), "ShopInfo/BuyBtn/Text"), "400");
  EXPECT_EQ(sprite(cell(0), "ShopInfo/BuyBtn/BuyIcon"), "img_coin") << "the island's own coin picture";

  Click(cell(1), "ShopInfo/Quest");
  run.app.RunFor(1.0);
  EXPECT_NE(run.manager->GetOpenedUI(ModuleEnum::UIExplainLogic), nullptr) << "the sold-out row still explains itself";
  run.manager->CloseUI(ModuleEnum::UIExplainLogic);
  run.app.RunFor(1.0);
  user().coin = 1000;
  // The buy buttons of both rows are hidden and are clicked all the same. 1000 coins would cover
  // the locked row's price of 100, so money is not what holds it back.
  for (int i : {2, 3}) Click(cell(i), "ShopInfo/BuyBtn");
  EXPECT_EQ(user().coin, 1000) << "a locked row and one in another currency buy nothing";
  EXPECT_TRUE(island->stored.empty());
  MarketManager::Instance()->marketObjects.clear();
}

// Kept as screenshots/EventIslandMarket-<size>.png and EventIslandEnergy-<size>.png: both island tabs on the island's
// own layout (the island's name, energy and sprites through the port), portrait and landscape; the island's video
// counting down in its button's face.
TEST_F(EventEnergyTab, PicturesOfTheIslandsMarketAndEnergyTabsInPortraitAndLandscape) {
  PieceTypesManager::Instance()->Init();
  MarketObject chest;
  chest.Uid = 9201;
  chest.TabType = "Island";
  chest.GameType = "Event";
  chest.Capacity = 2;
  chest.Amount = 1;
  chest.Weight.Uid = "CH1_A";
  chest.Weight.Description = "shop.market.free_chest.desc";
  chest.Description = "shop.market.free_chest.desc";
  chest.Price.Currency = "Coins";
  chest.Price.Amount = 300;
  MarketObject boost = chest;
  boost.Uid = 9202;
  boost.Weight.Uid = "Boost_CR1";
  boost.Price.Currency = "Crystals";
  boost.Price.Amount = 15;
  boost.Capacity = 1;
  MarketObject locked = chest;
  locked.Uid = 9203;
  locked.Weight.Uid = "CH2_A";
  locked.UnlockLevel.Amount = 99;
  MarketManager::Instance()->marketObjects = {chest, boost, locked};
  // Uses up the single unit of the second row, so the picture holds a row for sale, a sold-out one
  // and a locked one.
  DataShop::Instance()->UpdateCapacity(9202);
  user().coin = 5000;
  ads_testing::FakeVideo* ad = ads_testing::StartVideos(run.app, {{shop_energy::kEventAdPlacement, 2, 300}});
  {
    // One video watched: the island's video cell counts down to the next in the pictures.
    UIShopLogic* shop = Open({std::any(4)});
    ASSERT_NE(shop, nullptr);
    // With 5000 coins the spend-all item is not offered, so the video is the second cell.
    ASSERT_EQ(Cells(shop), (std::vector<std::string>{"big", "video"}));
    Click(Cell(shop, 1), "ShopInfo/AdBtn");
    ad->Finish();
    run.app.RunFor(3.0);
    EXPECT_EQ(island->energy, 20);
    const auto* label = Cell(shop, 1)->transform()->Find("ShopInfo/AdBtn/Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(label->text().find(" <font=\"OleoScript-Bold SDF\""), 0u) << label->text();
    // The label starts with a space before its tags, and that space stays in the parsed text.
    EXPECT_EQ(label->GetParsedText(), " " + Utils::GetTimeText(300)) << "the countdown's tags read as tags";
    run.manager->CloseUI(ModuleEnum::UIShopLogic);
    run.app.RunFor(1.0);
  }
  for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    engine::testing::OffscreenShots shots(width, height);
    ASSERT_TRUE(shots.ready());
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // The number is the tab argument of Open: 7 for the market and 4 for the energy.
    for (const auto& [name, tab] : {std::pair<std::string, int>{"EventIslandMarket", 7}, {"EventIslandEnergy", 4}}) {
      SCOPED_TRACE(name + " " + size);
      UIShopLogic* shop = Open({std::any(tab)});
      ASSERT_NE(shop, nullptr);
      run.app.RunFor(1.5);
      const std::string file = name + "-" + size + ".png";
      const auto picture = shots.Take(file);
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->width(), width);
      // With this variable set to a folder, the new picture is copied there over the old one.
      // Unset or empty, the picture is taken and its width checked, and no copy is made.
      if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
        std::filesystem::copy_file(std::filesystem::current_path() / "screenshots" / file,
                                   std::filesystem::path(keep) / file, std::filesystem::copy_options::overwrite_existing);
      // Closed after each picture, so the next tab or size is built from a fresh opening.
      run.manager->CloseUI(ModuleEnum::UIShopLogic);
      run.app.RunFor(1.0);
    }
  }
  MarketManager::Instance()->marketObjects.clear();
}

}  // namespace
