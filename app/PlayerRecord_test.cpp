// The player record across two headless runs on one data folder: the second run takes up the record the first
// one wrote instead of starting a new player.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/testing/GameRun.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordKey = "DataUserSave";

class PlayerRecordRestart : public GameRun {
 protected:
  void TearDown() override { fs::remove_all(data_); }

  // Enough frames for the clock's fallback and every loading step.
  int Run() const { return GameRun::Run(420); }

  nlohmann::json ReadRecord() {
    auto store = engine::PrefsStore::Open(data_ / engine::PlayerPrefs::kFileName);
    return nlohmann::json::parse(store->GetString(kRecordKey, "null"));
  }
  void WriteRecord(const nlohmann::json& record) {
    auto store = engine::PrefsStore::Open(data_ / engine::PlayerPrefs::kFileName);
    store->SetString(kRecordKey, record.dump());
    ASSERT_TRUE(store->Flush());
  }
};

TEST_F(PlayerRecordRestart, TheSecondRunKeepsTheRecordTheFirstWrote) {
  ASSERT_EQ(Run(), 0);
  nlohmann::json first = ReadRecord();
  ASSERT_TRUE(first.is_object()) << "a fresh install writes the player record";
  EXPECT_GT(first.value("firstLoginTime", 0), 0);
  EXPECT_TRUE(first.value("isFirstDay", false));

  // What a player gains between the runs: a new player's record would put these back to its defaults.
  first["coin"] = 4321;
  first["firstLoginTime"] = 1'600'000'000;
  first["lastLoginTime"] = 1'600'000'000;
  WriteRecord(first);

  ASSERT_EQ(Run(), 0);
  nlohmann::json second = ReadRecord();
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second.value("coin", 0), 4321);
  EXPECT_EQ(second.value("firstLoginTime", 0), 1'600'000'000);
  EXPECT_EQ(second.value("version", 0), first.value("version", -1));
}

}  // namespace
