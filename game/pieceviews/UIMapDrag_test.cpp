// Dragged pieces dropped on the board, with scripted fingers: placement on an empty tile, a swap with the
// displaced piece, a push to the nearest free tile, the returns, the tutorial's step-10 move, and a drop whose
// displaced pieces have nowhere to go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/UIDragPiece.h"
#include "game/foundation/EventDefine.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/pieceviews/testing/RecordingViews.h"
#include "game/ports/testing/TestTutorial.h"

namespace {

struct Tile {
  int x, y;
};

class BoardDrag : public ::testing::Test {
 protected:
  // Drags the piece on `from` to `to` and waits for every move to land.
  void DragPiece(Tile from, Tile to) {
    b.Drag(b.At(from.x, from.y), b.At(to.x, to.y));
    b.Wait(0.3f);
  }
  engine::Vector3 StandsAt(Tile t) const {
    return BoardScene::Get().game->FixGrassPosForPiece(b.tile(t.x, t.y)->transform()->position());
  }
  void ExpectOn(UIPiece* piece, Tile t, const char* what) const {
    SCOPED_TRACE(what);
    EXPECT_EQ(b.PieceOn(t.x, t.y), piece) << "the piece map";
    EXPECT_EQ(piece->transform()->position(), StandsAt(t)) << "the view";
    ASSERT_NE(b.Saved(piece), nullptr);
    EXPECT_EQ(b.Saved(piece)->grassIndex, b.map()->GetGrassIndex(b.tile(t.x, t.y))) << "the save";
  }

