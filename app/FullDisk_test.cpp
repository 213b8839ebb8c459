// The game on a data folder whose disk is full: it starts and plays with the player's progress, never dies of a
// signal, leaves the saved file as it was, and the next start with space finds the player where they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/testing/GameRun.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/testing/SmallFileSystem.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr const char* kUserRecord = "DataUserSave";
constexpr int kFrames = 420;  // the clock's fallback and every loading step

class FullDisk : public GameRun {};

TEST_F(FullDisk, TheGamePlaysOnAFullDiskAndTheNextStartWithSpaceKeepsTheProgress) {
  engine::testing::SmallFileSystem disk("game", 32);
  if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
  data_ = disk.root() / "data";
  fs::create_directories(data_);
  const fs::path file = data_ / engine::PlayerPrefs::kFileName;

  std::string output;
  ASSERT_EQ(RunCapturing(Args(kFrames), output), 0) << output;
  {
    auto store = engine::PrefsStore::Open(file);
    nlohmann::json record = nlohmann::json::parse(store->GetString(kUserRecord, "null"));
    ASSERT_TRUE(record.is_object());
    record["coin"] = 4321;  // what the player has gained
    store->SetString(kUserRecord, record.dump());
    ASSERT_TRUE(store->Flush());
  }
  const std::string before = ReadFile(file);

  disk.Fill();
  const int rc = RunCapturing(Args(kFrames), output);
  EXPECT_EQ(rc, 0) << "no signal, no failure: " << output;
  EXPECT_THAT(output, HasSubstr("disk is full"));
  EXPECT_EQ(ReadFile(file), before) << "the saved file is left as it was";
  for (const auto& entry : fs::directory_iterator(data_))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();

  disk.Free();
  ASSERT_EQ(RunCapturing(Args(kFrames), output), 0) << output;
  auto store = engine::PrefsStore::Open(file);
  nlohmann::json record = nlohmann::json::parse(store->GetString(kUserRecord, "null"));
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record.value("coin", 0), 4321) << "the same player, not a new one";
}

}  // namespace
