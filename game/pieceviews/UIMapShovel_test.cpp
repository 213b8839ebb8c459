// The board's operations beyond a move or a merge, with real piece views and fingers: a red worker and a finished
// building released on what takes them, and the shovel clearing a real view.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/pieceviews/testing/RecordingViews.h"

namespace {

// Each test runs in its own fixture object, so it starts with a new board and no pieces left from
// another test.
class DropsThatUseThePiece : public ::testing::Test {
 protected:
  // The reference cast throws std::bad_cast when the piece has another kind of model, so a wrong
  // obid stops the test here.
  template <class T>
  T& Model(UIPiece* p) {
    return dynamic_cast<T&>(*p->data);
  }
  // Takes tile coordinates. The 0.3 s wait lets the drop play out before a test reads the tiles.
  void DragPiece(int fromX, int fromY, int toX, int toY) {
    b.Drag(b.At(fromX, fromY), b.At(toX, toY));
    b.Wait(0.3f);
  }

  FingerBoard b;
};

TEST_F(DropsThatUseThePiece, ARedWorkerDroppedOnAnUnbuiltBuildingGoesToItsViewOrElseBackHome) {
  RecordingViews& views = RecordingViews::Install();
  // A reference, so the second drop's record shows up here without asking again.
  const std::vector<std::pair<BoardPiece*, BoardPiece*>>& worked = views.worked;
  UIPiece* building = b.Put("A1", 3, 3);
  UIPiece* worker = b.Put("Boost_WR", 1, 1);
  DragPiece(1, 1, 3, 3);
  EXPECT_TRUE(worked.empty()) << "no view takes it yet";
  EXPECT_EQ(b.PieceOn(1, 1), worker) << "a refused worker goes home";
  EXPECT_EQ(b.PieceOn(3, 3), building);

  views.takesRedWorkers = true;
  DragPiece(1, 1, 3, 3);
  // ASSERT, not EXPECT: the next lines index worked[0], which an empty list does not have.
  ASSERT_EQ(worked.size(), 1u);
  EXPECT_EQ(worked[0].first, building);
  EXPECT_EQ(worked[0].second, worker);
  EXPECT_EQ(b.PieceOn(3, 3), building) << "the building keeps its tile";
  EXPECT_NE(b.PieceOn(3, 3), worker);
}

TEST_F(DropsThatUseThePiece, AFinishedTopBuildingDroppedOnItsFoundationIsTakenIn) {
  RecordingViews& views = RecordingViews::Install();
  views.eatsBuildings = true;
  const int top = Building::GetMaxLevel(Define::BuildingType::A);
  UIPiece* castle = b.Put("AMFake", 4, 4);
  UIPiece* building = b.Put(Building::GetObid(Define::BuildingType::A, top), 0, 0);
  // Set by hand so that the building counts as finished without running its build.
  Model<Building>(building).isBuildingActive = true;
  DragPiece(0, 0, 4, 4);
  ASSERT_EQ(views.eaten.size(), 1u);
  EXPECT_EQ(views.eaten[0].first, castle);
  EXPECT_EQ(views.eaten[0].second, building);
  EXPECT_EQ(b.PieceOn(0, 0), nullptr) << "the building left the board";
  // Searches tiles (0,0) to (5,5), so a building merely pushed to a neighbouring tile also fails.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_NE(b.PieceOn(x, y), building);
}

TEST_F(DropsThatUseThePiece, TheShovelClearsARealViewBackToItsPool) {
  UIPiece* plant = b.Put("PR_A2", 2, 2);
  ASSERT_NE(plant, nullptr);
  // Taken before the clear; it turns false once the view is gone, whereas the raw plant pointer
  // could not tell.
  engine::Ref<UIPiece> view(plant);
  // Copied now because the model is looked up by this index after the piece has been cleared.
  const int objectIndex = Model<MergeObject>(plant).objectIndex;
  b.map()->ShovelPiece(b.tile(2, 2)->transform()->position());
  auto* box = engine::FindObjectOfType<UIMessageBoxLogic>();
  ASSERT_NE(box, nullptr);
  // The shovel only asks; the clear starts with this answer, and the tile stays locked until it
  // ends.
  box->OnClick("Yes");
  EXPECT_TRUE(b.tile(2, 2)->Locked());
  b.Wait(2.2f);  // the delay and the view's clearing animation
  EXPECT_EQ(b.PieceOn(2, 2), nullptr);
  EXPECT_FALSE(b.tile(2, 2)->Locked());
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(objectIndex), nullptr);
  EXPECT_FALSE(view) << "the view went back to the pool";
}

}  // namespace
