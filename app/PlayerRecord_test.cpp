// The player record across two headless runs on one data folder: the second run takes up the record the first
// one wrote instead of starting a new player.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/UdpSocket.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordKey = "DataUserSave";

class PlayerRecordRestart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(silentClock_.Open(engine::Endpoint::Loopback(0)));
    data_ = fs::path(TEST_OUTPUT_DIR) / "player-record-restart";
    fs::remove_all(data_);
  }
  void TearDown() override { fs::remove_all(data_); }

  // Enough frames for the clock's fallback and every loading step.
  int Run() {
    std::string cmd = std::string("\"") + GAME_BINARY + "\" --headless --frames 420 --data \"" + data_.string() +
                      "\" --clock-server 127.0.0.1:" + std::to_string(silentClock_.localEndpoint().port()) +
                      " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  nlohmann::json ReadRecord() {
    auto store = engine::PrefsStore::Open(data_ / engine::PlayerPrefs::kFileName);
    return nlohmann::json::parse(store->GetString(kRecordKey, "null"));
  }
  void WriteRecord(const nlohmann::json& record) {
    auto store = engine::PrefsStore::Open(data_ / engine::PlayerPrefs::kFileName);
    store->SetString(kRecordKey, record.dump());
    ASSERT_TRUE(store->Flush());
  }

  fs::path data_;

 private:
  engine::UdpSocket silentClock_;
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
