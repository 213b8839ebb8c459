// The reward panel (module 28), the common info panel (module 85) and the two tips: the parcel sent to the board,
// to the event's kept loot or to the island's own ship; what no event takes kept as a ship of the main board; the
// one-second click guard; the common panel's claims; the zoom tip's timers; the plain tip.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/panels/UICommonInfoLogic.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/pieceviews/panels/UIShipRewardLogic.h"
#include "game/pieceviews/panels/UITipPanels.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/EventIsland.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/startup/GameManager.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using view_test_parts::AsMap;
using view_test_parts::Loot;

// Entries are assigned, not summed, so a repeated id would keep its last count.
LootTable ShipTable(const std::vector<std::pair<std::string, int>>& entries) {
  LootTable t;
  for (const auto& [id, n] : entries) t[id] = n;
  return t;
}

// A running event (or none) that keeps pieces for the main board.
struct KeepingRush final : Rush::Absent {
  bool running = true;
  Loot kept;
  bool UpdateEventLooks(const std::string& obid, int amount) override {
    // A refusal must leave `kept` untouched: the caller then keeps the entry for the main board.
    if (!running) return false;
    // Summed, so an entry handed over twice would show up as a doubled count.
    kept[obid] += amount;
    return true;
  }
};

// Gives the same loot for whatever index is asked and logs each launch in order, so a test sees
// both which ship was launched and how often.
struct Island final : EventIsland::Absent {
  std::vector<std::pair<std::string, int>> loots;
  std::vector<int> launched;
  std::vector<std::pair<std::string, int>> ShipLoots(int) override { return loots; }
  void CreateShip(int index) override { launched.push_back(index); }
};

// Adds up what each currency was credited; the last argument is ignored.
struct Wallet final : PlayerRecord::Absent {
  std::map<Define::Currency, int> credited;
  void Credit(Define::Currency c, int amount, bool) override { credited[c] += amount; }
};

// One balloon stands over Island2. Closing is only recorded and leaves `open` as it was, so a
// second close would appear as a second entry.
struct Balloons final : Shop::Absent {
  std::vector<std::string> open{"Island2"};
  std::vector<std::string> closed;
  std::vector<std::string> BalloonAreas() override { return open; }
  void CloseBalloon(const std::string& areaId) override { closed.push_back(areaId); }
};

// Opens the real panels over a board while the event, island and wallet ports are fakes that
// record their calls. The ports own the fakes; the raw pointers here only look into them.
class RewardPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    b.views.run.manager->Init();
    rush = InstallFake<Rush, KeepingRush>();
    island = InstallFake<EventIsland, Island>();
    wallet = InstallFake<PlayerRecord, Wallet>();
    // Every test starts on the main island; those about an event island change the name before
    // they open the panel, since it decides where the parcel goes.
    GameManager::Instance()->currentLandName = "Main";
  }
  template <class Port, class T>
  static T* InstallFake() {
    auto made = std::make_unique<T>();
    // Taken before the move, which leaves `made` empty.
    T* out = made.get();
    ports::Install<Port>(std::move(made));
    return out;
  }

  UIShipRewardLogic* Open(const UIArgList& args) {
    auto* panel = dynamic_cast<UIShipRewardLogic*>(UIManager::Instance()->OpenUI(ModuleEnum::UIShipRewardLogic, args));
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    EXPECT_NE(panel, nullptr);
    b.Step();
    return panel;
  }
  void Continue(UIShipRewardLogic* panel) {
    panel->m_ContinueBtn->onClick().Invoke();
    b.Step();
  }
  // Reads the sprite names off the layouts "List1" to "List5", where layout n has n cells,
  // skipping the inactive ones. A cell without a sprite adds an empty name, so the size still
  // counts the cells on show, and two active layouts at once would make it too large.
  static std::vector<std::string> Icons(engine::Transform* list) {
    std::vector<std::string> out;
    for (int n = 1; n <= 5; ++n) {
      engine::Transform* layout = list->Find("List" + std::to_string(n));
      if (!layout->gameObject()->activeSelf()) continue;
      for (int i = 1; i <= n; ++i) {
        auto* image = layout->Find("Item" + std::to_string(i) + "/Icon")->gameObject()->GetComponent<engine::Image>();
        out.push_back(image->sprite() ? image->sprite()->name() : "");
      }
    }
    return out;
  }

  FingerBoard b;
  KeepingRush* rush = nullptr;
  Island* island = nullptr;
  Wallet* wallet = nullptr;
};

