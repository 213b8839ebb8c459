#pragma once
// A fixture for the tutorial event island's sessions (app/IslandEntrySession_test.cpp, IslandCodexSession_test.cpp):
// the game on a remote schedule running the island's event (app/testdata/RemoteTutorialIsland.json) at its second
// day's clock, and fresh data folders beside the test's own for runs that need a clean start.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/GameRun.h"

class IslandRun : public GameRun {
 protected:
  // 2027-01-01 13:50 UTC: the island's event runs from 2026-12-31 06:00 UTC.
  static constexpr int64_t kIslandClock = 1798811400;
  // A script's last step: no error in the log but the modules the headless build does not load.
  static inline const std::string kTripErrors = R"({"do": "check", "noErrors": true, "ignoring": ["module load fail "]})";

  void SetUp() override {
    GameRun::SetUp();
    base_ = data_;
  }
  // The test's save, seeded into its data folder.
  virtual void Seed() const = 0;

  int Play(const std::string& script, std::string& output, const std::vector<std::string>& more = {}) const {
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG",
             (std::filesystem::path(APP_TESTDATA_DIR) / "RemoteTutorialIsland.json").c_str(), 1);
    std::vector<std::string> args = Args(5000, {}, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", std::to_string(kIslandClock), "--seed", "7"});
    args.insert(args.end(), more.begin(), more.end());
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  // A data folder of its own beside the test's (named by `suffix`), holding the seeded save.
  void Fresh(const std::string& suffix) {
    data_ = base_.string() + suffix;
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    SeedSwitches();
    Seed();
  }

  std::filesystem::path base_;
};
