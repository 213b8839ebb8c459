// The hints' rules on boards of cells, and the idle routine's timing over the recording stage: the long and the
// short wait, what is lit and for how long, and when nothing is.
#include "game/tutorial/GuideHints.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/tutorial/testing/GuideRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using guide_hints::Group;
using guide_hints::Tile;
using tutorial_testing::GuideRun;
using tutorial_testing::PlainRows;
using tutorial_testing::Row;

// A group of `n` cells in a row starting at column `x`, row `y`.
Group Line(int x, int y, int n) {
  Group g;
  for (int i = 0; i < n; ++i) g.push_back({x + i, y});
  return g;
}

// Steps 20 and 21 sit on either side of kLongWaitFromStep; a finished tutorial waits long even at
// step 0.
TEST(GuideHintRules, TheWaitIsLongOnceTheTutorialIsPastStep20) {
  EXPECT_FLOAT_EQ(guide_hints::IdleWaitSeconds(true, 0), 20);
  EXPECT_FLOAT_EQ(guide_hints::IdleWaitSeconds(false, 21), 20);
  EXPECT_FLOAT_EQ(guide_hints::IdleWaitSeconds(false, 20), 8);
  EXPECT_FLOAT_EQ(guide_hints::IdleWaitSeconds(false, 10), 8);
}

TEST(GuideHintRules, EachIdsGroupsAreOfferedSmallestFirstWithTheIdsInBoardOrder) {
  // The first id's 4 and 2 are swapped while the second id's 3 stays last: sizes are sorted within
  // an id, not across ids, giving 2, 4, 3.
  const std::vector<Group> offered = guide_hints::OfferingOrder({{Line(1, 1, 4), Line(1, 3, 2)}, {Line(9, 9, 3)}});
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[0].size(), 2u);
  EXPECT_EQ(offered[1].size(), 4u);
  EXPECT_EQ(offered[2].size(), 3u);
}