// Two kinds more than the five icons a picture can show, so a test can tell what is displayed from
// what is really kept.
const std::vector<std::pair<std::string, int>> kSevenKinds = {{"A1", 1}, {"A2", 2}, {"A3", 1}, {"B1", 1},
                                                              {"B2", 1}, {"C1", 3}, {"C2", 1}};

TEST_F(RewardPanels, OnTheMainIslandContinuePutsTheShipOnTheBoardHalfASecondLater) {
  const int32_t index = DataShip::Instance()->UpdateShip(ShipTable({{"A1", 2}}));
  // Held by Ref because the panel is destroyed within this test, and the last check asks whether
  // it is gone.
  engine::Ref<UIShipRewardLogic> panel(Open({index}));
  EXPECT_EQ(Icons(panel->m_RewardList.get()), std::vector<std::string>{"A1"});
  Continue(panel.get());
  EXPECT_TRUE(engine::FindObjectsOfType<UIShipLogic>().empty()) << "continue does nothing in the first second";

  b.Wait(1.0f);
  Continue(panel.get());
  EXPECT_TRUE(engine::FindObjectsOfType<UIShipLogic>().empty()) << "not yet";
  // The ship follows the accepted click by half a second, so 0.6 s is just past it.
  b.Wait(0.6f);
  std::vector<UIShipLogic*> ships = engine::FindObjectsOfType<UIShipLogic>();
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(ships[0]->shipIndex, index);
  // The ship's position is in world units, so the middle of the screen is converted from pixels
  // before comparing.
  const engine::Vector3 centre =
      b.camera()->ScreenToWorldPoint({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0});
  EXPECT_NEAR(ships[0]->transform()->position().x, centre.x, 0.01f) << "at the screen centre";
  // Either state will do here: already destroyed, or closed and waiting to be removed.
  EXPECT_TRUE(!panel || panel->UIIsClose());
  b.Wait(1.0f);
  EXPECT_FALSE(panel) << "the panel is removed";
}

TEST_F(RewardPanels, OnAnEventIslandAMainParcelGoesIntoTheEventsKeptLootWithAFlyingShip) {
  const int32_t index = DataShip::Instance()->UpdateShip(ShipTable(kSevenKinds));
  GameManager::Instance()->currentLandName = "Event1";
  // The "main" argument makes the panel read the main board's store although the current land is
  // an event island; without it the island's own store is asked.
  UIShipRewardLogic* panel = Open({index, std::string("main")});
  EXPECT_EQ(Icons(panel->m_RewardList.get()).size(), 5u) << "read from the main board's store";
  b.Wait(1.0f);
  Continue(panel);
  b.Wait(0.6f);
  EXPECT_EQ(rush->kept, AsMap(ShipTable(kSevenKinds))) << "all seven kinds are kept";
  EXPECT_EQ(DataShip::Instance()->GetShipDataByIndex(index), nullptr) << "the store no longer holds the ship";
  ASSERT_TRUE(panel->shipObject);
  EXPECT_EQ(Icons(panel->shipObject->transform()->Find("RewardList")).size(), 5u);
  EXPECT_EQ(panel->shipObject->GetComponent<UIShipLogic>(), nullptr) << "the picture has no ship behaviour";
  EXPECT_TRUE(engine::FindObjectsOfType<UIShipLogic>().empty()) << "no ship on the board";
  // A reference of its own, so the check after the flight does not go through the panel, which may
  // be gone by then.
  engine::Ref<engine::GameObject> model(panel->shipObject.get());
  // Just over the one-second flight, at whose end the picture destroys itself.
  b.Wait(1.1f);
  EXPECT_FALSE(model) << "the picture is gone once it has flown";
}

