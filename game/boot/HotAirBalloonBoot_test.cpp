// The hot-air balloons in the booted game on the shipped content, with the desktop's local ad network: a merge that
// leaves exactly four of a "4Plus1Item" kind from level 6 with a video ready brings the ad balloon (its view counted
// at once); it drifts unless a panel is open, is gone without reward when dragged past the board's corner, holds
// still while its video plays and, the video finished, drops the piece near the merge or, on a full board, leaves
// it in a loot ship. The island balloon stands beside a bought-for area, opens its purchase panel and goes when
// the area is bought.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/Store.h"
#include "engine/services/TestAdNetwork.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/pieceviews/panels/UICommonInfoLogic.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/dialogs/SdkDialogs.h"
#include "game/shop/DataOrder.h"
#include "game/shop/HotAirBalloons.h"
#include "game/shop/offerpanels/UIPurchaseIslandLogic.h"

namespace {

// Experience values that give levels 6 and 5 in the shipped level table; BalloonConditions asserts
// this before it uses them.
constexpr int kLevel6Exp = 70, kLevel5Exp = 55;

// SetUp brings the game to a quiet main board: consent given, popups closed and, with ads on, a
// video loaded. The tests then place pieces with Put, make the merge's piece with MergeInto and
// step time until the balloon or the video reaches the state they need. Bring joins these steps
// for tests that start from a balloon already there.
class Balloons : public BootTest {
 protected:
  // The choice is made in the constructor because SetUp, which boots the game, runs after it.
  explicit Balloons(bool ads = true) { withAds = ads; }
  void SetUp() override {
    BootTest::SetUp();
    RunBoot();
    ASSERT_TRUE(record().finished) << record().error;
    // Gives the game up to 8 seconds to enter, agreeing to a consent dialog at whichever step it
    // shows.
    for (double t = 0; t < 8 && !GameManager::Instance()->enterGame; t += 0.05) {
      for (auto* consent : engine::FindObjectsOfType<ZenkorSDK::UIGDPRConfirmDialog>())
        if (consent->GetDialogActiveSelf()) consent->ClickAgree();
      app.Step(0.05f);
    }
    ASSERT_TRUE(GameManager::Instance()->enterGame);
    app.RunFor(2.5);
    // A second pass, for a dialog that came up only after the game was entered.
    for (auto* consent : engine::FindObjectsOfType<ZenkorSDK::UIGDPRConfirmDialog>())
      if (consent->GetDialogActiveSelf()) consent->ClickAgree();
    ASSERT_TRUE(map());
    // The start's own popups (the first area's clear-fog offer) would hold the drift.
    for (int round = 0; round < 5 && UIManager::Instance()->GetUICount() != 0; ++round) {
      // The open panels are copied out first, because closing one can change uiList while it is
      // being walked.
      std::vector<ModuleEnum> open;
      for (const UIObject& o : UIManager::Instance()->uiList) open.push_back(o.moduleEnum);
      for (ModuleEnum m : open) UIManager::Instance()->CloseUI(m);
      // Closing one popup may let the next one open, hence up to five rounds with a second between
      // them.
      app.RunFor(1.0);
    }
    ASSERT_EQ(UIManager::Instance()->GetUICount(), 0)
        << static_cast<int>(UIManager::Instance()->uiList.front().moduleEnum);
    // Without ads no video would load, and this wait would fail the setup.
    if (withAds) {
      ASSERT_TRUE(StepUntil([] { return ADManager::Instance()->IsShowAD("4Plus1"); })) << "a video loads";
    }
  }
  // Tests the condition before each step, so one that already holds costs no game time, and once
  // more after the last step. The default of 10 seconds is about 200 steps of 0.05.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    for (double t = 0; t < seconds; t += 0.05) {
      if (done()) return true;
      app.Step(0.05f);
    }
    return done();
  }
  static UIMap* map() { return BoardScene::Get().map.get(); }
  // The experience is written straight into the record, so the level has to be brought into line
  // with the same number by hand.
  static void SetLevelExp(int exp) {
    DataUser::Instance()->GetDataUser().exp = exp;
    LevelManager::Instance()->SetLevelData(exp);
  }
  // The middle of the screen in world units, the point from which Put and MergeInto look for a
  // free tile.
  static engine::Vector3 ScreenCentre() {
    engine::Camera* camera = BoardScene::Get().control->gameCamera.get();
    return camera->ScreenToWorldPoint({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0});
  }
  // A piece on the free tile nearest the screen's centre; its tile.
  static UIGrass* Put(const std::string& obid) {
    // Each placed piece takes its tile, so repeated calls fill the board outward from the centre.
    // Null comes back when no tile is free or the piece is not made.
    UIGrass* grass = map()->GetGrassWithMinDis(ScreenCentre());
    if (!grass) return nullptr;
    return PieceManager::Instance()->CreatePieceById(obid, grass->tile, nullptr, CreatePieceSource::Normal, nullptr,
                                                     false)
               ? grass
               : nullptr;
  }
  // What a merge into `obid` makes on the free tile nearest the centre.
  static UIGrass* MergeInto(const std::string& obid) {
    // The tile is kept and returned because the balloon's place is measured from it. A free tile
    // must be left on the board.
    UIGrass* grass = map()->GetGrassWithMinDis(ScreenCentre());
    std::vector<std::unique_ptr<MergeObject>> made;
    made.push_back(PieceManager::Instance()->MakePieceData(obid, CreatePieceSource::Normal, nullptr));
    // This goes through the map's CreatePieces, unlike Put, which asks the PieceManager for a
    // single piece. The tests use it for the piece that is to bring the balloon; the list is
    // handed over and empty afterwards.
    map()->CreatePieces(std::move(made), grass);
    return grass;
  }
  // Balloons that are hidden or already closing are left out, so the list can be empty while an
  // object still exists.
  static std::vector<UIHotAirBalloonAdLogic*> AdBalloons() {
    std::vector<UIHotAirBalloonAdLogic*> out;
    for (auto* b : engine::FindObjectsOfType<UIHotAirBalloonAdLogic>())
      if (b->gameObject()->activeSelf() && !b->UIIsClose()) out.push_back(b);
    return out;
  }
  // The day's count for the "4Plus1" placement; the tests compare it before and after, not against
  // a fixed number.
  static int Views() { return DataVideo::Instance()->GetMaxLimit("4Plus1"); }
  static int Count(const std::string& obid) { return static_cast<int>(map()->GetAllPiecesByObid(obid).size()); }
  // Three A4 stand, and a merge makes the fourth: the balloon comes.
  UIHotAirBalloonAdLogic* Bring() {
    // The level comes first: the conditions are judged when the merge's piece is made.
    SetLevelExp(kLevel6Exp);
    for (int i = 0; i < 3; ++i) Put("A4");
    tile = MergeInto("A4");
    app.Step();
    // Null for no balloon and also for more than one, so a caller's null check covers both.
    return AdBalloons().size() == 1 ? AdBalloons().front() : nullptr;
  }
  // The tile of the merge's piece, set by Bring.
  UIGrass* tile = nullptr;
};

