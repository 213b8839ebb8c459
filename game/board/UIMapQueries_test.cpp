/*
 * Places one mixed set of pieces on a small board and checks which of them each list query
 * returns, in which order and how many times. The fixture first puts the pieces down and then
 * changes fog, tile and piece flags, so its tests start from the same state and may alter it
 * freely. Expected results are cell coordinates: a piece is given by its anchor, and a piece
 * covering several tiles can come back several times. Two further suites build their own boards,
 * one for choosing among castles and one for queries that depend on the camera.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "game/board/BoardPorts.h"
#include "game/board/testing/BoardRun.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Board.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"

namespace {

using board::testing::BoardRun;
using board::testing::LandTable;
using Cells = std::vector<std::pair<int, int>>;

// 6 x 5, every piece made in the order listed (no removals, so slot order is creation order):
//   row 0: chest, chest under unlocked fog, plant, food, building, special
//   castle anchored at (1, 2) over (0..1, 1..2); mine "MN_A1" anchored at (3, 2) over (2..3, 1..2)
//   row 1: red worker level 5 at (4, 1), level 4 at (5, 1)
//   row 2: character at (4, 2), worker piece at (5, 2)
//   row 3: obstacle on a purple tile, obstacle whose piece is unavailable, resource, Boost_CR, busy character
//   row 4: a second building at (0, 4)
class BoardQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    struct P {
      const char* obid;
      int x, y;
    };
    // The order of this list is part of the tests. The building at (4, 0) is put fifth and the one
    // at (0, 4) last, so building queries expect {4, 0} before {0, 4}.
    for (const P& p : std::vector<P>{{"CH1_A", 0, 0}, {"CH1_A", 1, 0},    {"PR_A1", 2, 0},    {"RC_A", 3, 0},
                                     {"A1", 4, 0},    {"SN_A1", 5, 0},    {"AM", 1, 2},       {"MN_A1", 3, 2},
                                     {"Boost_WR5", 4, 1}, {"Boost_WR4", 5, 1}, {"NPC_A", 4, 2}, {"Worker1", 5, 2},
                                     {"OB1_A", 0, 3}, {"OB2_A", 1, 3},    {"HL1_A", 2, 3},    {"Boost_CR", 3, 3},
                                     {"NPC_B", 4, 3}, {"A1", 0, 4}})
      ASSERT_TRUE(b.Put(p.obid, p.x, p.y)) << p.obid;
    // The second chest stays on the board under fog 1: piece queries leave it out, while
    // GetAllGrassesByObid still gives its tile.
    b.SetFog(1, 0, 1);
    // Here the tile's flag is cleared, and on the next line the piece's own flag at (1, 3).
    // GetAllObstaclePieces then expects only (1, 3), which shows that it goes by the tile.
    b.At(0, 3)->SetAvailable(false);
    Model(1, 3).IsAvailable = false;
    // A start time other than zero makes NPC_B busy: it remains a character but drops out of the
    // idle ones.
    Model(4, 3).startTime = 100;
  }
  // Goes from tile to piece to model without a null check, so the cell must hold a piece. The
  // reference lets a test change the model the board itself uses.
  MergeObject& Model(int x, int y) { return *b.map->GetPieceByGrass(b.At(x, y))->data; }

  // Thirty ground cells at width 6 give the five rows. GoogleTest builds a new fixture object for
  // each test, so changes do not carry over.
  BoardRun b{LandTable(6, std::vector<int>(30, 1))};
};

TEST_F(BoardQueries, EachListQueryFiltersKindTileAndPieceInSlotOrder) {
  UIMap& m = *b.map;
  // Four copies of the anchor, one for each tile covered, because these queries walk the tile
  // entries without removing duplicates. The parentheses choose the vector's count constructor.
  const Cells castle(4, {1, 2}), mine(4, {3, 2});
  struct Case {
    const char* query;
    std::function<std::vector<BoardPiece*>()> run;
    Cells expected;
  };
  const std::vector<Case> cases = {
      {"GetAllPiecesByObid CH1_A (the fogged one left out)", [&] { return m.GetAllPiecesByObid("CH1_A"); }, {{0, 0}}},
      {"GetAllChestPieces", [&] { return m.GetAllChestPieces(); }, {{0, 0}}},
      {"GetAllPlantPieces", [&] { return m.GetAllPlantPieces(); }, {{2, 0}}},
      {"GetAllFoodPieces", [&] { return m.GetAllFoodPieces(); }, {{3, 0}}},
      {"GetAllBuildingPieces", [&] { return m.GetAllBuildingPieces(); }, {{4, 0}, {0, 4}}},
      {"GetAllSpecialPieces", [&] { return m.GetAllSpecialPieces(); }, {{5, 0}}},
      {"GetAllCastlePieces (once per entry)", [&] { return m.GetAllCastlePieces(); }, castle},
      {"GetAllMinePieces (once per entry)", [&] { return m.GetAllMinePieces(); }, mine},
      {"GetAllBoostWR5Pieces", [&] { return m.GetAllBoostWR5Pieces(); }, {{4, 1}}},
      {"GetAllRedWorker", [&] { return m.GetAllRedWorker(); }, {{4, 1}}},
      {"GetAllCharacter (no worker piece)", [&] { return m.GetAllCharacter(); }, {{4, 2}, {4, 3}}},
      {"GetAllOrderCharacter (idle only)", [&] { return m.GetAllOrderCharacter(); }, {{4, 2}}},
      {"GetAllUselessCharacter (no order book: none)", [&] { return m.GetAllUselessCharacter(); }, {}},
      {"GetAllObstaclePieces (purple tile out, unavailable piece in)", [&] { return m.GetAllObstaclePieces(); },
       {{1, 3}}},
      {"GetAllObstacleAndResPieces", [&] { return m.GetAllObstacleAndResPieces(); }, {{1, 3}, {2, 3}}},
  };
  // EXPECT lets the loop go on after a mismatch, and the query text tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(b.Coords(c.run()), c.expected) << c.query;
}

TEST_F(BoardQueries, OrderBookAndRedWorkerFactsComeFromTheOrdersAndThePieces) {
  // Only these two questions get answers of their own; the rest keep what Orders::Absent gives.
  struct Book final : Orders::Absent {
    bool useless = false;
    bool CharacterHasOrder(std::string_view obid) override { return obid == "NPC_A"; }
    bool CharacterOrderUseless(std::string_view obid) override {
      // Both characters count as useless here, so when NPC_B is missing from the result the cause
      // is its start time and not the book.
      return useless && (obid == "NPC_A" || obid == "NPC_B");
    }
  };
  auto made = std::make_unique<Book>();
  // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the object
  // where it is, so the test can still flip useless after the install.
  Book& book = *made;
  ports::Install<Orders>(std::move(made));
  // NPC_A is idle but now has an order, and NPC_B is busy, so nobody is left. Without a book the
  // same query gives (4, 2).
  EXPECT_EQ(b.Coords(b.map->GetAllOrderCharacter()), Cells{});
  EXPECT_EQ(b.Coords(b.map->GetAllUselessCharacter()), Cells{});
  book.useless = true;
  EXPECT_EQ(b.Coords(b.map->GetAllUselessCharacter()), (Cells{{4, 2}})) << "the busy character is not idle";

  // Unbuilt building and special join unless already worked on; castle and mine when their view says so.
  EXPECT_EQ(b.Coords(b.map->GetAllCanUseRedWorkerPieces()), (Cells{{4, 0}, {5, 0}, {0, 4}}));
  // The cast holds because the piece at (0, 4) is a building. This and the next line take out (0,
  // 4) and (5, 0), then the mine joins with its four entries, while the castle's view flag stays
  // unset.
  static_cast<Building&>(Model(0, 4)).isBuildingActive = true;
  BoardRun::Of(b.map->GetPieceByGrass(b.At(5, 0))).usingRedWorker = true;
  BoardRun::Of(b.map->GetPieceByGrass(b.At(3, 2))).canUseRedWorker = true;
  EXPECT_EQ(b.Coords(b.map->GetAllCanUseRedWorkerPieces()), (Cells{{4, 0}, {3, 2}, {3, 2}, {3, 2}, {3, 2}}));
}

// What the economy's worker change sets off through the board's port: the work sites hear of the grown red worker
// only (not the level-4 one), once.
TEST_F(BoardQueries, ThePortTellsThePiecesOfTheGrownRedWorkers) {
  // The ports must be installed before ports::Use<Board>() is called below.
  board::InstallPorts();
  // One inner list is kept per event, so the final comparison checks the number of calls as well
  // as the workers.
  std::vector<Cells> told;
  const PubSub::Token heard = GameEvent::RED_WORKER_FINISHED_TIP.AddListener(
      [&](const std::vector<BoardPiece*>& workers) { told.push_back(b.Coords(workers)); });
  ports::Use<Board>().TellRedWorkers();
  // The listener holds a reference to the local list, so it has to be removed before the test
  // ends.
  GameEvent::RED_WORKER_FINISHED_TIP.RemoveListener(heard);
  EXPECT_EQ(told, (std::vector<Cells>{{{4, 1}}}));
}

TEST_F(BoardQueries, TileAndSingleResults) {
  UIMap& m = *b.map;
  // The tiles start at the anchor and run upwards within a column, then go one column left: x 1
  // with y 2 and 1, then x 0 with y 2 and 1.
  EXPECT_EQ(BoardRun::Coords(m.GetAllGrassesByObid("AM")), (Cells{{1, 2}, {1, 1}, {0, 2}, {0, 1}}))
      << "a castle gives its four tiles";
  EXPECT_EQ(BoardRun::Coords(m.GetAllGrassesByObid("CH1_A")), (Cells{{0, 0}, {1, 0}})) << "fog does not matter";
  UIGrass* mine = m.GetSpecifyMineByObid("MN_A");  // a mine's id names its type only
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(std::make_pair(mine->x, mine->y), std::make_pair(3, 2));
  Model(3, 2).level = 0;
  EXPECT_EQ(m.GetSpecifyMineByObid("MN_A"), nullptr) << "level 0 is passed over";

  const MergeObject& plant = Model(2, 0);
  EXPECT_EQ(m.GetPieceByObjectIndex(plant.objectIndex), m.GetPieceByGrass(b.At(2, 0)));
  EXPECT_EQ(m.GetPieceByObjectIndex(9999), nullptr);
  EXPECT_EQ(m.GetCastleById("AM"), m.GetPieceByGrass(b.At(1, 2)));
  EXPECT_EQ(m.GetCastleById("BM"), nullptr);
}

// Three castles of 2 x 2 tiles fill the 6 x 2 land, anchored at x 1, 3 and 5. The BM in the middle
// shows that the type counts as well as the position.
TEST(BoardQueriesCastles, TheLastTypeACastleInSlotOrderWins) {
  BoardRun b(LandTable(6, std::vector<int>(12, 1)));
  ASSERT_TRUE(b.Put("AM", 1, 1));
  ASSERT_TRUE(b.Put("BM", 3, 1));
  ASSERT_TRUE(b.Put("AM", 5, 1));
  EXPECT_EQ(b.map->GetCastleAM(), b.map->GetPieceByGrass(b.At(5, 1)));
  b.At(4, 0)->SetAvailable(false);  // one of the last castle's tiles, not its anchor
  EXPECT_EQ(b.map->GetCastleAM(), b.map->GetPieceByGrass(b.At(5, 1))) << "only the anchor tile is tested";
  // With the last AM's anchor unavailable the result falls back to the first AM at (1, 1), passing
  // over the BM between them.
  b.At(5, 1)->SetAvailable(false);
  EXPECT_EQ(b.map->GetCastleAM(), b.map->GetPieceByGrass(b.At(1, 1)));
}

TEST(BoardQueriesScreen, OnScreenQueriesFollowTheBoardCamera) {
  BoardRun b(LandTable(8, std::vector<int>(8, 1)));
  ASSERT_TRUE(b.Put("A1", 0, 0));
  ASSERT_TRUE(b.Put("Boost_CR", 1, 0));
  ASSERT_TRUE(b.Put("A1", 7, 0));
  for (int x : {0, 7}) static_cast<Building&>(*BoardRun::Of(b.map->GetPieceByGrass(b.At(x, 0))).data).isBuildingActive = true;
  b.SetFog(0, 0, 1);
  // The camera shows the left part of the row only.
  engine::Camera* cam = b.map->gameCamera.get();
  cam->SetOrthographicSize(300);
  // The camera is centred on tile (1, 0) and set back along z.
  cam->transform()->SetPosition(b.At(1, 0)->transform()->position() + engine::Vector3{0, 0, -3000});
  // These two asserts check the camera setup itself, so a wrong view stops the test here instead
  // of failing the queries below in a confusing way.
  ASSERT_TRUE(b.map->IsOnScreen(b.map->GetPieceByGrass(b.At(0, 0))));
  ASSERT_FALSE(b.map->IsOnScreen(b.map->GetPieceByGrass(b.At(7, 0))));

  // The second argument, (3, 0), is an empty tile that serves as the fallback and does not appear
  // when something matches.
  EXPECT_EQ(BoardRun::Coords(b.map->GetAllVisibleGrassesByObid("A1", b.At(3, 0))), (Cells{{0, 0}}))
      << "fog does not matter, the piece off screen is left out";
  EXPECT_EQ(BoardRun::Coords(b.map->GetAllVisibleGrassesByObid("B1", b.At(3, 0))), (Cells{{3, 0}}))
      << "nothing matched: the given tile";
  EXPECT_TRUE(b.map->GetAllVisibleGrassesByObid("B1", nullptr).empty());
  EXPECT_EQ(BoardRun::Coords(b.map->GetAllVisibleGrasses()), (Cells{{0, 0}, {1, 0}}));
  // With the fog lifted, only the piece's kind and its place on screen are left to decide the
  // result.
  b.SetFog(0, 0, 0);
  EXPECT_EQ(b.Coords(b.map->GetAllMergePieces()), (Cells{{0, 0}})) << "Boost_CR and the piece off screen are out";
}

}  // namespace
