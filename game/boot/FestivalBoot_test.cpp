// The weekly festival in the booted game, its remote switch fetched from a configuration file as the game fetches
// it: below level 7 the boot's switch starts nothing; the level-up to 7 fetches the remote values again, whose
// broadcast starts the day's festival and opens its popup.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/boot/testing/BootRun.h"
#include "game/economy/testing/Levels.h"
#include "game/events/FestivalLimit.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/services/remoteconfig/RemoteConfigService.h"

namespace {

class FestivalBoot : public BootTest {
 protected:
  void SetUp() override {
    // The device's weekday now: the boot's clock falls back to the device's time.
    const int weekday = Utils::TimeStampToDateTime(Utils::GetUnixTime()).dayOfWeek();
    const auto file = data_.path() / "remote.json";
    std::ofstream(file) << R"({"fa_festival_limit_addition": "{\"week\": )" << weekday
                        << R"(, \"on\": 1, \"activitylist\": [\"FastWorker\"]}"})";
    RemoteConfigService::SetSource(file.string());
    BootTest::SetUp();
  }
  void TearDown() override {
    RemoteConfigService::SetSource("");
    BootTest::TearDown();
  }
};

TEST_F(FestivalBoot, TheLevelUpToSevenFetchesTheSwitchAgainAndStartsTheFestivalThatDay) {
  EnterBoard();
  ASSERT_TRUE(FirebaseManager::Instance()->firebaseInitialized);
  ASSERT_LT(LevelManager::Instance()->GetUserLevel(), 7);
  EXPECT_FALSE(FestivalLimitManager::Instance()->GetFestivalLimitOnObject().has_value())
      << "the boot's switch is not taken below level 7";
  economy_testing::SetLevel(6);
  app.RunFor(1.0);
  EXPECT_EQ(DataFestivalLimit::Instance()->GetCurrentFestival(), "");

  int fetches = 0;
  const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) {
    if (text.find("Fetch completed successfully") != std::string_view::npos) ++fetches;
  });
  economy_testing::SetLevel(7);
  EXPECT_EQ(DataFestivalLimit::Instance()->GetCurrentFestival(), "") << "the values come with the fetch, later";
  for (double t = 0; t < 3 && DataFestivalLimit::Instance()->GetCurrentFestival().empty(); t += 0.05) app.Step(0.05f);
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(fetches, 1) << "the level-up's own fetch";
  EXPECT_EQ(DataFestivalLimit::Instance()->GetCurrentFestival(), "FastWorker");
  EXPECT_EQ(DataFestivalLimit::Instance()->GetFestivalLimitData().delayActivityEndTime,
            Utils::NextLocalMidnight(Utils::GetTimeStamp()));
  EXPECT_TRUE(UIManager::Instance()->IsExistUI(ModuleEnum::UIBuildingPowerLogic)) << "the festival's popup, queued";
}

}  // namespace
