// The store purchase flow in the booted game on the shipped content: an island paid for is unlocked by the board
// once, and a purchase only the store held is on disk as a pending order before anything is granted.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/LocalNotifications.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "engine/services/Store.h"
#include "game/board/UIControl.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/PubSub.h"
#include "game/services/notifications/NotificationSender.h"
#include "engine/ui/Canvas.h"
#include "game/hud/UIFrameLogic.h"
#include "game/shop/DataOrder.h"
#include "game/shop/OfferManager.h"
#include "game/shop/DataShop.h"

namespace {

// Drives the shop's records through the whole booted game: each test enters the board, then looks
// at what orders, the market period or a pause left behind. Orders reach the rest of the game
// through PURCHASE_SUCCESS, which the first two tests listen to in order to count or time the
// grant. Their listeners capture locals by reference, so each is removed before its test ends.
// Where a purchase has to be found during start-up, its file and listener are in place before
// EnterBoard.
class ShopBoot : public BootTest {
 protected:
  // The first island's tiles that still wait for its purchase.
  static int PurpleTiles() {
    UIMap* map = BoardScene::Get().map.get();
    int n = 0;
    // TileIsExist counts as 0 or 1, so the sum is the number of the area's tiles still present in
    // DataMapFull; it reaches 0 once the island is unlocked.
    for (UIGrass* g : map->GetAllGrassByAreaId("Island1")) n += DataMapFull::Instance()->TileIsExist(map->GetGrassIndex(g));
    return n;
  }
  // Taken from the area itself, so an order made with this key names the product that Island1 is
  // waiting for.
  static std::string IslandProduct() { return MapManager::Instance()->GetAreaById("Island1")->purchaseKey; }
};

TEST_F(ShopBoot, AnIslandPaidForIsUnlockedByTheNextGameStartAndOnlyOnce) {
  EnterBoard();
  UIMap* map = BoardScene::Get().map.get();
  ASSERT_TRUE(map);
  map->ClearFog("Island1");  // cleared of fog, the island's tiles wait for its purchase
  ASSERT_GT(PurpleTiles(), 0);

  // The order is made before the listener is added, so the count below covers only what the
  // GAME_START broadcasts announce.
  DataOrder::Instance()->CreateOrder("LOCAL-test-1", IslandProduct());
  int announced = 0;
  const PubSub::Token token =
      GameEvent::PURCHASE_SUCCESS.AddListener([&](const std::string&) { ++announced; });
  PubSub::Broadcast(EventDefine::GAME_START);  // as the next start announces what is owed
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(PurpleTiles(), 0) << "freed by the delivery itself";
  EXPECT_FALSE(DataOrder::Instance()->IsPending("LOCAL-test-1"));

  // The same broadcast a second time: the order is no longer pending, so the count has to stay at
  // 1.
  PubSub::Broadcast(EventDefine::GAME_START);
  EXPECT_EQ(announced, 1) << "a delivered order is not announced again";
  GameEvent::PURCHASE_SUCCESS.RemoveListener(token);
}

TEST_F(ShopBoot, APurchaseOnlyTheStoreHeldIsSavedPendingBeforeItIsGrantedAndCompletedOnlyAfter) {
  const std::string receipt = "LOCAL-0123456789abcdef-1";
  // An output stream does not create missing folders. The temporary stream below closes at the end
  // of its statement, so the file is complete before EnterBoard starts the game that reads it.
  std::filesystem::create_directories(engine::LocalStore::TransactionsFile().parent_path());
  std::ofstream(engine::LocalStore::TransactionsFile())
      << R"({"storeId": "0123456789abcdef", "next": 2, "transactions": [{"productId": "veloria_merge_island_0001",)"
      << R"( "receipt": ")" << receipt << R"("}]})";
  std::string onDiskWhenGranted;
  size_t keptWhenGranted = 0;
  // Added before EnterBoard because the grant happens inside it. The values are copied out here
  // and checked later, since by then the order and the store's copy have moved on.
  const PubSub::Token token = GameEvent::PURCHASE_SUCCESS.AddListener([&](const std::string&) {
    // What another reader of the preference file sees as the grant begins.
    onDiskWhenGranted = engine::PrefsStore::Open(data_.path() / "prefs.sqlite")->GetString(DataOrder::SaveName);
    keptWhenGranted = engine::LocalStore::KeptTransactions().size();
  });
  EnterBoard();
  GameEvent::PURCHASE_SUCCESS.RemoveListener(token);
  // The match is on the raw stored text, so it also pins the order of the fields and the null
  // rewardItem.
  EXPECT_NE(onDiskWhenGranted.find(R"("orderId":")" + receipt + R"(","produceName":"veloria_merge_island_0001",)"
                                   R"("rewardItem":null,"status":2)"),
            std::string::npos)
      << onDiskWhenGranted;
  EXPECT_EQ(keptWhenGranted, 1u) << "the store still holds it while it is granted";
  EXPECT_TRUE(engine::LocalStore::KeptTransactions().empty()) << "answered complete once granted";
  EXPECT_FALSE(DataOrder::Instance()->IsPending(receipt));
}

TEST_F(ShopBoot, ANewPlayerStartsAMarketPeriodAndTheDailyResetClearsTheClaimedSlots) {
  EnterBoard();
  DataShop& shop = *DataShop::Instance();
  EXPECT_GT(shop.record().refreshTime, 0) << "the first start began the market period";
  // Slot 0 is claimed and item 6 counted once, then ResetData runs the daily reset: the slot must
  // be free again while the count stays at 1.
  shop.AddEnergyRewardIndex(0);
  shop.UpdateCapacity(6);
  DataUser::Instance()->ResetData();
  EXPECT_FALSE(shop.IsExist(0));
  EXPECT_EQ(shop.GetCapacity(6), 1) << "the market's counts last for their period, not the day";
}

TEST_F(ShopBoot, AnOrderPacksPiecesFlyToTheOrderButtonLiftedAboveTheMaskUntilTheLastLands) {
  EnterBoard();
  UIFrameLogic* hud = UIFrameLogic::instance();
  ASSERT_TRUE(hud && hud->m_Order.get());
  // The lift shows as a Canvas component on the button, so its presence is what both checks below
  // look for.
  auto lifted = [hud] { return hud->m_Order->gameObject()->GetComponent<engine::Canvas>() != nullptr; };
  // Two ids, three pieces in all; the player's orders must later hold 2 under PR_A3.
  OfferManager::Instance()->SetOrderIAPItems({{"PR_A3", 2}, {"PR_B3", 1}});
  DataOrder::Instance()->CreateOrder("o-lift", "veloria_merge_pack_order_0001");
  ASSERT_TRUE(OfferManager::Instance()->PurchaseRewards("o-lift"));
  EXPECT_TRUE(lifted()) << "the button stands above the mask while the pieces fly";
  app.RunFor(4);
  EXPECT_FALSE(lifted()) << "and goes back once the last has landed";
  EXPECT_EQ(DataUser::Instance()->GetDataUser().orders.at("PR_A3"), 2);
}

TEST_F(ShopBoot, APauseSchedulesTheFreeChestRefreshWhenTheMarketPeriodEnds) {
  EnterBoard();
  const int left = ConstantsManager::Instance()->CalShopDelay();
  ASSERT_GT(left, 0) << "the market period began with the first start";
  app.EnterBackground();
  std::optional<engine::LocalNotification> refresh;
  for (const auto& n : engine::LocalNotifications::Pending())
    if (n.id == NotificationSender::NOTIFICATIONS_FREECHESTREFRESH) refresh = n;
  ASSERT_TRUE(refresh);
  // The fire time is a point in time and not a delay: the period's recorded start plus its length
  // from the constants table.
  EXPECT_EQ(refresh->fireTime, DataShop::Instance()->GetRefreshTime() +
                                   ConstantsManager::Instance()->GetIntConstant("MarketUpdateDelay"));
  // Brings the app back so that the test does not end with it in the background.
  app.ReturnToForeground();
}

}  // namespace
