// The story dialogue and the daily tasks panel drawn headless over the main screen, as a player sees them. The
// pictures are kept as screenshots/StoryDialogue.png and screenshots/DailyTasks.png.
#include <gtest/gtest.h>

#include "engine/render/testing/OffscreenShots.h"
#include "game/quests/panels/UIStoryLogic.h"
#include "game/quests/panels/UITaskDailyLogic.h"
#include "game/quests/panels/testing/QuestPanelRun.h"

namespace {

using quest_panels_testing::Line;

// Adds a 540 by 960 offscreen target to the quest panel run. Each test asserts that it is ready
// before loading data, so a failed setup ends the test there.
class QuestPanelsScreenshot : public quest_panels_testing::QuestPanelRun {
 protected:
  engine::testing::OffscreenShots shots{540, 960};
};

TEST_F(QuestPanelsScreenshot, AStoryDialogueShowsTheSpeakerTheirNameAndTheLine) {
  ASSERT_TRUE(shots.ready());
  Load(economy_testing::ContentTable("Quest"),
       engine::json::Json::array({Line(1, "NPC_A", "1", "NPC_A", "story.start.1", "2_ClearFog")}).dump());
  // The id set running here is the one on the generated dialogue line and the one passed to the
  // panel; change all three together.
  InPlay("2_ClearFog", DataQuest::kRunning);
  auto* story = static_cast<UIStoryLogic*>(
      run.manager->OpenUI(ModuleEnum::UIStoryLogic, {std::vector<std::string>{"2_ClearFog"}}));
  ASSERT_NE(story, nullptr);
  run.app.RunFor(0.6);
  // An ASSERT, so no picture is taken of a dialogue that does not accept clicks yet.
  ASSERT_TRUE(story->isCanClick);
  EXPECT_FALSE(story->m_LeftSpeakContent->text().empty());
  EXPECT_EQ(story->m_LeftCurrentSpeak->text(), "Mira");
  EXPECT_TRUE(shots.Take("StoryDialogue.png"));
}

TEST_F(QuestPanelsScreenshot, TheDailyTasksPanelListsTheDaysTasksWithTheirRewards) {
  ASSERT_TRUE(shots.ready());
  Load(economy_testing::ContentTable("Quest"));
  DataQuestDaily* daily = DataQuestDaily::Instance();
  // The day's set has to exist before GetAllQuest reads it below.
  daily->NewDailyQuest(QuestManager::Instance()->NewDaiyList());
  const std::vector<QuestDailyData*> set = daily->GetAllQuest();
  // Entries 0 and 1 are changed below, so at least three leave one task untouched and the picture
  // shows claimable, claimed and unchanged rows.
  ASSERT_GE(set.size(), 3u);
  daily->SetQuestCurTargetValue(set[0]->questId, set[0]->targetValue);  // one to claim
  daily->SetQuestState(set[1]->questId, 3);                              // one claimed
  auto* panel = static_cast<UITaskDailyLogic*>(run.manager->OpenUI(ModuleEnum::UITaskDailyLogic));
  ASSERT_NE(panel, nullptr);
  run.app.RunFor(2.0);
  EXPECT_EQ(panel->m_Content->childCount(), static_cast<int>(set.size()));
  EXPECT_TRUE(shots.Take("DailyTasks.png"));
}

}  // namespace