// One row of the condition table: the setup in exp, standing and ads, the expected outcome in
// comes.
struct BalloonCase {
  const char* name;
  int exp;
  int standing;  // A4 already on the board when the merge makes one more
  bool ads;
  bool comes;
};

class BalloonConditions : public Balloons, public ::testing::WithParamInterface<BalloonCase> {
 protected:
  // GetParam can be used this early because it is static and gtest sets the parameter before it
  // constructs the fixture.
  BalloonConditions() : Balloons(GetParam().ads) {}
};

// The first case meets every condition and each of the others breaks just one: level 5, a fifth
// piece (4 standing and 1 made), or no video.
TEST_P(BalloonConditions, TheMergeBringsTheBalloonOnlyForExactlyFourFromLevelSixWithAVideo) {
  const BalloonCase& c = GetParam();
  SetLevelExp(c.exp);
  ASSERT_EQ(LevelManager::Instance()->GetUserLevel(), c.exp == kLevel6Exp ? 6 : 5);
  for (int i = 0; i < c.standing; ++i) ASSERT_NE(Put("A4"), nullptr);
  const int views = Views();
  UIGrass* at = MergeInto("A4");
  app.Step();
  // Shows that the merge's piece was made in every case, so a missing balloon is down to the
  // conditions and not to a missing piece.
  ASSERT_EQ(Count("A4"), c.standing + 1);
  const std::vector<UIHotAirBalloonAdLogic*> made = AdBalloons();
  ASSERT_EQ(made.size(), c.comes ? 1u : 0u);
  EXPECT_EQ(Views(), views + (c.comes ? 1 : 0)) << "the view is counted when the balloon comes, pressed or not";
  if (!c.comes) return;
  EXPECT_EQ(made.front()->obid, "A4");
  // The balloon is expected 100 world units to the right of the merge's tile, at the same height,
  // within half a unit.
  const engine::Vector3 beside = at->transform()->position() + engine::Vector3{100, 0, 0};
  EXPECT_NEAR(made.front()->transform()->position().x, beside.x, 0.5f) << "beside the merge's tile";
  EXPECT_NEAR(made.front()->transform()->position().y, beside.y, 0.5f);
}

