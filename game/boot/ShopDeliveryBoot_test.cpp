// The shop panel's deliveries in the booted game on the shipped content: the purchases of one visit fill one ship
// whose record is written before each icon flies, closing hands it to the board 0.15 s later (and nothing without a
// purchase); an event island's purchase is stored in the island's ships at once; the tutorial's free chest stands
// on the free tile nearest the screen's centre, and on a full board nowhere; a ship record the disk refuses takes
// back the purchase and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/testing/SmallFileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/UIShopLogic.h"

namespace {

using Loots = std::vector<std::pair<std::string, int>>;

// The island's ships as the island record would keep them.
struct Island final : EventIsland::Absent {
  std::map<int, Loots> ships;
  std::vector<int> launched;
  int next = 0;
  // A negative index asks for a new ship, numbered from 1 because next is raised before use. Empty
  // loots remove the ship and give -1; otherwise the ship's contents are replaced and its index
  // returned.
  int StoreShip(const Loots& loots, int index) override {
    if (index < 0) index = ++next;
    if (loots.empty()) ships.erase(index);
    else ships[index] = loots;
    return loots.empty() ? -1 : index;
  }
  // Adds to a stored ship, summing ids it already has and appending new ones in order of arrival;
  // an unknown index is ignored. With H_A1 2 and H_C1 1 aboard, adding H_A1 1 and H_B1 1 gives
  // H_A1 3, H_C1 1, H_B1 1.
  void AddShipLoots(int index, const Loots& loots) override {
    auto it = ships.find(index);
    if (it == ships.end()) return;
    for (const auto& [id, n] : loots) {
      auto same = std::find_if(it->second.begin(), it->second.end(), [&](const auto& e) { return e.first == id; });
      if (same != it->second.end()) same->second += n;
      else it->second.emplace_back(id, n);
    }
  }
  // Looks before indexing, because the map's operator[] would insert an empty ship and upset the
  // tests that count them.
  Loots ShipLoots(int index) override { return ships.count(index) ? ships[index] : Loots{}; }
  // Only notes the index, so a test can see which ships were launched and in what order.
  void CreateShip(int index) override { launched.push_back(index); }
  int EventEnergy() override { return 10; }
};

class ShopDelivery : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    EnterBoard();
  }
  // Gives null when the shop is not open or is another type, so callers check the result before
  // using it. The second of running lets the opening finish.
  UIShopLogic* Open() {
    UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, {2});
    app.RunFor(1.0);
    return dynamic_cast<UIShopLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIShopLogic));
  }
  // A cell of the material tab, shown, whose icon flies at a purchase.
  engine::GameObject* Cell(UIShopLogic* shop) {
    engine::GameObject* cell = shop->TakeCell(shop_frame::kMaterials, *shop->shopResItemPool, 0);
    app.RunFor(0.1);
    return cell;
  }
  static std::vector<int> ShipsOnTheBoard() {
    std::vector<int> out;
    for (UIShipLogic* s : engine::FindObjectsOfType<UIShipLogic>()) out.push_back(s->shipIndex);
    return out;
  }
  // Returns the number of the first active list, List1 to List5, or 0 when none is shown. The
  // shop's shipObject must exist, so call it only after a purchase.
  static int ShownList(UIShopLogic* shop) {
    engine::Transform* list = shop->shipObject->transform()->Find("RewardList");
    for (int n = 1; n <= 5; ++n)
      if (list->Find("List" + std::to_string(n))->gameObject()->activeSelf()) return n;
    return 0;
  }
  static UIMap* map() { return BoardScene::Get().map.get(); }
};

