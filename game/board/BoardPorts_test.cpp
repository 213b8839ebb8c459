// The saved board answering through its port, as in play: the workers on tasks (a plant being cleared among
// them), the red workers, the cleared areas, and the reminders' and the game controller's reads of them.
#include "game/board/BoardPorts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/board/DataMap.h"
#include "game/board/testing/BoardRun.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/testing/TimerCases.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TADynamicData.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

using economy_testing::EconomyRun;
using Kind = Define::PieceType;

// Works on saved records alone: each test writes pieces straight into DataMap and reads the
// answers back through the Board port. The totals cover whatever pieces the map holds at that
// moment, so a test that measures one piece has to empty the map first.
class SavedBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMap::Instance()->Init();
    DataMapFull::Instance()->Init();
    board::InstallPorts();
    // Taken once, so the start times below are offsets from one moment; a test that moves the
    // clock with SetNow must not build on it.
    now = run.Now();
  }
  // Numbers the piece itself and overwrites any index the caller set. Using one growing number as
  // both key and tile keeps records from replacing each other, and lets a test name the last
  // piece's tile as lastIndex.
  void Put(PieceSaveData piece) {
    piece.objectIndex = ++lastIndex;
    piece.grassIndex = lastIndex;
    DataMap::Instance()->GetDataMap().pieces.Set(piece.objectIndex, piece);
  }
  static Board& SavedBoard() { return ports::Use<Board>(); }

  EconomyRun run;
  int now = 0;
  int lastIndex = 0;
};

// The pieces pile up on one map, so each row must add exactly its own share to both running
// totals. After the first three rows the port must say 2 workers and 750 left (500 + 0 + 250);
// after the last, 8 workers and 1205.
TEST_F(SavedBoardTest, EveryTaskAWorkerRunsCountsAsABusyWorkerWithItsTimeLeftAHarvestedOutPlantToo) {
  struct Case {
    const char* what;
    Kind kind;
    int startedAgo;  // -1: not started
    int castTime;
    bool busy;
    int left;
    bool finished = false;
    bool redWorker = false;
    bool unearthing = false;  // a mine's unearthing rather than its build
  };
  const Case cases[] = {
      {"a building going up", Kind::BUILDING, 100, 600, true, 500},
      {"a finished building", Kind::BUILDING, 100, 600, false, 0, true},
      {"a castle being built", Kind::CASTLE, 50, 300, true, 250},
      {"a mine being rebuilt", Kind::MINE, 10, 100, true, 90},
      {"an obstacle being cleared", Kind::OBSTACLE, 20, 60, true, 40},
      {"a harvested-out plant growing back", Kind::PLANT, 5, 30, true, 25},
      {"an overdue clearing still holds its worker", Kind::RESOURCE, 500, 60, true, 0},
      {"a growing plant", Kind::PLANT, -1, 0, false, 0},
      {"a building a red worker builds", Kind::BUILDING, 0, 600, false, 0, false, true},
      // The time left counts what the worker count does not, and leaves out what it counts.
      {"a castle a red worker builds: its time counts", Kind::CASTLE, 100, 400, false, 300, false, true},
      {"a seasonal special going up: a busy worker, no time", Kind::SN, 100, 600, true, 0},
      {"a mine being unearthed: a busy worker, its time not counted", Kind::MINE, 30, 200, true, 0, false, false,
       true},
  };
  int busy = 0;
  int64_t left = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceSaveData piece;
    piece.dataType = c.kind;
    piece.castTime = c.castTime;
    piece.isBuildingActive = c.finished;
    piece.isRedWorker = c.redWorker;
    // Both plant rows get this level; what tells them apart is lastActiveTime, set 5 before now
    // for the one growing back and 0 for the other.
    if (c.kind == Kind::PLANT) piece.level = 4;  // curLimit 0: harvested out
    const int start = c.startedAgo < 0 ? 0 : now - c.startedAgo;
    if (c.kind == Kind::BUILDING || c.kind == Kind::CASTLE || c.kind == Kind::SN) piece.startBuildingTime = start;
    // The conditional yields the field itself, so just one of the mine's two start times is set
    // and the other keeps its default.
    if (c.kind == Kind::MINE) (c.unearthing ? piece.startUnearthTime : piece.startMineBuildingTime) = start;
    if (c.kind == Kind::OBSTACLE || c.kind == Kind::RESOURCE || c.kind == Kind::PLANT) piece.lastActiveTime = start;
    Put(piece);
    busy += c.busy;
    left += c.left;
    // Checked after each piece rather than once at the end, so a row that counts wrongly fails
    // under its own trace and two errors cannot cancel out.
    EXPECT_EQ(SavedBoard().BusyWorkers(), busy);
    EXPECT_EQ(SavedBoard().BusyWorkersRemainTime(), left);
  }
  EXPECT_EQ(GameManager::Instance()->GetWorkerWithWorking(), busy) << "the main screen's worker count reads it";
  EXPECT_EQ(GameManager::Instance()->GetRemainTimeWithWorking(), left);
}