// The last argument names each case after its name field, so names must be unique and hold only
// letters, digits or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Merges, BalloonConditions,
                         ::testing::Values(BalloonCase{"FourAtLevelSix", kLevel6Exp, 3, true, true},
                                           BalloonCase{"FourAtLevelFive", kLevel5Exp, 3, true, false},
                                           BalloonCase{"Five", kLevel6Exp, 4, true, false},
                                           BalloonCase{"NoVideo", kLevel6Exp, 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Balloons, ItDriftsAfterItsArrivalStopsUnderAPanelAndDraggedPastTheCornerIsGoneWithoutReward) {
  UIHotAirBalloonAdLogic* b = Bring();
  ASSERT_NE(b, nullptr);
  const engine::Vector3 start = b->transform()->localPosition();
  // At 2.5 seconds the balloon has not moved yet; by 4 seconds, after the next run, it has.
  app.RunFor(2.5);
  EXPECT_EQ(b->transform()->localPosition().x, start.x) << "no drift while it arrives";
  app.RunFor(1.5);
  const engine::Vector3 drifting = b->transform()->localPosition();
  EXPECT_GT(drifting.x, start.x);
  EXPECT_LT(drifting.y, start.y) << "toward the lower right";

  // Any panel would need an argument of its own; this one takes the id of the area it sells.
  UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseIslandLogic, {std::string("Island1")});
  app.RunFor(0.5);
  // The position is taken half a second after the panel opens and compared a second later, so
  // movement before the panel stood does not count.
  const engine::Vector3 held = b->transform()->localPosition();
  app.RunFor(1.0);
  EXPECT_EQ(b->transform()->localPosition().x, held.x) << "a panel over the board stops the drift";
  UIManager::Instance()->CloseUI(ModuleEnum::UIPurchaseIslandLogic);
  app.RunFor(1.0);
  EXPECT_GT(b->transform()->localPosition().x, held.x);

  // A drag that ends past the corner: the next drifting frame takes it away.
  engine::Camera* camera = BoardScene::Get().control->gameCamera.get();
  // Pointer events are in screen pixels while the drift is in the canvas's local units, so a local
  // point goes through world space to the screen.
  engine::Transform* canvas = b->transform()->parent();
  auto screenOf = [&](engine::Vector3 local) {
    const engine::Vector3 s = camera->WorldToScreenPoint(canvas->TransformPoint(local));
    return engine::Vector2{s.x, s.y};
  };
  engine::PointerEventData e(nullptr);
  e.position = screenOf(b->transform()->localPosition());
  b->OnBeginDrag(e);
  // 5000 local units to the right is far enough to pass the target, which the check after the drag
  // confirms.
  e.position = screenOf(b->transform()->localPosition() + engine::Vector3{5000, 0, 0});
  b->OnDrag(e);
  // The drag alone carries the balloon to its target, with one unit of tolerance for the
  // conversion to pixels and back.
  EXPECT_GE(b->transform()->localPosition().x, b->targetPos.x - 1);
  b->OnEndDrag(e);
  const int ships = static_cast<int>(DataShip::Instance()->GetShipList().size());
  app.RunFor(0.5);
  EXPECT_TRUE(AdBalloons().empty()) << "drifted off";
  app.RunFor(2.0);
  // Still the three placed pieces and the merge's one; with no new ship either, the reward has not
  // gone anywhere else.
  EXPECT_EQ(Count("A4"), 4) << "nothing given";
  EXPECT_EQ(static_cast<int>(DataShip::Instance()->GetShipList().size()), ships);
}

