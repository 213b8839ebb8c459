// The island purchase panel in the booted game on the shipped content: the first island bought with crystals is
// freed at once; sold for money (its price switched to cash here) it goes through the local store, whose success
// the board delivers once, also when the store reports it twice, while a refusal shows the offer popup and frees
// nothing. Each island waits for its own purchase, whatever opens beside it.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Store.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/economy/DataUser.h"
#include "game/panels/UIManager.h"
#include "game/shop/DataOrder.h"
#include "game/shop/offerpanels/UIPurchaseIslandLogic.h"

namespace {

class IslandPurchase : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    EnterBoard();
    ASSERT_TRUE(map());
    map()->ClearFog("Island1");  // cleared of fog
  }
  static UIMap* map() { return BoardScene::Get().map.get(); }
  static Area& Island() { return *MapManager::Instance()->GetAreaById("Island1"); }
  static int PurpleTiles(const char* areaId = "Island1") {
    int n = 0;
    for (UIGrass* g : map()->GetAllGrassByAreaId(areaId))
      n += DataMapFull::Instance()->TileIsExist(map()->GetGrassIndex(g));
    return n;
  }
  static int Tiles(const char* areaId) { return static_cast<int>(map()->GetAllGrassByAreaId(areaId).size()); }
  // The panel over the island, whose tiles wait for its purchase.
  UIPurchaseIslandLogic* Open() {
    UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseIslandLogic, {std::string("Island1")});
    app.RunFor(1.0);
    for (UIGrass* g : map()->GetAllGrassByAreaId("Island1")) DataMapFull::Instance()->AddTileByGrassIndex(map()->GetGrassIndex(g));
    return dynamic_cast<UIPurchaseIslandLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIPurchaseIslandLogic));
  }
  static bool IsOpen(ModuleEnum m) { return UIManager::Instance()->IsExistAndOpenedUI(m); }
  static int Delivered(const std::string& product) {
    int n = 0;
    for (const OrderObject& o : DataOrder::Instance()->record().orderList)
      n += o.produceName == product && o.status == DataOrder::kDelivered;
    return n;
  }
};

TEST_F(IslandPurchase, CrystalsFreeTheIslandAtOnce) {
  const int price = Island().price.begin()->second;
  DataUser::Instance()->GetDataUser().crystal = price;
  UIPurchaseIslandLogic* p = Open();
  ASSERT_NE(p, nullptr);
  ASSERT_GT(PurpleTiles(), 0);
  p->RouteClick("DiamondBtn");
  app.RunFor(1.0);
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 0);
  EXPECT_EQ(PurpleTiles(), 0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchaseIslandLogic));
}

// The islands share a shore with each other and with the north's areas: opened ground beside an island, or the
// other island bought, leaves it purple until it is bought itself.
TEST_F(IslandPurchase, EachIslandStaysPurpleUntilItIsBoughtItself) {
  for (const char* id : {"Fog 3_1", "Fog 4_1", "Island2"}) {
    map()->UnlockArea(id);
    map()->ClearFog(id);
  }
  app.RunFor(1.0);
  ASSERT_GT(Tiles("Island1"), 0);
  ASSERT_GT(Tiles("Island2"), 0);
  EXPECT_EQ(PurpleTiles("Island1"), Tiles("Island1")) << "the cleared north beside it frees nothing";
  EXPECT_EQ(PurpleTiles("Island2"), Tiles("Island2"));

  DataUser::Instance()->GetDataUser().crystal = Island().price.begin()->second;
  UIPurchaseIslandLogic* p = Open();
  ASSERT_NE(p, nullptr);
  p->RouteClick("DiamondBtn");
  app.RunFor(1.0);
  EXPECT_EQ(PurpleTiles("Island1"), 0) << "bought";
  EXPECT_EQ(PurpleTiles("Island2"), Tiles("Island2")) << "the bought neighbour leaves it waiting for its purchase";
}

TEST_F(IslandPurchase, MoneyGoesThroughTheStoreAndTheBoardDeliversOnce) {
  Island().price.clear();
  Island().price[Define::Currency::CASH] = 5;
  const std::string product = Island().purchaseKey;
  ASSERT_FALSE(product.empty());
  const int crystals = DataUser::Instance()->GetUserCrystal();

  engine::LocalStore::SetNextAnswer(product, engine::LocalStoreAnswer::Fail);
  UIPurchaseIslandLogic* p = Open();
  ASSERT_NE(p, nullptr);
  p->RouteClick("BuyBtn");
  app.RunFor(2.0);
  EXPECT_TRUE(IsOpen(ModuleEnum::UIPurchasePackagePopupLogic)) << "the refusal is said";
  EXPECT_GT(PurpleTiles(), 0);
  EXPECT_EQ(Delivered(product), 0);
  UIManager::Instance()->CloseUI(ModuleEnum::UIPurchasePackagePopupLogic);
  UIManager::Instance()->CloseUI(ModuleEnum::UIPurchaseIslandLogic);
  app.RunFor(1.0);

  engine::LocalStore::SetNextAnswer(product, engine::LocalStoreAnswer::Twice);
  p = Open();
  ASSERT_NE(p, nullptr);
  p->RouteClick("BuyBtn");
  app.RunFor(2.0);
  EXPECT_EQ(PurpleTiles(), 0) << "freed by the delivery";
  EXPECT_EQ(Delivered(product), 1) << "one receipt reported twice delivers once";
  EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchaseIslandLogic)) << "the board closes the panel";
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), crystals) << "no crystals spent";
}

}  // namespace
