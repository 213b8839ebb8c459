// A piece dropped onto the board by a jump from another tile (a chest's contents, a cut's loot, a fog area's
// pieces) stands exactly where the same piece stands when the board is built again from the save.
#include <gtest/gtest.h>

#include "game/board/MapManager.h"
#include "game/board/PieceManager.h"
#include "engine/core/GameObject.h"
#include "game/board/UIControl.h"
#include "game/pieceviews/testing/ViewBoardRun.h"

namespace {

TEST(PieceLanding, AJumpedInPieceStandsWhereTheSavedOneIsBuiltOnTheSameTile) {
  // The board's game root, which lifts a piece above its tile, as the island's scene has it.
  ViewBoardRun b({"PR_A1 . ."}, [] { engine::GameObject::Create("UIGame")->AddComponent<UIGame>(); });
  BoardPiece* saved = b.map->GetPieceByGrass(b.At(0, 0));
  ASSERT_NE(saved, nullptr);
  const engine::Vector3 lift = saved->transform()->position() - b.At(0, 0)->transform()->position();
  ASSERT_LT(lift.y, -1.0f) << "a piece stands lifted on its tile";
  MapTile* tile = MapManager::Instance()->GetTileByXY(2, 0, false);
  ASSERT_NE(tile, nullptr);
  BoardPiece* dropped = PieceManager::Instance()->CreatePieceById("PR_A1", tile, b.At(0, 0), CreatePieceSource::Normal,
                                                                  nullptr, false);
  ASSERT_NE(dropped, nullptr);
  b.fx.run.app.RunFor(1.0);
  const engine::Vector3 landed = dropped->transform()->position() - b.At(2, 0)->transform()->position();
  EXPECT_NEAR(landed.x, lift.x, 0.01f);
  EXPECT_NEAR(landed.y, lift.y, 0.01f) << "the lift from a tile to its piece is applied once";
  EXPECT_EQ(b.map->GetPieceByGrass(b.At(2, 0)), dropped);
}

}  // namespace