TEST_F(Balloons, AFinishedVideoDropsThePieceAndTheBalloonHoldsStillUntilTheVideoAnswers) {
  UIHotAirBalloonAdLogic* b = Bring();
  ASSERT_NE(b, nullptr);
  app.RunFor(3.5);  // drifting
  b->RouteClick("RewardBtn");
  ASSERT_TRUE(b->waitingVideo());
  // The press only asks for the video; the position to compare is taken once it is showing.
  ASSERT_TRUE(StepUntil([] { return engine::TestAdNetwork::placeholderShowing(); }));
  const engine::Vector3 pressed = b->transform()->localPosition();
  app.RunFor(2.0);
  EXPECT_EQ(b->transform()->localPosition().x, pressed.x) << "held still while the video plays";

  // Closed before its end: nothing, and it floats on.
  ASSERT_TRUE(engine::TestAdNetwork::ClosePlaceholder());
  // The answer comes some steps after the video closes, and the balloon holds still until then.
  ASSERT_TRUE(StepUntil([b] { return !b->waitingVideo(); }, 3));
  app.RunFor(1.0);
  EXPECT_GT(b->transform()->localPosition().x, pressed.x);
  EXPECT_EQ(Count("A4"), 4);

  // The first video is used up, so the next press has to wait until the placement has one ready
  // again.
  ASSERT_TRUE(StepUntil([] { return ADManager::Instance()->IsVideoReady("4Plus1"); }));
  b->RouteClick("RewardBtn");
  // Both waits are needed: without the first, the second would hold at once, before the video had
  // started. Nobody closes this one, so it runs to its end.
  ASSERT_TRUE(StepUntil([] { return engine::TestAdNetwork::placeholderShowing(); }));
  ASSERT_TRUE(StepUntil([] { return !engine::TestAdNetwork::placeholderShowing(); }));
  ASSERT_TRUE(StepUntil([b] { return b->paid(); }, 3));
  app.RunFor(2.0);
  // Four from Bring and one from the video.
  EXPECT_EQ(Count("A4"), 5) << "the piece dropped";
  EXPECT_TRUE(AdBalloons().empty()) << "the balloon left";
}

TEST_F(Balloons, OnAFullBoardTheFinishedVideosPieceWaitsInALootShipAtTheBalloon) {
  // The balloon has to come before the board is filled, because the merge's piece needs a free
  // tile.
  UIHotAirBalloonAdLogic* b = Bring();
  ASSERT_NE(b, nullptr);
  while (map()->GetEmptyGrassCount() > 0) ASSERT_NE(Put("OB1_A"), nullptr);
  // Counted after the filling, so the check below sees just the ship the reward adds.
  const size_t ships = DataShip::Instance()->GetShipList().size();
  b->RouteClick("RewardBtn");
  ASSERT_TRUE(StepUntil([] { return engine::TestAdNetwork::placeholderShowing(); }));
  // This one wait covers the rest of the video and its answer.
  ASSERT_TRUE(StepUntil([b] { return b->paid(); }, 10));
  // Read now, because the balloon leaves during the next run and its pointer should not be used
  // after that.
  const engine::Vector3 at = b->transform()->position();
  app.RunFor(2.0);
  EXPECT_EQ(Count("A4"), 4);
  const std::vector<DataShip::ShipData*> list = DataShip::Instance()->GetShipList();
  ASSERT_EQ(list.size(), ships + 1) << "the piece waits in a ship";
  const DataShip::ShipData& ship = *list.back();
  EXPECT_EQ(ship.loots.at("A4"), 1);
  EXPECT_NEAR(ship.x, at.x, 1.0f);
  EXPECT_NEAR(ship.y, at.y, 1.0f);
  EXPECT_FALSE(engine::FindObjectsOfType<UIShipLogic>().empty()) << "its ship shows on the board";
}

