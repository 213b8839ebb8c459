// The shop's tables priced for the moment of asking, the free-slot delay on a pinned clock, and the shop record's
// market-period ticker.
#include "game/shop/ShopManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/LogCapture.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/shop/DataShop.h"
#include "game/shop/ShopPorts.h"
#include "game/startup/GameManager.h"
#include "game/tutorial/DataGuide.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Big pack 503000 at 500 coins with the free slots (the first item, always listed), spend-all 502000, the ad item 504000, and one plain item.
constexpr const char* kShopTable = R"([
  {"Id": 503000, "Uid": "Energy", "Products": [{"Currency": "Energy", "Amount": 100}], "Price": {"Currency": "Coins", "Amount": 500},
   "Delays": [36000, 72000]},
  {"Id": 502000, "Uid": "Energy", "Products": [{"Currency": "Energy", "Amount": 0}], "Price": {"Currency": "Coins", "Amount": 0}},
  {"Id": 504000, "Uid": "Energy", "Products": [{"Currency": "Energy", "Amount": 20}], "Price": {"Currency": "AD", "Amount": 1}},
  {"Id": 505000, "Uid": "Energy", "Products": [{"Currency": "Energy", "Amount": 50}], "Price": {"Currency": "Crystals", "Amount": 40}},
  {"Id": 501001, "Uid": "Crystals", "Products": [{"Currency": "Crystals", "Amount": 500}],
   "Extras": [{"Currency": "Coins", "Amount": 200}], "Price": {"Currency": "Cash", "Amount": 199},
   "PurchaseKey": "veloria_merge_ruby_0001"},
  {"Id": 701000, "Uid": "Worker", "Price": {"Currency": "Cash", "Amount": 699}, "PurchaseKey": "veloria_merge_worker_0001"}
])";
// The second row's weights are all zero and still load, because LoadData checks how many weights
// there are, not their values. Only the first row is main, which lets the lookup test see the
// filter work.
constexpr const char* kLottery = R"([{"Uid": 1, "Reward": {"Currency": "Energy", "Amount": 10}, "IsMain": true,
  "Weights": [1, 2, 3, 4]}, {"Uid": 2, "Reward": {"Currency": "Energy", "Amount": 20}, "IsMain": false,
  "Weights": [0, 0, 0, 0]}])";

// The lambda holds its own copies of both texts, so the reader stays usable after the arguments
// are gone. Any name other than "Shop" gets the lottery text.
board::TableReader Tables(std::string shop, std::string lottery = kLottery) {
  return [shop, lottery](std::string_view name) { return name == "Shop" ? shop : lottery; };
}

// Starts each test with an initialised user and both tables loaded. The refusal tests depend on
// that first load, since they check that its rows survive a failed second one.
class ShopTables : public ::testing::Test {
 protected:
  void SetUp() override {
    DataUser::Instance()->Init();
    ShopManager::Instance()->LoadData(Tables(kShopTable));
  }
  // Keeps the list's order, so a match on the result checks order and absence as well as presence.
  static std::vector<int> Uids(const std::vector<ShopItem>& items) {
    std::vector<int> out;
    for (const ShopItem& i : items) out.push_back(i.uid);
    return out;
  }
  // The pointer refers into the vector passed in, so the caller must keep that vector in a
  // variable; a temporary would leave it dangling.
  static const ShopItem* Find(const std::vector<ShopItem>& items, int uid) {
    for (const ShopItem& i : items)
      if (i.uid == uid) return &i;
    return nullptr;
  }
  economy_testing::EconomyRun run;
};

TEST_F(ShopTables, TheEnergyItemsArePricedByTodaysBigPacksAndTheCoinsHeld) {
  // The cases sit on the edges of the price steps. With no packs bought, 7 coins buy 7 / 5 = 1
  // energy for 5, 4 coins buy none, and 500 coins already reach the big pack, so spend-all
  // disappears. At 3 and at 7 packs the unit is 10 and the big pack 850. At 8 packs the unit is
  // 15, so 1199 coins give 79 energy for 1185, and 14 coins give nothing.
  struct Case {
    int bought, coins;
    int bigPrice;
    std::optional<std::pair<int, int>> spendAll;  // energy, coins; none: not listed
  } cases[] = {
      {0, 7, 500, std::pair{1, 5}},      {0, 4, 500, std::nullopt},        {0, 500, 500, std::nullopt},
      {2, 499, 500, std::pair{99, 495}}, {3, 849, 850, std::pair{84, 840}}, {7, 849, 850, std::pair{84, 840}},
      {8, 1199, 1200, std::pair{79, 1185}}, {8, 14, 1200, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bought << " packs, " << c.coins << " coins");
    // A reference into the live save: the values written below are what GetShopEnergy reads on its
    // next call, with no reload between cases.
    DataUserSave& user = DataUser::Instance()->GetDataUser();
    user.bigEnergyPackCount = c.bought;
    user.coin = c.coins;
    const std::vector<ShopItem> energy = ShopManager::Instance()->GetShopEnergy();
    ASSERT_TRUE(Find(energy, 503000));
    EXPECT_EQ(Find(energy, 503000)->price.at("Coins"), c.bigPrice);
    const ShopItem* all = Find(energy, 502000);
    // Stops the case when listing and expectation disagree, so the block below can use both the
    // item and the expected pair.
    ASSERT_EQ(all != nullptr, c.spendAll.has_value());
    if (all) {
      EXPECT_EQ(all->products.at("Energy"), c.spendAll->first);
      EXPECT_EQ(all->price.at("Coins"), c.spendAll->second);
    }
    EXPECT_FALSE(Find(energy, 504000)) << "the ad item waits for its placement";
    EXPECT_TRUE(Find(energy, 505000)) << "other items unchanged";
  }
}

