// Obstacles and resource holders on a real board with the economy's energy and workers: a three-cut obstacle
// cleared over its steps (two 2 s cuts, then the timed last one), each cut's energy paid once; the last loot
// waiting on a full board; the resource's plain odd levels and the even level's last loot with its bonus; the one
// cut bubble of the board; the cancel, and the tap's free finish.
#include "game/pieceviews/UIObstacle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/board/BoardPorts.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIGreenBar.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/pieceviews/UIMiniPopup.h"
#include "game/pieceviews/UIRemoveObstacleLogic.h"
#include "game/pieceviews/UIRemoveObstacleTimeLogic.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Panels.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using view_test_parts::kNow;

// Builds one row of the Obstacles table as JSON text. `weights` is spliced in raw, so it has to be
// a complete JSON array, and `uid` is not escaped. The price is in energy, and the step reward is
// the same single coin in each row.
std::string Step(const char* uid, int delay, int energy, int pieces, const std::string& weights) {
  return std::string("{\"Uid\": \"") + uid + "\", \"Delay\": " + std::to_string(delay) +
         ", \"PieceAmount\": " + std::to_string(pieces) + ", \"PieceWeights\": " + weights +
         ", \"Price\": {\"Currency\": \"Energy\", \"Amount\": " + std::to_string(energy) + "}" +
         ", \"StepRewards\": [{\"Currency\": \"Coins\", \"Amount\": 1}]}";
}

// With a single candidate in the list a roll has one possible result, so the tests can name the
// exact piece they expect.
const std::string kSoft = R"([{"Uid": "Soft1", "Weight": 1}])";
const std::string kPlant = R"([{"Uid": "PR_A1", "Weight": 1}])";

