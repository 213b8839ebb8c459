// The board's start on a damaged save: whatever the record holds, every piece stands on tiles of its own (a castle
// or mine on its whole block), and the board record written after the start holds exactly the pieces shown, each
// saved piece shown or kept aside (a reward ship's loot, or a big piece waiting for a free block).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/testing/BoardRun.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"

namespace {

using board::testing::BoardRun;
using K = Define::PieceType;

struct Saved {
  int key;
  const char* obid;
  K kind;
  int objectIndex;
  int x, y;  // its tile (a big piece: the lower-right of its block); x -1: the grass index `y` as it is
};

int SeededGrassIndex(int x, int y) {
  if (x < 0) return y;
  const std::vector<MapTile*> order = MapManager::Instance()->GroundInGrassOrder();
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i]->x == x && order[i]->y == y) return static_cast<int>(i);
  return -99;
}

void Seed(const std::vector<Saved>& saved) {
  auto& pieces = DataMap::Instance()->GetDataMap().pieces;
  for (const Saved& s : saved) {
    PieceSaveData r;
    r.obid = s.obid;
    r.dataType = s.kind;
    r.objectIndex = s.objectIndex;
    r.level = 1;
    r.grassIndex = SeededGrassIndex(s.x, s.y);
    pieces.Set(s.key, r);
  }
}

// The faults of the board against its record; none when every piece holds tiles of its own and the record
// holds exactly the pieces shown.
std::vector<std::string> BoardFaults(const BoardRun& b) {
  std::vector<std::string> faults;
  std::map<BoardPiece*, std::vector<int>> tilesOf;
  for (const auto& [index, p] : b.map->grassPieceMap) tilesOf[p].push_back(index);
  std::set<std::pair<int, int>> shown, saved;  // object index, grass index
  for (const auto& [p, tiles] : tilesOf) {
    const MergeObject* m = BoardPiece::DataOf(p);
    const bool big = m && (m->GetDataType() == K::CASTLE || m->GetDataType() == K::MINE);
    if (tiles.size() != (big ? 4u : 1u))
      faults.push_back((m ? m->obid : "?") + " holds " + std::to_string(tiles.size()) + " tiles");
    if (m) shown.emplace(m->objectIndex, b.map->GetGrassIndexByPiece(p));
  }
  for (const auto& [key, r] : DataMap::Instance()->GetDataMap().pieces) {
    if (r.objectIndex != key) faults.push_back(r.obid + " is saved under key " + std::to_string(key));
    if (r.grassIndex >= 0)
      saved.emplace(r.objectIndex, r.grassIndex);
    else if (r.dataType != K::CASTLE && r.dataType != K::MINE)
      faults.push_back(r.obid + " is saved without a tile");
  }
  if (shown != saved) faults.push_back("the board record is not the board");
  return faults;
}

// Every piece id on the board, in the record and aboard the ships, with its count.
std::map<std::string, int> Everywhere() {
  std::map<std::string, int> ids;
  for (const auto& [key, r] : DataMap::Instance()->GetDataMap().pieces) ++ids[r.obid];
  for (const DataShip::ShipData* ship : DataShip::Instance()->GetShipList())
    for (const auto& [obid, n] : ship->loots) ids[obid] += n;
  return ids;
}

