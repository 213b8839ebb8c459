// The cut rules on plain models: the resource's odd and even levels, the bar, the bubble's height and the
// placeholder loot's building line.
#include "game/pieceviews/ObstacleCut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/MergeObject.h"
#include "game/foundation/testing/TimerCases.h"

namespace {

using B = Define::BuildingType;
using obstacle_cut::CastleLine;

// Each row gives a kind, a level and the cuts made, then the expected answers. A resource of level
// 6 with 2 cuts shows 6 - 2 = 4 and has no bonus, since only levels 2 and 4 drop one. An obstacle
// of level 3 shows no bar at 0 cuts and 2 after the first.
TEST(ObstacleCut, OddResourcesArePlainPiecesAndEvenOnesAreCutWithTheirBonus) {
  struct Case {
    bool resource;
    int level, cutTimes;
    bool plain;
    bool bar;
    int barValue;
    const char* bonus;
  };
  const Case cases[] = {
      {true, 1, 0, true, false, 0, ""},      {true, 2, 0, false, true, 2, "HL3_A"},
      {true, 2, 1, false, true, 1, "HL3_A"}, {true, 3, 0, true, false, 0, ""},
      {true, 4, 0, false, true, 4, "HL5_A"}, {true, 5, 0, true, false, 0, ""},
      {true, 6, 2, false, true, 4, ""},      {false, 3, 0, false, false, 0, ""},
      {false, 3, 1, false, true, 2, ""},     {false, 3, 2, false, true, 1, ""},
      {false, 2, 0, false, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.resource ? "HL" : "OB") + std::to_string(c.level) + " cut " + std::to_string(c.cutTimes));
    Res res(B::A, c.level, false);
    Obstacle ob(B::A, c.level, false);
    // Both models live to the end of the round, so the reference stays valid whichever is chosen.
    Obstacle& o = c.resource ? static_cast<Obstacle&>(res) : ob;
    o.cutTimes = c.cutTimes;
    EXPECT_EQ(obstacle_cut::IsPlainResource(o), c.plain);
    const obstacle_cut::Bar bar = obstacle_cut::BarOf(o);
    EXPECT_EQ(bar.shown, c.bar);
    if (c.bar) {
      EXPECT_EQ(bar.value, c.barValue);
      EXPECT_EQ(bar.max, c.level);
    }
    EXPECT_EQ(obstacle_cut::ResourceBonus(o).value_or(""), c.bonus);
  }
}

TEST(ObstacleCut, TheBarHidesWhileACutRunsOrLootIsHeld) {
  Obstacle o(B::A, 3, false);
  o.cutTimes = 1;
  EXPECT_TRUE(obstacle_cut::BarOf(o).shown);
  o.lastActiveTime = 5;
  EXPECT_FALSE(obstacle_cut::BarOf(o).shown);
  // The cut is stopped first, so that the loot alone hides the bar.
  o.lastActiveTime = 0;
  o.loots["A1"] = 1;
  EXPECT_FALSE(obstacle_cut::BarOf(o).shown);
}

TEST(ObstacleCut, TheBubbleStandsHigherOverTheLastCutAndTheTutorialUsesItsOwnRow) {
  Obstacle o(B::A, 3, false);
  // With 1 of 3 cuts made the next is the second, so the height is 170; with 2 made the next is
  // the last and 170 + 30 = 200.
  o.cutTimes = 1;
  EXPECT_EQ(obstacle_cut::BubbleRaise(o), 170);
  o.cutTimes = 2;
  EXPECT_EQ(obstacle_cut::BubbleRaise(o), 200);
  EXPECT_EQ(obstacle_cut::StepObid(o, 2), "OB2_A");
  Res r(B::B, 4, false);
  EXPECT_EQ(obstacle_cut::StepObid(r, 3), "HL3_B");
  Obstacle tutorial(B::TT, 2, false);
  // The tutorial rule goes by the id, so the id is set here by hand.
  tutorial.obid = "OB2_TT";
  EXPECT_EQ(obstacle_cut::StepObid(tutorial, 1), "OB2_TT");
}

TEST(ObstacleCut, ACancelTakesTheCutBackAndAnIntermediateCutLastsTwoSeconds) {
  Obstacle o(B::A, 3, false);
  obstacle_cut::Start(o, 1000);
  EXPECT_EQ(o.cutTimes, 1);
  EXPECT_EQ(obstacle_cut::Remaining(o, 1001), 1);
  EXPECT_EQ(obstacle_cut::Remaining(o, 1002), 0);
  obstacle_cut::Cancel(o);
  EXPECT_EQ(o.cutTimes, 0);
  EXPECT_FALSE(obstacle_cut::IsRunning(o));
  // lastActiveTime is already 0, so this call returns before it touches the count.
  obstacle_cut::Cancel(o);
  EXPECT_EQ(o.cutTimes, 0) << "nothing to cancel";
}

TEST(ObstacleCut, ACutsTimeLeftStaysWithinItsLengthAtTheIntegerLimitsAndWithTheClockSetBack) {
  for (const timer_cases::Case& c : timer_cases::Cases(obstacle_cut::kIntermediateSeconds)) {
    Obstacle o(B::A, 3, false);
    // Cut 1 of 3 is an intermediate one, so its length is the constant the cases were made for and
    // no config row is involved.
    o.cutTimes = 1;
    o.lastActiveTime = c.start;
    EXPECT_EQ(obstacle_cut::Remaining(o, c.now), c.left) << c.name;
  }
}

TEST(ObstacleCut, PlaceholdersTakeTheFirstLineWithoutAFinishedCastle) {
  struct Case {
    std::vector<std::pair<B, CastleLine>> lines;
    B want;
  };
  // The piece's own line is C in each case, so C is also the fallback. In the fourth row the walk
  // stops at B, which has no castle, and does not reach C's foundation.
  const Case cases[] = {
      {{{B::A, CastleLine::None}}, B::C},
      {{{B::A, CastleLine::Foundation}}, B::A},
      {{{B::A, CastleLine::Finished}, {B::B, CastleLine::Foundation}}, B::B},
      {{{B::A, CastleLine::Finished}, {B::B, CastleLine::None}, {B::C, CastleLine::Foundation}}, B::C},
      {{{B::A, CastleLine::Finished}, {B::B, CastleLine::Finished}}, B::C},
  };
  for (const Case& c : cases) EXPECT_EQ(obstacle_cut::PlaceholderLine(c.lines, B::C), c.want);

  LootTable loots;
  loots["A2"] = 1;
  loots["Dynamic_A2"] = 2;
  loots["Soft1"] = 1;
  loots["Dynamic_A1"] = 1;
  obstacle_cut::ResolvePlaceholders(loots, B::A);
  // Four entries become three, because Dynamic_A2 joins A2 as 1 + 2 = 3. The size is checked
  // before the lookups, since [] would add a missing id.
  ASSERT_EQ(loots.size(), 3u);
  EXPECT_EQ(loots["A2"], 3) << "added to the count already there";
  EXPECT_EQ(loots["A1"], 1);
  EXPECT_EQ(loots["Soft1"], 1);
}

}  // namespace