// The three A rows give the steps of a three-cut obstacle different prices (1, 2 and 3 energy), so
// the running total of 1, 3, 6 shows which step was charged. OB3_A alone yields A1, which tells
// the last cut's loot from the Soft1 of the earlier cuts.
const board::testing::Tables& ObstacleTables() {
  static const board::testing::Tables tables = {
      {"Pieces", R"([{"Uid": "A1", "Delay": 0}, {"Uid": "Soft1", "Delay": 0}])"},
      {"Obstacles", "[" + Step("OB1_A", 20, 1, 1, kSoft) + "," + Step("OB2_A", 40, 2, 1, kSoft) + "," +
                        Step("OB3_A", 45, 3, 1, R"([{"Uid": "A1", "Weight": 1}])") + "," +
                        Step("OB1_B", 20, 1, 3, kSoft) + "," + Step("HL1_A", 20, 1, 1, kSoft) + "," +
                        Step("HL2_A", 30, 2, 2, kPlant) + "]"},
      {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
      {"Castle", "[]"},
      {"piecesSpawn", "[]"},
      {"EventItemTemp", "[]"},
      {"CastleExchange", "[]"},
  };
  return tables;
}

using view_test_parts::Tips;

class ObstacleBoard : public ::testing::Test {
 protected:
  // `b` is a member and so already exists when this runs; the clock, tables and user data are put
  // in place here before the manager's Init and before a test puts a piece down.
  void SetUp() override {
    GameClock::SetSource(clock);
    engine::Gestures::SetOverGuiTest(nullptr);
    PieceManager::Instance()->LoadData(board::testing::MapTables(ObstacleTables()));
    DataUser::Instance()->Init();
    // Enough for the dearest run here, the 1 + 2 + 3 = 6 energy of a full three-cut obstacle.
    DataUser::Instance()->GetDataUser().curEnergy = 20;
    b.views.run.manager->Init();
    ports::Install<Panels>(std::make_unique<Tips>());
    board::InstallPorts();
    tipToken = GameEvent::SHOW_TIP.AddListener([this](const std::string& text) { tips.push_back(text); });
    // The id is copied when the event fires, so a test can check it after the obstacle has left
    // the board. A null obstacle is recorded as "?" and still shows up in the list.
    clearedToken = GameEvent::OBSTACLE_CLEARED.AddListener([this](Obstacle* o) { cleared.push_back(o ? o->obid : "?"); });
  }
  // Both listeners capture this fixture, and each test gets a new one. Left registered, they would
  // be called on a destroyed object by the next test's events.
  void TearDown() override {
    GameEvent::SHOW_TIP.RemoveListener(tipToken);
    GameEvent::OBSTACLE_CLEARED.RemoveListener(clearedToken);
  }

  // Runs the game in frames of 1/60 s, moving the clock before each board step so that the frame
  // sees the new time. Wait(0.5f) is about 30 frames; zero or less runs none.
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      clock->AdvanceSeconds(1.0 / 60);
      b.Step();
    }
  }
  // A wrong view type is reported by a non-fatal check and returned as null, so the caller has to
  // test the pointer before using it.
  UIObstacle* Put(const std::string& obid, int x, int y, const MergeObject* fields = nullptr) {
    auto* view = dynamic_cast<UIObstacle*>(b.Put(obid, x, y, fields));
    EXPECT_NE(view, nullptr) << obid << " is made as an obstacle view";
    return view;
  }
  void TapTile(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
  }
  // Taps the middle of a control. The step beforehand gives a control that was just created a
  // frame to settle before its corners are read. Corners 0 and 2 are diagonal, so their mean is
  // the centre whatever the pivot: (0, 0) and (100, 40) give (50, 20).
  void TapControl(engine::Component* control) {
    b.Step();
    auto* rt = control->gameObject()->transformAs<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    const engine::Vector3 s = b.camera()->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    b.Press({s.x, s.y});
    b.Release();
  }
  // A borrowed pointer, null while no bubble is open. Ask for it again after a tap instead of
  // keeping it, since a tap can open or close the bubble.
  UIRemoveObstacleLogic* Bubble() { return UIMiniPopup::Instance()->uiRemoveObstacle.get(); }
  // A tap on the piece opens its cut bubble, and a press on the bubble's button starts the cut.
  void Cut(int x, int y) {
    TapTile(x, y);
    UIRemoveObstacleLogic* bubble = Bubble();
    ASSERT_NE(bubble, nullptr) << "the tap offers a cut";
    TapControl(bubble->m_ClickBtn.get());
  }
  static int Energy() { return DataUser::Instance()->GetDataUser().curEnergy; }
  // Counts the workers that are free, not those cutting: 2 at rest and 1 while a cut runs.
  static int Idle() { return DataUser::Instance()->GetDataUser().curWorker; }
  // Falls back to a shared empty record when the board has none for the piece, so a check can read
  // a field without a null test.
  const PieceSaveData& Saved(BoardPiece* p) const {
    static const PieceSaveData none;
    const PieceSaveData* s = b.Saved(p);
    return s ? *s : none;
  }
  // Every free tile but `keep` taken by a plain piece.
  void FillBoard(std::vector<std::pair<int, int>> keep) {
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) {
        // Occupied tiles are skipped as well, so the obstacle under test stays where it was put.
        // The loop bounds must match the size given to `b`.
        const bool kept = std::find(keep.begin(), keep.end(), std::pair{x, y}) != keep.end();
        if (!kept && !b.PieceOn(x, y)) b.Put("A1", x, y);
      }
  }

  // kNow is widened to 64 bits before the multiplication, because a present-day time in
  // milliseconds does not fit in 32 bits.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  FingerBoard b{5, 5};
  std::vector<std::string> tips, cleared;
  PubSub::Token tipToken{}, clearedToken{};
};