TEST_F(SavedBoardTest, EachTasksTimeLeftStaysWithinItsLengthAtTheIntegerLimitsAndWithTheClockSetBack) {
  constexpr int kLength = 180;
  for (const Kind kind : {Kind::BUILDING, Kind::CASTLE, Kind::MINE, Kind::OBSTACLE}) {
    for (const timer_cases::Case& c : timer_cases::Cases(kLength)) {
      SCOPED_TRACE(testing::Message() << c.name << ", kind " << static_cast<int>(kind));
      // Emptied for each timer case, so the total below is this one piece's time and the piece
      // comes first in Mines() or Obstacles(), although lastIndex keeps growing.
      DataMap::Instance()->GetDataMap().pieces = {};
      run.SetNow(c.now);
      PieceSaveData piece;
      piece.dataType = kind;
      piece.castTime = kLength;
      // The kinds keep their start in different fields: a mine being built, an obstacle being
      // cleared, and buildings and castles sharing the third.
      if (kind == Kind::MINE) piece.startMineBuildingTime = c.start;
      else if (kind == Kind::OBSTACLE) piece.lastActiveTime = c.start;
      else piece.startBuildingTime = c.start;
      Put(piece);
      EXPECT_EQ(SavedBoard().BusyWorkersRemainTime(), c.left);
      if (kind == Kind::MINE) {
        EXPECT_EQ(SavedBoard().Mines().at(0).remaining, c.left);
      }
      if (kind == Kind::OBSTACLE) {
        EXPECT_EQ(SavedBoard().Obstacles().at(0).remaining, c.left);
      }
    }
  }
}

TEST_F(SavedBoardTest, OnlyGrownRedWorkersOutsideThePurpleFogAreCountedWithTheWorkTheyCarry) {
  // Counting all three would give 1400, and overlooking only the fog 1200; the level 4 worker and
  // the fogged one must both drop out to leave 300.
  for (auto [level, delay] : {std::pair{5, 300}, std::pair{4, 200}, std::pair{5, 900}}) {
    PieceSaveData worker;
    worker.dataType = Kind::BOOST_WR;
    worker.level = level;
    worker.delay = delay;
    Put(worker);
  }
  // Has to follow the loop: Put gives tile and key the same number, so lastIndex is the third
  // worker's tile only now.
  DataMapFull::Instance()->AddTileByGrassIndex(lastIndex);  // the last one under the purple fog
  EXPECT_EQ(SavedBoard().RedWorkersRemainTime(), 300);
  EXPECT_EQ(GamingData::Instance()->GetAllRedWorkersRemainTime(), 300);
}

TEST_F(SavedBoardTest, TheClearedAreasReachTheAnalyticsContext) {
  DataMap::Instance()->ClearArea("Fog 1_1");
  DataMap::Instance()->ClearArea("Fog 1_2");
  // Unlocked but not cleared, so it must not raise the count to 3.
  DataMap::Instance()->UnlockArea("Fog 2_1");
  EXPECT_EQ(SavedBoard().ClearedAreaCount(), 2);
  GameManager::Instance()->enterGame = true;
  // Counts the matches, because a missing property would otherwise skip the check inside the loop
  // and let the test pass.
  int seen = 0;
  for (const auto& [name, value] : TADynamicData().GetDynamicSuperProperties())
    if (name == "cur_island") {
      EXPECT_EQ(value, AnalyticsValue(2));
      ++seen;
    }
  EXPECT_EQ(seen, 1);
}

TEST_F(SavedBoardTest, TheRemindersReadTheMinesCastlesAndObstaclesTimeLeft) {
  GameManager::Instance()->InitWithActivities(R"([{"Name": "Main"}])");
  PubSub::Broadcast(EventDefine::GAME_START);  // no tutorial in the game: it counts as finished
  const NotificationManager& reminders = *NotificationManager::Instance();
  EXPECT_EQ(reminders.GetMineDelay(), 0);
  // With no start time it is not at work, yet it comes first in Mines(). The reminder has to pass
  // over it to the second mine, which has 3600 - 600 = 3000 left.
  PieceSaveData idleMine;
  idleMine.dataType = Kind::MINE;
  Put(idleMine);
  PieceSaveData mine;
  mine.dataType = Kind::MINE;
  mine.castTime = 3600;
  mine.startMineBuildingTime = now - 600;
  Put(mine);
  PieceSaveData castle;
  castle.dataType = Kind::CASTLE;
  castle.isBase = true;
  castle.castTime = 1800;
  castle.startBuildingTime = now - 300;
  Put(castle);
  PieceSaveData obstacle;
  obstacle.obid = "OB2_A";
  obstacle.dataType = Kind::OBSTACLE;
  obstacle.level = obstacle.cutTimes = 2;
  obstacle.castTime = 2000;
  obstacle.lastActiveTime = now - 100;
  Put(obstacle);
  ASSERT_EQ(SavedBoard().Mines().size(), 2u);
  EXPECT_EQ(SavedBoard().Mines()[1].remaining, 3000);
  EXPECT_EQ(reminders.GetMineDelay(), 3000) << "the first mine being rebuilt";
  EXPECT_EQ(reminders.GetCastleDelay(), 1500);
  EXPECT_EQ(reminders.GetRemoveObstacleDelayGaming(), 1900);
}

}  // namespace

