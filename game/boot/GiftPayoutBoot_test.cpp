// A gift's payout on the booted main island: an island area still for sale is freed once (an open one gets
// nothing more), pieces land on free tiles, and what a full board cannot take waits in a reward ship.
#include <gtest/gtest.h>

#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/rewards/GiftPayout.h"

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

}  // namespace
