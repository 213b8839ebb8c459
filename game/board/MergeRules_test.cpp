/*
 * Checks group counts, the group search and the cluster walk on small boards written as text. A
 * board is parsed into cells that own their pieces, and is then handed to the rules as callbacks
 * that read those cells by index. Results come back as indexes and are turned into coordinates, so
 * an expected group can be compared with the drawing by eye. Order matters in these comparisons,
 * because they check the path of the walk as well as its members. The callbacks and piece pointers
 * refer into the board, which must stay alive while they are used.
 */
#include "game/board/MergeRules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "game/board/MergeObject.h"

namespace {

TEST(MergeRules, GroupSizesGiveTheirNextLevelAndLeftOverCounts) {
  struct Case {
    int total, next, left;
  };
  // Both sides of each branch are covered: 10 is a multiple of five from 7 up and gives 10 / 2.5 =
  // 4 with nothing left, while 11 falls back to thirds and gives 3 with 2 left. Five has its own
  // branch, and 0 and 2 stay below the minimum.
  const Case cases[] = {{0, 0, 0},  {2, 0, 0},  {3, 1, 0},  {4, 1, 1},  {5, 2, 0},  {6, 2, 0},
                        {7, 2, 1},  {8, 2, 2},  {9, 3, 0},  {10, 4, 0}, {11, 3, 2}, {12, 4, 0},
                        {13, 4, 1}, {14, 4, 2}, {15, 6, 0}, {16, 5, 1}, {20, 8, 0}, {25, 10, 0}};
  for (const Case& c : cases) {
    const board::MergeCounts m = board::GetMergeCounts(c.total);
    EXPECT_EQ(m.nextObjectNum, c.next) << c.total;
    EXPECT_EQ(m.objectNum, c.left) << c.total;
    EXPECT_EQ(m.total, c.total);
  }
}

// A board drawn as rows of cells: "." free ground, "#" water, "~" fog, otherwise a piece: "P2" a plant of level
// 2, "D3" a decoration at its maximum level (3), "D2" below it, "CR" the maximum colour booster, "B2" a built
// building; a trailing "!" reserves the cell and "?" makes it unusable.
class Board {
 public:
  // Tokens are split at whitespace, so the padding in a drawing is free. The width comes from the
  // last row read, so all rows need the same number of tokens or the index arithmetic no longer
  // fits the drawing.
  explicit Board(std::vector<std::string> rows) {
    for (const std::string& row : rows) {
      std::istringstream in(row);
      std::string token;
      int x = 0;
      while (in >> token) {
        Cell c;
        // The marks are peeled off from the end, "!" before "?", so a cell with both must be
        // written "P2?!". In the other order the "!" would stay in the token and the cell would
        // not be locked.
        if (token.back() == '!') c.locked = true, token.pop_back();
        if (token.back() == '?') c.available = false, token.pop_back();
        if (token == "#") {
          c.ground = false;
        } else if (token == "~") {
          c.fog = true;
        } else if (token != ".") {
          c.piece = Make(token);
        }
        // The move is required: a cell owns its piece through a unique_ptr and cannot be copied.
        cells_.push_back(std::move(c));
        ++x;
      }
      col_ = x;
    }
  }

  // Water and fog both become a cell that is not clear, while the lock and availability pass
  // through separately. The callback captures this board, and `at` throws on an index outside it.
  board::MergeGrid Grid() const {
    return {col_, static_cast<int>(cells_.size()), [this](int i) {
              const Cell& c = cells_.at(i);
              return board::MergeCell{c.ground && !c.fog, c.locked, c.available, c.piece.get()};
            }};
  }
  board::ClusterFacts Facts() const {
    board::ClusterFacts f;
    f.piece = [this](int i) { return cells_.at(i).piece.get(); };
    // Reservation is not looked at here, so a locked tile can still join a cluster, unlike a merge
    // group.
    f.clearAndAvailable = [this](int i) { return !cells_.at(i).fog && cells_.at(i).available; };
    f.neighbours = [this](int i) {
      std::vector<int> out;
      const int x = i % col_;
      // Sideways steps over a row's edge become -1 and are dropped below. With 5 columns, tile 4
      // would otherwise count tile 5, the start of the next row, as its right neighbour. Steps
      // above the first or below the last row fall out through the range check.
      for (int n : {i - col_, x + 1 < col_ ? i + 1 : -1, i + col_, x > 0 ? i - 1 : -1})
        if (n >= 0 && n < static_cast<int>(cells_.size()) && cells_[n].ground) out.push_back(n);
      return out;
    };
    return f;
  }
  int At(int x, int y) const { return x + y * col_; }
  int col() const { return col_; }
  MergeObject* PieceAt(int x, int y) const { return cells_.at(At(x, y)).piece.get(); }

