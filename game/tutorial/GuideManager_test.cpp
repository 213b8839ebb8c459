// The step machine over fixture tables: the fixed actions at their steps, what completes a step, rows that do not
// wait, the gates other features read, the presentation of a row (pieces, hand, lights, lifted pieces, popups)
// and the early end, which leaves nothing of its step behind.
#include "game/tutorial/GuideManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/board/MergeObject.h"
#include "game/foundation/EventDefine.h"
#include "game/tutorial/testing/GuideRun.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using tutorial_testing::Cell;
using tutorial_testing::GuideRun;
using tutorial_testing::Json;
using tutorial_testing::PlainRows;
using tutorial_testing::Row;

// Adds nothing to GuideRun; it names the suite, and `guide`, `record`, `stage` and the helpers
// come from the base.
class GuideSteps : public GuideRun {};

// ---- the walk and its fixed actions

TEST_F(GuideSteps, RowsThatDoNotWaitRunInOneFrameWithTheFixedActionsAtTheirStepsAndFinishOnce) {
  // Subscribed before StartGuide, because rows that do not wait run to the end inside that call; a
  // listener added afterwards would miss the finish and the arrow of step 18.
  int finished = 0;
  GameEvent::GUIDE_FINISHED.AddListener([&] { ++finished; });
  int arrows = 0;
  GameEvent::CLICK_LOCK_MAP_ARROW.AddListener([&] { ++arrows; });
  Load(PlainRows(22));
  stage.lifted = 1;  // something lifted before step 12
  guide->StartGuide(0);
  std::vector<std::string> fixed;
  // The mask switches have their own test below. The prefix is matched at position 0, so "Mask 7"
  // is left out while "InitMask" and "DestroyMask" stay in the list.
  for (const std::string& c : Calls())
    if (c.rfind("Mask", 0) != 0) fixed.push_back(c);
  EXPECT_THAT(fixed, ElementsAre("InitMask", "Panel UIRecoveryDataLogic", "DropLifted", "Close UIRecoveryDataLogic",
                                 "CreateOrder", "CreateOrder", "CreateOrder", "CreateOrder", "DestroyMask",
                                 "DestroyLightPool", "ShowFrame", "OpenLootsTips"))
      << "step 4 closes the recovery prompt (not open yet), 5 opens it, 12 drops the lifted pieces and closes it; "
         "orders at 13, 17, 21 and 22";
  EXPECT_EQ(arrows, 1) << "step 18";
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(record->IsGuideFinish());
  EXPECT_EQ(record->GetMaxStep(), 22);
  // The highest step alone would not show a gap. 22 ids beside a maximum of 22 mean that the rows
  // that did not wait were recorded as well.
  EXPECT_EQ(record->GetDataGuide().guideId.size(), 22u);
  EXPECT_EQ(guide->GetGuideStepObject(), nullptr);
  // One more frame gives a routine that was still alive the chance to finish a second time.
  Frame();
  EXPECT_EQ(finished, 1) << "the routine has ended";
}

// Rows that do not wait still get their switch, carrying the step number, so a row that passes
// within the frame cannot skip its mask.
TEST_F(GuideSteps, TheMaskIsSwitchedForEveryStepInOrder) {
  Load(PlainRows(3));
  guide->StartGuide(0);
  std::vector<std::string> masks;
  for (const std::string& c : Calls())
    if (c.rfind("Mask", 0) == 0) masks.push_back(c);
  EXPECT_THAT(masks, ElementsAre("Mask 1", "Mask 2", "Mask 3"));
}

TEST_F(GuideSteps, AResumedTutorialSetsUpTheStepAfterTheLastCompletedWithThatStepsFixedActions) {
  std::vector<Json> rows = PlainRows(14);
  // Index 11 holds step 12. Making it wait stops the walk there; otherwise it would run on through
  // 14 to the finish and leave no current row to look at.
  rows[11]["isWaiting"] = true;  // step 12
  Load(rows);
  stage.lifted = 2;
  // Closing a panel that is not open logs nothing, so the prompt has to stand open for the "Close"
  // entry of step 12 to appear.
  stage.open = {ModuleEnum::UIRecoveryDataLogic};
  Start(11);
  EXPECT_EQ(guide->curStep, 12);
  EXPECT_EQ(Current(), 12);
  // The full list also shows what is not replayed: step 5 would have opened the recovery prompt
  // again. The fixed actions of a step come before its mask switch.
  EXPECT_THAT(Calls(), ElementsAre("InitMask", "DropLifted", "Close UIRecoveryDataLogic", "Mask 12"));
}

