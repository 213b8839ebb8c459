// The progress record and the step tables: a fresh record, ids kept once, the daily gate, the largest id
// whatever the order, the record across a restart, the placement table's name and rows read by field name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/tutorial/GuideMaskPlan.h"
#include "game/tutorial/testing/GuideRun.h"

namespace {

using ::testing::ElementsAre;
using tutorial_testing::Cell;
using tutorial_testing::GuideRun;
using tutorial_testing::Row;

class GuideRecord : public GuideRun {};

// No setter runs before the last check, so the saved text must come from setting up the record
// itself.
TEST_F(GuideRecord, AFreshRecordHasNoStepIsNotFinishedAndIsSaved) {
  EXPECT_EQ(record->GetMaxStep(), 0);
  EXPECT_FALSE(record->IsGuideFinish());
  EXPECT_FALSE(engine::PlayerPrefs::GetString("DataGuideSave").empty());
}

TEST_F(GuideRecord, AStepIsKeptOnceAndTheLargestIdCountsWhateverTheOrder) {
  record->SetGuideFinish(5);
  record->SetGuideFinish(5);
  record->SetGuideFinish(3);
  // The list keeps the order of arrival, 5 before 3, and the repeated 5 adds nothing. The largest
  // id is therefore not simply the last entry.
  EXPECT_THAT(record->GetDataGuide().guideId, ElementsAre(5, 3));
  EXPECT_EQ(record->GetMaxStep(), 5);
  EXPECT_TRUE(record->CheckGuide(3));
  EXPECT_FALSE(record->CheckGuide(4));
}

TEST_F(GuideRecord, DailyQuestsCountAfterStep23OrOnceFinished) {
  for (int id = 1; id <= 23; ++id) record->SetGuideFinish(id);
  EXPECT_FALSE(record->GetCanCalDaily());
  record->SetGuideFinish(24);
  EXPECT_TRUE(record->GetCanCalDaily());
  // The list is cut back to step 1, far below the threshold, so the last check can pass only
  // through the finished flag.
  record->GetDataGuide().guideId = {1};
  record->DoGuideFinish();
  EXPECT_TRUE(record->GetCanCalDaily());
}

TEST_F(GuideRecord, ProgressAndThePreviousHandCellSurviveARestart) {
  record->SetGuideFinish(1);
  record->SetGuideFinish(2);
  record->SetPreHandPos({26.7f, 6.2f});
  run.Restart();
  // The instance is fetched afresh and initialised again, so the values below come from what was
  // saved and not from the earlier record pointer.
  DataGuide* again = DataGuide::Instance();
  again->Init();
  EXPECT_THAT(again->GetDataGuide().guideId, ElementsAre(1, 2));
  // The pair 26.7 and 6.2 is truncated, not rounded: rounding would give column 27.
  EXPECT_EQ(again->GetPreHandPos().Tile(), (Tutorial::Tile{26, 6})) << "cells are whole when used";
  EXPECT_FALSE(again->IsGuideFinish());
}

TEST_F(GuideRecord, TheTablesReadByFieldNameAndTheHandNeedsBothEnds) {
  EXPECT_EQ(engine::Format(GuideManager::kPlacementPattern, 1), "Guide_001");
  tutorial_testing::Json r = Row(3);
  // A cell of (0, 0) reads as unset. The end cell is set, so HasHand is false because of the start
  // alone.
  r["HandStartPos"] = Cell(0, 0);
  r["HandEndPos"] = Cell(12, 5);
  r["TileLight"] = {Cell(2, 3)};
  r["ShowModule"] = nullptr;  // a null list reads as none
  Load({r}, {{"PR_A1", {{{"X", 3}, {"Y", 4}}}}});
  // One row with Id 3 gives a maximum of 1, so the maximum is not taken from the row's Id.
  ASSERT_EQ(guide->GetMaxGuideStep(), 1);
  const GuideStepObject& row = guide->guideSteps[0];
  EXPECT_EQ(row.Id, 3);
  EXPECT_FALSE(row.HasHand());
  EXPECT_TRUE(row.ShowModule.empty());
  EXPECT_EQ(row.TileLight.at(0).Tile(), (Tutorial::Tile{2, 3}));
  ASSERT_EQ(guide->piecePlaceData.at("PR_A1").size(), 1u);
  EXPECT_EQ(guide->piecePlaceData.at("PR_A1")[0].Y, 4);
}

TEST_F(GuideRecord, AMissingTableFailsTheLoadWithItsName) {
  guide->SetTableReader([](std::string_view name) -> std::string {
    // Other tables read as empty lists, so "GuideStep" is the one that can fail the load.
    if (name == "GuideStep") throw std::runtime_error("gone");
    return "[]";
  });
  try {
    guide->LoadGuideStep();
    FAIL() << "no table, no steps";
  } catch (const std::exception& e) {
    // The reader's own message is just "gone", so the table's name has to be added on the way out
    // of LoadGuideStep.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("GuideStep"));
  }
}

// ---- the mask per step

TEST(GuideMaskPlan, EachStepOpensItsHolesAndKeepsTheEarlierOnes) {
  using guide_mask::HoleAction;
  using guide_mask::HoleStep;
  using H = std::vector<HoleStep>;
  struct Case {
    int step;
    bool front;
    H holes;
  };
  // Step 12 expects an empty list although it closes every hole: that goes through restart, which
  // the next test covers. Step 11 is the longest chain, with holes 2 to 6 kept on and 7 fading in.
  const std::vector<Case> cases = {
      {1, true, {}},
      {2, true, {{0, HoleAction::FadeIn}}},
      {3, true, {{0, HoleAction::Off}, {1, HoleAction::On}}},
      {5, true, {}},
      {6, true, {{1, HoleAction::Off}, {2, HoleAction::FadeIn}}},
      {7, true, {{2, HoleAction::On}, {3, HoleAction::FadeIn}}},
      {11, true, {{2, HoleAction::On}, {3, HoleAction::On}, {4, HoleAction::On}, {5, HoleAction::On}, {6, HoleAction::On}, {7, HoleAction::FadeIn}}},
      {12, false, {}},
      {13, false, {}},
      {23, true, {{8, HoleAction::On}}},
      {24, true, {{8, HoleAction::Off}, {9, HoleAction::On}}},
      {27, true, {{9, HoleAction::Off}, {10, HoleAction::On}}},
      {28, true, {{10, HoleAction::On}, {11, HoleAction::On}}},
      {29, false, {}},
  };
  for (const Case& c : cases) {
    const guide_mask::MaskPlan plan = guide_mask::PlanFor(c.step);
    EXPECT_EQ(plan.front, c.front) << "step " << c.step;
    // Compares the lists element by element, so the order of the hole steps counts as well as
    // their content.
    EXPECT_EQ(plan.holes, c.holes) << "step " << c.step;
  }
}

// Steps 5 and 13 are checked as false to show that an action belongs to its one step and does not
// carry over to the next.
TEST(GuideMaskPlan, TheSingleStepActions) {
  EXPECT_TRUE(guide_mask::PlanFor(3).startArrowTimer);
  EXPECT_TRUE(guide_mask::PlanFor(4).cancelArrow) << "step 4 cancels the arrow still pending from 3";
  EXPECT_FALSE(guide_mask::PlanFor(5).cancelArrow);
  EXPECT_TRUE(guide_mask::PlanFor(12).restart);
  EXPECT_FALSE(guide_mask::PlanFor(13).restart) << "13 leaves the holes as they are";
  EXPECT_TRUE(guide_mask::PlanFor(28).boostCRPosition);
  EXPECT_TRUE(guide_mask::PlanFor(29).finish);
}

}  // namespace
