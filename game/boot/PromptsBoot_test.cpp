// The rate prompt in the booted game on the shipped content, queued as the main board's unlock bubble queues it
// once "Fog 7_1" is cleared (game/pieceviews/FogBoard_test.cpp checks that queueing): it opens from the panel queue
// over the main screen, four stars send the player to the store page, and the prompt counts as answered. The
// shipped island has that area: past the earlier ones, at its level, its bubble stands and clearing it opens the
// prompt. The survey's reward panel pays on its close, once: coins, an island area still for sale, pieces on the
// free tiles and a ship for the rest; the lost videos' energy clears their list; a copy whose reward was taken
// meanwhile pays nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIFogUnlock.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/cloudsave/prompts/UIRatedLogic.h"
#include "game/cloudsave/prompts/UISurveySuccessLogic.h"
#include "game/foundation/EventDefine.h"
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

// The reward panel of either kind, opened as the survey controller and the main screen open it, then closed.
class SurveyRewardBoot : public BootTest {
 protected:
  using Loots = engine::OrderedMap<std::string, int>;
  void OpenAndClose(const Loots& loots, int type) {
    UIManager::Instance()->OpenUI(ModuleEnum::UISurveySuccessLogic, {loots, type});
    app.RunFor(1.0);
    auto* panel = dynamic_cast<UISurveySuccessLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UISurveySuccessLogic));
    ASSERT_NE(panel, nullptr);
    panels_testing::Tap(app, panel->m_OkBtn->gameObject());
    app.RunFor(1.0);
    EXPECT_FALSE(UIManager::Instance()->IsExistUI(ModuleEnum::UISurveySuccessLogic));
  }
  static DataUserSave& Saved() { return DataUser::Instance()->GetDataUser(); }
  static int PurpleTiles(const char* area) {
    UIMap* map = BoardScene::Get().map.get();
    int n = 0;
    for (UIGrass* g : map->GetAllGrassByAreaId(area)) n += DataMapFull::Instance()->TileIsExist(map->GetGrassIndex(g));
    return n;
  }
  void Followed(bool rewarded) {
    OpenUrlActiveUserData data;
    data.hasClicked = true;
    data.getReward = rewarded;
    DataUser::Instance()->OnSetOpenUrlActiveData(data);
  }
};

TEST_F(SurveyRewardBoot, TheSurveysRewardPaysCoinsAnAreaAndPiecesWithAShipOnceAndMarksItTaken) {
  EnterBoard();
  boot_testing::CloseAllButTheMainScreen(app);
  UIMap* map = BoardScene::Get().map.get();
  ASSERT_TRUE(map);
  map->ClearFog("Island1");  // cleared of fog, the island waits for its purchase
  ASSERT_GT(PurpleTiles("Island1"), 0);
  const int free = map->GetEmptyGrassCount();
  int initDone = 0;
  GameEvent::DATAUSER_INIT_DONE.AddListener([&initDone] { ++initDone; });
  Followed(false);
  const int coins = Saved().coin;
  const size_t ships = DataShip::Instance()->GetShipList().size();

  OpenAndClose(Loots{{"coin", 200}, {"Island1", 1}, {"PR_A1", free + 3}}, UISurveySuccessLogic::kSurveyReward);
  EXPECT_EQ(Saved().coin, coins + 200);
  EXPECT_EQ(PurpleTiles("Island1"), 0) << "the area for sale is freed";
  EXPECT_EQ(map->GetEmptyGrassCount(), 0) << "the pieces fill the free tiles";
  const std::vector<DataShip::ShipData*> after = DataShip::Instance()->GetShipList();
  ASSERT_EQ(after.size(), ships + 1) << "the rest waits in a ship";
  EXPECT_EQ(LootTable(after.back()->loots).at("PR_A1"), 3);
  EXPECT_TRUE(DataUser::Instance()->GetOpenUrlActiveData().getReward) << "marked taken";
  EXPECT_EQ(initDone, 1) << "the survey check hears the reward taken";

  // A copy that was queued too (the foreground's and the check's), and a survey never followed, pay nothing.
  OpenAndClose(Loots{{"coin", 200}}, UISurveySuccessLogic::kSurveyReward);
  DataUser::Instance()->OnSetOpenUrlActiveData(OpenUrlActiveUserData{});
  OpenAndClose(Loots{{"coin", 200}}, UISurveySuccessLogic::kSurveyReward);
  EXPECT_EQ(Saved().coin, coins + 200);
  EXPECT_EQ(initDone, 1);
}

TEST_F(SurveyRewardBoot, TheLostVideosEnergyIsPaidOnceAndTheirListCleared) {
  EnterBoard();
  boot_testing::CloseAllButTheMainScreen(app);
  Saved().crashVideoRewards = {1, 1};
  const int energy = Saved().curEnergy;
  OpenAndClose(Loots{{"energy", 100}}, UISurveySuccessLogic::kVideoCompensation);
  EXPECT_EQ(Saved().curEnergy, energy + 100);
  EXPECT_TRUE(Saved().crashVideoRewards.empty());
  OpenAndClose(Loots{{"energy", 100}}, UISurveySuccessLogic::kVideoCompensation);
  EXPECT_EQ(Saved().curEnergy, energy + 100) << "a second copy finds nothing owed";
}

}  // namespace