TEST_F(GuideSteps, AStepMissingFromTheTableIsPlayedFromTheLastRow) {
  std::vector<Json> rows = {Row(1, false), Row(2, true), Row(3, true)};
  rows[2]["Content"] = "last";
  // The ids are now 1, 5, 3. The lookup goes by Id, not by position, so step 2 gets neither the
  // second row nor an error but the row at the end of the table.
  rows[1]["Id"] = 5;  // no row 2: the last row stands in
  Load(rows);
  Start();
  // The counter keeps the step that was asked for, 2, and does not take over the Id 3 of the row
  // standing in.
  EXPECT_EQ(guide->curStep, 2);
  ASSERT_NE(guide->GetGuideStepObject(), nullptr);
  EXPECT_EQ(guide->GetGuideStepObject()->Content, "last");
}

TEST_F(GuideSteps, AnEmptyTableStartsNoStep) {
  // With no rows there is no last row to fall back on either, so the current row has to be null,
  // and the guide finishes instead of waiting.
  Load({});
  Start();
  EXPECT_EQ(guide->GetGuideStepObject(), nullptr);
  EXPECT_TRUE(record->IsGuideFinish()) << "step 1 is past a table of no rows";
}

// ---- what completes a step

TEST_F(GuideSteps, EachCompletionEventCompletesTheStepOnlyForAnIdTheRowLists) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> send;
  };
  // The lambdas below capture these pieces by reference and broadcast their addresses, so they
  // must outlive the loop. Their initial ids do not matter, since `send` overwrites `obid` before
  // each broadcast.
  Character character(Define::Character::UNKNOW);
  Building building("A1");
  BoostCR boost(1);
  Plant produce;
  Chest chest;
  const std::vector<Case> cases = {
      {"character_created", [&](const std::string& id) { character.obid = id; GameEvent::CHARACTER_CREATED.Broadcast(&character); }},
      {"building merge", [&](const std::string& id) { building.obid = id; GameEvent::PIECES_MERGED_Building.Broadcast(&building); }},
      {"booster merge", [&](const std::string& id) { boost.obid = id; GameEvent::PIECES_MERGED_BoostCR.Broadcast(&boost); }},
      {"tap", [&](const std::string& id) { building.obid = id; GameEvent::CLICK_MAP_PIECE.Broadcast(static_cast<MergeObject*>(&building)); }},
      {"fog_cleared", [](const std::string& id) { GameEvent::FOG_CLEARED.Broadcast(id); }},
      {"chest opened", [&](const std::string& id) { chest.obid = id; GameEvent::OPEN_CHEST.Broadcast(&chest); }},
      {"new quest flown", [](const std::string& id) { GameEvent::QUEST_NEW_ANIMATE_FINISHED.Broadcast(id); }},
      {"Quest_Reward", [](const std::string& id) { GameEvent::QUEST_REWARD.Broadcast(id); }},
      {"Story_Finished", [](const std::string& id) { GameEvent::STORY_FINISHED.Broadcast(id); }},
      // The first order's steps: produce gathered, a character's order opened, cooked and claimed.
      {"produce collected", [&](const std::string& id) { produce.obid = id; GameEvent::COLLECTION_REWARDED.Broadcast(&produce); }},
      {"order opened", [](const std::string& id) { GameEvent::ORDER_PANEL_OPENED.Broadcast(id); }},
      {"cooking started", [](const std::string& id) { GameEvent::ORDER_COOKING_STARTED.Broadcast(id); }},
      {"dish claimed", [](const std::string& id) { GameEvent::CREATE_FOOD_ORDER.Broadcast(id); }},
  };
  std::vector<Json> rows;
  // Case i plays as step i + 1 and lists "want" + i: fog_cleared, at index 4, is step 5 and
  // completes on "want4".
  for (size_t i = 0; i < cases.size(); ++i) {
    Json r = Row(static_cast<int>(i) + 1);
    r["CompleteCondition"] = {"want" + std::to_string(i)};
    rows.push_back(r);
  }
  // A spare row after the cases: when the 13th case completes step 13, there must be a step 14 to
  // move to, or the guide would finish and the last check on Current() would fail.
  rows.push_back(Row(static_cast<int>(cases.size()) + 1));
  Load(rows);
  Start();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    ASSERT_EQ(Current(), static_cast<int>(i) + 1);
    cases[i].send("other");
    // The routine needs this frame to look at the row; without it the next check would pass even
    // if the wrong id had completed the step.
    Frame();
    EXPECT_EQ(Current(), static_cast<int>(i) + 1) << "an id the row does not list";
    cases[i].send("want" + std::to_string(i));
    EXPECT_EQ(Current(), static_cast<int>(i) + 1) << "the routine moves on at its next check";
    Frame();
    EXPECT_EQ(Current(), static_cast<int>(i) + 2);
    EXPECT_TRUE(record->CheckGuide(static_cast<int>(i) + 1));
  }
}

