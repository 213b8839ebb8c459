// The mine's rules on plain models: its build, dig and rebuild cycle for each kind of `Loop`, a stopped rebuild,
// a red worker's build and the stars' fill.
#include "game/pieceviews/logic/MineCycle.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/board/MergeObject.h"
#include "game/board/PieceRows.h"

namespace {

// A mine of line A at `level`, as the board's model holds it.
Mine MineOfLevel(int level) {
  Mine m;
  m.objType = Define::BuildingType::A;
  m.obid = "MN_A";
  m.size = 4;
  m.level = level;
  return m;
}

// A row made for counting: the range {2, 2} fixes two draws per dig, and the step and last-dig
// lists hold different ids, so the string passed to the draw tells which lists were used.
MineObject MineRow(int loop, int delay, int size) {
  MineObject row;
  row.Uid = "MN_A1";
  row.Loop = loop;
  row.Delay = delay;
  row.Size = size;
  row.StepPiecesRange = MinMaxObject{2, 2};
  WeightObject step, last;
  step.Uid = "HL1_A";
  step.Weight = 1;
  last.Uid = "CH1_A";
  last.Weight = 1;
  row.StepPiecesRewards = {step};
  row.LastPiecesRewards = {last};
  return row;
}

TEST(MineCycle, BuildsDigsAndRebuildsForEachKindOfLoop) {
  constexpr int kPieceDelay = 60;
  struct Case {
    int loop, delay;
    std::vector<int> buildLengths;  // the first build, then each rebuild
    std::vector<int> levelAfter;
  };
  // With Loop 2 and Delay 30 the first build takes 60 s and gives level 1; the first rebuild takes
  // 60, the second 60 + 30 = 90, and being the second of 2 it lifts the mine to level 2, where the
  // length starts again at 60. Loop 0 keeps growing (60 + 2 * 30 = 120) without a level gain, and
  // Loop -1 stays at 60.
  const Case cases[] = {
      {-1, 30, {60, 60, 60, 60}, {1, 1, 1, 1}},
      {0, 30, {60, 60, 90, 120}, {1, 1, 1, 1}},
      {2, 30, {60, 60, 90, 60}, {1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Loop " + std::to_string(c.loop));
    const MineObject row = MineRow(c.loop, c.delay, 2);
    Mine m = MineOfLevel(0);
    int32_t now = 1000;
    for (size_t build = 0; build < c.buildLengths.size(); ++build) {
      SCOPED_TRACE("build " + std::to_string(build));
      // Before build 0 the mine is at level 0 and was never dug, so the dug-out state is checked
      // only ahead of a rebuild.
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
        // The range stub gives -1 for unequal bounds, so a wrong pair would upset the number of
        // draws.
        mine_cycle::StartDig(
            m, row, now, [](int lo, int hi) { return lo == hi ? lo : -1; },
            [&](const std::string& ids, const std::string& weights) -> std::optional<std::string> {
              weightsSeen.push_back(ids + "|" + weights);
              // Picks the last id listed: "HL1_A,CH1_A" gives "CH1_A", a single id gives itself.
              // Both draws of a dig thus agree and add up to 2 under one id.
              return ids.substr(ids.rfind(',') == std::string::npos ? 0 : ids.rfind(',') + 1);
            });
        ASSERT_EQ(weightsSeen.size(), 2u) << "the range {2, 2} draws twice";
        const bool last = dig + 1 == row.Size;
        EXPECT_EQ(weightsSeen[0], last ? "HL1_A,CH1_A|1,1" : "HL1_A|1") << "the last dig adds its own weights";
        EXPECT_EQ(m.loots.begin()->second, 2) << "the same id twice counts 2";
        EXPECT_TRUE(mine_cycle::EndDig(m));
        EXPECT_FALSE(mine_cycle::EndDig(m)) << "no dig runs: no worker comes back";
        // Held loot blocks the next CanDig, and the check on the first entry above counts on a map
        // with this dig alone.
        m.loots.clear();
      }
      now += 1000;
    }
  }
}

TEST(MineCycle, AStoppedRebuildKeepsItsCountAndARedWorkersBuildGivesNoWorkerBack) {
  const MineObject row = MineRow(3, 10, 1);
  Mine m = MineOfLevel(1);
  // One dig done on a Size 1 row makes the mine dug out, so the start below counts as a rebuild.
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
  // (1, 1, 4) fills star 0, shows 1 / 4 = 0.25 on star 1 and leaves star 2 empty; at level 3 every
  // star lies below the level, so the 2 of 4 rebuilds show nowhere.
  const Case cases[] = {
      {1, 1, 4, {1, 0.25f, 0}}, {1, 0, 0, {1, 0, 0}}, {2, 1, -1, {1, 1, 0}},
      {3, 2, 4, {1, 1, 1}},     {0, 0, 4, {0.0f, 0, 0}},
  };
  for (const Case& c : cases) {
    Mine m = MineOfLevel(c.level);
    m.curLoop = c.curLoop;
    const MineObject row = MineRow(c.loop, 0, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mine_cycle::StarFill(i, m, &row), c.fills[i]) << c.level << " " << i;
  }
  Mine top = MineOfLevel(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mine_cycle::StarFill(i, top, nullptr), 1) << "a maxed mine without a row";
}

}  // namespace
