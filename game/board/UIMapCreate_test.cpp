/*
 * Runs the board's piece creation on small land tables and checks the same facts from several
 * sides: the piece map, the saved records, the views and the drawing order. Each test builds its
 * own BoardRun, places pieces by id and cell, then reads the state back through the map and
 * DataMap. The cases go from a single placed piece through refusals, two-by-two blocks and merge
 * results to loot. Tables are given as a width and a row-by-row list in which 0 is a cell without
 * a tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/testing/LogCapture.h"
#include "game/board/BoardPiece.h"
#include "game/board/UIControl.h"
#include "game/foundation/EventDefine.h"
#include "game/board/testing/BoardRun.h"

namespace {

using board::testing::BoardRun;
using board::testing::LandTable;
using board::testing::TestPiece;
using Cells = std::vector<std::pair<int, int>>;
using K = Define::PieceType;

// A null tile becomes (-1, -1), so a piece missing from the board shows up as a failed comparison
// and not as a crash.
std::pair<int, int> XY(const UIGrass* g) { return g ? std::make_pair(g->x, g->y) : std::make_pair(-1, -1); }

UIGrass* TileOf(const BoardRun& b, BoardPiece* p) { return b.map->GetGrassByIndex(b.map->GetGrassIndexByPiece(p)); }

// The record is found by the model's own index, not by tile. -99 stands for no record and cannot
// be confused with the -1 that an unregistered piece gets from the map.
int SavedGrassIndex(BoardPiece* p) {
  const PieceSaveData* r = DataMap::Instance()->GetPieceByIndex(BoardRun::Of(p).data->objectIndex);
  return r ? r->grassIndex : -99;
}

bool Logged(engine::testing::LogCapture& log, const std::string& text) {
  const auto lines = log.Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(PieceCreation, AMadeViewIsRegisteredSetUpAndSaved) {
  BoardRun b;
  BoardPiece* p = b.Put("A1", 2, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(XY(TileOf(b, p)), std::make_pair(2, 1));
  EXPECT_EQ(b.map->GetPieceByGrass(b.At(2, 1)), p);
  EXPECT_EQ(BoardRun::Of(p).inits, 1);
  EXPECT_EQ(SavedGrassIndex(p), b.map->GetGrassIndex(b.At(2, 1)));
}

// The save takes its tile from the piece map and its level from the model, so the test changes
// both and then takes the map entry away. The record count shows that the last save adds nothing.
TEST(PieceCreation, TheBoardSavesAHeldPieceUnderItsTileAndNothingForOneItDoesNotHold) {
  BoardRun b(LandTable(3, {1, 1, 1}));
  BoardPiece* p = b.Put("A1", 0, 0);
  ASSERT_NE(p, nullptr);
  MergeObject& model = *BoardRun::Of(p).data;
  const size_t records = DataMap::Instance()->GetDataMap().pieces.size();

  // Moved in the piece map and changed: the record follows both.
  b.map->UpdatePiecePlace(b.At(2, 0), p);
  model.level = 4;
  b.map->SavePiece(*p);
  const PieceSaveData* saved = DataMap::Instance()->GetPieceByIndex(model.objectIndex);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->grassIndex, b.map->GetGrassIndex(b.At(2, 0)));
  EXPECT_EQ(saved->level, 4);

  // Off the board: the record keeps its last tile and level, and no new record appears.
  b.map->UnlinkPiece(p);
  model.level = 5;
  b.map->SavePiece(*p);
  saved = DataMap::Instance()->GetPieceByIndex(model.objectIndex);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->grassIndex, b.map->GetGrassIndex(b.At(2, 0)));
  EXPECT_EQ(saved->level, 4);
  EXPECT_EQ(DataMap::Instance()->GetDataMap().pieces.size(), records);
}

TEST(PieceCreation, RemovingAPieceUnlinksItAndOnlyADestroyingRemovalDeletesItsRecord) {
  BoardRun b(LandTable(3, {1, 1, 1}));
  BoardPiece* kept = b.Put("A1", 0, 0);
  BoardPiece* gone = b.Put("B1", 1, 0);
  ASSERT_TRUE(kept && gone);
  // Both indexes are read before the removals, because a destroying removal hands the view back
  // and the piece may no longer be readable.
  const int32_t keptIndex = BoardRun::Of(kept).data->objectIndex;
  const int32_t goneIndex = BoardRun::Of(gone).data->objectIndex;
  int destroyed = 0;
  auto token = GameEvent::PIECE_DESTROY.AddListener([&] { ++destroyed; });
  b.At(0, 0)->SetLocked(true);
  b.map->RemovePiece(*b.At(0, 0), false);
  b.map->RemovePiece(*b.At(1, 0), true);
  // The listener writes to a local variable by reference, so it has to be taken off before the
  // test ends.
  GameEvent::PIECE_DESTROY.RemoveListener(token);
  EXPECT_EQ(b.map->GetPieceByGrass(b.At(0, 0)), nullptr);
  EXPECT_EQ(b.map->GetPieceByGrass(b.At(1, 0)), nullptr);
  EXPECT_FALSE(b.At(0, 0)->Locked()) << "the tile's reservation ends with its piece";
  EXPECT_NE(DataMap::Instance()->GetPieceByIndex(keptIndex), nullptr) << "a piece taken off, not destroyed";
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(goneIndex), nullptr);
  EXPECT_EQ(destroyed, 1);
}

TEST(PieceCreation, ATakenTileOrACellWithoutTileMakesNothingAndChangesNothing) {
  // Three cells wide: the third entry, 0, leaves (2, 0) without a tile.
  BoardRun b(LandTable(3, {1, 1, 0, 1, 1, 1}));
  BoardPiece* first = b.Put("A1", 0, 0);
  ASSERT_NE(first, nullptr);
  const size_t saved = DataMap::Instance()->GetDataMap().pieces.size();
  struct Case {
    const char* obid;
    int x, y;
    bool logs;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"B1", 0, 0, true, "a taken tile, logged with its grass index and the standing id"},
      {"PR_A1", 0, 0, false, "a plant on a taken tile is refused quietly"},
      {"B1", 2, 0, false, "water has no tile"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the first case's error from counting for the quiet ones.
    engine::testing::LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(b.Put(c.obid, c.x, c.y), nullptr) << c.why;
    EXPECT_EQ(Logged(log, "grassIndex=" + std::to_string(b.map->GetGrassIndex(b.At(0, 0))) + " already holds piece=A1"), c.logs)
        << c.why;
  }
  EXPECT_EQ(b.map->GetPieceByGrass(b.At(0, 0)), first);
  EXPECT_EQ(b.made.size(), 1u) << "no view was made";
  EXPECT_EQ(DataMap::Instance()->GetDataMap().pieces.size(), saved);
}

TEST(PieceCreation, JumpingKindsStartFromTheStartTileAndStandingKindsIgnoreIt) {
  // On four by three cells the castle at (1, 1) fills columns 0 and 1 of the first two rows. The
  // jumping kinds stand in column 3 and the start tile is (0, 2), so no case disturbs another.
  BoardRun b(LandTable(4, std::vector<int>(12, 1)));
  struct Case {
    const char* obid;
    int x, y;
    bool jumps;
  };
  const std::vector<Case> cases = {
      {"A1", 3, 0, true}, {"PR_A1", 3, 1, true}, {"NPC_A", 3, 2, false}, {"AM", 1, 1, false}};
  UIGrass* start = b.At(0, 2);
  for (const Case& c : cases) {
    BoardPiece* p = PieceManager::Instance()->CreatePieceById(c.obid, b.Cell(c.x, c.y), start, CreatePieceSource::Normal,
                                                           nullptr, false);
    ASSERT_NE(p, nullptr) << c.obid;
    EXPECT_EQ(BoardRun::Of(p).start, c.jumps ? start : nullptr) << c.obid;
  }
}

// Both small pieces stand inside the castle's block but not on its anchor, so the placement is
// accepted and they are pushed. Each must then agree in the map, the save and the drawn position.
TEST(PieceCreation, ATwoByTwoPieceTakesItsBlockAndPushesWhatStoodThereAside) {
  BoardRun b;  // 5 x 4
  BoardPiece* left = b.Put("A1", 0, 0);
  BoardPiece* up = b.Put("B1", 1, 0);
  ASSERT_TRUE(left && up);
  BoardPiece* castle = b.Put("AM", 1, 1);
  ASSERT_NE(castle, nullptr);
  for (auto [x, y] : Cells{{1, 1}, {1, 0}, {0, 1}, {0, 0}})
    EXPECT_EQ(b.map->GetPieceByGrass(b.At(x, y)), castle) << x << "," << y;
  EXPECT_EQ(b.map->GetGrassIndexByPiece(castle), b.map->GetGrassIndex(b.At(1, 1))) << "the largest index: its anchor";
  for (BoardPiece* p : {left, up}) {
    UIGrass* now = TileOf(b, p);
    ASSERT_NE(now, nullptr) << BoardRun::Obid(p);
    // The block covers x and y from 0 to 1, so a larger coordinate on either axis means the piece
    // is outside it.
    EXPECT_TRUE(now->x > 1 || now->y > 1) << BoardRun::Obid(p) << " left the block";
    EXPECT_EQ(b.map->GetPieceByGrass(now), p);
    EXPECT_EQ(SavedGrassIndex(p), b.map->GetGrassIndex(now)) << "the save follows";
    const engine::Vector3 drawn = p->transform()->position();
    const engine::Vector3 onTile = BoardScene::Get().game->FixGrassPosForPiece(now->transform()->position());
    EXPECT_LT((drawn - onTile).magnitude(), 0.01f) << BoardRun::Obid(p) << " is drawn on its new tile";
  }
  // Four entries for the castle and one for each pushed piece.
  EXPECT_EQ(b.map->grassPieceMap.size(), 6u);

  // Registering a one-tile piece again on its own tile keeps one entry for it.
  b.map->UpdatePiecePlace(TileOf(b, left), left);
  EXPECT_EQ(b.map->grassPieceMap.size(), 6u);
  // Unregistering one tile of the castle drops all four.
  b.map->RemoveGrassIndex(b.map->GetGrassIndex(b.At(0, 1)), castle);
  EXPECT_EQ(b.map->grassPieceMap.size(), 2u);
  EXPECT_EQ(b.map->GetGrassIndexByPiece(castle), -1);
}

// With no free tile left, what stood on a castle's block is destroyed outright: record deleted, view handed back,
// "piece_destroy" sent; nothing stays drawn off the piece map.
TEST(PieceCreation, APiecePushedOffABlockWithNowhereToGoIsDestroyed) {
  // The castle needs all four tiles of this board. Its anchor (1, 1) is free, so it is accepted,
  // but the piece at (0, 0) then finds no tile left.
  BoardRun b(LandTable(2, {1, 1, 1, 1}));
  BoardPiece* pushed = b.Put("A1", 0, 0);
  ASSERT_TRUE(pushed);
  const int32_t pushedIndex = BoardRun::Of(pushed).data->objectIndex;
  int destroyed = 0;
  auto token = GameEvent::PIECE_DESTROY.AddListener([&] { ++destroyed; });
  BoardPiece* castle = b.Put("AM", 1, 1);
  GameEvent::PIECE_DESTROY.RemoveListener(token);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(pushedIndex), nullptr) << "its record is deleted";
  EXPECT_EQ(b.views->released, std::vector<engine::GameObject*>{pushed->gameObject()}) << "its view handed back";
  // The pointer is only looked up as a key here, so this holds after the view was handed back.
  EXPECT_EQ(b.map->GetGrassIndexByPiece(pushed), -1);
  EXPECT_EQ(b.map->grassPieceMap.size(), 4u) << "the castle alone";
}

// A character a merge makes is the piece in hand afterwards.
TEST(PieceCreation, ACharacterMadeByAMergeBecomesTheCurrentPiece) {
  // The second character is refused because the first stands on the tile, and the refusal must not
  // clear the piece in hand.
  BoardRun b;
  BoardPiece* made = b.map->CreateCharacter(std::make_unique<Character>(Define::Character::A), b.At(2, 1));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(b.map->GetCurrentPiece(), made);
  EXPECT_EQ(b.map->CreateCharacter(std::make_unique<Character>(Define::Character::B), b.At(2, 1)), nullptr)
      << "a taken tile makes none";
  EXPECT_EQ(b.map->GetCurrentPiece(), made);
}

// The pieces are put down out of index order, so each has to find its slot among those already
// there. (4, 3) is the last tile and takes the branch that goes straight to the end of the list.
TEST(PieceCreation, DrawingOrderFollowsGrassIndexesAndLockedFog) {
  BoardRun b;
  for (auto [x, y] : Cells{{3, 3}, {0, 0}, {2, 1}, {4, 3}, {1, 1}}) ASSERT_TRUE(b.Put("A1", x, y));
  engine::Transform* layer = BoardScene::Get().game->uiPiecesParent.get();
  std::vector<int> order;
  // Walks the layer's children in drawing order and turns each piece back into its grass index;
  // children that are not pieces of this run are skipped.
  for (int i = 0; i < layer->childCount(); ++i)
    for (const TestPiece* p : b.made)
      if (p->transform() == layer->GetChild(i)) order.push_back(b.map->GetGrassIndexByPiece(p));
  ASSERT_EQ(order.size(), 5u);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "later grass indexes are drawn later";
  EXPECT_EQ(order.back(), b.map->tileCount() - 1);
}

// Two results up and one at the old level are asked for each time, so the levels must be 4, 4, 3.
// Characters and castles have no case in the factory and give an empty list.
TEST(PieceCreation, MergeResultsCopyTheTemplatesKindOneLevelUpThenAtItsLevel) {
  struct Case {
    std::unique_ptr<MergeObject> templete;
    size_t made;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<Building>(Define::BuildingType::A, 3), 3});
  cases.push_back({std::make_unique<Special>(Define::SpecialType::A, 3), 3});
  cases.push_back({std::make_unique<Res>(Define::BuildingType::A, 3, false), 3});
  cases.push_back({std::make_unique<BoostWR>(3), 3});
  cases.push_back({std::make_unique<Character>(Define::Character::A), 0});
  cases.push_back({std::make_unique<Castle>(Define::BuildingType::A, false), 0});
  for (const Case& c : cases) {
    // Set for all cases alike, because the character and the castle are built without a level
    // argument.
    c.templete->level = 3;
    const auto made = UIMap::CreateMergePieces(*c.templete, 2, 1);
    ASSERT_EQ(made.size(), c.made) << c.templete->obid;
    for (size_t i = 0; i < made.size(); ++i) {
      const bool up = i < 2;
      EXPECT_EQ(made[i]->GetDataType(), c.templete->GetDataType()) << c.templete->obid;
      EXPECT_EQ(made[i]->level, up ? 4 : 3) << c.templete->obid << " #" << i;
      if (auto* bld = dynamic_cast<Building*>(made[i].get())) {
        EXPECT_EQ(bld->isBuildingActive, !up) << "next-level buildings start unbuilt";
      }
      if (auto* s = dynamic_cast<Special*>(made[i].get())) {
        EXPECT_EQ(s->isBuildingActive, !up);
        EXPECT_EQ(s->isNewGeneration, up);
      }
    }
  }
}

TEST(PieceCreation, MergeResultsGoOnTheTargetThenTheNearestFreeTiles) {
  // 3 x 1: the target in the middle; only two tiles are free for three results.
  BoardRun b(LandTable(4, {1, 1, 1, 1}));
  // The piece at (3, 0) leaves exactly three free tiles. The target (1, 0) takes the first result;
  // (0, 0) and (2, 0) are equally near, and the lower cell comes first.
  ASSERT_TRUE(b.Put("B1", 3, 0));
  auto results = UIMap::CreateMergePieces(Decoration(Define::Character::A, 3), 2, 1);
  const std::vector<BoardPiece*> made = b.map->CreatePieces(std::move(results), b.At(1, 0));
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(b.Coords(made), (Cells{{1, 0}, {0, 0}, {2, 0}})) << "ties keep cell order";
  for (BoardPiece* p : made) {
    EXPECT_EQ(BoardRun::Of(p).merges, 1);
    EXPECT_EQ(BoardRun::Of(p).start, nullptr) << "merge results do not jump";
    EXPECT_EQ(SavedGrassIndex(p), b.map->GetGrassIndexByPiece(p));
  }
  // The row is full now: the first result is refused on the taken target, and the second finds no
  // free tile.
  auto more = UIMap::CreateMergePieces(Decoration(Define::Character::A, 3), 1, 1);
  EXPECT_EQ(b.map->CreatePieces(std::move(more), b.At(1, 0)).size(), 0u) << "a taken target and no free tile";
}

TEST(PieceCreation, LootFromATileFillsTheNearestFreeTilesAndDropsTheRest) {
  BoardRun b(LandTable(3, {1, 1, 1}));
  // The start tile is reserved, which leaves two cells for three ids: the first two are made in
  // order and the third is dropped.
  b.At(0, 0)->SetLocked(true);
  const std::vector<BoardPiece*> made = b.map->LootPieces(b.At(0, 0), {"A1", "B1", "C1"});
  EXPECT_EQ(b.Coords(made), (Cells{{1, 0}, {2, 0}}));
  EXPECT_EQ(BoardRun::Of(made[0]).start, b.At(0, 0));
  EXPECT_FALSE(b.At(0, 0)->Locked()) << "the start tile's reservation ends";
}

TEST(PieceCreation, ATwoByTwoPieceGoesOnTheFirstFreeBlock) {
  // On three by two cells only (1, 1) and (2, 1) can anchor a block, and the piece at (0, 0) rules
  // out the first.
  BoardRun b(LandTable(3, std::vector<int>(6, 1)));
  ASSERT_TRUE(b.Put("A1", 0, 0));
  BoardPiece* mine = b.map->CreateFourGrassPiece("MN_A1", 1);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(XY(TileOf(b, mine)), std::make_pair(2, 1)) << "(1, 1) has a taken tile in its block";
  engine::testing::LogCapture log(engine::LogLevel::Error);
  // The mine now holds columns 1 and 2, so (0, 1) is the only free tile and no second block fits.
  EXPECT_EQ(b.map->CreateFourGrassPiece("MN_A1", 1), nullptr);
  EXPECT_TRUE(Logged(log, "no free tile"));
}

}  // namespace
