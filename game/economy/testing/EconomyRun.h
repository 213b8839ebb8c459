#pragma once
// Tests: one run of the economy in its own data folder, on a game clock that moves only when told, with the
// shipped Level table loaded. Restart() ends the App and starts the next one on the same data folder, as a
// restart of the game would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/GameClock.h"

namespace economy_testing {

// A content table's source text.
inline std::string ContentTable(std::string_view name) {
  std::ifstream in(PROJECT_SOURCE_DIR "/content/tables/" + std::string(name) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The experience a player has at the start of `level`, by the loaded level table.
inline int FirstExpOf(int level) {
  int exp = 1;
  for (const LevelConfig& row : LevelManager::Instance()->levelConfig()) {
    if (row.level >= level) break;
    exp += row.exp;
  }
  return exp;
}

class EconomyRun {
 public:
  // 2026-03-10 12:00:00 UTC.
  static constexpr int64_t kStart = 1773144000;

  explicit EconomyRun(int64_t startSeconds = kStart)
      : dir_(std::filesystem::temp_directory_path() /
             ("economy-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(std::make_shared<ManualGameClock>(startSeconds * 1000)) {
    std::filesystem::remove_all(dir_);
    engine::Application::SetPersistentDataPath(dir_);
    Start();
  }
  ~EconomyRun() {
    app.reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

  void Restart() {
    app.reset();
    engine::PlayerPrefs::Close();
    Start();
  }

  // Moves the game clock only; frames are the test's to step.
  void Advance(double seconds) { clock_->AdvanceSeconds(seconds); }
  void SetNow(int64_t seconds) { clock_->SetUnixSeconds(seconds); }
  int Now() const { return static_cast<int>(clock_->NowUnixMs() / 1000); }

  std::optional<engine::App> app;

 private:
  void Start() {
    app.emplace();
    GameClock::SetSource(clock_);
    LevelManager::Instance()->LoadFrom(ContentTable(LevelManager::kTableName));
  }

  std::filesystem::path dir_;
  std::shared_ptr<ManualGameClock> clock_;
};

}  // namespace economy_testing