TEST_F(GuideSteps, AMovedPieceCompletesOnlyTheStepOfItsNumber) {
  std::vector<Json> rows = PlainRows(9);
  rows.push_back(Row(10));
  rows.push_back(Row(11));
  Load(rows);
  Start();
  ASSERT_EQ(Current(), 10);
  // This event carries a step number instead of a piece id. 9 is a step already done, so the
  // number has to equal the current step, 10, and an earlier one has no effect.
  GameEvent::MOVE_PIECE_FINISHED.Broadcast(9);
  Frame();
  EXPECT_EQ(Current(), 10);
  GameEvent::MOVE_PIECE_FINISHED.Broadcast(10);
  Frame();
  EXPECT_EQ(Current(), 11);
}

TEST_F(GuideSteps, APlantMergeCompletesAfterItsAnimationAndStep11ClosesTheTextPanelLater) {
  std::vector<Json> rows = PlainRows(10);
  Json r = Row(11);
  r["CompleteCondition"] = {"PR_A3"};
  r["PopupName"] = "Prefabs/UI/UIGuide4";
  r["Content"] = "guide.merge";
  rows.push_back(r);
  rows.push_back(Row(12));
  Load(rows);
  Start();
  ASSERT_EQ(Current(), 11);
  ASSERT_TRUE(Open(ModuleEnum::UIGuide4Logic));
  Plant plant;
  plant.obid = "PR_A3";
  GameEvent::PIECES_MERGED_Plant.Broadcast(&plant);
  // Time since the merge: 0.15 s is short of kPlantCompleteDelay (0.2), 0.25 s is past it, and
  // 0.65 s is past kTextPanelCloseDelay (0.6). The panel's timer therefore has to outlive step 11,
  // which ends first.
  RunFor(0.15);
  EXPECT_EQ(Current(), 11);
  RunFor(0.1);
  EXPECT_EQ(Current(), 12) << "0.2 s after the merge";
  EXPECT_TRUE(Open(ModuleEnum::UIGuide4Logic)) << "the text panel still stands";
  RunFor(0.4);
  EXPECT_FALSE(Open(ModuleEnum::UIGuide4Logic)) << "closed 0.6 s after the merge";
}

TEST_F(GuideSteps, Step11DoesNotWaitOnceTheFogQuestIsInPlay) {
  std::vector<Json> rows = PlainRows(10);
  Json r = Row(11);
  // Row(11) would wait and no event is sent, so reaching step 12 comes from the quest alone. The
  // check has to follow the row's setup, which is what puts the quest in play.
  r["QuestId"] = "2_ClearFog";  // the row's own quest puts it in play
  rows.push_back(r);
  rows.push_back(Row(12));
  Load(rows);
  Start();
  EXPECT_EQ(Current(), 12);
  EXPECT_TRUE(record->CheckGuide(11));
}

