// The boot from the first scene on the packed content of this build, with a manual clock and a clock server on
// 127.0.0.1 that never answers (so the clock falls back to the device's time after 3.0 s of run time).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/UdpSocket.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/boot/Init.h"
#include "game/boot/LoadingSteps.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/UIManager.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/GameManager.h"
#include "game/startup/PlatformHooks.h"
#include "game/startup/TimeManager.h"
#include "game/startup/TimerManager.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(silentClock_.Open(engine::Endpoint::Loopback(0)));
    TimeManager::SetServerAddress("127.0.0.1:" + std::to_string(silentClock_.localEndpoint().port()));
    engine::Application::SetHeadless(true);
    engine::Application::SetStreamingAssetsPath(kStreamingAssetsPath);
    engine::Application::SetPersistentDataPath(data_.path());
    engine::PlayerPrefs::Open(data_.path() / "prefs.sqlite");
    std::string error;
    ASSERT_TRUE(engine::Resources::AddPackedContent(
        std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile, &error))
        << error;
    InstallPlatformHooks();
    engine::Log::SetConsoleEnabled(false);
    listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Info) logged.emplace_back(text);
    });
    GameEvent::GAME_DATA_READY.AddListener([this] { dataReadyAt = engine::Time::time(); });
    RegisterBootScene();
    engine::SceneManager::LoadScene(kBootScene);
  }
  void TearDown() override {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetConsoleEnabled(true);
  }

  // Frames of 0.05 s until the loading routine has finished or stopped, at most `seconds`.
  void RunBoot(double seconds = 6) {
    for (double t = 0; t < seconds && !record().finished && record().error.empty(); t += 0.05) app.Step(0.05f);
  }
  BootRecord& record() { return app.Use<BootRecord>(); }
  bool Logged(std::string_view text) const {
    for (const auto& line : logged)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::App app;
  engine::testing::TempFolder data_;
  std::vector<std::string> logged;
  double dataReadyAt = -1;

 private:
  engine::UdpSocket silentClock_;
  int listener_ = 0;
};

// The calls that exist, in the order the sequence makes them, with the waits between the steps.
TEST_F(BootTest, LoadingStepsRunInOrderWithTheirWaits) {
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  EXPECT_THAT(record().calls,
              ElementsAreArray({"RandomUtils.Init", "PieceTypesManager.Init", "TimerManager.Init", "GameManager.Init",
                                "ResourceManager.Init", "PieceManager.LoadData", "LevelManager.LoadLevelData",
                                "ConstantsManager.LoadData", "AnimateManager.Init", "PiecesMakingManager.Init", "MineManager.Init",
                                "ChestsManager.Init", "PiecesReproductionManager.Init", "UIManager.Init", "TipsManager.LoadData", "IconsManager.Init",
                                "ObstacleManager.Init", "NotificationManager.Init", "ADManager.Init", "MapManager.Init", "GamingData.Init",
                                "wait 0.1 s", "DataMap.Init", "DataShip.Init", "DataMapFull.Init", "AudioManager.Init",
                                "DataVideo.Init", "DataExtraWorker.Init", "DataUser.Init", "wait 0.1 s", "SpritesManager.Init", "wait 0.1 s",
                                "wait 0.1 s", "wait 0.1 s", "game_data_ready", "MapManager.CreateMainLand",
                                "wait frame"}));
  // What the managers hold afterwards.
  EXPECT_TRUE(TimerManager::inited());
  EXPECT_EQ(GameManager::Instance()->GetCurrentActivityModel().Name, "Main");
  EXPECT_FALSE(UIManager::Instance()->moduleTypeList.empty());
  EXPECT_GE(dataReadyAt, 3.0 + 0.6 - 1e-3);  // the clock's fallback, then a first wait and five waits of 0.1 s
  ASSERT_TRUE(UIMainLoadingLogic::Current());
  EXPECT_FALSE(GameManager::Instance()->CanUnlockCollection);  // the cover stays until the board is ready
  EXPECT_THAT(logged, ::testing::Contains(HasSubstr("server time > ")));
}

