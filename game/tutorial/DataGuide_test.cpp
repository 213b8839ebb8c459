// The tutorial record when it is lost: a missing or unreadable record over a played save reads as finished, over
// a new player's save the tutorial starts; and a step whose target the board has already cleared ends the
// tutorial instead of waiting for ever.
#include "game/tutorial/DataGuide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/quests/DataQuest.h"
#include "game/tutorial/testing/GuideRun.h"

namespace {

namespace tt = tutorial_testing;

// Runs the tutorial on a two-step table whose completion ids matter to PlayedPastTutorial: step 1
// names the free area and step 2 a quest, so a stored quest record can be matched against the
// loaded steps.
class LostGuideRecord : public tt::GuideRun {
 protected:
  // The table's steps: the free area's clearing, then the first chest's quest.
  void LoadSteps() {
    tt::Json clear = tt::Row(1);
    clear["CompleteCondition"] = tt::Json::array({DataGuide::kFreeArea});
    tt::Json chest = tt::Row(2);
    chest["CompleteCondition"] = tt::Json::array({"10_OpenChest"});
    Load({clear, chest});
  }
  // Only the experience is written, as PlayedPastTutorial reads nothing else from the player
  // record.
  static void StoreUser(int exp) {
    engine::PlayerPrefs::SetString(DataUser::DataUserSaveName, R"({"exp":)" + std::to_string(exp) + "}");
  }
};

// One start with a lost record: what the stores hold before Init, and whether the tutorial must
// then read as finished.
struct LostCase {
  const char* name;
  const char* guideText;  // nullptr: no record at all
  int exp;                // -1: no player record
  std::vector<std::string> clearedAreas;
  const char* quests;  // the quest record, or nullptr
  bool finished;
};

TEST_F(LostGuideRecord, AMissingOrUnreadableRecordReadsAsFinishedOnlyOverAPlayedSave) {
  // Loaded first, since the quest check matches against the guide's steps.
  LoadSteps();
  // Total experience: a level-2 player's, and one at the top of the level table.
  int lowExp = 0, highExp = 0;
  for (const LevelConfig& row : LevelManager::Instance()->levelConfig()) {
    if (row.level == 1) lowExp = row.exp + 1;
    // Sums the whole table, so it passes the sum below kEndLevel by what the rows from that level
    // up add.
    highExp += row.exp;
  }
  ASSERT_GT(lowExp, 1);
  // Status 3 is the rewarded state the check looks for; with status 1 the same quest proves
  // nothing, since a player still in the tutorial can have it running.
  const char* rewardedChest = R"({"questList":[{"questId":"10_OpenChest","status":3}]})";
  const char* runningChest = R"({"questList":[{"questId":"10_OpenChest","status":1}]})";
  const LostCase cases[] = {
      {"a new player, no record", nullptr, -1, {}, nullptr, false},
      {"a new player, damaged record", "{\"guideId\":[1,", -1, {}, nullptr, false},
      {"early in the tutorial, only the free area cleared", nullptr, lowExp, {DataGuide::kFreeArea},
       runningChest, false},
      {"a level from the tutorial's end", "{", highExp, {}, nullptr, true},
      {"a cleared area besides the free one", nullptr, lowExp, {DataGuide::kFreeArea, "Fog 1_1"}, nullptr, true},
      {"a rewarded quest the tutorial names", "not json", lowExp, {}, rewardedChest, true},
      {"the record names nothing", "null", highExp, {}, nullptr, true},
  };
  for (const LostCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The stores and the map's area list outlive a case, so both are emptied, or one case's
    // evidence would decide the next.
    engine::PlayerPrefs::DeleteAll();
    DataMap::Instance()->GetAreaList().clear();
    if (c.guideText) engine::PlayerPrefs::SetString(DataGuide::DataGuideSaveName, c.guideText);
    if (c.exp >= 0) StoreUser(c.exp);
    for (const std::string& area : c.clearedAreas) DataMap::Instance()->ClearArea(area);
    if (c.quests) engine::PlayerPrefs::SetString(DataQuest::SaveName, c.quests);
    // Capturing has to begin before Init, which logs its verdict.
    LogCapture errors(engine::LogLevel::Error);
    record->Init();
    EXPECT_EQ(record->IsGuideFinish(), c.finished);
    // Reading as finished sets the flag alone; no step ids are made up for the lost ones.
    EXPECT_TRUE(record->GetDataGuide().guideId.empty());
    bool told = false;
    for (const std::string& line : errors.Lines()) told = told || line.find("reads as finished") != std::string::npos;
    EXPECT_EQ(told, c.finished);
    EXPECT_THAT(engine::PlayerPrefs::GetString(DataGuide::DataGuideSaveName),
                ::testing::HasSubstr(c.finished ? "\"isFinished\":true" : "\"isFinished\":false"))
        << "saved as read, so the next start agrees";
  }
}

TEST_F(LostGuideRecord, AnUnreadablePlayerRecordIsJudgedByItsLastGoodCopy) {
  LoadSteps();
  engine::PlayerPrefs::DeleteKey(DataGuide::DataGuideSaveName);
  engine::PlayerPrefs::SetString(DataUser::DataUserSaveName, "{");
  int top = 0;
  for (const LevelConfig& row : LevelManager::Instance()->levelConfig()) top += row.exp;
  // The current text is broken and the .previous copy holds the table's full experience, so the
  // finished verdict can come from that copy alone.
  engine::PlayerPrefs::SetString(std::string(DataUser::DataUserSaveName) + ".previous",
                                 R"({"exp":)" + std::to_string(top) + "}");
  record->Init();
  EXPECT_TRUE(record->IsGuideFinish());
  // Peeking must leave the damaged record as it is, so no .corrupt copy may appear during Init.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(DataUser::DataUserSaveName) + ".corrupt"))
      << "the player record's own owner reports its damage when it loads";
}

TEST_F(LostGuideRecord, AStepWaitingForAnAreaTheBoardHasClearedEndsTheTutorial) {
  int finished = 0;
  // Counts broadcasts, so that a second ending after the extra frame below would show.
  GameEvent::GUIDE_FINISHED.AddListener([&] { ++finished; });
  LoadSteps();
  stage.clearedAreas = {DataGuide::kFreeArea};
  LogCapture errors(engine::LogLevel::Error);
  Start();
  EXPECT_TRUE(record->IsGuideFinish());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(guide->GetGuideStepObject(), nullptr) << "no step waits";
  EXPECT_THAT(Calls(), ::testing::Contains("DestroyMask")) << "the mask no longer takes the taps";
  ASSERT_FALSE(errors.Lines().empty());
  EXPECT_THAT(errors.Lines().back(),
              ::testing::HasSubstr("Tutorial step 1 waits for areas the board has cleared already"));
  Frame();
  EXPECT_EQ(finished, 1);
}

TEST_F(LostGuideRecord, AStepWhoseAreaIsStillFoggedWaitsForIt) {
  LoadSteps();
  // A different area from the one step 1 names, so it is no reason to end the step.
  stage.clearedAreas = {"Fog 1_1"};
  Start();
  EXPECT_FALSE(record->IsGuideFinish());
  EXPECT_EQ(Current(), 1);
  // The event makes CompleteIf clear isWaiting; PlayGuideOne sees that on the next frame and moves
  // on to step 2, hence the Frame call.
  GameEvent::FOG_CLEARED.Broadcast(std::string(DataGuide::kFreeArea));
  Frame();
  EXPECT_EQ(Current(), 2);
}

}  // namespace