TEST_F(ObstacleBoard, AThreeCutObstacleIsClearedOverItsStepsPayingEachCutsEnergyOnce) {
  UIObstacle* view = Put("OB3_A", 2, 2);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Idle(), 2);
  const int energy = Energy();

  for (int cut = 1; cut <= 2; ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    TapTile(2, 2);
    ASSERT_NE(Bubble(), nullptr);
    EXPECT_FALSE(Bubble()->ShowsDuration()) << "an intermediate cut shows no duration";
    EXPECT_EQ(Bubble()->FrameSprite(), "img_map_bubble_medium");
    // The bubble counts the cut on offer among those left: 3 before the first cut, 2 before the
    // second.
    EXPECT_EQ(Bubble()->LifeValue(), 3 - (cut - 1));
    TapControl(Bubble()->m_ClickBtn.get());
    // The total paid so far: 1 after the first cut, 1 + 2 = 3 after the second.
    EXPECT_EQ(Energy(), energy - (cut == 1 ? 1 : 3)) << "the step's energy, once";
    EXPECT_EQ(Idle(), 1) << "a worker cuts";
    EXPECT_EQ(Saved(view).cutTimes, cut);
    // A non-zero start time marks a running cut; it returns to 0 when the cut ends, which is
    // checked after the wait.
    EXPECT_GT(Saved(view).lastActiveTime, 0);
    EXPECT_TRUE(view->charWorker);
    TapTile(2, 2);
    EXPECT_EQ(Energy(), energy - (cut == 1 ? 1 : 3)) << "a tap during the cut pays nothing";
    // Slightly more than the 2 s of an intermediate cut, so that frame rounding cannot leave it
    // unfinished.
    Wait(2.1f);
    EXPECT_EQ(Idle(), 2) << "the worker is back after 2 s";
    EXPECT_EQ(Saved(view).lastActiveTime, 0);
    ASSERT_EQ(view->data->loots.size(), 1u);
    EXPECT_TRUE(view->ShowsLootTips());
    TapTile(2, 2);  // the loot onto the board
    EXPECT_TRUE(view->data->loots.empty());
    EXPECT_FALSE(view->ShowsLootTips());
    ASSERT_TRUE(view->uiGreenMiniBar) << "the bar counts the cuts left";
    // Unlike the bubble's value, this one leaves out the cut just made: 2 after the first, 1 after
    // the second.
    EXPECT_EQ(view->uiGreenMiniBar->curValue, 3 - cut);
  }

  TapTile(2, 2);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_TRUE(Bubble()->ShowsDuration());
  EXPECT_EQ(Bubble()->FrameSprite(), "img_map_bubble_long");
  EXPECT_EQ(Bubble()->m_Time->text(), "00:45");
  TapControl(Bubble()->m_ClickBtn.get());
  EXPECT_EQ(Energy(), energy - 6);
  ASSERT_TRUE(view->uiRemoveObstacleTimeLogic) << "the last cut counts down";
  // Leaves 25 s of the 45. A tap would now finish the cut free, so the test only waits and lets
  // the countdown run out by itself.
  Wait(20);
  EXPECT_EQ(Saved(view).cutTimes, 3);
  EXPECT_GT(Saved(view).lastActiveTime, 0) << "still cutting";
  // 20 + 26 = 46 s in all, one second past the delay.
  Wait(26);
  EXPECT_EQ(Saved(view).lastActiveTime, 0);
  EXPECT_EQ(Idle(), 2);
  ASSERT_EQ(view->data->loots.count("A1"), 1u);

  TapTile(2, 2);
  // The piece leaves only after the click animation, and 0.5 s covers the 0.4 s of kRemoveDelay.
  Wait(0.5f);
  EXPECT_THAT(cleared, ::testing::ElementsAre("OB3_A"));
  UIPiece* after = b.PieceOn(2, 2);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->obid, "A1") << "the last loot takes the obstacle's tile";
  EXPECT_EQ(Energy(), energy - 6);
}

TEST_F(ObstacleBoard, ALastCutsLootWaitsOnAFullBoardAndStaysSaved) {
  Obstacle fields(Define::BuildingType::B, 1, false);
  // One cut made on a level 1 piece means the last cut is done. With loot in hand as well, the
  // test starts at the collecting stage and needs no energy, worker or countdown.
  fields.cutTimes = 1;
  fields.loots["Soft1"] = 3;
  UIObstacle* view = Put("OB1_B", 0, 0, &fields);
  ASSERT_NE(view, nullptr);
  FillBoard({{0, 0}});
  TapTile(0, 0);
  EXPECT_THAT(tips, ::testing::ElementsAre("tip 7"));
  // The last piece could use the obstacle's own tile, but the two before it need free ones, so
  // nothing is handed out and all three stay.
  EXPECT_EQ(view->data->loots["Soft1"], 3);
  EXPECT_EQ(Saved(view).loots.at("Soft1"), 3);

  b.map()->GetGrassByXY(4, 4)->RemovePiece(true);
  b.map()->GetGrassByXY(4, 3)->RemovePiece(true);
  TapTile(0, 0);
  // Two tiles were freed, so 3 - 2 = 1 piece is left. The obstacle has to stay until that one is
  // taken, as it will replace it.
  EXPECT_EQ(view->data->loots["Soft1"], 1) << "two fit, one waits";
  EXPECT_EQ(Saved(view).loots.at("Soft1"), 1);
  EXPECT_TRUE(cleared.empty());
  TapTile(0, 0);
  Wait(0.5f);
  EXPECT_THAT(cleared, ::testing::ElementsAre("OB1_B"));
  ASSERT_NE(b.PieceOn(0, 0), nullptr);
  EXPECT_EQ(b.PieceOn(0, 0)->obid, "Soft1") << "the last piece takes the obstacle's tile, full board or not";
}

