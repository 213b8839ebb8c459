// The quests in the booted game: their tables and records load at their steps, a new player's first quest and
// daily set are there once the game starts, and what the lower libraries ask of quests is answered from them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/boot/testing/BootRun.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/quests/DataQuest.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/GreetingManager.h"
#include "game/quests/QuestManager.h"
#include "game/quests/StoryManager.h"

namespace {


// Follows one quest of a new player from loaded to finished in a single test, whose later checks
// lean on the state the earlier ones left. The boot alone fills the tables and draws the daily
// set; the GAME_START broadcast then sets 2_ClearFog running and queues its dialogue, and the
// FOG_CLEARED broadcast finishes it and sets 10_OpenChest running. The same facts are read through
// the quest singletons and through the Quests port, so a port that answered from other records
// would fail here.
class QuestsBoot : public BootTest {};

TEST_F(QuestsBoot, ANewPlayersFirstQuestAndDailySetAreThereAtGameStartAndThePortAnswersFromTheRecords) {
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  EXPECT_NE(QuestManager::Instance()->GetQuest("2_ClearFog"), nullptr) << "the shipped Quest table";
  EXPECT_FALSE(StoryManager::Instance()->GetBeforeStoryByQuestId("2_ClearFog").empty()) << "the shipped Story table";
  EXPECT_FALSE(GreetingManager::Instance()->greetingObjects.empty()) << "the shipped Greetings table";
  // The new player's daily reset drew today's set.
  const std::vector<QuestDailyData*> today = DataQuestDaily::Instance()->GetAllQuestWithDoing();
  ASSERT_FALSE(today.empty());
  EXPECT_EQ(today.back()->questId, "Daily_ClearAll");
  EXPECT_TRUE(ports::Use<Quests>().HasUnrewardedDailyQuest());

  PubSub::Broadcast(EventDefine::GAME_START);
  EXPECT_EQ(DataQuest::Instance()->CheckQuestState("2_ClearFog"), DataQuest::kRunning);
  EXPECT_TRUE(StoryManager::Instance()->IsChecking());
  EXPECT_TRUE(UIManager::Instance()->IsExistUI(ModuleEnum::UIStoryLogic)) << "its dialogue is queued";
  for (ModuleEnum panel : {ModuleEnum::UIStoryLogic, ModuleEnum::UITaskNewLogic, ModuleEnum::UITaskMainInfoLogic,
                           ModuleEnum::UITaskDailyLogic, ModuleEnum::UITaskCompletedLogic, ModuleEnum::UIGuideTaskTipLogic,
                           ModuleEnum::UIGuideDailyTipLogic, ModuleEnum::UIExtraWorkerBuyGuideLogic})
    EXPECT_TRUE(UIManager::Instance()->moduleTypeList.contains(panel)) << "the quest panels are in the game";
  Quests& quests = ports::Use<Quests>();
  // Checked while the quest is running but before the fog event, so the true expected below can
  // only come from that event.
  EXPECT_FALSE(quests.IsQuestFinished("2_ClearFog"));
  EXPECT_TRUE(quests.CompletedQuests().empty());

  // Only the event is sent; the test clears no fog on a board itself. Finished and rewarded are
  // separate answers, and this step moves just the first.
  GameEvent::FOG_CLEARED.Broadcast(std::string("Fog 0_1"));
  EXPECT_TRUE(quests.IsQuestFinished("2_ClearFog"));
  EXPECT_FALSE(quests.IsQuestRewarded("2_ClearFog")) << "the reward waits for the quest-completed panel";
  EXPECT_EQ(DataQuest::Instance()->CheckQuestState("10_OpenChest"), DataQuest::kRunning);
  quests.SetNewUnlockCharacter("NPC_B");
  EXPECT_EQ(DataGreeting::Instance()->GetNewUnlockCharactor(), "NPC_B");
  // Reads the preference string and not the live record, so the quest just started must already
  // have been written there.
  EXPECT_THAT(engine::PlayerPrefs::GetString(DataQuest::SaveName), ::testing::HasSubstr("10_OpenChest"));
}

}  // namespace