TEST_F(ShopDelivery, OneVisitsPurchasesFillOneShipThatTheBoardGets0point15sAfterTheClose) {
  UIShopLogic* shop = Open();
  ASSERT_NE(shop, nullptr);
  engine::GameObject* cell = Cell(shop);
  ASSERT_NE(cell, nullptr);
  const size_t shipsBefore = DataShip::Instance()->GetShipList().size();

  ASSERT_TRUE(shop->BuyLooks({{"PR_A1", 2}}, cell));
  // Kept so that the later purchases can be shown to have gone into this same ship.
  const int index = shop->shipIndex;
  ASSERT_NE(DataShip::Instance()->GetShipDataByIndex(index), nullptr) << "written before the icon lands";
  EXPECT_EQ(DataShip::Instance()->GetShipDataByIndex(index)->loots.at("PR_A1"), 2);
  ASSERT_TRUE(shop->shipObject);
  ASSERT_EQ(shop->iconGos.size(), 1u);
  engine::GameObject* icon = shop->iconGos[0]->go.get();
  ASSERT_NE(icon, nullptr);
  float largest = 0;
  // Seventy steps of 1/60 s are about 1.17 s of flight. The icon's entry may empty on landing, so
  // it is looked up afresh at each step and the largest scale seen is kept.
  for (int i = 0; i < 70; ++i) {
    app.Step(1 / 60.0f);
    if (engine::GameObject* g = shop->iconGos[0] ? shop->iconGos[0]->go.get() : nullptr)
      largest = std::max(largest, g->transform()->localScale().x);
  }
  EXPECT_GT(largest, 1.5f) << "it grows towards the centre";
  EXPECT_LE(largest, 1.8f);
  app.RunFor(0.5);
  EXPECT_FALSE(shop->iconGos[0]) << "landed";
  EXPECT_EQ(ShownList(shop), 1);

  // The same piece again sums; four more kinds make six, of which the ship lists five.
  ASSERT_TRUE(shop->BuyLooks({{"PR_A1", 1}}, cell));
  // Five new ids join PR_A1, whose 2 + 1 make 3: the record holds six kinds while the display
  // stops at List5.
  for (const char* id : {"PR_B1", "PR_C1", "CH1_A", "Coins", "PR_A2"}) ASSERT_TRUE(shop->BuyLooks({{id, 1}}, cell));
  app.RunFor(1.2);
  EXPECT_EQ(shop->shipIndex, index) << "one ship for the visit";
  EXPECT_EQ(DataShip::Instance()->GetShipList().size(), shipsBefore + 1);
  const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(index);
  EXPECT_EQ(ship->loots.size(), 6u);
  EXPECT_EQ(ship->loots.at("PR_A1"), 3);
  EXPECT_EQ(ShownList(shop), 5);

  UIManager::Instance()->CloseUI(ModuleEnum::UIShopLogic);
  // The two runs of 0.1 s bracket the delay: at about 0.1 s the board has no ship yet, at about
  // 0.2 s it has.
  app.RunFor(0.1);
  EXPECT_TRUE(ShipsOnTheBoard().empty());
  app.RunFor(0.1);
  EXPECT_EQ(ShipsOnTheBoard(), (std::vector<int>{index})) << "0.15 s after the close";
}

TEST_F(ShopDelivery, AVisitWithoutAPurchaseHandsNoShipOver) {
  ASSERT_NE(Open(), nullptr);
  UIManager::Instance()->CloseUI(ModuleEnum::UIShopLogic);
  app.RunFor(1.0);
  EXPECT_TRUE(ShipsOnTheBoard().empty());
}

TEST_F(ShopDelivery, AnIslandPurchaseIsStoredAtOnceAndItsShipLaunchedOnTheIslandAfterTheClose) {
  auto owned = std::make_unique<Island>();
  // The raw pointer is taken before ownership moves to the port; it stays valid while the port
  // keeps this object installed.
  Island* island = owned.get();
  ports::Install<EventIsland>(std::move(owned));
  UIShopLogic* shop = Open();
  ASSERT_NE(shop, nullptr);
  // Shared by the whole game, so it is set back to Main at the end of the test.
  GameManager::Instance()->currentLandName = "Halloween";
  engine::GameObject* cell = Cell(shop);
  ASSERT_TRUE(shop->BuyHoliday3Looks({{"H_A1", 2}}, cell));
  ASSERT_EQ(island->ships.size(), 1u) << "stored before the icon lands";
  EXPECT_EQ(island->ships.begin()->second, (Loots{{"H_A1", 2}}));
  ASSERT_TRUE(shop->BuyHoliday3Looks({{"H_C1", 1}}, cell)) << "a second purchase while the first icon flies";
  EXPECT_EQ(island->ships.size(), 1u) << "goes into the same ship";
  // The click is made with icons still in the air and must leave the shop open; the same click is
  // repeated further down, after they have landed, and then closes it.
  shop->RouteClick("CloseBtn");
  app.Step();
  EXPECT_TRUE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIShopLogic)) << "not while the icon flies";
  app.RunFor(0.6);
  ASSERT_TRUE(shop->shipObject);
  EXPECT_FLOAT_EQ(shop->shipObject->transform()->localScale().x, 2.0f);
  ASSERT_TRUE(shop->BuyHoliday3Looks({{"H_A1", 1}, {"H_B1", 1}}, cell));
  // Loots compares as an ordered list, so this checks the sums and also that H_C1, bought second,
  // stays ahead of H_B1.
  EXPECT_EQ(island->ships.begin()->second, (Loots{{"H_A1", 3}, {"H_C1", 1}, {"H_B1", 1}}));
  app.RunFor(0.6);
  shop->RouteClick("CloseBtn");
  app.RunFor(0.3);
  EXPECT_EQ(island->launched, (std::vector<int>{island->ships.begin()->first}));
  EXPECT_TRUE(ShipsOnTheBoard().empty()) << "no main-island ship";
  GameManager::Instance()->currentLandName = "Main";
}

