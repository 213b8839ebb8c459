#pragma once
// Tests: the boot from the first scene on the packed content of this build, with a manual clock and a clock server
// on 127.0.0.1 that never answers (so the clock falls back to the device's time after 3.0 s of run time).
//
//   class MyBoot : public BootTest {};
//   TEST_F(MyBoot, Boots) { RunBoot(); ASSERT_TRUE(record().finished) << record().error; }
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/UdpSocket.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/boot/Init.h"
#include "game/boot/LoadingSteps.h"
#include "game/foundation/EventDefine.h"
#include "game/services/ads/WatchDog.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/GameManager.h"
#include "game/startup/PlatformHooks.h"
#include "game/startup/TimeManager.h"

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(silentClock_.Open(engine::Endpoint::Loopback(0)));
    TimeManager::SetServerAddress("127.0.0.1:" + std::to_string(silentClock_.localEndpoint().port()));
    engine::Application::SetHeadless(true);
    engine::Application::SetStreamingAssetsPath(kStreamingAssetsPath);
    engine::Application::SetPersistentDataPath(data_.path());
    engine::PlayerPrefs::Open(data_.path() / "prefs.sqlite");
    // A player past the tutorial unless the test plays it: its mask, hidden controls and held panels would stand
    // in the way of what the other tests look at.
    if (!newTutorial) engine::PlayerPrefs::SetString("DataGuideSave", R"({"guideId":[],"isFinished":true})");
    std::string error;
    ASSERT_TRUE(engine::Resources::AddPackedContent(
        std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile, &error))
        << error;
    InstallPlatformHooks();
    // Without ads unless the test asks: the first start's consent dialog would cover the board.
    ZenkorSDK::AdLogicManager::SetAdsOn(withAds);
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
  // The boot, then frames until the game is entered and the loading cover has gone.
  void EnterBoard() {
    RunBoot();
    ASSERT_TRUE(record().finished) << record().error;
    for (double t = 0; t < 6 && !GameManager::Instance()->enterGame; t += 0.05) app.Step(0.05f);
    ASSERT_TRUE(GameManager::Instance()->enterGame);
    app.RunFor(2.5);
  }
  bool Logged(std::string_view text) const {
    for (const auto& line : logged)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  bool withAds = false;      // set in a fixture's constructor
  bool newTutorial = false;  // the tutorial not yet played (set in a fixture's constructor)
  engine::App app;
  engine::testing::TempFolder data_;
  std::vector<std::string> logged;
  double dataReadyAt = -1;

 private:
  engine::UdpSocket silentClock_;
  int listener_ = 0;
};