 private:
  struct Cell {
    bool ground = true, fog = false, locked = false, available = true;
    std::unique_ptr<MergeObject> piece;
  };
  // The level is the single digit after the letter, or 0 without one. A "u" anywhere in a building
  // token makes it unbuilt, so "B2u" and "B2" differ only in that flag. An unknown letter records
  // a failure but lets the test run on with an empty cell.
  static std::unique_ptr<MergeObject> Make(const std::string& t) {
    const int level = t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[1])) ? t[1] - '0' : 0;
    switch (t[0]) {
      case 'P': return std::make_unique<Plant>(Define::PlantType::A, level);
      case 'Q': return std::make_unique<Plant>(Define::PlantType::B, level);
      case 'D': return std::make_unique<Decoration>(Define::Character::B, level);
      case 'C': return std::make_unique<BoostCR>(BoostCR::kMaxLevel);
      case 'B': {
        auto b = std::make_unique<Building>(Define::BuildingType::B, level);
        b->isBuildingActive = t.find('u') == std::string::npos;
        return b;
      }
    }
    ADD_FAILURE() << "unknown token " << t;
    return nullptr;
  }
  // Row by row, so the piece at (x, y) has index x + y * col_, the order the grid and the cluster
  // callbacks expect.
  std::vector<Cell> cells_;
  int col_ = 0;
};

using Cells = std::vector<std::pair<int, int>>;

Cells AsXY(const std::vector<int>& indexes, int col) {
  Cells out;
  for (int i : indexes) out.emplace_back(i % col, i / col);
  return out;
}

TEST(MergeRules, TheGroupStartsAtTheOriginThenTheDropAndWalksBelowRightAboveLeft) {
  // Declared before the board and so destroyed after it and its pieces; the other tests keep the
  // same order.
  engine::App app;
  // The drop is at (2,2), the dragged piece came from (0,0). Around the drop every side holds an equal plant.
  Board b({"P2 .  P2 .  .",  //
           ".  .  P2 .  .",  //
           ".  P2 P2 P2 .",  //
           ".  .  P2 .  .",  //
           ".  .  P2 .  ."});
  const auto group = board::FindMergeGroup(b.Grid(), b.At(0, 0), b.At(2, 2), b.PieceAt(2, 2));
  EXPECT_EQ(AsXY(group, 5), (Cells{{0, 0}, {2, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 2}, {2, 4}, {2, 0}}))
      << "origin, drop, then the ring below, right, above, left, then the next ring in the order found";
}

// From the drop, the look to the left finds the origin already in the result and does not queue
// it. Its neighbours above and below are therefore never visited, although they hold equal plants.
TEST(MergeRules, PiecesTouchingTheGroupOnlyThroughTheOriginDoNotJoin) {
  engine::App app;
  // (0,1) is the origin; (0,0) and (0,2) touch only it.
  Board b({"P2 .  .",  //
           "P2 P2 P2",  //
           "P2 .  ."});
  const auto group = board::FindMergeGroup(b.Grid(), b.At(0, 1), b.At(1, 1), b.PieceAt(1, 1));
  EXPECT_EQ(AsXY(group, 3), (Cells{{0, 1}, {1, 1}, {2, 1}}));
}

