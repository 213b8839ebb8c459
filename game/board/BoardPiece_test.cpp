// A piece without a view behind it: what the board gets when it asks such a piece to move, animate or answer.
#include "game/board/BoardPiece.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ports/PieceViews.h"

namespace {

TEST(PieceWithoutView, MovesEndAtOnceExactlyOnceAndOnlyTheMoveStandsThePieceAtItsEnd) {
  engine::App app;
  auto* piece = engine::GameObject::Create("piece")->AddComponent<BoardPiece>();
  piece->transform()->SetPosition({1, 2, 3});
  int done = 0;
  piece->MoveTo({40, 50, 0}, [&done] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(piece->transform()->position(), (engine::Vector3{40, 50, 0}));
  piece->JumpTo({0, 0, 0}, {70, 80, 0}, [&done] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(piece->transform()->position(), (engine::Vector3{40, 50, 0})) << "the board lands a jump itself";
  piece->ClearAnimate([&done] { ++done; });
  EXPECT_EQ(done, 3) << "no clearing animation: the board goes on at once";
  piece->MoveTo({0, 0, 0}, nullptr);
  piece->ClearAnimate(nullptr);
  app.Step();
  EXPECT_EQ(done, 3) << "nothing runs later";
}

TEST(PieceWithoutView, ItRefusesBuildingsAndRedWorkersAndOpensNothing) {
  engine::App app;
  auto* castle = engine::GameObject::Create("castle")->AddComponent<BoardPiece>();
  auto* other = engine::GameObject::Create("other")->AddComponent<BoardPiece>();
  EXPECT_FALSE(castle->CastleEatBuilding(*other));
  EXPECT_FALSE(castle->CastleUpdateLevel("A1"));
  EXPECT_FALSE(castle->CanUseRedWorker());
  EXPECT_FALSE(castle->IsUsingRedWorker());
  EXPECT_FALSE(castle->ProcessRedGnomesTime(*other));
  EXPECT_FALSE(castle->IsPieceInCollection());
  EXPECT_EQ(castle->OpenLongTouchPanel(), nullptr);
  EXPECT_EQ(castle->CharacterGrass(), nullptr);
  EXPECT_FALSE(castle->ShowsLootTips());
  EXPECT_FALSE(castle->ShowBaseArrow(Define::PieceType::BUILDING, 5));
  EXPECT_EQ(BoardPiece::DataOf(nullptr), nullptr);
}

// While the piece views are not in the game the board gets no view back and the model stays with its request.
TEST(PieceWithoutView, AbsentPieceViewsMakeNoViewAndLeaveTheModel) {
  PieceViewRequest request;
  request.data = std::make_unique<MergeObject>();
  const MergeObject* model = request.data.get();
  PieceViews::Absent().CreateView(request);
  EXPECT_EQ(request.view, nullptr);
  EXPECT_EQ(request.data.get(), model);
}

}  // namespace