// No event runs to keep the parcel: it stays a ship of the main board instead of being deleted with its record.
TEST_F(RewardPanels, AMainParcelNoEventTakesStaysAShipOfTheMainBoard) {
  // Every entry is now refused, so the whole parcel has to come back.
  rush->running = false;
  const int32_t index = DataShip::Instance()->UpdateShip(ShipTable({{"A1", 2}, {"B1", 1}}));
  GameManager::Instance()->currentLandName = "Event1";
  UIShipRewardLogic* panel = Open({index, std::string("main")});
  b.Wait(1.0f);
  Continue(panel);
  b.Wait(0.6f);
  // Looked up by the old index: the record must survive with both entries and their full counts.
  const DataShip::ShipData* kept = DataShip::Instance()->GetShipDataByIndex(index);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(AsMap(kept->loots), (Loot{{"A1", 2}, {"B1", 1}}));

  GameManager::Instance()->currentLandName = "Main";
  PubSub::Broadcast(EventDefine::SWAP_LAND);  // back on the main island
  b.Step();
  // The broadcast turns the stored record back into a ship on the board, and it must be the same
  // one, not a new record with equal loot.
  ASSERT_EQ(engine::FindObjectsOfType<UIShipLogic>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<UIShipLogic>()[0]->shipIndex, index);
}

TEST_F(RewardPanels, OnAnEventIslandAnIslandParcelIsReadFromItsStoreAndLaunchesItsShip) {
  island->loots = {{"Event_A1", 1}, {"Event_B1", 2}};
  GameManager::Instance()->currentLandName = "Event1";
  // No ship 7 is put into the main board's store, so the two icons can only come from the island's
  // fake, which the missing "main" argument selects.
  UIShipRewardLogic* panel = Open({7});
  EXPECT_EQ(Icons(panel->m_RewardList.get()).size(), 2u);
  b.Wait(1.0f);
  Continue(panel);
  b.Wait(0.6f);
  EXPECT_EQ(island->launched, std::vector<int>{7});
  EXPECT_TRUE(rush->kept.empty());
}

// Adds the balloon fake and a counter for the panel's callback. Its Open hides the one of the base
// fixture and passes the loot by pointer: the panel changes the caller's table, so the table has
// to live until the claim is done.
class CommonInfo : public RewardPanels {
 protected:
  void SetUp() override {
    // The override replaces the base set-up, so the manager and the other fakes are there only
    // because of this call.
    RewardPanels::SetUp();
    shop = InstallFake<Shop, Balloons>();
  }
  UICommonInfoLogic* Open(LootTable* loots) {
    // Stored as a std::function first, the type the panel is registered with; a bare lambda would
    // have a type of its own.
    std::function<void()> cb = [this] { ++callbacks; };
    auto* panel = dynamic_cast<UICommonInfoLogic*>(UIManager::Instance()->OpenUI(
        ModuleEnum::UICommonInfoLogic, {std::string("window.title"), std::string("window.content"), loots, cb}));
    EXPECT_NE(panel, nullptr);
    b.Step();
    return panel;
  }
  // Collects the active children of the box in child order. The checks on cells[0] and cells[2]
  // rely on the cells following the order of the loot entries.
  std::vector<engine::GameObject*> ShownCells(UICommonInfoLogic* panel) const {
    std::vector<engine::GameObject*> out;
    engine::Transform* box = panel->transform()->Find(UICommonInfoLogic::kBox);
    for (int k = 0; k < box->childCount(); ++k)
      if (box->GetChild(k)->gameObject()->activeSelf()) out.push_back(box->GetChild(k)->gameObject());
    return out;
  }

  Balloons* shop = nullptr;
  int callbacks = 0;
};

