// Go-to guidance on a real board: which piece each rule picks, with its ties, read from where the camera goes
// and which view shows an arrow.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/board/MergeObject.h"
#include "game/economy/DataUser.h"
#include "game/pieceviews/testing/FogBoardRun.h"
#include "game/pieceviews/testing/RecordingViews.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"

namespace {

using P = FogBoardRun;

// One piece to put on the board. The level is optional because 0 is a real override, which must
// differ from leaving the created level alone.
struct Placed {
  std::string obid;
  int x, y;
  std::optional<int> level = std::nullopt;  // a level set on the model after creation
  // Copied to the model only when that is a Plant; for other pieces it has no effect.
  int startCollectTime = 0;
};

// One row of a table: the pieces, the call under test and the piece it should pick.
struct GoCase {
  const char* what;
  std::vector<Placed> pieces;
  std::function<void(UIMap&)> go;
  int chosen;  // index into pieces, -1: nothing happens
};

engine::Vector3 CameraAt(P& fx) { return fx.camera()->transform()->position(); }

// Runs each case on a fresh board: it places the pieces, moves the camera far off, makes the call
// and tells the choice from where the camera ends. areas is the fog description given to the
// fixture; the default describes no area.
void RunCases(const std::vector<GoCase>& cases, const std::string& areas = "[]") {
  for (const GoCase& c : cases) {
    SCOPED_TRACE(c.what);
    P fx(areas);
    // The even resources' first-time hint arrow is not the go-to's: this player has seen it.
    DataUser::Instance()->SetShowMineMerge();
    // Kept in the order of the case's pieces, so that chosen is an index into both.
    std::vector<UIPiece*> views;
    int index = 0;
    for (const Placed& p : c.pieces) {
      UIPiece* v = fx.Put(p.obid, p.x, p.y, ++index);
      // A failed ASSERT returns from this function, so the cases after this one are not run
      // either.
      ASSERT_NE(v, nullptr) << p.obid;
      // Only the model's level changes and the id stays, so a case can hold an "A1" of level 0.
      if (p.level) P::Model(v)->level = *p.level;
      if (auto* plant = dynamic_cast<Plant*>(P::Model(v))) plant->startCollectTime = p.startCollectTime;
      views.push_back(v);
    }
    // Zoomed in so close that a glide centres the piece it frames.
    fx.camera()->SetOrthographicSize(100);
    // Far off the board, so that a glide to a piece shows as a change of position. The step has to
    // come before away is read, because the camera is brought back within the bounds in between.
    fx.camera()->transform()->SetPosition({-9000, -9000, CameraAt(fx).z});
    fx.run.app.Step();
    const engine::Vector3 away = CameraAt(fx);  // as far as the board's bounds let it go
    c.go(*fx.map());
    fx.run.app.RunFor(0.5);  // the glide
    if (c.chosen < 0) {
      EXPECT_EQ(CameraAt(fx).x, away.x) << "no glide";
      for (UIPiece* v : views) EXPECT_FALSE(v->isShowArrow) << "no arrow";
      continue;
    }
    const engine::Vector3 piece = fx.map()->PieceWorldPosition(views[c.chosen]);
    // The 100 has to equal the orthographic size set above, or the expected point would be worked
    // out for another zoom.
    const engine::Vector3 at = fx.map()->FramedOn({piece.x, piece.y}, 100);  // over it, as the bounds allow
    EXPECT_FLOAT_EQ(CameraAt(fx).x, at.x) << "the camera goes to piece " << c.chosen;
    EXPECT_FLOAT_EQ(CameraAt(fx).y, at.y);
    // The chosen piece is skipped: the camera has already identified it, and its arrow is not
    // asked about here.
    for (size_t i = 0; i < views.size(); ++i)
      if (static_cast<int>(i) != c.chosen) {
        EXPECT_FALSE(views[i]->isShowArrow) << "piece " << i << " shows no arrow";
      }
  }
}

// Along the first row, the grass-index order is the order of x.
TEST(GoToGuidance, TheFamilyRulesPickTheFirstOfTheHighestLevelAndMinesTheLast) {
  using B = Define::BuildingType;
  // Makes a call that ignores the map it is given and goes through the PieceManager by id. The
  // pointer is captured, not the text, so obid must outlive the call, as string literals do.
  auto quick = [](const char* obid) { return [obid](UIMap&) { PieceManager::Instance()->CameraQuickGo(obid); }; };
  // The number that ends a row is the expected index. In the first row a building of line A is
  // asked for: B6 has the highest level but is of another line, so A5 at index 1 wins over A3. Two
  // pairs of rows mark where the rules differ: equal buildings go to the smaller grass index and
  // mines to the larger, and level 0 rules out a building but not a mine.
  RunCases({
      {"a later building of a higher level wins", {{"A3", 0, 0}, {"A5", 1, 0}, {"B6", 2, 0}},
       [](UIMap& m) { m.GoToBuilding(Building(B::A, 1)); }, 1},
      {"of equal levels the smaller grass index", {{"A5", 0, 0}, {"A5", 1, 0}},
       [](UIMap& m) { m.GoToBuilding(Building(B::A, 7)); }, 0},
      {"a building of level 0 is never chosen", {{"A1", 0, 0, 0}}, [](UIMap& m) { m.GoToBuilding(Building(B::A, 1)); },
       -1},
      {"of two mines of the highest level the larger grass index", {{"MN_A", 1, 1}, {"MN_A", 4, 1}},
       [](UIMap& m) { m.GoToMine(Mine(B::A, 1)); }, 1},
      {"a lone mine of level 0 is chosen", {{"MN_A", 1, 1, 0}}, [](UIMap& m) { m.GoToMine(Mine(B::A, 1)); }, 0},
      {"PR_C4 goes to the highest C plant", {{"PR_C2", 0, 0}, {"PR_C3", 1, 0}, {"PR_A5", 2, 0}}, quick("PR_C4"), 1},
      {"PR_C4 without a C plant does nothing", {{"PR_A2", 0, 0}}, quick("PR_C4"), -1},
      {"Hard3 goes to the highest diamond pile", {{"Hard1", 0, 0}, {"Hard2", 1, 0}, {"Soft5", 2, 0}}, quick("Hard3"),
       1},
      {"Soft2 goes to the highest coin pile, whatever level is asked", {{"Soft1", 0, 0}, {"Soft3", 1, 0}},
       quick("Soft2"), 1},
      {"a food id goes to the highest food", {{"RC_A3", 0, 0, 3}, {"RC_A1", 1, 0, 1}}, quick("RC_A1"), 0},
      {"an id its kind's pattern does not match does nothing", {{"A3", 0, 0}}, quick("Worker1"), -1},
      {"a decoration by its character and level-free", {{"NPC_C1", 0, 0}, {"NPC_C3", 1, 0}, {"NPC_B4", 2, 0}},
       quick("NPC_C1"), 1},
      {"a character goes to its highest decoration", {{"NPC_C1", 0, 0}, {"NPC_C2", 1, 0}, {"NPC_B3", 2, 0}},
       quick("NPC_C"), 1},
      {"an obstacle of the wanted type only", {{"OB2_A", 0, 0}, {"OB3_B", 1, 0}}, quick("OB1_A"), 0},
      {"a resource", {{"HL2_A", 0, 0}, {"HL3_A", 1, 0}}, quick("HL1_A"), 1},
      {"a chest of the wanted type", {{"CH1_A", 0, 0, 1}, {"CH2_A", 1, 0, 2}}, quick("CH1_A"), 1},
      {"a castle by its letter", {{"AM", 1, 1, 1}, {"BM", 4, 1, 2}}, quick("AM"), 0},
      {"seed packs by level alone", {{"SK2_PR", 0, 0}, {"SK1_PR", 1, 0}}, quick("SK1_PR"), 0},
      {"colour boosters by level alone", {{"Boost_CR1", 0, 0}, {"Boost_CR2", 1, 0}}, quick("Boost_CR"), 1},
      {"worker boosters by level alone", {{"Boost_WR3", 0, 0}, {"Boost_WR1", 1, 0}}, quick("Boost_WR"), 0},
  });
}

TEST(GoToGuidance, MatchHarvestAndObstacleRulesWithTheirTies) {
  // One area that covers the single cell (0, 3), so a piece there is under fog and one at (1, 3)
  // is not.
  const std::string fogged = R"([{"Uid": "Fog 1", "Level": 1, "Center": )" + P::Pos(0, 3) + R"(, "Positions": [)" +
                             P::Pos(0, 3) + R"(], "Price": {"Currency": "Mana", "Amount": 5}}])";
  // In the first row PR_A1 has two pieces and is passed over, while PR_B1 has three, so its first
  // piece at index 2 is the answer. In the harvest row both level-5 plants beat the level-3 one,
  // and collection time 100 comes before 200, which gives index 2 again.
  RunCases({
      {"match skips an id with exactly two pieces",
       {{"PR_A1", 0, 0}, {"PR_A1", 1, 0}, {"PR_B1", 2, 0}, {"PR_B1", 3, 0}, {"PR_B1", 4, 0}},
       [](UIMap& m) { m.GoToMatch(); }, 2},
      {"nothing can merge: nothing happens", {{"PR_A1", 0, 0}, {"PR_A1", 1, 0}}, [](UIMap& m) { m.GoToMatch(); }, -1},
      {"the highest plant of level 4 or more, earliest collection first",
       {{"PR_A3", 0, 0}, {"PR_A5", 1, 0, std::nullopt, 200}, {"PR_B5", 2, 0, std::nullopt, 100}},
       [](UIMap& m) { m.GoToCollectIngredIent(); }, 2},
      {"a level-3 plant is never harvested", {{"PR_A3", 0, 0}}, [](UIMap& m) { m.GoToCollectIngredIent(); }, -1},
  });
  // Cell (0, 3) is unlocked but fogged; (1, 3) comes later in grass-index order than (0, 3).
  auto unlock = [](UIMap& m) { m.UnlockArea("Fog 1"); };
  // The two fog rows have the same layout and differ in their answer: the obstacle search skips
  // (0, 3) and gives 1, the chest search takes it and gives 0.
  RunCases(
      {
          {"kill-tree passes over an obstacle under fog", {{"OB2_A", 0, 3}, {"OB2_A", 1, 3}},
           [unlock](UIMap& m) {
             // The unlock is part of the call because RunCases builds the board itself and go is
             // the one place where a case can act on it.
             unlock(m);
             m.GoToKillTree("");
           },
           1},
          {"kill-tree of one id", {{"OB2_A", 1, 3}, {"OB3_A", 2, 3}},
           [](UIMap& m) { m.GoToKillTree("OB3_A"); }, 1},
          {"chest does not pass over a chest under fog", {{"CH1_A", 0, 3}, {"CH1_A", 1, 3}},
           [unlock](UIMap& m) {
             unlock(m);
             m.GoToChest(std::string());
           },
           0},
          {"currency by its kind number", {{"Soft2", 1, 3}, {"Mana2", 2, 3}},
           [](UIMap& m) { m.GoToCurrency(static_cast<int>(Define::Currency::MANA)); }, 1},
      },
      fogged);
}

TEST(GoToGuidance, ManaComesFromAPileElseFoodElseTheOrdersCharacter) {
  {
    // Each block has a fixture of its own, so the pieces of the first are not on the board of the
    // second.
    P fx("[]");
    fx.map()->GoToMana();  // no mana, food or orders: nothing, and nothing thrown
    UIPiece* low = fx.Put("Mana1", 0, 0, 1);
    UIPiece* high = fx.Put("Mana3", 1, 0, 2);
    UIPiece* food = fx.Put("RC_A1", 2, 0, 3);
    // Mana3 beats Mana1 by level, and the food on the board is left alone as long as there is a
    // mana pile.
    fx.map()->GoToMana();
    EXPECT_TRUE(high->isShowArrow) << "the highest mana pile";
    EXPECT_FALSE(low->isShowArrow);
    EXPECT_FALSE(food->isShowArrow) << "food only without mana";
  }
  {
    P fx("[]");
    // A reference to the recorder's own list, cleared before each further call so that an
    // expectation sees the tips of one call only.
    std::vector<std::string>& tipped = RecordingViews::Install().calls;
    // The orders as the test sets them; none unset.
    struct OrderList final : Orders::Absent {
      std::optional<std::string> minDelay, canMake;
      std::vector<std::string> characters;
      std::optional<std::string> OrderMinDelay() override { return minDelay; }
      std::optional<std::string> OrderCanMake() override { return canMake; }
      std::vector<std::string> OrderCharacters() override { return characters; }
    };
    auto owned = std::make_unique<OrderList>();
    // Taken before the pointer is moved into the port, so the test can go on changing the orders
    // that the board reads.
    OrderList& orders = *owned;
    ports::Install<Orders>(std::move(owned));
    // Both are set, to show which one wins; the steps below then take them away one at a time.
    orders.minDelay = "NPC_B";
    orders.canMake = "NPC_A";
    fx.Put("NPC_A", 0, 0, 1);
    fx.Put("NPC_B", 1, 0, 2);
    fx.map()->GoToMana();
    EXPECT_EQ(tipped, std::vector<std::string>{"loot tips NPC_B"})
        << "a started order's character before one that can be made";
    orders.minDelay.reset();
    tipped.clear();
    fx.map()->GoToMana();
    EXPECT_EQ(tipped, std::vector<std::string>{"loot tips NPC_A"});
    orders.canMake.reset();
    // With both ids unset the list of characters is the last resort, and no NPC_D was placed, so
    // there is no piece to tip.
    orders.characters = {"NPC_D"};
    tipped.clear();
    fx.map()->GoToMana();
    EXPECT_TRUE(tipped.empty()) << "a character without a piece: nothing more";
  }
}

TEST(GoToGuidance, TheSunGoesToASeasonSpriteBeforeAnySeasonalPiece) {
  P fx("[]");
  UIPiece* seasonal = fx.Put("SN_A1", 0, 0, 1);
  ASSERT_NE(seasonal, nullptr);
  // Two sprites, the first gone; the arrows counted per sprite, 100 for a wrong delay.
  struct TwoSprites final : Season::Absent {
    int arrows[2] = {0, 0};
    std::vector<Sprite> Sprites() override {
      std::vector<Sprite> s(2);
      s[1].exists = true;
      s[1].position = {123, 456, 0};
      return s;
    }
    // One count checks two things: a call with delay 5 adds 1 and any other delay adds 100. A
    // total of 1 therefore means one call with the right delay, while two right calls would give
    // 2.
    void ShowSpriteArrow(int index, float delay) override { arrows[index] += delay == 5 ? 1 : 100; }
  };
  auto owned = std::make_unique<TwoSprites>();
  TwoSprites& season = *owned;
  ports::Install<Season>(std::move(owned));
  // An alias, so it shows calls made after this line. Like season, it points into the installed
  // port and must not be read once another Season is installed.
  const int& arrows = season.arrows[1];
  fx.map()->GoToSun();
  fx.run.app.RunFor(0.5);
  EXPECT_EQ(arrows, 1) << "the first sprite that still exists, for 5 s";
  EXPECT_FLOAT_EQ(CameraAt(fx).x, fx.map()->FramedOn({123, 456}, fx.camera()->orthographicSize()).x)
      << "the camera frames the sprite";
  EXPECT_FALSE(seasonal->isShowArrow) << "the seasonal pieces are not looked at";
  EXPECT_EQ(season.arrows[0], 0);
  // With the sprites gone the same call falls back to the seasonal piece, which it left alone
  // before.
  ports::Install<Season>(std::make_unique<Season::Absent>());
  fx.map()->GoToSun();
  EXPECT_TRUE(seasonal->isShowArrow);
}

}  // namespace
