// The season's information panel over the panel framework: its countdown to the season's end, its close by itself
// when the time is up (after its first second when less than one is left) and on its controls, which mark the
// season's story in progress without replacing a story already marked.
#include <gtest/gtest.h>

#include <string>

#include "game/board/testing/BoardBuildRun.h"
#include "game/economy/EconomyPorts.h"
#include "game/events/EventsPorts.h"
#include "game/events/SeasonRecord.h"
#include "game/events/panels/SeasonInfoPanel.h"
#include "game/events/panels/TokenPanels.h"
#include "game/foundation/Utils.h"

namespace season_info_panel {
namespace {

class SeasonInfo : public ::testing::Test {
 protected:
  SeasonInfo() : fx(board::testing::LandJson(4, {1, 1, 1, 1})) {
    economy::InstallPorts();
    events::InstallPorts();
    event_panels::RegisterPanels();
    fx.run.manager->Init();
  }
  void SetUp() override {
    ASSERT_TRUE(fx.Build());
    DataSeason::Instance()->Init();
  }
  UISeasonInfoLogic* Open(int secondsLeft) {
    DataSeason::Instance()->GetSeasonData().endTime = Utils::GetTimeStamp() + secondsLeft;
    fx.run.manager->OpenUI(ModuleEnum::UISeasonInfoLogic);
    fx.run.app.Step();
    return dynamic_cast<UISeasonInfoLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UISeasonInfoLogic));
  }
  bool IsOpen() const { return fx.run.manager->IsExistAndOpenedUI(ModuleEnum::UISeasonInfoLogic); }
  static std::string Story() { return DataSeason::Instance()->GetEventGameInProgress(); }

  BoardBuildRun fx;
};

TEST_F(SeasonInfo, ItCountsDownTheSeasonAndItsCloseMarksTheSeasonsStory) {
  UISeasonInfoLogic* panel = Open(2 * 86400 + 3 * 3600 + 30);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_TimeText.get(), nullptr);
  EXPECT_EQ(panel->m_TimeText->text(), "End In:2d 03h");
  fx.run.app.RunFor(1.2);
  EXPECT_EQ(panel->delay, 2 * 86400 + 3 * 3600 + 29) << "one second less";
  panel->delayTime = 3600;  // an hour away from the game
  panel->SyncSystemTime();
  EXPECT_EQ(panel->delay, 2 * 86400 + 2 * 3600 + 29);
  EXPECT_EQ(Story(), "");
  fx.run.Tap(panel->transform()->Find("Panel/OpenBtn")->gameObject());
  fx.run.app.RunFor(1.2);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Story(), DataSeason::kSeasonA);
}

TEST_F(SeasonInfo, WithLessThanASecondLeftItClosesAfterItsFirstSecondAndKeepsAStoryAlreadyMarked) {
  DataSeason::Instance()->SetEventGameInProgress("SeasonB");
  ASSERT_NE(Open(0), nullptr);
  fx.run.app.RunFor(0.5);
  EXPECT_TRUE(IsOpen()) << "its first second shows";
  fx.run.app.RunFor(1.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Story(), "SeasonB");
}

}  // namespace
}  // namespace season_info_panel