TEST_F(GuideSteps, ABuildingMergeOfA4PointsTheStarterPackArrowHalfASecondLater) {
  Json r = Row(1);
  r["CompleteCondition"] = {"A4"};
  Load({r, Row(2)});
  Start();
  int arrows = 0;
  GameEvent::SKPACK_SHOW_ARROW.AddListener([&] { ++arrows; });
  Building a4("A4");
  GameEvent::PIECES_MERGED_Building.Broadcast(&a4);
  Frame();
  EXPECT_EQ(Current(), 2) << "a building merge completes at once";
  EXPECT_EQ(arrows, 0);
  // kSkPackArrowDelay is 0.5 s. Step 1 has already given way to step 2, so the arrow's timer must
  // not be cancelled along with the step that started it.
  RunFor(0.6);
  EXPECT_EQ(arrows, 1);
}

// ---- gates

TEST_F(GuideSteps, TheCameraIsHeldBeforeTheFirstStepAndOnLockingRowsAndFreeOtherwiseAndAtTheEnd) {
  Json locked = Row(1);
  locked["isLockMap"] = true;
  locked["CompleteCondition"] = {"a"};
  Json free = Row(2);
  free["CompleteCondition"] = {"b"};
  Load({locked, free});
  // True means that the camera is held, false that it may move; the expectations below read that
  // way round.
  EXPECT_TRUE(guide->isUnLockCamerMove()) << "no step yet";
  Start();
  EXPECT_TRUE(guide->isUnLockCamerMove());
  GameEvent::FOG_CLEARED.Broadcast(std::string("a"));
  Frame();
  EXPECT_FALSE(guide->isUnLockCamerMove());
  GameEvent::FOG_CLEARED.Broadcast(std::string("b"));
  Frame();
  ASSERT_TRUE(record->IsGuideFinish());
  // There is no current row here, just as before the start, yet the answer is the opposite. The
  // gate has to ask whether the guide is finished, not merely whether a row is current.
  EXPECT_FALSE(guide->isUnLockCamerMove());
}

TEST_F(GuideSteps, OrdersOpenFromStep13AndDailyQuestsCountOnceStep24IsDone) {
  std::vector<Json> rows = PlainRows(11);
  rows.push_back(Row(12));
  rows.push_back(Row(13));
  Load(rows);
  Start();
  EXPECT_FALSE(guide->isOpenOrder());
  GameEvent::MOVE_PIECE_FINISHED.Broadcast(12);
  Frame();
  EXPECT_TRUE(guide->isOpenOrder());

  // The daily gate is checked on the record alone, as the loaded table ends at 13. Clearing the
  // ids of the walk leaves exactly 1 to 23, one short of the limit.
  record->GetDataGuide().guideId.clear();
  for (int id = 1; id <= 23; ++id) record->SetGuideFinish(id);
  EXPECT_FALSE(record->GetCanCalDaily());
  record->SetGuideFinish(24);
  EXPECT_TRUE(record->GetCanCalDaily());
}

// ---- presenting a row

TEST_F(GuideSteps, ARowWhosePiecesFindEveryCellTakenIsCompletedAtOnce) {
  Json r = Row(1);
  r["PieceList"] = {"PR_A1"};
  Load({r, Row(2)}, {{"PR_A1", {{{"X", 3}, {"Y", 3}}, {{"X", 4}, {"Y", 3}}}}});
  // With both listed cells of PR_A1 occupied, nothing can be placed and the player would have
  // nothing to act on, so the row completes even though it waits by default.
  Put(3, 3, "Mana1");
  Put(4, 3, "Mana1");
  Start();
  EXPECT_EQ(Current(), 2);
}

