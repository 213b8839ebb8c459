// The day's state across starts of the whole game whose clock moves back and forward between them: the daily
// quests are drawn once per calendar day, whichever way the clock went.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/testing/GameRun.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kMarch10Noon = 1773144000;  // 2026-03-10 12:00 UTC

class ClockMoves : public GameRun {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);  // calendar days read the local zone
    GameRun::SetUp();
  }
  void TearDown() override { std::filesystem::remove_all(data_); }

  // A start of the game whose clock begins at `start` (seconds since 1970), run past its first day checks.
  int RunAt(int64_t start) const {
    std::vector<std::string> args = Args(900);
    args.insert(args.end(), {"--clock-start", std::to_string(start)});
    std::string output;
    return RunCapturing(args, output);
  }
  nlohmann::json Record(const char* key) const {
    auto store = engine::PrefsStore::Open(data_ / engine::PlayerPrefs::kFileName);
    return nlohmann::json::parse(store->GetString(key, "null"));
  }
  int64_t DrawTime() const { return Record("QuestDailyDataSave").value("questTime", int64_t{0}); }
  int64_t LastReset() const { return Record("DataUserSave").value("resetDataTime", int64_t{0}); }
};

TEST_F(ClockMoves, TheDailiesAreDrawnOncePerCalendarDay) {
  ASSERT_EQ(RunAt(kMarch10Noon), 0);
  const int64_t drawn = DrawTime();
  const int64_t reset = LastReset();
  ASSERT_GE(drawn, kMarch10Noon) << "a new player draws the first day's set";
  ASSERT_GE(reset, kMarch10Noon);

  const struct {
    const char* move;
    int64_t start;
  } sameDay[] = {{"back a day", kMarch10Noon - kDay}, {"forward again", kMarch10Noon + 6 * 3600}};
  for (const auto& m : sameDay) {
    SCOPED_TRACE(m.move);
    ASSERT_EQ(RunAt(m.start), 0);
    EXPECT_EQ(DrawTime(), drawn) << "no second set for the same day";
    EXPECT_EQ(LastReset(), reset);
  }

  ASSERT_EQ(RunAt(kMarch10Noon + kDay), 0);
  EXPECT_GE(DrawTime(), kMarch10Noon + kDay) << "the next day draws its own set";
  EXPECT_GE(LastReset(), kMarch10Noon + kDay);
}

}  // namespace