TEST(DamagedBoardStart, EveryPieceEndsOnTilesOfItsOwnAndTheRecordIsTheBoard) {
  struct Case {
    const char* name;
    std::vector<Saved> saved;
    std::map<std::string, int> kept;                 // ids on the board, in the record or aboard a ship
    std::vector<std::pair<std::string, std::pair<int, int>>> standing;  // pieces shown where they were saved
    const char* refused = "";                        // an id the piece views make no view for
    LootTable shipped = {};
  };
  const std::vector<Case> cases = {
      // Pieces pushed off the block must not take the tiles of pieces placed after the castle.
      {"a block of four over other pieces",
       {{1, "A1", K::BUILDING, 1, 1, 1},
        {2, "AM", K::CASTLE, 2, 2, 2},
        {3, "B1", K::BUILDING, 3, 2, 1},
        {4, "A2", K::BUILDING, 4, 3, 2},
        {5, "A2", K::BUILDING, 5, 2, 3}},
       {{"A1", 1}, {"AM", 1}, {"B1", 1}, {"A2", 2}},
       {{"AM", {2, 2}}, {"A2", {3, 2}}, {"A2", {2, 3}}}},
      {"two records on one tile",
       {{1, "A1", K::BUILDING, 1, 3, 3}, {2, "B1", K::BUILDING, 2, 3, 3}},
       {{"A1", 1}, {"B1", 1}},
       {{"A1", {3, 3}}}},
      {"one object index under two keys",
       {{5, "A2", K::BUILDING, 5, 0, 0}, {9, "A2", K::BUILDING, 5, 4, 0}},
       {{"A2", 1}},
       {{"A2", {0, 0}}}},
      {"a refused placement",
       {{1, "A1", K::BUILDING, 1, 0, 3}, {2, "B1", K::BUILDING, 2, 1, 3}},
       {{"A1", 1}, {"B1", 1}},
       {{"A1", {0, 3}}},
       "B1",
       {{"B1", 1}}},
      {"a record off the board", {{1, "A1", K::BUILDING, 1, -1, 999}}, {{"A1", 1}}, {}},
      {"a big piece with no free block", {{1, "AM", K::CASTLE, 1, 1, 1}, {2, "MN_A", K::MINE, 2, 1, 1}},
       {{"AM", 1}, {"MN_A", 1}}, {{"AM", {1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string refused = c.refused;
    // A land of 2 x 2 for the last case: one block only.
    const bool small = std::string(c.name) == "a big piece with no free block";
    BoardRun b(small ? board::testing::LandTable(2, {1, 1, 1, 1}) : board::testing::LandTable(5, std::vector<int>(20, 1)),
               [&](BoardRun& run) {
                 Seed(c.saved);
                 if (!refused.empty()) run.views->refuse = [refused](const MergeObject& m) { return m.obid == refused; };
               });
    EXPECT_EQ(BoardFaults(b), std::vector<std::string>{});
    EXPECT_EQ(Everywhere(), c.kept) << "nothing is lost and nothing doubled";
    for (const auto& [obid, at] : c.standing) {
      BoardPiece* p = b.map->GetPieceByGrass(b.At(at.first, at.second));
      EXPECT_TRUE(p && BoardPiece::DataOf(p)->obid == obid) << obid << " stays on " << at.first << "," << at.second;
    }
    const std::vector<DataShip::ShipData*> ships = DataShip::Instance()->GetShipList();
    std::vector<LootTable> aboard;
    for (const DataShip::ShipData* ship : ships) aboard.push_back(ship->loots);
    EXPECT_EQ(aboard, c.shipped.empty() ? std::vector<LootTable>{} : std::vector<LootTable>{c.shipped})
        << "what has no tile goes aboard one ship";
  }
}

}  // namespace

namespace {

// While the main screen's task list holds the workers' quest, the two starting worker pieces fly to the worker
// counter as the saved board appears; otherwise they stay.
TEST(BoardStart, TheStartingWorkersFlyOffAsTheBoardLoadsWhileTheWorkersQuestIsListed) {
  struct TaskList final : Hud::Absent {
    bool listed = false;
    bool WorkersLeaveTheBoard() override { return listed; }
  };
  struct Flights final : Rewards::Absent {
    int* flown = nullptr;
    void WorkerAnimate(engine::Vector3, std::function<void()> onLand, int) override {
      ++*flown;
      if (onLand) onLand();
    }
  };
  for (bool listed : {false, true}) {
    SCOPED_TRACE(listed);
    int flown = 0;
    BoardRun b(board::testing::LandTable(5, std::vector<int>(20, 1)), [&](BoardRun&) {
      auto hud = std::make_unique<TaskList>();
      hud->listed = listed;
      ports::Install<Hud>(std::move(hud));
      auto rewards = std::make_unique<Flights>();
      rewards->flown = &flown;
      ports::Install<Rewards>(std::move(rewards));
      const K worker = PieceManager::GetPieceTypeByKey("Worker1");
      Seed({{1, "Worker1", worker, 1, 1, 0}, {2, "Worker1", worker, 2, 3, 1}, {3, "A1", K::BUILDING, 3, 0, 2}});
    });
    EXPECT_EQ(flown, listed ? 2 : 0);
    EXPECT_EQ(b.map->GetAllGrassesByObid("Worker1").size(), listed ? 0u : 2u);
    EXPECT_TRUE(b.map->GetPieceByGrass(b.At(0, 2))) << "other pieces stay";
  }
}

}  // namespace
