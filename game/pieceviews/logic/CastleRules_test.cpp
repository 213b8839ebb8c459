// The castle's rules on its plain model: the order its stages are tested in, the production wait, the red
// worker's window and the upgrade points' one level per drop.
#include "game/pieceviews/logic/CastleRules.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/board/MergeObject.h"
#include "game/foundation/testing/TimerCases.h"

namespace {

using castle_rules::Stage;

constexpr int kDelay = 100;
// The cases write their times as offsets from this clock: a start at kNow - 50 with a delay of 100
// leaves 50 s.
constexpr int32_t kNow = 10000;

// A time of 0 means that timer was never started.
struct CastleCase {
  const char* what;
  bool isBase;
  int buildings;
  int32_t startBuildingTime, startUnearthTime;
  bool loot;
};

Castle CastleOf(const CastleCase& c) {
  Castle castle;
  castle.isBase = c.isBase;
  // The rules look only at how many entries the list has, so the indexes 1, 2, 3 just fill it.
  for (int i = 0; i < c.buildings; ++i) castle.AddBuilding(i + 1);
  castle.startBuildingTime = c.startBuildingTime;
  castle.startUnearthTime = c.startUnearthTime;
  // One entry is enough, since the rules ask only whether loots is empty.
  if (c.loot) castle.loots["A1"] = 1;
  return castle;
}

// The early rows also fit later stages: the first has loot, a running build and four buildings,
// the second a build and four buildings. Moving a test in StageOf would therefore change their
// result. A start at kNow - kDelay leaves exactly 0 s, which is already Ready.
TEST(CastleRules, TheStageIsTestedLootFirstThenTheBuildThenTheBasesFill) {
  struct Case {
    CastleCase castle;
    Stage stage;
    int wait;
  } cases[] = {
      {{"loot beside a running build", true, 4, kNow - 5, 0, true}, Stage::LootPending, 0},
      {{"a full base being built", true, 4, kNow - 5, 0, false}, Stage::Building, 0},
      {{"a full base", true, 4, 0, 0, false}, Stage::FullBase, 0},
      {{"a base short of one building", true, 3, 0, 0, false}, Stage::Feeding, 0},
      {{"built, 50 s to wait", false, 0, 0, kNow - 50, false}, Stage::Producing, 50},
      {{"built, the wait just over", false, 0, 0, kNow - kDelay, false}, Stage::Ready, 0},
      {{"built, long over", false, 0, 0, kNow - 5000, false}, Stage::Ready, 0},
      {{"built, no wait started", false, 0, 0, 0, false}, Stage::Ready, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.castle.what);
    const Castle castle = CastleOf(c.castle);
    EXPECT_EQ(castle_rules::StageOf(castle, kDelay, kNow), c.stage);
    EXPECT_EQ(castle_rules::WaitRemaining(castle, kDelay, kNow), c.wait);
  }
}

// The castle has only its start time set, so it is neither a base nor holding loot and the stage
// depends on the wait alone.
TEST(CastleRules, TheProductionWaitStaysWithinTheDelayAtTheIntegerLimitsAndWithTheClockSetBack) {
  for (const timer_cases::Case& c : timer_cases::Cases(kDelay)) {
    SCOPED_TRACE(c.name);
    Castle castle;
    castle.startUnearthTime = c.start;
    EXPECT_EQ(castle_rules::WaitRemaining(castle, kDelay, c.now), c.left);
    EXPECT_EQ(castle_rules::StageOf(castle, kDelay, c.now), c.left > 0 ? Stage::Producing : Stage::Ready);
  }
}

TEST(CastleRules, ARedWorkerTakesABaseBeingFilledUpOrBuiltAndABuiltCastleInItsLastHour) {
  // The delay is 3700 s, longer than the window, so both of its edges can be reached. Starts 99
  // and 100 s ago leave 3601 s (no) and 3600 s (yes); starts 3699 and 3700 s ago leave 1 s (yes)
  // and 0 s (no).
  constexpr int kLongDelay = castle_rules::kRedWorkerWindow + 100;
  struct Case {
    CastleCase castle;
    bool may;
  } cases[] = {
      {{"a base being built", true, 2, kNow - 5, 0, false}, true},
      {{"a full base", true, 4, 0, 0, false}, true},
      {{"a base still feeding", true, 2, 0, 0, false}, false},
      {{"a full base with loot", true, 4, 0, 0, true}, false},
      {{"built, no wait", false, 0, 0, 0, false}, false},
      {{"built, an hour and a second left", false, 0, 0, kNow - 99, false}, false},
      {{"built, an hour left", false, 0, 0, kNow - 100, false}, true},
      {{"built, one second left", false, 0, 0, kNow - kLongDelay + 1, false}, true},
      {{"built, the wait over", false, 0, 0, kNow - kLongDelay, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.castle.what);
    EXPECT_EQ(castle_rules::MayTakeRedWorker(CastleOf(c.castle), kLongDelay, kNow), c.may);
  }
}

// The steps build on one another: 4 points stay below 10, 6 more reach it exactly and leave 0,
// then 25 raise one level and leave 15 although another 10 could be paid.
TEST(CastleRules, UpgradePointsRaiseOneLevelPerDropAndKeepTheSurplus) {
  Castle castle;
  castle.level = 2;
  EXPECT_FALSE(castle_rules::AddUpgradePoints(castle, 4, 10));
  EXPECT_EQ(castle.curUpgradePrice, 4);
  EXPECT_TRUE(castle_rules::AddUpgradePoints(castle, 6, 10)) << "exactly the price";
  EXPECT_EQ(castle.level, 3);
  EXPECT_EQ(castle.curUpgradePrice, 0);
  EXPECT_TRUE(castle_rules::AddUpgradePoints(castle, 25, 10));
  EXPECT_EQ(castle.level, 4) << "one level a drop";
  EXPECT_EQ(castle.curUpgradePrice, 15);
}

}  // namespace