TEST_F(ShopTables, ALookupPricesCopiesSoAnotherAskLeavesAPriceShownAlone) {
  DataUserSave& user = DataUser::Instance()->GetDataUser();
  user.bigEnergyPackCount = 0;
  user.coin = 100;
  // Priced at 0 packs and 100 coins: the big pack costs 500 and spend-all gives 100 / 5 = 20
  // energy.
  const std::vector<ShopItem> shown = ShopManager::Instance()->GetShopEnergy();
  user.bigEnergyPackCount = 8;  // a reminder asks again after three purchases
  user.coin = 1000;
  // The result is dropped on purpose. This ask prices the big pack at 1200 and spend-all at 1000 /
  // 15 = 66 energy, numbers that would show up in the first list or the shared rows if the items
  // were not copies.
  ShopManager::Instance()->GetShopEnergy();
  EXPECT_EQ(Find(shown, 503000)->price.at("Coins"), 500);
  EXPECT_EQ(Find(shown, 502000)->products.at("Energy"), 20);
  for (const ShopItem& shared : ShopManager::Instance()->shops) {
    if (shared.uid != 503000) continue;
    EXPECT_EQ(shared.price.at("Coins"), 500) << "the table's own row is never repriced";
  }
}

TEST_F(ShopTables, LookupsByKindUidAndPurchaseKey) {
  ShopManager& shop = *ShopManager::Instance();
  EXPECT_THAT(Uids(shop.GetShopDiamond()), ElementsAre(501001));
  ASSERT_TRUE(shop.GetShopDiamondByPurchaseKey("veloria_merge_ruby_0001"));
  EXPECT_EQ(shop.GetShopDiamondByPurchaseKey("veloria_merge_ruby_0001")->extras.at("Coins"), 200);
  // The key exists in the table but on a worker row, so this shows that the kind is matched as
  // well as the key. The GetShopWorker call with a crystal id below checks the same from the other
  // side.
  EXPECT_FALSE(shop.GetShopDiamondByPurchaseKey("veloria_merge_worker_0001"));
  EXPECT_EQ(shop.GetShopWorker(701000)->purchaseKey, "veloria_merge_worker_0001");
  EXPECT_EQ(shop.GetShopWorkerByPurchaseKey("veloria_merge_worker_0001")->uid, 701000);
  EXPECT_FALSE(shop.GetShopWorker(501001));
  EXPECT_EQ(shop.originalPrice, 500);
  ASSERT_EQ(shop.GetLotteryObjectsWithMain().size(), 1u);
  EXPECT_EQ(shop.GetLotteryObjectsWithMain()[0].Weights.size(), 4u);
}

// Row 9 has no price either, yet it fails on its repeated currency, because only "Crystals" and
// "Worker" rows need a price. Row 10 has one, so it gets past that check and reaches its Extras.
TEST_F(ShopTables, ARowThatCannotBeReadSafelyFailsTheLoadNamingTableRowAndField) {
  struct Case {
    const char* table;
    const char* error;
  } cases[] = {
      {R"([{"Id": 7, "Uid": "Crystals", "Products": [{"Currency": "Crystals", "Amount": 5}]}])",
       "Shop row 7 (Crystals): Price is missing"},
      {R"([{"Id": 8, "Uid": "Worker"}])", "Shop row 8 (Worker): Price is missing"},
      {R"([{"Id": 9, "Uid": "Energy", "Products": [{"Currency": "Energy", "Amount": 5}, {"Currency": "Energy", "Amount": 1}]}])",
       "Shop row 9: Products names \"Energy\" twice"},
      {R"([{"Id": 10, "Uid": "Crystals", "Price": {"Currency": "Cash", "Amount": 1},
           "Extras": [{"Currency": "Coins", "Amount": 5}, {"Currency": "Coins", "Amount": 1}]}])",
       "Shop row 10: Extras names \"Coins\" twice"},
  };
  for (const Case& c : cases) {
    try {
      ShopManager::Instance()->LoadData(Tables(c.table));
      ADD_FAILURE() << c.table << " loaded";
    } catch (const std::exception& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
  }
  // The six rows are those from SetUp. Each refused load threw while still filling local lists,
  // before the members were assigned.
  EXPECT_EQ(ShopManager::Instance()->shops.size(), 6u) << "a refused table leaves the loaded one";
}