TEST(MergeRules, ReservedUnusableFoggedAndUnequalTilesStopTheWalk) {
  engine::App app;
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cells group;
  };
  // The cases stop at different points. Water and fog are never queued; a reserved or unusable
  // piece, an unequal one and a reserved empty tile are queued but rejected when visited, so
  // nothing behind them is reached. In the last case the board has 4 cells and 2 columns: from
  // drop 1 the cell below is 3, and 3 < 4 - 1 is false.
  const Case cases[] = {
      {"a reserved equal piece", {"P2 P2 P2!", ".  .  ."}, {{0, 0}, {1, 0}}},
      {"an unusable equal piece", {"P2 P2 P2?", ".  .  ."}, {{0, 0}, {1, 0}}},
      {"another level between", {"P2 P2 P3 P2", ".  .  .  ."}, {{0, 0}, {1, 0}}},
      {"another kind between", {"P2 P2 Q2 P2", ".  .  .  ."}, {{0, 0}, {1, 0}}},
      {"water between", {"P2 P2 # P2", ".  .  .  ."}, {{0, 0}, {1, 0}}},
      {"fog between", {"P2 P2 ~ P2", ".  .  .  ."}, {{0, 0}, {1, 0}}},
      {"a reserved empty tile", {"P2 P2 .! P2", ".  .  .  ."}, {{0, 0}, {1, 0}}},
      {"the last cell, never looked at from above", {"P2 P2", ".  P2"}, {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    Board b(c.rows);
    const auto group = board::FindMergeGroup(b.Grid(), b.At(0, 0), b.At(1, 0), b.PieceAt(1, 0));
    EXPECT_EQ(AsXY(group, b.col()), c.group) << c.name;
  }
}

TEST(MergeRules, MaximumDecorationsMergeAsThreeAndPiecesThatCannotMergeGiveNoGroup) {
  engine::App app;
  // Linked cells are found in the order 0, 1, 5, 2, 3; the cut to three therefore keeps the one
  // below the drop and discards the two to its right.
  Board b({"D3 D3 D3 D3",  //
           ".  D3 .  .",   //
           "D2 D2 D2 .",   //
           "P5 P5 P5 ."});
  // Five linked: the dragged one, the drop and the first found (below the drop) remain.
  EXPECT_EQ(AsXY(board::FindMergeGroup(b.Grid(), b.At(0, 0), b.At(1, 0), b.PieceAt(1, 0)), 4),
            (Cells{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(board::FindMergeGroup(b.Grid(), b.At(0, 2), b.At(1, 2), b.PieceAt(1, 2)).size(), 3u)
      << "below the maximum all linked pieces merge";
  EXPECT_TRUE(board::FindMergeGroup(b.Grid(), b.At(0, 3), b.At(1, 3), b.PieceAt(1, 3)).empty())
      << "a plant of its last level does not merge";
  EXPECT_TRUE(board::FindMergeGroup(b.Grid(), b.At(0, 3), b.At(1, 3), nullptr).empty());
}

TEST(MergeRules, TheColourBoosterIsTheSameAsAnyPieceButNeverJoinsFromTheBoard) {
  engine::App app;
  // The booster is dragged from (0,0) onto a plant with one equal neighbour.
  Board b({"CR P2 P2",  //
           ".  CR .", //
           ".  .  ."});
  // The test of sameness depends on which piece is asked: the booster accepts the plant, but the
  // plant does not accept the booster. The search asks the piece on the drop, and the origin
  // enters the group untested, which is how a dragged booster takes part.
  const MergeObject* booster = b.PieceAt(0, 0);
  ASSERT_TRUE(booster->IsSame(*b.PieceAt(1, 0))) << "the hover check's test of the dragged booster";
  EXPECT_EQ(AsXY(board::FindMergeGroup(b.Grid(), b.At(0, 0), b.At(1, 0), b.PieceAt(1, 0)), 3),
            (Cells{{0, 0}, {1, 0}, {2, 0}}))
      << "the booster below the drop is tested against the plant and stays out";
}

TEST(MergeRules, TheClusterWalksEqualIdsDepthFirstAndUnbuiltBuildingsOnlyWithoutMerge) {
  engine::App app;
  // The plant at (0,2) is cut off by an empty tile above and fog to its right, and the one at
  // (2,2) is unusable. The unbuilt building at (3,0) touches the cluster of built ones only
  // through (4,0).
  Board b({"P2 P2 .  B2u B2",  //
           ".  P2 P2 .   B2",  //
           "P2 ~  P2? .  .",   //
           ".  .  .  .   ."});
  const int col = 5;
  EXPECT_EQ(AsXY(board::SameCluster(b.At(0, 0), false, b.Facts()), col), (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}}))
      << "the unusable plant and the unlinked one stay out";
  EXPECT_TRUE(board::SameCluster(b.At(3, 0), true, b.Facts()).empty()) << "an unbuilt start neither joins nor leads";
  // Without merge it joins and its equal neighbours are walked; built and unbuilt share their id.
  EXPECT_EQ(AsXY(board::SameCluster(b.At(3, 0), false, b.Facts()), col), (Cells{{3, 0}, {4, 0}, {4, 1}}));
  EXPECT_EQ(AsXY(board::SameCluster(b.At(4, 1), true, b.Facts()), col), (Cells{{4, 1}, {4, 0}}))
      << "with merge an unbuilt building on the way is left out and not walked through";
  EXPECT_TRUE(board::SameCluster(b.At(2, 0), false, b.Facts()).empty()) << "no piece";
}

}  // namespace
