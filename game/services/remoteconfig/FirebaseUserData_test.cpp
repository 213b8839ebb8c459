/*
 * Checks the daily mark with a hand-set clock, so that midnight UTC can be crossed without
 * waiting.
 */
#include "game/services/remoteconfig/FirebaseUserData.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/GameClock.h"

namespace {

TEST(FirebaseUserData, TodaysLoginIsTrueOncePerUtcDayAndTheRecordPersists) {
  engine::testing::TempFolder folder;
  engine::App app;
  engine::PlayerPrefs::Open(folder.path() / engine::PlayerPrefs::kFileName);
  auto clock = std::make_shared<ManualGameClock>();
  GameClock::SetSource(clock);
  constexpr int64_t kDay3 = 3 * 86400;
  clock->SetUnixSeconds(kDay3 + 23 * 3600 + 59 * 60);  // 23:59 UTC

  auto* data = FirebaseUserData::Instance();
  data->CheckFirebaseUserData();
  EXPECT_EQ(data->dataUserSave.dataTimestamp, 0);
  EXPECT_TRUE(data->CheckTodayLogin());
  EXPECT_FALSE(data->CheckTodayLogin());
  // Two minutes after the first login but past 00:00 UTC: the calendar day counts, not 24 elapsed
  // hours.
  clock->SetUnixSeconds(kDay3 + 86400 + 60);  // 00:01 the next day
  EXPECT_TRUE(data->CheckTodayLogin());

  data->ResetData();
  // Changed in memory only, without Save, so the load below must bring back the mark that
  // ResetData stored.
  data->dataUserSave.dataTimestamp = 1;
  data->CheckFirebaseUserData();
  EXPECT_EQ(data->dataUserSave.dataTimestamp, kDay3 + 86400 + 60) << "reloaded from \"FirebaseSave\"";
}

}  // namespace