TEST_F(GuideSteps, ARowPlacesItsPiecesInListOrderThenItsExtraPiece) {
  Json r = Row(1);
  r["PieceList"] = {"PR_A1", "Mana1"};
  r["PieceId"] = {{"uid", "CH1_A"}, {"x", 9}, {"y", 2}};
  Load({r}, {{"PR_A1", {{{"X", 3}, {"Y", 3}}, {{"X", 4}, {"Y", 3}}}}, {"Mana1", {{{"X", 5}, {"Y", 3}}}}});
  // Blocks the second of the two cells of PR_A1. That copy is skipped, while (3,3), the next piece
  // in the list and the extra piece are still placed.
  Put(4, 3, "OB1_A");
  Start();
  EXPECT_THAT(Calls(), ElementsAre("InitMask", "Mask 1", "CreatePiece PR_A1 3,3", "CreatePiece Mana1 5,3",
                                   "CreatePiece CH1_A 9,2 extra"));
  EXPECT_EQ(Current(), 1) << "some pieces were placed: the row waits";
}

TEST_F(GuideSteps, WithoutAPreviousCellTheHandRunsFromStartToEndAndNoPreviousCellIsKept) {
  Json r = Row(1);
  r["HandStartPos"] = Cell(3, 4);
  r["HandEndPos"] = Cell(5, 4);
  Load({r});
  // Nothing stands on (7,7), so the hand falls back to the row's own start, (3,4), and the
  // remembered cell is cleared so that a later step cannot pick it up.
  record->SetPreHandPos({7, 7});  // a previous cell with no piece
  Start();
  EXPECT_THAT(Calls(), ElementsAre("InitMask", "Mask 1", "Hand 3,4>5,4", "Camera 3,4"));
  EXPECT_TRUE(record->GetPreHandPos().IsNone());
}

TEST_F(GuideSteps, AHandStartsFromThePreviousCellWhenItsPieceFitsTheEndAndThatCellIsLitAndLifted) {
  struct Case {
    const char* prevPiece;
    const char* endPiece;  // "" : empty
    bool fromPrevious;
  };
  // PR_A2 fits an equal piece and an empty end, and Boost_CR fits PR_A2 though their ids differ.
  // PR_A2 onto PR_A1 does not fit, so the row's own start (3,4) is used.
  for (const Case& c : {Case{"PR_A2", "PR_A2", true}, Case{"PR_A2", "", true}, Case{"Boost_CR", "PR_A2", true},
                        Case{"PR_A2", "PR_A1", false}}) {
    SCOPED_TRACE(std::string(c.prevPiece) + " onto " + c.endPiece);
    // The cases share one fixture, so pieces are cleared here, and the guide is closed and the
    // call log drained at the end of the loop.
    stage.pieces.clear();
    Json r = Row(2);
    r["HandStartPos"] = Cell(3, 4);
    r["HandEndPos"] = Cell(5, 4);
    Load({Row(1, false), r});
    Put(8, 8, c.prevPiece);
    Put(3, 4, "PR_A2");
    if (*c.endPiece) Put(5, 4, c.endPiece);
    record->SetPreHandPos({8, 8});
    // Steps straight from 1 to 2 through DoNextStep, since StartGuide sets up its routine once per
    // run and this loop needs a new step 2 for every case.
    guide->curStep = 1;
    guide->DoNextStep();
    // Reading the log empties it, so it is kept in a local for the several checks below.
    const std::vector<std::string> calls = Calls();
    GuideStepObject* row = guide->GetGuideStepObject();
    ASSERT_NE(row, nullptr);
    if (c.fromPrevious) {
      EXPECT_THAT(calls, Contains("Hand 8,8>5,4"));
      EXPECT_THAT(calls, Contains("Lift 8,8"));
      EXPECT_THAT(calls, Contains("Light 8,8"));
      EXPECT_EQ(row->HandStartPos.Tile(), (Tutorial::Tile{8, 8})) << "the board now picks up only there";
    } else {
      EXPECT_THAT(calls, Contains("Hand 3,4>5,4"));
      EXPECT_TRUE(record->GetPreHandPos().IsNone());
    }
    guide->ForceCloseGuide();
    Calls();
  }
}