class IslandBalloons : public Balloons {
 protected:
  // Island balloons come without a video, so ads are off and SetUp does not wait for one.
  IslandBalloons() : Balloons(false) {}
  // Bought-for islands out of the fog, their tiles waiting for the purchase, as their quests leave them.
  void OpenIslands() {
    // Each area is unlocked before its fog is cleared, and time runs before its tiles are marked.
    for (const char* id : {"Island1", "Island2"}) {
      map()->UnlockArea(id);
      map()->ClearFog(id);
    }
    app.RunFor(0.5);
    for (const char* id : {"Island1", "Island2"})
      for (UIGrass* g : map()->GetAllGrassByAreaId(id)) {
        // The tile is marked twice: in the saved map data, which the tests read back with
        // TileIsExist, and on the tile itself with SetPurple.
        DataMapFull::Instance()->AddTileByGrassIndex(map()->GetGrassIndex(g));
        g->SetPurple(true);
      }
    // This check puts up the balloons, so it comes after the tiles are marked as waiting.
    MapManager::Instance()->CheckIslandUnlockFogContidtion();
    app.RunFor(1.0);
  }
  // The areas as the shop port reports them; the comparisons depend on their order.
  static std::vector<std::string> Standing() { return ports::Use<Shop>().BalloonAreas(); }
  // Null when no balloon stands for the area, which is how the tests see that one has gone.
  static UIHotAirBalloonAdIslandLogic* Of(const std::string& id) {
    for (UIHotAirBalloonAdIslandLogic* b : balloons::Islands())
      if (b->areaId == id) return b;
    return nullptr;
  }
  static bool IsOpen(ModuleEnum m) { return UIManager::Instance()->IsExistAndOpenedUI(m); }
};

TEST_F(IslandBalloons, EachBuyableIslandGetsOneBalloonThatOpensItsPanelAndGoesWhenBoughtWithCrystals) {
  OpenIslands();
  EXPECT_EQ(Standing(), (std::vector<std::string>{"Island1", "Island2"}));
  // The same check run again, as the game may do with balloons already standing.
  MapManager::Instance()->CheckIslandUnlockFogContidtion();
  EXPECT_EQ(Standing().size(), 2u) << "no second balloon for an area";
  UIHotAirBalloonAdIslandLogic* b = Of("Island1");
  ASSERT_NE(b, nullptr);

  b->RouteClick("BuyBtn");
  b->RouteClick("BuyBtn");
  app.RunFor(1.0);
  ASSERT_TRUE(IsOpen(ModuleEnum::UIPurchaseIslandLogic));
  EXPECT_EQ(UIManager::Instance()->GetUICount(), 1) << "pressed twice, opened once";
  auto* panel =
      dynamic_cast<UIPurchaseIslandLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIPurchaseIslandLogic));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->areaId, "Island1");
  EXPECT_NE(Of("Island1"), nullptr) << "the balloon stays while the panel is open";

  // The player gets exactly the area's price, so a purchase charged once leaves 0.
  DataUser::Instance()->GetDataUser().crystal = MapManager::Instance()->GetAreaById("Island1")->price.begin()->second;
  panel->RouteClick("DiamondBtn");
  app.RunFor(1.0);
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), 0);
  EXPECT_EQ(Standing(), (std::vector<std::string>{"Island2"})) << "the bought island's balloon went";
  // The scene is searched as well as the shop's list, so a balloon dropped from the list but left
  // in the scene would be noticed.
  EXPECT_EQ(engine::FindObjectsOfType<UIHotAirBalloonAdIslandLogic>().size(), 1u) << "removed at once";
}