// The shop text is valid here, so the failure can only come from the lottery check. The short row
// stands second, which shows that the check goes beyond the first row.
TEST_F(ShopTables, ALotteryRowShortOfFourWeightsFailsTheLoadNamingTheRow) {
  try {
    ShopManager::Instance()->LoadData(Tables(kShopTable, R"([{"Uid": 1, "Reward": {"Currency": "Energy", "Amount": 10},
      "IsMain": true, "Weights": [1, 2, 3, 4]}, {"Uid": 7, "Reward": {"Currency": "Energy", "Amount": 5},
      "IsMain": true, "Weights": [1, 2, 3]}])"));
    ADD_FAILURE() << "loaded";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("Lottery: row 7 has 3 weights"));
  }
  EXPECT_EQ(ShopManager::Instance()->lotteryObjects.size(), 2u) << "the loaded rows stay";
}

// Local midnight of the run's day, plus seconds.
int64_t Today(int seconds) {
  // The day is taken from the current clock at each call. The tests move the clock only by offsets
  // below 24 hours, so repeated calls keep to the same day.
  engine::DateTime d = Utils::TimeStampToDateTime(Utils::GetTimeStamp());
  d.hour = d.minute = d.second = d.millisecond = 0;
  return Utils::DateTimeToTimeStamp(d) + seconds;
}

// Each gate is closed while the others stand open, so a 0 can be traced to one cause. The table's
// slots, 36000 and 72000 seconds, are 10:00 and 20:00.
TEST_F(ShopTables, TheFreeSlotDelayRunsToTheNextSlotAnHourAheadOrToEightTomorrow) {
  NotificationManager::Instance()->LoadFrom(R"([{"Uid": "EnergyLotteryAvailable", "Activate": 1}])");
  engine::PlayerPrefs::SetString(DataGuide::DataGuideSaveName, R"({"guideId":[],"isFinished":false})");
  DataGuide::Instance()->Init();
  GameManager::Instance()->enterGame = true;
  // At 9:30 the 10:00 slot is 1800 seconds away, so the 0 expected next comes from the unfinished
  // tutorial and not from the clock.
  run.SetNow(Today(9 * 3600 + 1800));
  EXPECT_EQ(ShopManager::Instance()->GetShopEnergyDelay(), 0) << "before the tutorial's end";

  // The guide is initialised again after its saved text changes, so that IsGuideFinish answers
  // from the new text.
  engine::PlayerPrefs::SetString(DataGuide::DataGuideSaveName, R"({"guideId":[],"isFinished":true})");
  DataGuide::Instance()->Init();
  // At 9:30 the 10:00 slot is 1800 seconds off. At 10:20 that slot is skipped and 20:00 is 9 hours
  // 40 minutes away. At 21:00 both have passed, leaving 11 hours to 08:00 tomorrow.
  struct Case {
    int at;
    float delay;
  } cases[] = {{9 * 3600 + 1800, 1800}, {10 * 3600 + 1200, 9 * 3600 + 2400}, {21 * 3600, 11 * 3600}};
  for (const Case& c : cases) {
    run.SetNow(Today(c.at));
    EXPECT_EQ(ShopManager::Instance()->GetShopEnergyDelay(), c.delay) << c.at;
  }
  // The clock still stands at 21:00, where the last case gave 11 hours, so only the switched-off
  // reminder explains the 0.
  NotificationManager::Instance()->LoadFrom(R"([{"Uid": "EnergyLotteryAvailable", "Activate": 0}])");
  EXPECT_EQ(ShopManager::Instance()->GetShopEnergyDelay(), 0) << "the reminder is off";
}

// Installs the ports and loads the constants but leaves DataShop::Init to each test, because some
// must write a saved record before it is read.
class ShopRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    shop::InstallPorts();
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
  }
  economy_testing::EconomyRun run;
};