namespace {

// On a standing board the red workers' time is the board's own: grown red workers available on open tiles only.
TEST(BoardRedWorkers, TheirTimeCountsOnlyGrownWorkersOnOpenAvailableTiles) {
  board::testing::BoardRun b;
  board::InstallPorts();
  // The delay travels in with the model, while availability is written to the placed piece's own
  // data afterwards. A failed ASSERT leaves only this lambda, not the test.
  auto put = [&](int x, int y, int level, int delay, bool available = true) {
    BoostWR model(level);
    model.delay = delay;
    BoardPiece* view = b.Put(BoostWR::GetObid(level), x, y, &model);
    ASSERT_TRUE(view);
    BoardPiece::DataOf(view)->IsAvailable = available;  // as a purple tile leaves its piece
  };
  put(0, 0, BoostWR::kMaxLevel, 300);
  put(1, 0, BoostWR::kMaxLevel, 900);  // under fog
  put(2, 0, BoostWR::kMaxLevel, 500, false);  // under purple
  put(3, 0, 4, 200);                   // not grown
  b.SetFog(1, 0, 2);
  // No other selection of the four delays sums to 300, so the value alone shows which worker was
  // counted.
  EXPECT_EQ(ports::Use<Board>().RedWorkersRemainTime(), 300);
}

}  // namespace

namespace {

// The developer commands put test buildings on the standing board: one of kind C on the one free tile; rows of C on
// the odd and A on the even tiles from 200, where a piece already standing keeps its tile.
TEST(BoardDeveloperPieces, TheCommandsPutTestBuildingsOnlyWhereNoPieceStands) {
  board::testing::BoardRun b(board::testing::LandTable(30, std::vector<int>(240, 1)));
  board::InstallPorts();
  UIMap* map = b.map;
  BoardPiece* kept = b.Put("B1", 0, 0);
  ASSERT_TRUE(kept);
  const int keptAt = map->GetGrassIndexByPiece(kept);
  // Every tile but one taken: the random piece goes there.
  UIGrass* lastFree = nullptr;
  // Leaves the first free tile open and puts an A1 on the others. An index without a tile is
  // passed over.
  for (int i = 0; i < map->tileCount(); ++i)
    if (UIGrass* g = map->GetGrassByIndex(i); g && !map->GetPieceByGrass(g)) {
      if (!lastFree) {
        lastFree = g;
        continue;
      }
      ASSERT_TRUE(b.Put("A1", g->x, g->y));
    }
  ASSERT_TRUE(lastFree);
  ports::Use<Board>().PutRandomPiece();
  const MergeObject* made = BoardPiece::DataOf(map->GetPieceByGrass(lastFree));
  ASSERT_TRUE(made) << "the one free tile";
  EXPECT_EQ(made->obid.substr(0, 1), "C");
  EXPECT_GE(made->level, 1);
  EXPECT_LE(made->level, 3);
  // The first call took the last free tile, so a second one must leave the number of pieces made
  // as it is.
  const size_t pieces = b.made.size();
  ports::Use<Board>().PutRandomPiece();
  EXPECT_EQ(b.made.size(), pieces) << "a full board takes none";

  // The rows over a board whose tiles from 200 are free but one.
  for (int i = 200; i < map->tileCount(); ++i)
    if (i != 202) map->RemovePiece(*map->GetGrassByIndex(i), true);
  BoardPiece* standing = map->GetPieceAt(202);
  ASSERT_TRUE(standing);
  ports::Use<Board>().PutTestRows();
  for (int i = 200; i < map->tileCount(); ++i) {
    const MergeObject* m = BoardPiece::DataOf(map->GetPieceAt(i));
    ASSERT_TRUE(m) << i;
    if (i == 202) {
      // Tile 202 is even, where a new piece would be an A, so the letter alone might not show a
      // replacement; comparing the pointer does.
      EXPECT_EQ(map->GetPieceAt(i), standing) << "a standing piece keeps its tile";
      continue;
    }
    EXPECT_EQ(m->obid.substr(0, 1), i % 2 ? "C" : "A") << i;
  }
  EXPECT_EQ(map->GetGrassIndexByPiece(kept), keptAt);
}

}  // namespace