TEST_F(IslandBalloons, TheIslandSoldForMoneyIsDeliveredOnceByTheStoreAndItsBalloonGoes) {
  OpenIslands();
  const Area& cash = *MapManager::Instance()->GetAreaById("Island2");
  ASSERT_EQ(cash.price.begin()->first, Define::Currency::CASH) << "the shipped money route";
  // The store's answer is set for this key, and the delivered orders are counted by it.
  const std::string product = cash.purchaseKey;
  // Two purchases of the same island: the store reports the first once and the second twice.
  for (const auto answer : {engine::LocalStoreAnswer::Complete, engine::LocalStoreAnswer::Twice}) {
    // Set ahead of the press on the buy button, since it applies to the next purchase of this
    // product.
    engine::LocalStore::SetNextAnswer(product, answer);
    UIHotAirBalloonAdIslandLogic* b = Of("Island2");
    if (!b) {  // the first round bought it: stand it again for the second
      for (UIGrass* g : map()->GetAllGrassByAreaId("Island2"))
        DataMapFull::Instance()->AddTileByGrassIndex(map()->GetGrassIndex(g));
      // Before this, the tiles are marked as waiting again, as the first purchase freed them. The
      // balloon is then asked for directly, at the area's centre tile.
      ports::Use<Shop>().CreateBalloon("Island2", map()->GetGrassIndex(map()->GetGrassByTile(cash.centerTile)));
      b = Of("Island2");
    }
    ASSERT_NE(b, nullptr);
    b->RouteClick("BuyBtn");
    app.RunFor(1.0);
    auto* panel =
        dynamic_cast<UIPurchaseIslandLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIPurchaseIslandLogic));
    ASSERT_NE(panel, nullptr);
    // An area priced in cash must show the money button, which is the one pressed next.
    ASSERT_TRUE(panel->m_BuyBtn->gameObject()->activeSelf());
    panel->RouteClick("BuyBtn");
    app.RunFor(2.0);
    EXPECT_FALSE(IsOpen(ModuleEnum::UIPurchaseIslandLogic)) << "the board closed the panel";
    EXPECT_EQ(Of("Island2"), nullptr) << "and the balloon";
    for (UIGrass* g : map()->GetAllGrassByAreaId("Island2"))
      EXPECT_FALSE(DataMapFull::Instance()->TileIsExist(map()->GetGrassIndex(g)));
  }
  // Each matching delivered order adds 1. Two purchases make 2; a repeated report delivered as an
  // order of its own would make 3.
  int delivered = 0;
  for (const OrderObject& o : DataOrder::Instance()->record().orderList)
    delivered += o.produceName == product && o.status == DataOrder::kDelivered;
  EXPECT_EQ(delivered, 2) << "one delivery a purchase, the twice-reported one too";
}

TEST_F(IslandBalloons, AnIslandWonInARewardPanelIsFreedAndItsBalloonGoes) {
  OpenIslands();
  // An area is won like any other loot, with its id as the key.
  LootTable loots;
  loots["Island2"] = 1;
  int claimed = 0;
  // The panel gets a pointer to the local loot table, which stays alive to the end of the test.
  // The callback counts claims, so a second one would show.
  engine::Ref<UICommonInfoLogic> panel(UICommonInfoLogic::Create("", "", &loots, [&] { ++claimed; }));
  ASSERT_TRUE(panel);
  // Gives the panel time to open before its mask is pressed; that press claims the reward.
  app.RunFor(1.5);
  panel->m_Mask->onClick().Invoke();
  app.RunFor(1.0);
  EXPECT_EQ(claimed, 1);
  // Only the won island's balloon goes; the one for Island1 stays.
  EXPECT_EQ(Standing(), (std::vector<std::string>{"Island1"}));
  for (UIGrass* g : map()->GetAllGrassByAreaId("Island2"))
    EXPECT_FALSE(DataMapFull::Instance()->TileIsExist(map()->GetGrassIndex(g))) << "the won island is free";
}

}  // namespace
