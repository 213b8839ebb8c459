// The castle's stars: how full each is for a level and the points gathered toward the next, and which star asks
// for attention while a building of its line is dragged; and the bubble built from its template.
#include "game/pieceviews/UICastleLevelLogic.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/board/MergeObject.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/testing/MapTables.h"
#include "game/pieceviews/testing/PieceViewRun.h"

namespace {

using Fills = std::array<float, UICastleLevelLogic::kStars>;

TEST(UICastleLevel, StarsAreFullUpToTheLevelAndTheNextOneByTheShareOfItsPrice) {
  struct Case {
    int level, points, price;
    Fills fills;
  } cases[] = {
      {2, 3, 12, {1, 1, 0.25f, 0, 0}},
      {0, 6, 12, {0.5f, 0, 0, 0, 0}},
      {4, 0, 30, {1, 1, 1, 1, 0}},
      {5, 0, 0, {1, 1, 1, 1, 1}},  // every star full; no next row needed
      {3, 5, 0, {1, 1, 1, 0, 0}},  // a next row without a price shows no progress
      {3, 5, -4, {1, 1, 1, 0, 0}},  // nor one with a price below 0
      {1, 90, 40, {1, 1, 0, 0, 0}},  // a surplus past the price fills the star, never more
      {1, -3, 40, {1, 0, 0, 0, 0}},  // points below 0 show none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.points << " of " << c.price);
    const Fills got = UICastleLevelLogic::StarFills(c.level, c.points, c.price);
    for (int i = 0; i < UICastleLevelLogic::kStars; ++i) EXPECT_FLOAT_EQ(got[i], c.fills[i]) << "star " << i + 1;
  }
}

TEST(UICastleLevel, OnlyAStarStillToGainAsksForAttention) {
  EXPECT_STREQ(UICastleLevelLogic::AttentionState(1, 0, 50), "star02");
  EXPECT_STREQ(UICastleLevelLogic::AttentionState(3, 0, 50), "star04");
  EXPECT_STREQ(UICastleLevelLogic::AttentionState(4, 10, 50), "star05");
  EXPECT_STREQ(UICastleLevelLogic::AttentionState(4, 50, 50), "") << "its points already reach level 5";
  EXPECT_STREQ(UICastleLevelLogic::AttentionState(5, 0, 50), "") << "a level-5 castle never animates";
}

TEST(UICastleLevel, TheBubbleFillsItsStarsFromTheCastlesNextRow) {
  PieceViewRun fx;
  PiecesMakingManager::Instance()->Init(board::testing::MapTables({
      {"PiecesMaking", R"([{"Uid": "AM_3", "UpgradePrice": 12}])"},
      {"PiecesToUpgradeMonument", "[]"},
  }));
  UICastleLevelLogic* stars = UICastleLevelLogic::Create({10, 20, 0});
  ASSERT_NE(stars, nullptr);
  fx.run.app.Step();
  Castle castle(Define::BuildingType::A, false);
  castle.level = 2;
  castle.curUpgradePrice = 3;
  stars->UpdateStar(castle);
  const Fills expected = {1, 1, 0.25f, 0, 0};
  for (int i = 1; i <= UICastleLevelLogic::kStars; ++i) {
    const std::string path = "Star" + std::to_string(i) + "/Star" + std::to_string(i);
    engine::Image* fill = stars->GetImageControl(path);
    ASSERT_NE(fill, nullptr) << path;
    EXPECT_FLOAT_EQ(fill->fillAmount(), expected[i - 1]) << path;
  }
  EXPECT_FLOAT_EQ(stars->transform()->localScale().x, UICastleLevelLogic::kScale);
}

}  // namespace
