// The rate prompt in the booted game on the shipped content, queued as the main board's unlock bubble queues it
// once "Fog 7_1" is cleared (game/pieceviews/FogBoard_test.cpp checks that queueing): it opens from the panel queue
// over the main screen, four stars send the player to the store page, and the prompt counts as answered. The
// shipped island has that area: past the earlier ones, at its level, its bubble stands and clearing it opens the
// prompt.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIFogUnlock.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/cloudsave/prompts/UIRatedLogic.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/services/ads/AdRecords.h"

namespace {

class PromptsBoot : public BootTest {};

TEST_F(PromptsBoot, TheQueuedRatePromptOpensOverTheMainScreenAndFourStarsGoToTheStore) {
  EnterBoard();
  boot_testing::CloseAllButTheMainScreen(app);
  engine::Platform::ClearRecordedCalls();
  const size_t before = logged.size();
  ASSERT_FALSE(ZenkorSDK::RateController::Instance()->rated());
  UIManager::Instance()->PushUI(ModuleEnum::UIRatedLogic);
  app.RunFor(2.0);
  auto* prompt = dynamic_cast<UIRatedLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIRatedLogic));
  ASSERT_NE(prompt, nullptr) << "opened from the queue";
  panels_testing::Tap(app, prompt->m_star4->gameObject());
  app.RunFor(1.0);
  EXPECT_FALSE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIRatedLogic));
  ASSERT_EQ(engine::Platform::recordedCalls().size(), 1u);
  EXPECT_EQ(engine::Platform::recordedCalls()[0].what, "OpenURL");
  EXPECT_TRUE(ZenkorSDK::RateController::Instance()->rated());
  EXPECT_EQ(std::vector<std::string>(logged.begin() + static_cast<std::ptrdiff_t>(before), logged.end()),
            std::vector<std::string>{})
      << "no warning or error on the way";
}

TEST_F(PromptsBoot, TheShippedSeventhAreaStandsItsBubbleAtItsLevelAndClearingItOpensTheRatePrompt) {
  EnterBoard();
  MapManager* areas = MapManager::Instance();
  const Area* seventh = areas->GetAreaById("Fog 7_1");
  ASSERT_NE(seventh, nullptr) << "the main island has the area";
  ASSERT_GT(seventh->unlockLevel, 6) << "past the first hour";
  for (const auto& area : areas->areas())
    if (area->areaId != seventh->areaId && area->unlockQuest.empty())
      DataMap::Instance()->ClearArea(area->areaId);
  DataUser::Instance()->GetDataUser().exp = 800;  // level 14
  LevelManager::Instance()->SetLevelData(800);
  ASSERT_GE(LevelManager::Instance()->GetUserLevel(), seventh->unlockLevel);
  app.RunFor(1.0);
  boot_testing::CloseAllButTheMainScreen(app);  // the level-up panels
  areas->CheckUnlockFogContidtion();
  UIFogUnlock* bubble = FogBubbles::Get().FindBubble(seventh->areaId);
  ASSERT_NE(bubble, nullptr) << "its bubble stands once the areas before it are cleared";

  DataUser::Instance()->UpdateMana(seventh->unlockMana);
  bubble->OnClick();
  app.RunFor(2.0);
  EXPECT_TRUE(DataMap::Instance()->IsClearArea(seventh->areaId));
  // The clearing's own quest panels come first; the prompt waits in the queue behind them.
  UIManager* panels = UIManager::Instance();
  for (int round = 0; round < 6 && !panels->GetOpenedUI(ModuleEnum::UIRatedLogic); ++round) {
    EXPECT_TRUE(panels->IsExistUI(ModuleEnum::UIRatedLogic)) << "queued";
    std::vector<ModuleEnum> open;
    for (const UIObject& o : panels->uiList)
      if (o.moduleEnum != ModuleEnum::UIFrameLogic) open.push_back(o.moduleEnum);
    for (ModuleEnum m : open) panels->CloseUI(m);
    app.RunFor(1.5);
  }
  EXPECT_NE(panels->GetOpenedUI(ModuleEnum::UIRatedLogic), nullptr) << "the rate prompt opened";
}

}  // namespace
