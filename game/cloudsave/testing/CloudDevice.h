#pragma once
// Tests: a device of the cloud save, with its own data folder, over one local cloud store. Start() begins a run of
// the game's cloud-save pieces there (the ports, the switches, the owed-work record, the player record and one
// more registered record), logs in through the social login stand-in, and Step()s its frames.
//
//   engine::testing::LocalCloud cloud("alice");
//   cloudsave_testing::CloudDevice a(cloud, "a");
//   a.Start(); a.SetLevel(6); StorageManager::Instance()->ForceStoreUserData(); a.SettleUploads(1);
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/CloudStorage.h"
#include "engine/services/cloud/LoginService.h"
#include "engine/services/cloud/testing/LocalCloud.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/DataSetting.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/StorageManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameClock.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

namespace cloudsave_testing {

// The second record the devices carry: any registered key's text travels the same way.
inline constexpr const char* kQuestKey = "QuestDataSave";

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class CloudDevice {
 public:
  CloudDevice(const engine::testing::LocalCloud& cloud, const std::string& name)
      : CloudDevice(cloud.folder() / ("device-" + name)) {}
  explicit CloudDevice(std::filesystem::path dir) : dir_(std::move(dir)) { std::filesystem::create_directories(dir_); }
  ~CloudDevice() { Stop(); }

  // A run of the game on this device: a fresh App, the records read back from its data folder.
  void Start(bool logIn = true) {
    Stop();
    engine::Application::SetPersistentDataPath(dir_);
    app.emplace();
    GameClock::SetSource(clock_);
    engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    cloudsave::InstallPorts();
    cloudsave::InitStorage([](std::string_view table) { return economy_testing::ContentTable(table); });
    ports::Use<CloudSave>().RegisterCloudData(kQuestKey);
    DataStorage::Instance()->Init();
    DataSetting::Instance()->Init();
    DataUser::Instance()->Init();
    if (logIn) LogIn();
  }
  void Stop() {
    if (!app) return;
    app.reset();
    engine::PlayerPrefs::Close();
  }

  void LogIn() {
    bool ready = false;
    engine::LoginService::Init([&] { ready = true; });
    ASSERT_TRUE(Until([&] { return ready; }));
    bool done = false;
    engine::LoginService::LogInWithReadPermissions({"public_profile"}, [&](const auto&) { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_TRUE(engine::LoginService::IsLoggedIn());
    // Stored without the announcement: a test that wants the login's flow broadcasts it.
    DataUser::Instance()->GetDataUser().facebookUserId = engine::LoginService::CurrentUserId();
  }

  // The experience that puts the player at `level`.
  static int ExpFor(int level) {
    int sum = 0;
    for (const LevelConfig& row : LevelManager::Instance()->levelConfig()) {
      if (row.level >= level) break;
      sum += row.exp;
    }
    return level <= 1 ? 0 : sum + 1;
  }
  void SetLevel(int level) {
    DataUser::Instance()->GetDataUser().exp = ExpFor(level);
    ASSERT_EQ(DataUser::Instance()->GetCurLevel(), level);
  }

  // Puts `data` as the logged-in user's cloud file, whatever it holds, as another device would have.
  void PutCloudFile(const std::string& data, int level = 6) {
    const std::filesystem::path file = dir_ / "put.bin";
    ASSERT_TRUE(engine::AtomicFile::Write(file, data, nullptr));
    bool done = false;
    engine::CloudResult result;
    engine::CloudStorage::Bucket(engine::CloudSettings::Current().cloudUrl)
        .Child(StorageManager::GetUserDataPath(DataUser::Instance()->GetFacebookUserId()))
        .UploadFile(file.string(), {{"level", std::to_string(level)}}, nullptr, [&](const engine::CloudResult& r) {
          result = r;
          done = true;
        });
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_TRUE(result.ok()) << result.error;
  }

  // Frames until `done` or a generous bound; false when it never held.
  bool Until(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      app->Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // A few frames for answers that are not expected to come.
  void Frames(int n = 120) {
    for (int i = 0; i < n; ++i) {
      app->Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  const std::filesystem::path& dir() const { return dir_; }
  std::optional<engine::App> app;

 private:
  std::filesystem::path dir_;
  std::shared_ptr<ManualGameClock> clock_ = std::make_shared<ManualGameClock>(economy_testing::EconomyRun::kStart * 1000);
};

}  // namespace cloudsave_testing
