// A gift's payout on the booted main island: an island area still for sale is freed once (an open one gets
// nothing more), pieces land on free tiles, and what a full board cannot take waits in a reward ship. The group
// gifts served over HTTPS by the local file server: a list that comes while an event island is on is dropped, the
// main island's next start offers and pays the gift, and coming back from the island offers it no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/testing/TempFolder.h"
#include "engine/net/testing/CloudStoreServer.h"
#include "engine/services/cloud/CloudSettings.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/cloudsave/CompensationChecks.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/panels/UIManager.h"
#include "game/rewards/GiftPayout.h"
#include "game/startup/GameManager.h"

namespace {

class GiftPayoutBoot : public BootTest {
 protected:
  static int PurpleTiles(const char* area) {
    UIMap* map = BoardScene::Get().map.get();
    int n = 0;
    for (UIGrass* g : map->GetAllGrassByAreaId(area)) n += DataMapFull::Instance()->TileIsExist(map->GetGrassIndex(g));
    return n;
  }
  static int FreeTiles() {
    UIMap* map = BoardScene::Get().map.get();
    return map->GetEmptyGrassCount();
  }
};

TEST_F(GiftPayoutBoot, AnAreaForSaleIsFreedOnceAndPiecesThatDoNotFitWaitInAShip) {
  EnterBoard();
  UIMap* map = BoardScene::Get().map.get();
  ASSERT_TRUE(map);
  map->ClearFog("Island1");  // cleared of fog, the island's tiles wait for its purchase
  ASSERT_GT(PurpleTiles("Island1"), 0);
  rewards::GiftPaid paid = rewards::PayOnMainIsland({{"Island1", 1}}, {}, Define::CurrencyChangeType::COMPENSATION);
  EXPECT_EQ(paid.areasFreed, 1);
  EXPECT_EQ(PurpleTiles("Island1"), 0);
  paid = rewards::PayOnMainIsland({{"Island1", 1}}, {}, Define::CurrencyChangeType::COMPENSATION);
  EXPECT_EQ(paid.areasFreed, 0) << "open already";

  const int free = FreeTiles();
  ASSERT_GT(free, 2);
  paid = rewards::PayOnMainIsland({{"PR_A1", 2}}, {}, Define::CurrencyChangeType::COMPENSATION);
  EXPECT_EQ(paid.piecesOnBoard, 2);
  EXPECT_EQ(paid.shipIndex, 0) << "a free board needs no ship";
  EXPECT_EQ(FreeTiles(), free - 2);

  paid = rewards::PayOnMainIsland({{"PR_A1", free + 3}}, {}, Define::CurrencyChangeType::COMPENSATION);
  EXPECT_EQ(paid.piecesOnBoard, free - 2);
  ASSERT_GT(paid.shipIndex, 0) << "the rest waits in a ship";
  const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(paid.shipIndex);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(LootTable(ship->loots).at("PR_A1"), 5);
}

class GiftChecksBoot : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    std::ofstream(files_.path() / "GroupCompensation.json")
        << R"([{"UniqueID": "isle1", "UserIDGroup": ["ALL"], "items": [{"id": "coin", "num": 100}]}])";
    engine::testing::CloudStoreServer::Options options;
    options.root = store_.path();
    options.staticFolder = files_.path();
    server_ = std::make_unique<engine::testing::CloudStoreServer>(options);
    engine::CloudSettings settings;
    settings.giftUrl = server_->FilesUrl();
    settings.authorityFile = server_->authorityFile();
    engine::CloudSettings::Set(settings);
  }
  void TearDown() override {
    engine::CloudSettings::Set({});
    BootTest::TearDown();
  }
  // The checks of a "game_start" on `land`, then time for the list to come and its panel to open.
  void StartOn(const char* land) {
    GameManager::Instance()->SwapLand(land);
    CompensationChecks::Instance()->OnGameStart();
    for (double t = 0; t < 8 && !UIManager::Instance()->GetOpenedUI(ModuleEnum::UICompensationLogic); t += 0.25)
      app.RunFor(0.25);
  }
  static bool Offered() { return UIManager::Instance()->IsExistUI(ModuleEnum::UICompensationLogic); }

  engine::testing::TempFolder files_, store_;
  std::unique_ptr<engine::testing::CloudStoreServer> server_;
};

TEST_F(GiftChecksBoot, AListThatComesOnAnEventIslandIsDroppedAndComingBackFromOneOffersAPaidGiftNoMore) {
  EnterBoard();
  DataUser::Instance()->GetDataUser().exp = 800;  // past level 3, where the checks begin
  LevelManager::Instance()->SetLevelData(800);
  app.RunFor(1.0);
  boot_testing::CloseAllButTheMainScreen(app);
  ASSERT_FALSE(CompensationChecks::DeviceId().empty());

  StartOn("Holiday3");
  EXPECT_FALSE(Offered()) << "dropped while the island is on";
  EXPECT_FALSE(DataCompensation::Instance()->IsExist("isle1"));

  const int coins = DataUser::Instance()->GetDataUser().coin;
  StartOn("Main");
  ASSERT_NE(UIManager::Instance()->GetOpenedUI(ModuleEnum::UICompensationLogic), nullptr) << "offered on the main island";
  UIManager::Instance()->CloseUI(ModuleEnum::UICompensationLogic);
  app.RunFor(2.0);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, coins + 100);
  EXPECT_TRUE(DataCompensation::Instance()->IsExist("isle1"));

  // Back from the island: the main board's build starts the checks again.
  GameManager::Instance()->SwapLand("Holiday3");
  StartOn("Main");
  EXPECT_FALSE(Offered()) << "claimed: not offered again";
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, coins + 100);
}

}  // namespace
