/*
 * Runs the free-tile, distance, neighbour, point and placement searches on small boards whose
 * results can be worked out by hand. Each test builds its own land from a table of ground and
 * water, then blocks cells with pieces, fog, locks or exclusions and compares coordinates. Order
 * matters in most comparisons, because ties are settled by cell order, which runs row by row. The
 * placement tests must first show the whole land on the camera, since that search starts from
 * visible pieces only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "game/board/testing/BoardRun.h"

namespace {

using board::testing::BoardRun;
using board::testing::LandTable;
using Cells = std::vector<std::pair<int, int>>;

// Needs a real tile, so the tests check for null first where a search could come back empty.
std::pair<int, int> CellXY(const UIGrass* g) { return {g->x, g->y}; }

// Shows the whole land on the board camera, so every piece counts as on screen.
void ShowAll(BoardRun& b) {
  // The camera sits over the first cell, so the size has to be large enough to reach the far
  // corner from there.
  b.map->gameCamera->SetOrthographicSize(5000);
  b.map->gameCamera->transform()->SetPosition(b.At(0, 0)->transform()->position() + engine::Vector3{0, 0, -3000});
}

TEST(EmptyTileSearch, DistanceSearchOrdersByDistanceThenCellOrder) {
  struct Case {
    const char* why;
    std::pair<int, int> origin;
    Cells taken, fogged, excluded;
    Cells firstCells;
  };
  // On a land 5 wide the cell order is y * 5 + x. Around (2, 1) the four neighbours have numbers
  // 2, 6, 8 and 12 at equal distance, which gives the order in the first row; the diagonals 1 and
  // 3 follow.
  const std::vector<Case> cases = {
      {"the free origin comes first, its four neighbours tie and keep cell order",
       {2, 1}, {}, {}, {}, {{2, 1}, {2, 0}, {1, 1}, {3, 1}, {2, 2}, {1, 0}, {3, 0}}},
      {"taken, fogged and excluded cells are left out",
       {2, 1}, {{2, 1}, {2, 0}}, {{1, 1}}, {{3, 1}}, {{2, 2}, {1, 0}, {3, 0}, {1, 2}, {3, 2}}},
      {"a corner origin", {0, 0}, {}, {}, {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}}},
  };
  for (const Case& c : cases) {
    // A new board for each case, so pieces and fog from one row do not reach the next.
    BoardRun b;  // 5 x 4, all ground
    for (auto [x, y] : c.taken) ASSERT_TRUE(b.Put("A1", x, y)) << c.why;
    for (auto [x, y] : c.fogged) b.SetFog(x, y, 1);
    std::vector<MapTile*> exclude;
    for (auto [x, y] : c.excluded) exclude.push_back(b.Cell(x, y));
    UIGrass* origin = b.At(c.origin.first, c.origin.second);
    const Cells got = BoardRun::Coords(b.map->FindEmptyGrass(origin, 1, &exclude));
    // Must be an ASSERT: the next check builds a range of this length from got, which would run
    // past the end of a shorter list.
    ASSERT_GE(got.size(), c.firstCells.size()) << c.why;
    EXPECT_EQ(Cells(got.begin(), got.begin() + static_cast<long>(c.firstCells.size())), c.firstCells) << c.why;
    // The call asks for one cell and still gets them all. In the second case that is 20 - 2 - 1 -
    // 1 = 16.
    EXPECT_EQ(got.size(), 20 - c.taken.size() - c.fogged.size() - c.excluded.size()) << c.why << ": count is no limit";
    // The single-tile overload has to agree with the head of the list.
    UIGrass* nearest = b.map->FindEmptyGrass(origin, &exclude);
    ASSERT_NE(nearest, nullptr) << c.why;
    EXPECT_EQ(CellXY(nearest), c.firstCells.front()) << c.why;
  }
}

TEST(EmptyTileSearch, NothingFreeGivesEmptyListsAndNoTile) {
  // A 2 x 2 land with water at (1, 1), so the three listed cells are its whole ground.
  BoardRun b(LandTable(2, {1, 1, 1, 0}));
  std::vector<MapTile*> all = {b.Cell(0, 0), b.Cell(1, 0), b.Cell(0, 1)};
  EXPECT_TRUE(b.map->FindEmptyGrass(b.At(0, 0), 0, &all).empty());
  EXPECT_EQ(b.map->FindEmptyGrass(b.At(0, 0), &all), nullptr);
  std::vector<MapTile*> none;
  EXPECT_EQ(b.map->FindEmptyGrass(b.At(0, 0), 0, &none).size(), 3u) << "an empty exclusion list excludes nothing";

  // Each of the three tiles is blocked in a different way, by a lock, by its available flag and by
  // a piece, so a search that ignored one of them would find a tile.
  b.At(0, 0)->SetLocked(true);
  b.At(1, 0)->SetAvailable(false);
  ASSERT_TRUE(b.Put("A1", 0, 1));
  EXPECT_TRUE(b.map->FindAllEmptyGrass().empty());
  EXPECT_EQ(b.map->GetEmptyGrassCount(), 0);
  EXPECT_EQ(b.map->FindEmptyGrass(b.At(0, 0), nullptr), nullptr);
  EXPECT_EQ(b.map->GetGrassWithMinDis(b.At(0, 0)->transform()->position()), nullptr);
}

TEST(EmptyTileSearch, FreeTileTestHandsBackTheViewOfEveryClearGroundCell) {
  // 3 x 2: water at (1, 0).
  BoardRun b(LandTable(3, {1, 0, 1, 1, 1, 1}));
  ASSERT_TRUE(b.Put("A1", 2, 0));
  b.SetFog(0, 1, 1);
  b.At(1, 1)->SetLocked(true);
  struct Case {
    // Counted row by row at width 3, so index 4 is cell (1, 1).
    int tileIndex;
    bool free;
    std::pair<int, int> view;  // (-1, -1): none
    const char* why;
  };
  const std::vector<Case> cases = {
      {0, true, {0, 0}, "free"},
      {1, false, {-1, -1}, "water has no view"},
      {2, false, {2, 0}, "taken: the view comes back for the merge's walk"},
      {3, false, {-1, -1}, "fogged ground gives no view"},
      {4, false, {1, 1}, "reserved"},
      {99, false, {-1, -1}, "outside the cell list"},
  };
  for (const Case& c : cases) {
    // Starts with a value that is no tile and not null, so the rows expecting no view pass only if
    // the call itself clears the pointer.
    UIGrass* view = reinterpret_cast<UIGrass*>(1);
    EXPECT_EQ(b.map->IsEmptyGrass(c.tileIndex, &view), c.free) << c.why;
    EXPECT_EQ(view ? CellXY(view) : std::make_pair(-1, -1), c.view) << c.why;
    EXPECT_EQ(b.map->IsEmptyGrass(c.tileIndex), c.free) << c.why;
  }
  // Of the six cells, water, piece, fog and lock take out one each, leaving index 0 and index 5,
  // which is (2, 1).
  EXPECT_EQ(BoardRun::Coords(b.map->FindAllEmptyGrass()), (Cells{{0, 0}, {2, 1}}));
  // The count walks the views and the list walks the cells, so both routes have to agree.
  EXPECT_EQ(b.map->GetEmptyGrassCount(), 2);
}

TEST(EmptyTileSearch, LandOffsetsAndWaterStillGiveTheTilesOfThoseCells) {
  // The land starts at board cell (2, 3); its ground keeps land coordinates (0, 0) and up.
  BoardRun b(LandTable(3, {1, 0, 1, 1, 1, 1}, 2, 3));
  // Six cells, of which one is water without a view.
  ASSERT_EQ(b.map->tileCount(), 5);
  for (const auto& cell : MapManager::Instance()->tiles()) {
    UIGrass* g = b.map->GetGrassByTile(cell.get());
    if (!cell->HasGround()) {
      EXPECT_EQ(g, nullptr) << cell->x << "," << cell->y;
      continue;
    }
    ASSERT_NE(g, nullptr) << cell->x << "," << cell->y;
    // Checks the way back as well: the view found for a cell must point to that same cell, and its
    // index must be the cell's position in the list.
    EXPECT_EQ(g->tile, cell.get());
    EXPECT_EQ(b.map->GetTileIndexByGrass(g), std::find_if(MapManager::Instance()->tiles().begin(),
                                                          MapManager::Instance()->tiles().end(),
                                                          [&](const auto& t) { return t.get() == cell.get(); }) -
                                                 MapManager::Instance()->tiles().begin());
  }
  // In squared steps from (2, 3) the distances are 0, 1, 2, 4 and 5, so there is no tie. The water
  // at (3, 3) would have come second or third.
  EXPECT_EQ(BoardRun::Coords(b.map->FindEmptyGrass(b.At(2, 3), 0, nullptr)),
            (Cells{{2, 3}, {2, 4}, {3, 4}, {4, 3}, {4, 4}}));
  // Of the four steps, above is water and below lies outside the land, which leaves right and then
  // left.
  EXPECT_EQ(BoardRun::Coords(b.map->GetNeibourhood(b.At(3, 4))), (Cells{{4, 4}, {2, 4}})) << "water above";
}

TEST(EmptyTileSearch, NeighboursAreAboveRightBelowLeftAndOnlyExistingTiles) {
  // A 3 x 3 land with water in the middle, so the middle tile of each side loses one neighbour to
  // the water and one to the edge.
  BoardRun b(LandTable(3, {1, 1, 1, 1, 0, 1, 1, 1, 1}));
  // The fogged tile must still turn up as a neighbour of (0, 0) below.
  b.SetFog(1, 0, 2);
  ASSERT_TRUE(b.Put("A1", 0, 1));
  EXPECT_EQ(BoardRun::Coords(b.map->GetNeibourhood(b.At(0, 0))), (Cells{{1, 0}, {0, 1}})) << "a corner";
  EXPECT_EQ(BoardRun::Coords(b.map->GetNeibourhood(b.At(1, 0))), (Cells{{2, 0}, {0, 0}})) << "water below";
  EXPECT_EQ(BoardRun::Coords(b.map->GetNeibourhood(b.At(0, 1))), (Cells{{0, 0}, {0, 2}}))
      << "fog and pieces do not matter";
  EXPECT_EQ(BoardRun::Coords(b.map->GetNeibourhood(b.At(2, 1))), (Cells{{2, 0}, {2, 2}}));
}

TEST(EmptyTileSearch, FullBoardCountsUnlockedTilesAgainstPieceEntries) {
  // 3 x 2; (2, 1) stays locked.
  BoardRun b(LandTable(3, std::vector<int>(6, 1)));
  // Fog 2 takes this tile out of the count, leaving five to fill. Fog 1 on the next line does not.
  b.SetFog(2, 1, 2);
  b.SetFog(2, 0, 1);
  EXPECT_FALSE(b.map->GrassIsFull()) << "no pieces";
  ASSERT_TRUE(b.Put("AM", 1, 1)) << "a castle covers (0..1, 0..1)";
  EXPECT_FALSE(b.map->GrassIsFull()) << "the fogged but unlocked tile still counts";
  b.SetFog(2, 0, 0);
  // The castle has four entries in the piece map and this piece adds the fifth, which matches the
  // five counted tiles.
  ASSERT_TRUE(b.Put("A1", 2, 0));
  EXPECT_TRUE(b.map->GrassIsFull());
}

TEST(EmptyTileSearch, PointSearchTakesTheNearestFreeTileAndTheLaterOneOnATie) {
  BoardRun b(LandTable(3, std::vector<int>(3, 1)));
  const engine::Vector3 left = b.At(0, 0)->transform()->position(), mid = b.At(1, 0)->transform()->position();
  EXPECT_EQ(CellXY(b.map->GetGrassWithMinDis(left + engine::Vector3{1, 0, 50})), std::make_pair(0, 0))
      << "z is not looked at";
  // Halfway between the two tiles both are equally far, and the search accepts an equal distance,
  // so the second one replaces the first.
  EXPECT_EQ(CellXY(b.map->GetGrassWithMinDis((left + mid) * 0.5f)), std::make_pair(1, 0)) << "a tie: the later tile";
  ASSERT_TRUE(b.Put("A1", 1, 0));
  // The tiles on either side are both one step away, so the later one wins here too.
  EXPECT_EQ(CellXY(b.map->GetGrassWithMinDis(mid)), std::make_pair(2, 0)) << "the taken tile is passed over";
}

TEST(EmptyTileSearch, PlacementSearchPicksTheGroupTheNewPiecesBringToAMergeSize) {
  // 10 x 6. Group A fills x 0..3 of rows 0..3 row by row, group B x 6..9; columns 4 and 5 keep them apart.
  // The origin is (5, 5).
  struct Case {
    const char* why;
    int sizeA, sizeB;  // A is made first, so found first
    char expected;     // 'A', 'B' or 'O' (the origin alone)
  };
  const std::vector<Case> cases = {
      {"9 + 1 makes 10; the smaller group after it is passed over", 9, 4, 'A'},
      {"7 tiles is too big while the best is the origin alone; 3 is taken", 7, 3, 'B'},
      {"5 is taken, then 7 replaces a group of exactly 5", 5, 7, 'B'},
      {"a single group is the best even with 12 tiles", 12, 0, 'A'},
      {"no piece of the id: the origin", 0, 0, 'O'},
  };
  for (const Case& c : cases) {
    BoardRun b(LandTable(10, std::vector<int>(60, 1)));
    ShowAll(b);
    std::vector<UIGrass*> a, bGroup;
    // Fills rows of four: with nine pieces, two full rows and then (0, 2). The tiles stay
    // connected and form one group.
    for (int i = 0; i < c.sizeA; ++i) {
      ASSERT_TRUE(b.Put("A1", i % 4, i / 4)) << c.why;
      a.push_back(b.At(i % 4, i / 4));
    }
    for (int i = 0; i < c.sizeB; ++i) {
      ASSERT_TRUE(b.Put("A1", 6 + i % 4, i / 4)) << c.why;
      bGroup.push_back(b.At(6 + i % 4, i / 4));
    }
    // This piece touches group A at (3, 0) once A has four tiles, so a search that ignored the id
    // would make A one larger.
    ASSERT_TRUE(b.Put("B1", 4, 0)) << "another id between the groups joins neither";
    std::vector<MapTile*> exclude;
    // The count of 1 is what turns a group of 9 into 10. The origin (5, 5) is free and lies
    // outside both groups.
    const std::vector<MapTile*> got = b.map->FindEmptyGrass(b.At(5, 5), "A1", 1, &exclude);
    ASSERT_EQ(got.size(), 1u) << c.why;
    UIGrass* placed = b.map->GetGrassByTile(got[0]);
    const std::vector<UIGrass*>& group = c.expected == 'A' ? a : bGroup;
    if (c.expected == 'O') {
      // With no group the origin is its own anchor, and being free it is the nearest cell to
      // itself.
      EXPECT_EQ(CellXY(placed), std::make_pair(5, 5)) << c.why;
      continue;
    }
    const auto beside = b.map->GetNeibourhood(placed);
    // Only asks that the chosen cell touches the expected group, since the exact cell depends on
    // which group tile is nearest to the origin.
    EXPECT_TRUE(std::any_of(beside.begin(), beside.end(),
                            [&](UIGrass* n) { return std::find(group.begin(), group.end(), n) != group.end(); }))
        << c.why << ": placed at " << placed->x << "," << placed->y;
  }
}

TEST(EmptyTileSearch, PlacementSearchGivesAtMostCountCellsAndNeverAnExcludedOne) {
  BoardRun b;
  ShowAll(b);
  ASSERT_TRUE(b.Put("A1", 0, 0));
  std::vector<MapTile*> exclude = {b.Cell(1, 0)};
  const Cells got = BoardRun::Coords(b.map->FindEmptyGrass(b.At(4, 3), "A1", 2, &exclude));
  // The anchor is (0, 0), not the origin (4, 3). With (1, 0) excluded, (0, 1) is one step away and
  // (1, 1) comes next, before (2, 0) with squared distance 4.
  EXPECT_EQ(got, (Cells{{0, 1}, {1, 1}})) << "beside the only group, without the excluded (1, 0)";
  // A count of zero cuts the list to nothing even though free cells exist.
  EXPECT_EQ(b.map->FindEmptyGrass(b.At(4, 3), "A1", 0, nullptr).size(), 0u);
}

}  // namespace