// The economy reads its tables through the boot's reader: without the level table the sequence stops at its load.
TEST_F(BootTest, AMissingLevelTableStopsLoadingAtItsLoad) {
  record().steps = [] {
    std::vector<LoadingStep> steps = LoadingSteps();
    for (LoadingCall& call : steps[0].calls) {
      if (call.name != "LevelManager.LoadLevelData") continue;
      call.call = [load = call.call] {
        auto& hooks = EconomyHooks::Get();
        hooks.readTable = [read = hooks.readTable](std::string_view table) {
          return read(table == LevelManager::kTableName ? "NoLevelTableHere" : table);
        };
        load();
      };
    }
    return steps;
  };
  RunBoot();
  EXPECT_FALSE(record().finished);
  EXPECT_EQ(record().calls.back(), "LevelManager.LoadLevelData");
  EXPECT_THAT(record().error, HasSubstr("step 1 stopped at LevelManager.LoadLevelData: "));
  EXPECT_THAT(record().error, HasSubstr("NoLevelTableHere"));
}

// Once the game is entered, a pause keeps the player's figures and the play time since the record loaded, once,
// in the player record.
TEST_F(BootTest, APauseAfterTheBootKeepsTheSnapshotAndThePlayTimeInThePlayerRecord) {
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  DataUser* user = DataUser::Instance();
  ASSERT_TRUE(user);
  user->UpdateCoin(25, true);
  const float hoursBefore = user->GetLoginHours();
  const double loadedBy = engine::Time::realtimeSinceStartup();
  PubSub::Broadcast(EventDefine::GAME_START);
  app.RunFor(2.0);
  app.EnterBackground();
  const double played = engine::Time::realtimeSinceStartup() - loadedBy;
  EXPECT_GE(user->GetLoginHours() - hoursBefore, played - 1e-3);
  EXPECT_LE(user->GetLoginHours() - hoursBefore, played + 1.0) << "play time counted once";
  const UserDataRecord& snapshot = user->GetUserDataRecord();
  EXPECT_EQ(snapshot.user_coin, user->GetDataUser().coin);
  EXPECT_EQ(snapshot.cur_energy, user->GetDataUser().curEnergy);
  EXPECT_EQ(snapshot.user_level, user->GetCurLevel());
  EXPECT_GT(snapshot.record_time, 0);
  app.ReturnToForeground();
}

TEST_F(BootTest, TheClockFallbackStartsTheAssetManagerAfterThreeSeconds) {
  app.RunFor(2.9);
  EXPECT_FALSE(Logged("server time > "));
  EXPECT_FALSE(engine::FindObjectOfType<UILoadingScene>());
  for (int i = 0; i < 20 && !engine::FindObjectOfType<UILoadingScene>(); ++i) app.Step(0.05f);
  EXPECT_TRUE(Logged("server time > "));
  EXPECT_TRUE(engine::FindObjectOfType<UILoadingScene>()) << "the bundles were mounted and loading began";
  EXPECT_LE(engine::Time::realtimeSinceStartup(), 3.0 + 0.25);
}

// A step that throws ends the sequence at that call; the loading screen shows why, in words a player reads.
TEST_F(BootTest, AFailingCallStopsTheSequenceWithTheErrorShown) {
  record().steps = [] {
    std::vector<LoadingStep> steps = LoadingSteps();
    for (LoadingCall& call : steps[0].calls)
      if (call.name == "UIManager.Init") call.call = [] { throw std::runtime_error("table damaged"); };
    return steps;
  };
  RunBoot();
  EXPECT_FALSE(record().finished);
  EXPECT_EQ(record().calls.back(), "UIManager.Init");
  EXPECT_THAT(record().calls, ::testing::Not(::testing::Contains("TipsManager.LoadData")));
  EXPECT_THAT(record().error, HasSubstr("step 1 stopped at UIManager.Init: table damaged"));
  EXPECT_TRUE(Logged("table damaged"));
  app.RunFor(1.0);
  EXPECT_LT(dataReadyAt, 0) << "no later step ran";
  UIMainLoadingLogic* screen = UIMainLoadingLogic::Current();
  ASSERT_TRUE(screen);
  EXPECT_THAT(screen->text(), HasSubstr("Loading failed. Please check your connection and restart the game."));
  EXPECT_THAT(screen->text(), HasSubstr("table damaged"));
}

// Without bundles the boot stops before any manager: the screen says so.
TEST_F(BootTest, ABundleStartThatFailsStopsBeforeAnyManager) {
  engine::Application::SetStreamingAssetsPath(data_.path() / "no-such-folder");
  RunBoot();
  EXPECT_THAT(record().calls, ::testing::IsEmpty());
  EXPECT_FALSE(record().error.empty());
  ASSERT_TRUE(UIMainLoadingLogic::Current());
  EXPECT_THAT(UIMainLoadingLogic::Current()->text(), HasSubstr("Loading failed."));
}

}  // namespace
