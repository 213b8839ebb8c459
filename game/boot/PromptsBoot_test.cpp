// The rate prompt in the booted game on the shipped content, queued as the main board's unlock bubble queues it
// once "Fog 7_1" is cleared (game/pieceviews/FogBoard_test.cpp checks that queueing): it opens from the panel queue
// over the main screen, four stars send the player to the store page, and the prompt counts as answered.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/cloudsave/prompts/UIRatedLogic.h"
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

}  // namespace