// The cases compare cells as well as their number, which also shows which of two equal groups was
// taken and that a cut group keeps its first three cells.
TEST(GuideHintRules, AnIdleHintLightsTheGroupReadyToMergeOrTheLargestOfFourOrMore) {
  struct Case {
    const char* what;
    std::vector<Group> offered;
    bool whole;
    Group lit;
  };
  const std::vector<Case> cases = {
      {"a ready group of 3", {Line(1, 1, 2), Line(1, 2, 3)}, false, Line(1, 2, 3)},
      {"the first ready group wins a tie", {Line(1, 1, 3), Line(1, 2, 3)}, true, Line(1, 1, 3)},
      {"a later larger ready group replaces it", {Line(1, 1, 3), Line(1, 2, 5)}, true, Line(1, 2, 5)},
      {"during the tutorial only three of five", {Line(1, 2, 5)}, false, Line(1, 2, 3)},
      {"a group of three is lit whole even early", {Line(1, 2, 3)}, false, Line(1, 2, 3)},
      {"no ready group: the largest of 7 whole", {Line(1, 1, 4), Line(1, 2, 7)}, true, Line(1, 2, 7)},
      {"no ready group, early: three of the 7", {Line(1, 1, 4), Line(1, 2, 7)}, false, Line(1, 2, 3)},
      {"only pairs: nothing", {Line(1, 1, 2), Line(1, 2, 2)}, true, {}},
      {"no group: nothing", {}, true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(guide_hints::PickReadyGroup(c.offered, c.whole), c.lit) << c.what;
}

// Sizes 2, 4 and 9 lack one cell to 3, 5 and 10. A 3 or a 6 does not qualify, so the third check
// expects nothing although both groups are larger than a pair.
TEST(GuideHintRules, AWildcardLightsTheLargestGroupOneShortOfAMerge) {
  EXPECT_EQ(guide_hints::PickBoosterGroup({Line(1, 1, 2), Line(1, 2, 4)}), Line(1, 2, 4));
  EXPECT_EQ(guide_hints::PickBoosterGroup({Line(1, 1, 4), Line(1, 2, 2)}), Line(1, 1, 4)) << "never a smaller one";
  EXPECT_THAT(guide_hints::PickBoosterGroup({Line(1, 1, 3), Line(1, 2, 6)}), IsEmpty());
  EXPECT_EQ(guide_hints::PickBoosterGroup({Line(1, 1, 9)}), Line(1, 1, 9));
}

// The levels sit at the edges of the rules: 2 and 3 for buildings, 4 and 5 for plants, odd against
// even for resources. Being active matters just for buildings above level 2, castles and mines.
TEST(GuideHintRules, TheShovelLightsYoungPiecesAndGreysWhatItMayNotTake) {
  using K = Define::PieceType;
  using L = guide_hints::ShovelLook;
  struct Case {
    K kind;
    int level;
    bool active;
    L look;
  };
  const std::vector<Case> cases = {
      {K::BUILDING, 2, true, L::Removable},  {K::BUILDING, 3, true, L::Greyed},   {K::BUILDING, 3, false, L::Untouched},
      {K::PLANT, 4, false, L::Removable},    {K::PLANT, 5, false, L::Greyed},     {K::RESOURCE, 3, false, L::Removable},
      {K::RESOURCE, 2, false, L::Greyed},    {K::CASTLE, 1, true, L::Greyed},     {K::CASTLE, 1, false, L::Untouched},
      {K::MINE, 1, true, L::Greyed},         {K::CHEST, 1, false, L::Greyed},     {K::CHARACTER, 1, false, L::Greyed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(guide_hints::ShovelLookOf(c.kind, c.level, c.active), c.look)
        << static_cast<int>(c.kind) << " level " << c.level << (c.active ? " active" : "");
}

// ---- the idle routine

class IdleHints : public GuideRun {
 protected:
  // Ends a one-step tutorial, so the long wait applies and the step limits do not. The closing
  // Calls() drops what the run recorded, leaving later checks with the hints' own calls.
  void Finished() {
    Load(PlainRows(1));
    Start();
    ASSERT_TRUE(record->IsGuideFinish());
    Calls();
  }
};

TEST_F(IdleHints, AfterTwentySecondsUntouchedAReadyGroupIsLitForFiveSecondsAndTheWaitStartsAgain) {
  Finished();
  stage.groups = {{Line(3, 3, 3)}};
  guide->StartUpdateTimer();
  // The times are checked from both sides: 19.9 s is short of the 20 s wait and 20.1 s past it,
  // then 4.9 s and 5.1 s around the 5 s a hint shows.
  RunFor(19.9);
  EXPECT_THAT(Calls(), IsEmpty());
  RunFor(0.2);
  EXPECT_THAT(Calls(), ElementsAre("Hint 3,3 4,3 5,3"));
  EXPECT_TRUE(guide->IsShowTips());
  RunFor(4.9);
  EXPECT_THAT(Calls(), IsEmpty());
  RunFor(0.2);
  EXPECT_THAT(Calls(), ElementsAre("Unhint"));
  EXPECT_FALSE(guide->IsShowTips());
  EXPECT_TRUE(guide->IdleHintRunning()) << "the next wait has begun";
  RunFor(20.1);
  EXPECT_THAT(Calls(), ElementsAre("Hint 3,3 4,3 5,3"));
}

TEST_F(IdleHints, ATouchStopsTheWaitAndAnOpenPanelPutsItBackToTheStart) {
  Finished();
  stage.groups = {{Line(3, 3, 3)}};
  guide->StartUpdateTimer();
  RunFor(10);
  guide->ClearWaitTime();
  // Ten seconds plus these fifteen would pass the 20 s mark, so silence here means the wait really
  // stopped.
  RunFor(15);
  EXPECT_THAT(Calls(), IsEmpty()) << "a finger on the board stops the wait";
  stage.hintMayShow = false;
  guide->StartUpdateTimer();
  RunFor(20.1);
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_TRUE(guide->IdleHintRunning()) << "waiting again from the start";
  stage.hintMayShow = true;
  // The refused hint began a second wait shortly after 20 s, so this run ends just past 40 s and
  // lights the group.
  RunFor(20.0);
  EXPECT_THAT(Calls(), ElementsAre("Hint 3,3 4,3 5,3"));
}

TEST_F(IdleHints, EarlyInTheTutorialTheWaitIsShortButNothingIsLitUntilPastStep13) {
  std::vector<tutorial_testing::Json> rows = PlainRows(9);
  // The nine plain rows run through and step 10 stays current, below the limit of 13, so the wait
  // ends without lights.
  rows.push_back(Row(10));
  Load(rows);
  Start();
  Calls();
  stage.groups = {{Line(3, 3, 5)}};
  guide->StartUpdateTimer();
  RunFor(8.1);
  EXPECT_THAT(Calls(), IsEmpty());
  // Step 20 is past 13, before 21 and within 24: lights are allowed, the wait is still 8 s and
  // three of the five cells are lit.
  guide->curStep = 20;
  guide->StartUpdateTimer();
  RunFor(8.1);
  EXPECT_THAT(Calls(), ElementsAre("Hint 3,3 4,3 5,3")) << "three of the five until step 24";
}

TEST_F(IdleHints, StepLightsHoldOffBothMergeHintsButNotTheShovel) {
  Finished();
  // The flag a step's lights set. Both merge hints return on it, while ShowShoveLight does not
  // read it.
  guide->isShowTips = true;
  stage.groups = {{Line(3, 3, 3), Line(3, 5, 4)}};
  guide->ShowThreeMergeTips();
  guide->ShowMergeTips();
  EXPECT_THAT(Calls(), IsEmpty());
  stage.shovel = {{.cell = {1, 1}, .kind = Define::PieceType::PLANT, .level = 2, .active = false},
                  {.cell = {2, 1}, .kind = Define::PieceType::CHEST, .level = 1, .active = false}};
  guide->ShowShoveLight();
  EXPECT_THAT(Calls(), ElementsAre("Hint 1,1 grey 2,1"));
  guide->ClearLightList();
  EXPECT_THAT(Calls(), ElementsAre("Unhint"));
  EXPECT_THAT(guide->canNotShoveGrasses, IsEmpty());
}

TEST_F(IdleHints, AShovelWithNothingToTakeLightsNothingButRemembersTheGreyedCells) {
  Finished();
  stage.shovel = {{.cell = {2, 1}, .kind = Define::PieceType::CHEST, .level = 1, .active = false}};
  guide->ShowShoveLight();
  // With no removable cell the stage is not called, but the greyed list was already filled and
  // stays so until ClearLightList.
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_THAT(guide->canNotShoveGrasses, ElementsAre(Tile{2, 1}));
}

}  // namespace