TEST_F(ObstacleBoard, AnOddResourceIsAPlainPieceAndAnEvenOnesLastLootTakesItsTileAndDropsTheBonus) {
  UIObstacle* odd = Put("HL1_A", 0, 0);
  ASSERT_NE(odd, nullptr);
  TapTile(0, 0);
  EXPECT_EQ(Bubble(), nullptr) << "an odd resource has no cut bubble";

  Res fields(Define::BuildingType::A, 2, false);
  // Both cuts of the level 2 resource are done, so the first tap goes straight to the last loot.
  fields.cutTimes = 2;
  fields.loots["PR_A1"] = 2;
  UIObstacle* even = Put("HL2_A", 2, 2, &fields);
  ASSERT_NE(even, nullptr);
  TapTile(2, 2);
  Wait(0.5f);
  EXPECT_THAT(cleared, ::testing::ElementsAre("HL2_A"));
  ASSERT_NE(b.PieceOn(2, 2), nullptr);
  EXPECT_EQ(b.PieceOn(2, 2)->obid, "PR_A1") << "the first loot takes the tile";
  // The whole board is counted because the test does not depend on which tiles the drops choose.
  // The two plants are the one on the resource's tile and one elsewhere.
  int plants = 0, bonus = 0;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (UIPiece* p = b.PieceOn(x, y)) {
        plants += p->obid == "PR_A1";
        bonus += p->obid == "HL3_A";
      }
  EXPECT_EQ(plants, 2);
  EXPECT_EQ(bonus, 1) << "the next odd resource drops beside it";
}

TEST_F(ObstacleBoard, AnEvenResourcesLastLootOnAFullBoardWaitsWithoutTakingTheBonusYet) {
  Res fields(Define::BuildingType::A, 2, false);
  fields.cutTimes = 2;
  fields.loots["PR_A1"] = 2;
  // The cast to UIRes is needed for IsCheckLoot, which the base view does not have.
  auto* even = dynamic_cast<UIRes*>(Put("HL2_A", 0, 0, &fields));
  ASSERT_NE(even, nullptr);
  FillBoard({{0, 0}});
  TapTile(0, 0);
  EXPECT_THAT(tips, ::testing::ElementsAre("tip 7"));
  EXPECT_FALSE(even->IsCheckLoot) << "nothing was committed";
  EXPECT_EQ(even->data->loots["PR_A1"], 2);
}

TEST_F(ObstacleBoard, OnlyOneCutBubbleIsOpenAndItStandsHigherOverTheLastCut) {
  UIObstacle* first = Put("OB3_A", 1, 1);
  Obstacle fields(Define::BuildingType::A, 3, false);
  // Two of three cuts made, so this piece's next cut is the last and its bubble stands at 200
  // rather than 170.
  fields.cutTimes = 2;
  UIObstacle* second = Put("OB3_A", 3, 3, &fields);
  ASSERT_TRUE(first && second);
  UIMiniPopup::Instance()->Show(first);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(Bubble()->curObstacle.get(), first);
  EXPECT_FLOAT_EQ(Bubble()->transform()->position().y - first->transform()->position().y, 170);
  UIMiniPopup::Instance()->Show(second);
  EXPECT_EQ(Bubble()->curObstacle.get(), first) << "the second opens nothing while the first is open";
  // Closing the first piece's operation drops the bubble, which frees the board's single place for
  // the second.
  first->CloseOperation();
  EXPECT_EQ(Bubble(), nullptr);
  UIMiniPopup::Instance()->Show(second);
  ASSERT_NE(Bubble(), nullptr);
  EXPECT_EQ(Bubble()->curObstacle.get(), second);
  EXPECT_FLOAT_EQ(Bubble()->transform()->position().y - second->transform()->position().y, 200);
}

TEST_F(ObstacleBoard, WithoutEnergyOrAWorkerTheCutIsRefusedAndThePieceUntouched) {
  UIObstacle* view = Put("OB3_A", 2, 2);
  DataUser::Instance()->GetDataUser().curEnergy = 0;
  Cut(2, 2);
  EXPECT_THAT(tips, ::testing::ElementsAre("tip 2"));
  DataUser::Instance()->GetDataUser().curEnergy = 5;
  DataUser::Instance()->GetDataUser().curWorker = 0;
  // The refusal left the bubble open, so its button is pressed again without a tap on the piece.
  // The 5 energy covers the first step's price of 1, so only the worker is lacking, and the
  // unchanged 5 at the end shows that this refusal charges nothing.
  TapControl(Bubble()->m_ClickBtn.get());
  EXPECT_THAT(tips, ::testing::ElementsAre("tip 2", "tip 1"));
  EXPECT_EQ(Saved(view).cutTimes, 0);
  EXPECT_EQ(Energy(), 5);
}