TEST_F(ShopRecord, AMarketPeriodThatRanOutClearsTheCountsReportsZeroThenTheNextPeriodsLength) {
  DataShop& shop = *DataShop::Instance();
  shop.Init();
  const int period = ConstantsManager::Instance()->GetIntConstant("MarketUpdateDelay");
  ASSERT_GT(period, 0);
  shop.UpdateCapacity(6);
  shop.UpdateCapacity(6);
  EXPECT_EQ(shop.GetCapacity(6), 2);
  // Stops 10 seconds short of the period's end, so Tick must report exactly those 10 seconds.
  run.Advance(period - 10);
  EXPECT_EQ(shop.Tick(), 10);
  run.Advance(10);
  // The Tick that meets the end returns 0 and clears the counts. One second later the answer is
  // period - 1, which shows that the new period started at that moment and not at the following
  // Tick.
  EXPECT_EQ(shop.Tick(), 0);
  EXPECT_EQ(shop.GetCapacity(6), 0);
  run.Advance(1);
  EXPECT_EQ(shop.Tick(), period - 1);
}

TEST_F(ShopRecord, ClaimedSlotsAccumulateUntilTheDailyResetAndARestartKeepsThem) {
  DataShop::Instance()->Init();
  DataShop::Instance()->AddEnergyRewardIndex(1);
  DataShop::Instance()->AddEnergyRewardIndex(1);
  // In memory a repeated claim is simply appended; the duplicate is dropped when a record is
  // loaded, as the last test shows.
  EXPECT_EQ(DataShop::Instance()->record().energyRewardList, (std::vector<int32_t>{1, 1}));
  run.Restart();
  shop::InstallPorts();
  DataShop::Instance()->Init();
  EXPECT_TRUE(DataShop::Instance()->IsExist(1));
  EXPECT_FALSE(DataShop::Instance()->IsExist(0));
  DataShop::Instance()->ClearEnergyActivityData();
  EXPECT_FALSE(DataShop::Instance()->IsExist(1));
}

TEST_F(ShopRecord, ADamagedRecordIsSetAsideAndTheShopGoesOnFromItsLastGoodCopy) {
  DataShop::Instance()->Init();
  DataShop::Instance()->UpdateCapacity(3);
  run.Restart();
  // This second Init is needed: the first found no record to read, so without it the damaged
  // rounds below would have no good copy to return to.
  DataShop::Instance()->Init();  // read whole: kept as the last good copy
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // Three kinds of damage: text cut off midway, a number where a list belongs, and brackets nested
  // 600 deep. Each round must recover the count of 1 and keep the damaged text unchanged under the
  // ".corrupt" key.
  for (const std::string& damage : {std::string("{\"shopList\": ["), std::string(R"({"shopList": 5})"), deep}) {
    // Shortens the label, since the nested text is 1200 characters long.
    SCOPED_TRACE(damage.substr(0, 20));
    engine::PlayerPrefs::SetString(DataShop::SaveName, damage);
    run.Restart();
    DataShop::Instance()->Init();
    EXPECT_EQ(DataShop::Instance()->GetCapacity(3), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataShop::SaveName) + ".corrupt"), damage);
  }
}

TEST_F(ShopRecord, ASlotClaimedTwiceInTheRecordLoadsCountedOnceWithAnError) {
  DataShop::Instance()->Init();
  engine::PlayerPrefs::SetString(
      DataShop::SaveName, R"({"shopList": [{"uid": 3, "capacity": 1}], "refreshTime": 5, "energyRewardList": [1, 0, 1]})");
  run.Restart();
  shop::InstallPorts();
  // Created after the restart and just before Init, so the one expected line comes from loading
  // the record.
  LogCapture log(engine::LogLevel::Error);
  DataShop::Instance()->Init();
  // The first claim of each slot stays in place and the later repeat goes: [1, 0, 1] becomes [1,
  // 0].
  EXPECT_EQ(DataShop::Instance()->record().energyRewardList, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(DataShop::Instance()->GetCapacity(3), 1) << "the rest of the record as it was";
  EXPECT_TRUE(DataShop::Instance()->IsExist(1));
  EXPECT_THAT(log.Lines(), ::testing::ElementsAre(::testing::HasSubstr("scratch slot 1")));
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataShop::SaveName) + ".corrupt"), "") << "not set aside";
  // A second restart shows that the repair reached the saved record: the list is still [1, 0] and
  // this load logs no error.
  run.Restart();
  shop::InstallPorts();
  LogCapture again(engine::LogLevel::Error);
  DataShop::Instance()->Init();
  EXPECT_EQ(DataShop::Instance()->record().energyRewardList, (std::vector<int32_t>{1, 0})) << "saved repaired";
  EXPECT_TRUE(again.Lines().empty());
}

}  // namespace