  FingerBoard b;
};

TEST_F(BoardDrag, ADropOnAnEmptyTilePlacesThePieceAndSavesItWhenItLands) {
  const std::vector<std::string>& calls = RecordingViews::Install().calls;
  auto ended = [&calls] { return std::count(calls.begin(), calls.end(), "end A1"); };
  UIPiece* piece = b.Put("A1", 1, 1);
  b.Drag(b.At(1, 1), b.At(4, 3));
  EXPECT_EQ(b.PieceOn(4, 3), piece) << "the piece map changes at the release";
  EXPECT_EQ(b.PieceOn(1, 1), nullptr);
  EXPECT_EQ(ended(), 0) << "the view still moves";
  b.Wait(0.3f);
  ExpectOn(piece, {4, 3}, "landed");
  EXPECT_EQ(ended(), 1);
  EXPECT_FALSE(b.map()->IsDraging);
  EXPECT_EQ(piece->gameObject()->GetComponent<UIDragPiece>(), nullptr);
}

TEST_F(BoardDrag, APieceJoinsTheFingerThatStartedItsDragInOneLongMove) {
  UIPiece* piece = b.Put("A1", 1, 1);
  b.Press(b.At(1, 1));
  b.MoveTo(b.At(4, 3));  // one move, far past the drag distance
  b.Wait(0.1f);
  b.MoveTo(b.At(4, 3) + engine::Vector2{1, 0});
  b.Release();
  b.Wait(0.3f);
  ExpectOn(piece, {4, 3}, "dropped where the finger took it");
}

TEST_F(BoardDrag, ADropOnAnotherPieceSwapsThemWhenTheVacatedTileIsNearest) {
  UIPiece* dragged = b.Put("A1", 2, 2);
  UIPiece* other = b.Put("B1", 3, 2);
  for (Tile t : {Tile{4, 2}, Tile{3, 1}, Tile{3, 3}}) b.Put("C1", t.x, t.y);  // the drop tile's other sides
  DragPiece({2, 2}, {3, 2});
  ExpectOn(dragged, {3, 2}, "dropped");
  ExpectOn(other, {2, 2}, "displaced onto the vacated tile");
}

// The saved records follow the piece map at the release, while the views are still on their way: a tile the
// views leave may take another piece before they land, and a save then must not hold two records on one tile.
TEST_F(BoardDrag, TheSavedTilesChangeWithThePieceMapBeforeTheViewsLand) {
  UIPiece* dragged = b.Put("A1", 2, 2);
  UIPiece* other = b.Put("B1", 3, 2);
  for (Tile t : {Tile{4, 2}, Tile{3, 1}, Tile{3, 3}}) b.Put("C1", t.x, t.y);
  b.Drag(b.At(2, 2), b.At(3, 2));
  ASSERT_EQ(b.PieceOn(3, 2), dragged);
  ASSERT_EQ(b.PieceOn(2, 2), other);
  EXPECT_NE(other->transform()->position(), StandsAt({2, 2})) << "the displaced view is still moving";
  EXPECT_EQ(b.Saved(dragged)->grassIndex, b.map()->GetGrassIndex(b.tile(3, 2))) << "the dropped piece";
  EXPECT_EQ(b.Saved(other)->grassIndex, b.map()->GetGrassIndex(b.tile(2, 2))) << "the displaced piece";
  b.Wait(0.3f);
  ExpectOn(dragged, {3, 2}, "landed");
  ExpectOn(other, {2, 2}, "landed");
}

TEST_F(BoardDrag, ADisplacedPieceGoesToTheFreeTileNearestTheDrop) {
  UIPiece* dragged = b.Put("A1", 0, 0);
  UIPiece* other = b.Put("B1", 4, 4);
  // Every tile next to (4, 4) but (5, 4) is taken.
  for (Tile t : {Tile{3, 4}, Tile{4, 3}, Tile{4, 5}}) b.Put("C1", t.x, t.y);
  DragPiece({0, 0}, {4, 4});
  ExpectOn(dragged, {4, 4}, "dropped");
  ExpectOn(other, {5, 4}, "pushed");
}

TEST_F(BoardDrag, UnplaceableDropsSendThePieceBack) {
  struct Case {
    const char* what;
    Tile to;
  };
  UIPiece* piece = b.Put("A1", 1, 1);
  UIPiece* fixed = b.Put("B1", 3, 3);
  fixed->data->isDragable = false;
  b.tile(4, 1)->data->SetFog(1);
  const std::vector<Case> cases = {
      {"onto its own tile", {1, 1}},
      {"onto a piece that cannot be displaced", {3, 3}},
      {"onto fogged ground", {4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragPiece({1, 1}, c.to);
    ExpectOn(piece, {1, 1}, "back home");
    EXPECT_EQ(b.PieceOn(3, 3), fixed);
  }
  b.Drag(b.At(1, 1), b.At(1, 1) + engine::Vector2{2000, 0});
  b.Wait(0.3f);
  ExpectOn(piece, {1, 1}, "released off the board");
}

TEST_F(BoardDrag, AQuickShortDragOverItsOwnPieceCountsAsATap) {
  const std::vector<std::string>& calls = RecordingViews::Install().calls;
  UIPiece* piece = b.Put("A1", 2, 2);
  // 30 px out and back within 0.1 s: dragged, yet released within 20 px of the start.
  b.Press(b.At(2, 2));
  b.MoveTo(b.At(2, 2) + engine::Vector2{30, 0});
  ASSERT_NE(piece->gameObject()->GetComponent<UIDragPiece>(), nullptr);
  b.MoveTo(b.At(2, 2) + engine::Vector2{5, 0});
  b.Release();
  b.Wait(0.3f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "open A1"), 1);
  ExpectOn(piece, {2, 2}, "returned");
}

TEST_F(BoardDrag, OnTheTutorialsMoveStepOnlyTheHandsEndTileKeepsTheDrop) {
  UIPiece* piece = b.Put("A1", 1, 1);
  TestTutorial& tutorial = TestTutorial::Install();
  tutorial.finished = false;
  Tutorial::Step step;
  step.id = 10;
  step.isLockMap = true;
  step.handEnd = {b.tile(3, 1)->originx, b.tile(3, 1)->originy};
  tutorial.step = step;
  std::vector<int> finished;
  auto token = GameEvent::MOVE_PIECE_FINISHED.AddListener([&](int id) { finished.push_back(id); });
  DragPiece({1, 1}, {2, 4});
  ExpectOn(piece, {1, 1}, "a free move is undone");
  EXPECT_TRUE(finished.empty());
  DragPiece({1, 1}, {3, 1});
  ExpectOn(piece, {3, 1}, "the hand's end tile");
  EXPECT_EQ(finished, std::vector<int>{10});
  GameEvent::MOVE_PIECE_FINISHED.RemoveListener(token);
}

// A castle moved one row over, with its old tiles reserved for arriving pieces and the board otherwise full but
// for one tile inside its new block: the piece it would displace has nowhere to go.
TEST_F(BoardDrag, ADropWhoseDisplacedPiecesHaveNoFreeTileIsUndone) {
  UIPiece* castle = b.Put("AM", 1, 1);
  ASSERT_EQ(b.PieceOn(0, 0), castle);
  std::vector<UIPiece*> others;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      if ((x > 1 || y > 1) && !(x == 2 && y == 0)) others.push_back(b.Put("A1", x, y));
  for (Tile t : {Tile{0, 0}, Tile{0, 1}, Tile{1, 0}}) b.tile(t.x, t.y)->SetLocked(true);
  // New anchor (2, 1): block (1..2, 0..1); (2, 0) is free, (2, 1) holds a piece.
  UIPiece* displaced = b.PieceOn(2, 1);
  DragPiece({1, 1}, {2, 1});
  EXPECT_EQ(b.PieceOn(1, 1), castle);
  EXPECT_EQ(b.PieceOn(0, 0), castle);
  EXPECT_EQ(b.map()->GetGrassByPiece(castle), b.tile(1, 1));
  EXPECT_EQ(b.PieceOn(2, 1), displaced) << "nothing was pushed";
  EXPECT_EQ(b.PieceOn(2, 0), nullptr);
  EXPECT_EQ(castle->transform()->position(), StandsAt({1, 1}));
}

}  // namespace

namespace {

// The group goes to the merge (whose results are the merge's own tests).
TEST_F(BoardDrag, ADropOntoTwoLinkedEqualPiecesHandsTheThreeToTheMerge) {
  std::vector<UIPiece*> group{b.Put("PR_A2", 1, 1), b.Put("PR_A2", 2, 1), b.Put("PR_A2", 4, 4)};
  b.Drag(b.At(4, 4), b.At(2, 1));
  EXPECT_TRUE(b.map()->linkGrasses.empty()) << "the merge took the group";
  b.Wait(0.5f);
  // Merged views go back to the pool (the result may reuse one), so the board is read by what stands on it.
  int left = 0;
  for (const auto& [index, piece] : b.map()->grassPieceMap) left += piece->data && piece->data->obid == "PR_A2";
  EXPECT_EQ(left, 0) << "merged away";
  BoardPiece* result = b.map()->GetPieceByGrass(b.tile(2, 1));
  ASSERT_NE(result, nullptr) << "the result stands on the drop tile";
  EXPECT_EQ(result->data->obid, "PR_A3");
}

}  // namespace
