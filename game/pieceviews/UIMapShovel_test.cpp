// The board's operations beyond a move or a merge, with real piece views and fingers: a red worker and a finished
// building released on what takes them, and the shovel clearing a real view.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/board/BoardPieceFacts.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/pieceviews/testing/FingerBoard.h"

namespace {

class DropsThatUseThePiece : public ::testing::Test {
 protected:
  template <class T>
  T& Model(UIPiece* p) {
    return dynamic_cast<T&>(*BoardHooks::Get().pieceData(p));
  }
  void DragPiece(int fromX, int fromY, int toX, int toY) {
    b.Drag(b.At(fromX, fromY), b.At(toX, toY));
    b.Wait(0.3f);
  }

  FingerBoard b;
};

TEST_F(DropsThatUseThePiece, ARedWorkerDroppedOnAnUnbuiltBuildingGoesToItsViewOrElseBackHome) {
  UIPiece* building = b.Put("A1", 3, 3);
  UIPiece* worker = b.Put("Boost_WR", 1, 1);
  std::vector<std::pair<UIPiece*, UIPiece*>> worked;
  DragPiece(1, 1, 3, 3);
  EXPECT_TRUE(worked.empty()) << "no view takes it yet";
  EXPECT_EQ(b.PieceOn(1, 1), worker) << "a refused worker goes home";
  EXPECT_EQ(b.PieceOn(3, 3), building);

  BoardHooks::Get().processRedGnomesTime = [&](UIPiece* target, UIPiece* w) { worked.emplace_back(target, w); };
  DragPiece(1, 1, 3, 3);
  ASSERT_EQ(worked.size(), 1u);
  EXPECT_EQ(worked[0], std::make_pair(building, worker));
  EXPECT_EQ(b.PieceOn(3, 3), building) << "the building keeps its tile";
  EXPECT_NE(b.PieceOn(3, 3), worker);
}

TEST_F(DropsThatUseThePiece, AFinishedTopBuildingDroppedOnItsFoundationIsTakenIn) {
  const int top = Building::GetMaxLevel(Define::BuildingType::A);
  b.Put("AMFake", 4, 4);
  UIPiece* building = b.Put(Building::GetObid(Define::BuildingType::A, top), 0, 0);
  Model<Building>(building).isBuildingActive = true;
  int eaten = 0;
  BoardHooks::Get().castleEatBuilding = [&](UIPiece*, UIPiece* piece) {
    eaten += piece == building;
    return true;
  };
  DragPiece(0, 0, 4, 4);
  EXPECT_EQ(eaten, 1);
  EXPECT_EQ(b.PieceOn(0, 0), nullptr) << "the building left the board";
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_NE(b.PieceOn(x, y), building);
}

TEST_F(DropsThatUseThePiece, TheShovelClearsARealViewBackToItsPool) {
  UIPiece* plant = b.Put("PR_A2", 2, 2);
  ASSERT_NE(plant, nullptr);
  engine::Ref<UIPiece> view(plant);
  const int objectIndex = Model<MergeObject>(plant).objectIndex;
  b.map()->ShovelPiece(b.tile(2, 2)->transform()->position());
  auto* box = engine::FindObjectOfType<UIMessageBoxLogic>();
  ASSERT_NE(box, nullptr);
  box->OnClick("Yes");
  EXPECT_TRUE(b.tile(2, 2)->Locked());
  b.Wait(2.2f);  // the delay and the view's clearing animation
  EXPECT_EQ(b.PieceOn(2, 2), nullptr);
  EXPECT_FALSE(b.tile(2, 2)->Locked());
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(objectIndex), nullptr);
  EXPECT_FALSE(view) << "the view went back to the pool";
}

}  // namespace