// A main screen whose shop button may be shown or not.
struct ShopButton final : Hud::Absent {
  bool shown = true;
  bool ShopIsActive() override { return shown; }
};

// Short of energy a cut shows the tip, then sends the player on only while the shop button shows and no free
// energy pack is held: to the energy pack offer when the shop may open it, else to the shop's energy tab with no
// free-energy kind.
TEST_F(ObstacleBoard, ACutShortOfEnergySendsThePlayerOnOnlyWhenTheShopCanServe) {
  using Shops = std::vector<std::vector<int>>;
  // The three flags set up the situation. `shop` lists the arguments expected in each call that
  // opens the shop and `lacking` the currencies passed to the pack offer; an empty list means that
  // no such call may happen.
  struct Case {
    const char* what;
    bool shopShown, freePack, packOffer;
    Shops shop;
    std::vector<std::string> lacking;
  };
  const Case cases[] = {
      {"the shop is still locked", false, false, false, {}, {}},
      {"a free energy pack is held", true, true, false, {}, {}},
      {"the energy pack may open", true, false, true, {}, {"Energy"}},
      {"else the shop", true, false, false, {{4, 0}}, {}},
  };
  view_test_parts::EnergyOffers offers(b.views.layer);
  UIObstacle* view = Put("OB3_A", 2, 2);
  DataUser::Instance()->GetDataUser().curEnergy = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hud = std::make_unique<ShopButton>();
    hud->shown = c.shopShown;
    ports::Install<Hud>(std::move(hud));
    // The port is replaced in both branches, otherwise the pack offer of one case would still
    // answer in the next.
    if (c.packOffer) ports::Install<Shop>(std::make_unique<view_test_parts::EnergyOffers::PackOffer>());
    else ports::Install<Shop>(std::make_unique<Shop::Absent>());
    DataUser::Instance()->GetDataUser().freebigEnergyPack = c.freePack;
    DataUser::Instance()->GetDataUser().freeScratchEnergyPack = false;
    offers.Clear();
    tips.clear();
    // A refused cut can leave the bubble open from the previous case, so the piece is tapped only
    // when there is none.
    if (!Bubble()) TapTile(2, 2);
    ASSERT_NE(Bubble(), nullptr);
    TapControl(Bubble()->m_ClickBtn.get());
    EXPECT_THAT(tips, ::testing::ElementsAre("tip 2"));
    EXPECT_EQ(offers.shopArgs, c.shop);
    EXPECT_EQ(offers.lacking, c.lacking);
    EXPECT_EQ(Saved(view).cutTimes, 0);
  }
  // Installed ports outlive the test, so the absent ones are put back for the tests that follow.
  ports::Install<Hud>(std::make_unique<Hud::Absent>());
  ports::Install<Shop>(std::make_unique<Shop::Absent>());
}

TEST_F(ObstacleBoard, ACancelGivesTheWorkerAndTheCutBackButNotTheEnergyAndTheTapFinishesFreeFrom30Seconds) {
  Obstacle fields(Define::BuildingType::A, 1, false);
  UIObstacle* view = Put("OB1_A", 2, 2, &fields);
  ASSERT_NE(view, nullptr);
  const int energy = Energy();
  Cut(2, 2);
  ASSERT_TRUE(view->uiRemoveObstacleTimeLogic);
  EXPECT_EQ(view->uiRemoveObstacleTimeLogic->delay, 20);
  // The cancel takes the cut count from 1 back to 0 and the idle workers from 1 to 2, while the
  // energy stays one lower. Cutting again is therefore a new cut with its own price.
  view->StopKillTree();
  EXPECT_EQ(Saved(view).cutTimes, 0);
  EXPECT_EQ(Idle(), 2);
  EXPECT_EQ(Energy(), energy - 1) << "the energy stays paid";
  EXPECT_FALSE(view->uiRemoveObstacleTimeLogic);

  Cut(2, 2);
  ASSERT_TRUE(view->uiRemoveObstacleTimeLogic);
  EXPECT_TRUE(view->uiRemoveObstacleTimeLogic->m_FreeBtn->gameObject()->activeSelf()) << "20 s: free";
  // No time passes between the cut and this tap, so all 20 s are still left. That is under the 31
  // s limit, and the tap ends the cut instead of offering the speed-up.
  TapTile(2, 2);
  EXPECT_EQ(Saved(view).lastActiveTime, 0) << "the tap finished it at once";
  // Finishing early still rolls the loot, which stays in hand until another tap collects it.
  EXPECT_EQ(view->data->loots.count("Soft1"), 1u);
  EXPECT_EQ(Idle(), 2);
}

}  // namespace