TEST_F(ShopDelivery, TheFreeChestStandsOnTheFreeTileNearestTheCentreAndNowhereOnAFullBoard) {
  UIControl* control = BoardScene::Get().control.get();
  const engine::Vector3 centre = control->gameCamera->ScreenToWorldPoint(
      {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0});
  // Found while the tile is still free, before the chest exists, so the test knows beforehand
  // where it has to appear.
  UIGrass* nearest = map()->GetGrassWithMinDis(centre);
  ASSERT_NE(nearest, nullptr);
  UIShopLogic* shop = Open();
  ASSERT_NE(shop, nullptr);
  shop->FirstChestLoot({{"CH_Free", 1}});
  EXPECT_TRUE(shop->UIIsClose()) << "the shop closes first";
  // The chest comes with a delay: nothing stands on the tile after 0.3 s, and it is there by 0.7
  // s.
  app.RunFor(0.3);
  EXPECT_EQ(map()->GetPieceByGrass(nearest), nullptr);
  app.RunFor(0.4);
  BoardPiece* chest = map()->GetPieceByGrass(nearest);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(map()->GetAllPiecesByObid("CH_Free").size(), 1u);

  // Locking each empty tile brings the free count to 0 without adding pieces, so the one CH_Free
  // counted afterwards is still the first chest.
  for (UIGrass* g : map()->FindAllEmptyGrass()) g->SetLocked(true);
  ASSERT_EQ(map()->GetEmptyGrassCount(), 0);
  UIShopLogic::CreateFreeChest("CH_Free");
  app.RunFor(0.5);
  EXPECT_EQ(map()->GetAllPiecesByObid("CH_Free").size(), 1u) << "none on a full board";
}

// The disk full at the purchase: nothing of it is kept, so its caller takes nothing, and the player is told.
TEST_F(ShopDelivery, AShipRecordTheDiskCannotTakeUndoesThePurchaseAndSaysWhy) {
  // Needs a small file system of its own; where that cannot be set up, the test is skipped with
  // the reason.
  engine::testing::SmallFileSystem disk("shopship", 8);
  if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
  engine::PlayerPrefs::Open(disk.root() / "prefs.sqlite");
  // Saved while there is still space, which shows that the store works on this disk before it is
  // filled.
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  UIShopLogic* shop = Open();
  ASSERT_NE(shop, nullptr);
  engine::GameObject* cell = Cell(shop);
  std::vector<std::string> tips;
  auto token = GameEvent::SHOW_TIP.AddListener([&tips](const std::string& t) { tips.push_back(t); });
  const size_t shipsBefore = DataShip::Instance()->GetShipList().size();
  disk.Fill();
  // The refused purchase must leave no trace: the ship list keeps its length, no ship object is
  // made, and exactly one tip is shown.
  EXPECT_FALSE(shop->BuyLooks({{"PR_A1", 2}}, cell));
  EXPECT_EQ(DataShip::Instance()->GetShipList().size(), shipsBefore) << "no ship kept for it";
  EXPECT_FALSE(shop->shipObject);
  EXPECT_EQ(tips, (std::vector<std::string>{GameManager::GetTranslation("tips.shop.not.saved")}));
  PubSub::RemoveListener(EventDefine::SHOW_TIP, token);
  disk.Free();
  // The same purchase with only the space given back, so the earlier refusal is down to the full
  // disk and not to the items or the cell.
  EXPECT_TRUE(shop->BuyLooks({{"PR_A1", 2}}, cell)) << "with space again it goes through";
  UIManager::Instance()->CloseUI(ModuleEnum::UIShopLogic);
  app.RunFor(1.0);
  // The preference file lies on the small disk, so the store is closed before that disk goes out
  // of scope.
  engine::PlayerPrefs::Close();
}

}  // namespace