TEST_F(CommonInfo, ItClaimsCurrenciesClearsABalloonedIslandAndSendsThePiecesAway) {
  // One reward for each route: the coins go to the wallet, Island2 to the balloon shop and the A1
  // pieces to the event.
  LootTable loots = ShipTable({{"coin", 50}, {"Island2", 1}, {"A1", 3}});
  engine::Ref<UICommonInfoLogic> panel(Open(&loots));
  std::vector<engine::GameObject*> cells = ShownCells(panel.get());
  ASSERT_EQ(cells.size(), 3u) << "one cell per reward, the rest hidden";
  auto amount = [](engine::GameObject* cell) {
    return cell->transform()->Find("Amount")->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(amount(cells[0]), "50");
  EXPECT_EQ(amount(cells[2]), "3");

  panel->m_OpenBtn->onClick().Invoke();
  EXPECT_EQ(callbacks, 0) << "clicks in the first second do nothing";
  EXPECT_EQ(loots.size(), 3u);
  b.Wait(1.0f);
  // The mask claims just as the open button would; the close button is tried at the end, when
  // nothing may be claimed again.
  panel->m_Mask->onClick().Invoke();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(wallet->credited[Define::Currency::COIN], 50);
  EXPECT_EQ(shop->closed, std::vector<std::string>{"Island2"}) << "the balloon over the island is closed";
  EXPECT_EQ(AsMap(loots), (Loot{{"A1", 3}})) << "the caller's map keeps only the pieces";
  EXPECT_EQ(rush->kept, (Loot{{"A1", 3}}));
  EXPECT_TRUE(DataShip::Instance()->GetShipList().empty()) << "the event keeps them; no ship is stored";
  EXPECT_TRUE(panel->shipObject) << "the ship picture flies";
  EXPECT_TRUE(panel->UIIsClose());
  panel->m_CloseBtn->onClick().Invoke();
  EXPECT_EQ(callbacks, 1) << "claimed once";
}

TEST_F(CommonInfo, PiecesNoEventTakesWaitAsAShipOfTheMainBoard) {
  rush->running = false;
  // The mana is credited as a currency, so the stored ship must hold only A1 and B1.
  LootTable loots = ShipTable({{"mana", 5}, {"A1", 3}, {"B1", 1}});
  UICommonInfoLogic* panel = Open(&loots);
  b.Wait(1.0f);
  panel->m_CloseBtn->onClick().Invoke();
  b.Step();
  const std::vector<DataShip::ShipData*> ships = DataShip::Instance()->GetShipList();
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(AsMap(ships[0]->loots), (Loot{{"A1", 3}, {"B1", 1}}));
  // The land is still "Main" here, so the ship appears without a SWAP_LAND broadcast.
  ASSERT_EQ(engine::FindObjectsOfType<UIShipLogic>().size(), 1u) << "on the main island it floats over the board";
}

TEST_F(CommonInfo, ARewardMapWithoutPiecesMakesNoShipPicture) {
  // Island1 has no balloon in the fake: nothing is closed, yet its entry still leaves the table,
  // which ends up empty and so calls for no picture.
  LootTable loots = ShipTable({{"crystal", 4}, {"Island1", 1}});
  UICommonInfoLogic* panel = Open(&loots);
  b.Wait(1.0f);
  panel->m_OpenBtn->onClick().Invoke();
  EXPECT_FALSE(panel->shipObject);
  EXPECT_TRUE(shop->closed.empty()) << "no balloon stands over Island1";
  EXPECT_TRUE(loots.empty());
  EXPECT_EQ(wallet->credited[Define::Currency::CRYSTAL], 4);
}

TEST_F(RewardPanels, TheZoomTipSavesTheFlagAndZoomsAtThreePointNineSecondsAndClosesAtSix) {
  // Starts away from the guided size, so reaching 600 proves that a zoom took place.
  b.camera()->SetOrthographicSize(400);
  engine::Ref<UIScaleTipsLogic> tip(
      dynamic_cast<UIScaleTipsLogic*>(UIManager::Instance()->OpenUI(ModuleEnum::UIScaleTipsLogic, {})));
  ASSERT_TRUE(tip);
  // The waits add up to 3.8 and 4.0 s around the 3.9 s mark, then 5.1 s, when the zoom has
  // finished but the tip is still open, and 6.2 s, past its closing time.
  b.Wait(3.8f);
  EXPECT_FALSE(DataUser::Instance()->GetScaledScene());
  b.Wait(0.2f);
  EXPECT_TRUE(DataUser::Instance()->GetScaledScene());
  b.Wait(1.1f);
  EXPECT_NEAR(b.camera()->orthographicSize(), 600, 0.01f) << "the board zooms to its guided view";
  EXPECT_FALSE(tip->UIIsClose());
  b.Wait(1.1f);
  EXPECT_TRUE(!tip || tip->UIIsClose());
}

TEST_F(RewardPanels, ThePlainTipIsATextPanelThatCloses) {
  // Made directly by its Create, without the UI manager, so the test also closes it by hand and
  // then allows a second for its removal.
  engine::Ref<UITipsLogic> tip(UITipsLogic::Create());
  ASSERT_TRUE(tip);
  b.Step();
  ASSERT_TRUE(tip->m_Content);
  tip->OnClose();
  b.Wait(1.0f);
  EXPECT_FALSE(tip);
}

}  // namespace
