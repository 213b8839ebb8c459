// The cut and mine rules on plain models: the resource's odd and even levels, the bar, the bubble's height,
// the placeholder loot's building line, and the mine's build, dig and rebuild cycle for each kind of `Loop`.
#include "game/pieceviews/ObstacleCut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/MergeObject.h"
#include "game/board/PieceRows.h"
#include "game/pieceviews/MineCycle.h"

namespace {

using B = Define::BuildingType;
using obstacle_cut::CastleLine;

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
  o.lastActiveTime = 0;
  o.loots["A1"] = 1;
  EXPECT_FALSE(obstacle_cut::BarOf(o).shown);
}

TEST(ObstacleCut, TheBubbleStandsHigherOverTheLastCutAndTheTutorialUsesItsOwnRow) {
  Obstacle o(B::A, 3, false);
  o.cutTimes = 1;
  EXPECT_EQ(obstacle_cut::BubbleRaise(o), 170);
  o.cutTimes = 2;
  EXPECT_EQ(obstacle_cut::BubbleRaise(o), 200);
  EXPECT_EQ(obstacle_cut::StepObid(o, 2), "OB2_A");
  Res r(B::B, 4, false);
  EXPECT_EQ(obstacle_cut::StepObid(r, 3), "HL3_B");
  Obstacle tutorial(B::TT, 2, false);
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
  obstacle_cut::Cancel(o);
  EXPECT_EQ(o.cutTimes, 0) << "nothing to cancel";
}

TEST(ObstacleCut, PlaceholdersTakeTheFirstLineWithoutAFinishedCastle) {
  struct Case {
    std::vector<std::pair<B, CastleLine>> lines;
    B want;
  };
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
  ASSERT_EQ(loots.size(), 3u);
  EXPECT_EQ(loots["A2"], 3) << "added to the count already there";
  EXPECT_EQ(loots["A1"], 1);
  EXPECT_EQ(loots["Soft1"], 1);
}

// ---- the mine's cycle --------------------------------------------------------------------------------------------

MineObject Row(int loop, int delay, int size) {
  MineObject row;
  row.Uid = "MN_A1";
  row.Loop = loop;
  row.Delay = delay;
  row.Size = size;
  row.StepPiecesRange = MinMaxObject{2, 2};
  auto weighOne = [](std::string uid) {
    WeightObject reward;
    reward.Uid = std::move(uid);
    reward.Weight = 1;
    return reward;
  };
  row.StepPiecesRewards = {weighOne("HL1_A")};
  row.LastPiecesRewards = {weighOne("CH1_A")};
  return row;
}

TEST(MineCycle, BuildsDigsAndRebuildsForEachKindOfLoop) {
  constexpr int kPieceDelay = 60;
  struct Case {
    int loop, delay;
    std::vector<int> buildLengths;  // the first build, then each rebuild
    std::vector<int> levelAfter;
  };
  const Case cases[] = {
      {-1, 30, {60, 60, 60, 60}, {1, 1, 1, 1}},
      {0, 30, {60, 60, 90, 120}, {1, 1, 1, 1}},
      {2, 30, {60, 60, 90, 60}, {1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Loop " + std::to_string(c.loop));
    const MineObject row = Row(c.loop, c.delay, 2);
    Mine m(B::A, 0);
    int32_t now = 1000;
    for (size_t build = 0; build < c.buildLengths.size(); ++build) {
      SCOPED_TRACE("build " + std::to_string(build));
      if (build > 0) {
        EXPECT_FALSE(mine_cycle::CanDig(m, &row));
        EXPECT_TRUE(mine_cycle::IsDugOut(m, row));
      }
      const int length = mine_cycle::CastTime(m, mine_cycle::BaseBuildTime(m, kPieceDelay, &row), 1.0f);
      EXPECT_EQ(length, c.buildLengths[build]);
      mine_cycle::StartBuild(m, now, length, false);
      EXPECT_EQ(mine_cycle::CastTime(m, 9999, 1.0f), length) << "fixed at the start";
      EXPECT_EQ(mine_cycle::FinishBuild(m, row.Loop), mine_cycle::Ended::WorkerBack);
      EXPECT_EQ(m.level, c.levelAfter[build]);
      EXPECT_EQ(m.curUnearthLoop, 0);
      for (int dig = 0; dig < row.Size; ++dig) {
        ASSERT_TRUE(mine_cycle::CanDig(m, &row));
        std::vector<std::string> weightsSeen;
        mine_cycle::StartDig(
            m, row, now, [](int lo, int hi) { return lo == hi ? lo : -1; },
            [&](const std::string& ids, const std::string& weights) -> std::optional<std::string> {
              weightsSeen.push_back(ids + "|" + weights);
              return ids.substr(ids.rfind(',') == std::string::npos ? 0 : ids.rfind(',') + 1);
            });
        ASSERT_EQ(weightsSeen.size(), 2u) << "the range {2, 2} draws twice";
        const bool last = dig + 1 == row.Size;
        EXPECT_EQ(weightsSeen[0], last ? "HL1_A,CH1_A|1,1" : "HL1_A|1") << "the last dig adds its own weights";
        EXPECT_EQ(m.loots.begin()->second, 2) << "the same id twice counts 2";
        EXPECT_TRUE(mine_cycle::EndDig(m));
        EXPECT_FALSE(mine_cycle::EndDig(m)) << "no dig runs: no worker comes back";
        m.loots.clear();
      }
      now += 1000;
    }
  }
}

TEST(MineCycle, AStoppedRebuildKeepsItsCountAndARedWorkersBuildGivesNoWorkerBack) {
  const MineObject row = Row(3, 10, 1);
  Mine m(B::A, 1);
  m.curUnearthLoop = 1;
  mine_cycle::StartBuild(m, 100, 60, false);
  EXPECT_EQ(m.curLoop, 1);
  EXPECT_EQ(mine_cycle::StopBuild(m), mine_cycle::Ended::WorkerBack);
  EXPECT_EQ(m.curLoop, 1);
  EXPECT_EQ(mine_cycle::StopBuild(m), mine_cycle::Ended::NotRunning);
  EXPECT_TRUE(mine_cycle::CanUseRedWorker(m, &row)) << "dug out";
  mine_cycle::StartBuild(m, 100, 70, true);
  EXPECT_EQ(mine_cycle::FinishBuild(m, row.Loop), mine_cycle::Ended::NoWorker);
  EXPECT_FALSE(m.isRedWorker);
  EXPECT_FALSE(mine_cycle::CanUseRedWorker(m, &row)) << "digs are left";
  m.loots["A1"] = 1;
  m.level = 0;
  EXPECT_FALSE(mine_cycle::CanUseRedWorker(m, &row)) << "loot in hand";
}

TEST(MineCycle, StarsFillWithTheRebuildsAndShowNothingForANonPositiveLoop) {
  struct Case {
    int level, curLoop, loop;
    std::array<float, 3> fills;
  };
  const Case cases[] = {
      {1, 1, 4, {1, 0.25f, 0}}, {1, 0, 0, {1, 0, 0}}, {2, 1, -1, {1, 1, 0}},
      {3, 2, 4, {1, 1, 1}},     {0, 0, 4, {0.0f, 0, 0}},
  };
  for (const Case& c : cases) {
    Mine m(B::A, c.level);
    m.curLoop = c.curLoop;
    const MineObject row = Row(c.loop, 0, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mine_cycle::StarFill(i, m, &row), c.fills[i]) << c.level << " " << i;
  }
  Mine top(B::A, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mine_cycle::StarFill(i, top, nullptr), 1) << "a maxed mine without a row";
}

}  // namespace