TEST_F(GuideSteps, Step11AlwaysStartsItsHandFromTheCellTheFirstMergesLeftTheirPiece) {
  std::vector<Json> rows = PlainRows(10);
  Json r = Row(11);
  // Deliberately differs from kStep11HandCell (26,6): the fixed cell has to win over the table's
  // start, without any previous cell having been recorded.
  r["HandStartPos"] = Cell(3, 4);
  r["HandEndPos"] = Cell(27, 6);
  rows.push_back(r);
  Load(rows);
  Put(26, 6, "PR_A2");
  Put(27, 6, "PR_A2");
  Start();
  EXPECT_THAT(Calls(), Contains("Hand 26,6>27,6"));
}

TEST_F(GuideSteps, LightsShineOnCellsWithPiecesAndOnTheBareLightCellAndHoldOffHintsUntilTheStepEnds) {
  Json r = Row(1);
  // Three kinds of cell: (3,4) holds a piece and is lit, (6,6) is empty and skipped, and (29,8) is
  // kBareLightCell and is lit although empty. That makes two lights, and (6,6) is not lifted
  // either.
  r["TileLight"] = {Cell(3, 4), Cell(6, 6), Cell(29, 8)};
  r["MaskTile"] = {Cell(3, 4), Cell(6, 6)};
  r["CompleteCondition"] = {"go"};
  Load({r, Row(2)});
  Put(3, 4, "PR_A1");
  Start();
  EXPECT_THAT(Calls(), ElementsAre("InitMask", "Mask 1", "Lift 3,4", "Light 3,4", "Light 29,8", "Camera 29,8 down 0"))
      << "step 1 glides exactly onto its last lit cell";
  EXPECT_TRUE(guide->IsShowTips());
  EXPECT_EQ(stage.lights, 2);
  GameEvent::FOG_CLEARED.Broadcast(std::string("go"));
  Frame();
  EXPECT_FALSE(guide->IsShowTips());
  EXPECT_EQ(stage.lights, 0) << "the step's lights go back to the pool";
  EXPECT_EQ(stage.lifted, 1) << "lifted pieces stay until step 12 or 25";
}

TEST_F(GuideSteps, EachPopupKindIsOpenedAsItsPathSays) {
  struct Case {
    const char* path;
    std::vector<std::string> calls;  // after the mask
    bool waitsForAnswer;
  };
  const std::vector<Case> cases = {
      {"Prefabs/UI/UIGuide0", {"Popup Prefabs/UI/UIGuide0"}, false},
      {"Prefabs/UI/UIGuide1_UIGuide2", {"Popup Prefabs/UI/UIGuide1_UIGuide2"}, false},
      {"Prefabs/UI/UIGuide2", {"Popup Prefabs/UI/UIGuide2"}, true},
      {"Prefabs/UI/UIGuide3", {"Panel UIGuide3Logic text.key"}, true},
      {"Prefabs/UI/UIGuide4", {"Panel UIGuide4Logic text.key"}, false},
      {"Prefabs/UI/UIGuide7", {"Panel UIGuide7Logic text.key"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    stage.open.clear();
    Json r = Row(2, false);
    r["PopupName"] = c.path;
    r["Content"] = "text.key";
    // Kinds with an answer get a waiting row, so that there is a wait for the answer to end; the
    // others are checked for their opening call only.
    if (c.waitsForAnswer) r["isWaiting"] = true;
    Load({Row(1, false), r, Row(3)});
    guide->curStep = 1;
    guide->DoNextStep();
    std::vector<std::string> calls = Calls();
    calls.erase(calls.begin());  // the mask
    EXPECT_EQ(calls, c.calls);
    if (!c.waitsForAnswer) {
      guide->ForceCloseGuide();
      Calls();
      continue;
    }
    EXPECT_EQ(Current(), 2);
    // UIGuide2 opens as a popup and answers through `popupNext`; UIGuide3 and UIGuide7 open as
    // panels and answer through the callback kept for their module.
    if (stage.popupNext) stage.popupNext();
    for (auto& [module, cb] : stage.callbacks)
      if (cb) cb();
    // Read before any frame runs: the answer just clears `isWaiting`, and the row must still be
    // current for this pointer to be valid.
    EXPECT_FALSE(guide->GetGuideStepObject()->isWaiting) << "the answer completes the step";
    guide->ForceCloseGuide();
    Calls();
  }
}

TEST_F(GuideSteps, TheDelayedPanelsOpenLaterAndTheButtonPanelCompletesTheStep) {
  std::vector<Json> rows;
  Json five = Row(1);
  five["PopupName"] = "Prefabs/UI/UIGuide5";
  five["Content"] = "guide.look";
  five["CompleteCondition"] = {"next"};
  Json six = Row(2);
  six["PopupName"] = "Prefabs/UI/UIGuide6";
  // Lists no completion id, so the panel's button is what ends this step.
  Load({five, six, Row(3)});
  Start();
  Calls();
  EXPECT_TRUE(stage.open.empty()) << "0.8 s later";
  RunFor(0.9);
  EXPECT_THAT(Calls(), ElementsAre("Panel UIGuide5Logic at 30,10 guide.look"));
  GameEvent::FOG_CLEARED.Broadcast(std::string("next"));
  Frame();
  // Panel 5 goes when its step ends, after the new mask. Panel 6 is absent because its own
  // kPopupDelay of 0.8 s starts with step 2.
  EXPECT_THAT(Calls(), ElementsAre("Mask 2", "Close UIGuide5Logic"));
  RunFor(0.9);
  EXPECT_THAT(Calls(), ElementsAre("Panel UIGuide6Logic at 30,11"));
  stage.callbacks[ModuleEnum::UIGuide6Logic]();
  Frame();
  EXPECT_EQ(Current(), 3);
}

// ---- the early end

TEST_F(GuideSteps, AnEarlyEndTakesAwayEverythingItsStepPutUpAndNoLaterPanelOpens) {
  std::vector<Json> rows = PlainRows(9);
  Json r = Row(10);
  r["HandStartPos"] = Cell(3, 4);
  r["HandEndPos"] = Cell(5, 4);
  r["TileLight"] = {Cell(3, 4)};
  r["MaskTile"] = {Cell(3, 4)};
  r["PopupName"] = "Prefabs/UI/UIGuide5";
  rows.push_back(r);
  rows.push_back(Row(11));
  Load(rows);
  Put(3, 4, "PR_A1");
  // Panels that step 10 did not open itself. The early end has to close the tutorial's panels by
  // module, not just those the current step put up.
  stage.open = {ModuleEnum::UIGuide4Logic, ModuleEnum::UIGuide7Logic};
  Start();
  ASSERT_EQ(Current(), 10);
  ASSERT_EQ(stage.hands, 1);
  ASSERT_EQ(stage.lights, 1);
  ASSERT_EQ(stage.lifted, 1);
  ASSERT_TRUE(guide->IsShowTips());
  // Level 6: the main screen's early end.
  record->DoGuideFinish();
  // The record is already marked finished at this point, so closing the step afterwards cannot
  // lead on to step 11.
  guide->DestoryGuideMask();
  guide->ForceCloseGuide();
  EXPECT_EQ(stage.hands, 0);
  EXPECT_EQ(stage.lights, 0);
  EXPECT_EQ(stage.lifted, 0);
  EXPECT_FALSE(stage.mask);
  EXPECT_FALSE(guide->IsShowTips()) << "the hints may run again";
  const std::vector<ModuleEnum> recoveryOnly{ModuleEnum::UIRecoveryDataLogic};
  EXPECT_EQ(stage.open, recoveryOnly) << "the tutorial's panels are closed, the recovery prompt of step 5 is not its";
  // 1.0 s is longer than kPopupDelay (0.8), so the UIGuide5 timer of step 10, still pending at the
  // close, would have fired by now had it not been cancelled.
  RunFor(1.0);
  EXPECT_EQ(stage.open, recoveryOnly) << "the step's delayed popup never opens";
  EXPECT_EQ(guide->GetGuideStepObject(), nullptr);
  EXPECT_FALSE(record->CheckGuide(10)) << "the interrupted step is not recorded as done";
  EXPECT_EQ(guide->curStep, 10) << "and no later step is set up";
}

}  // namespace
