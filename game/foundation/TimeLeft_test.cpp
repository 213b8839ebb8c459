/*
 * Checks the countdown functions at their edges with tables of literal cases around one fixed now,
 * so no clock is read and each result is repeatable. The tests of the repair functions also
 * capture the error log and expect one line exactly where the stored value is replaced.
 */
#include "game/foundation/TimeLeft.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/foundation/LogCapture.h"

namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
// Lies about 347 million below kMax32, so sums such as kNow + 3 * 86400 stay inside 32 bits.
constexpr int32_t kNow = 1'800'000'000;  // a real clock reading, 2027

struct LeftCase {
  const char* name;
  int64_t start, length, now;
  int left;
};

TEST(TimeLeftLeft, StaysWithinZeroAndTheLengthAtTheIntegerLimitsAndWithTheClockSetBack) {
  // With the clock three days back, start + length - now is 180 + 259172 = 259352, which the clamp
  // brings down to 180.
  const LeftCase cases[] = {
      {"just started", kNow, 180, kNow, 180},
      {"half way", kNow - 90, 180, kNow, 90},
      {"over by a second", kNow - 181, 180, kNow, 0},
      {"ends this second", kNow - 180, 180, kNow, 0},
      {"the clock three days back", kNow, 180, kNow - 3 * 86400 + 28, 180},
      {"a start at the 32-bit limit", kMax32, 180, kNow, 180},
      {"a length at the 32-bit limit", kNow - 10, kMax32, kNow, kMax32 - 10},
      {"start and length at the limit", kMax32, kMax32, kNow, kMax32},
      {"a start at the lowest 32-bit value", kMin32, 180, kNow, 0},
      {"now at the 32-bit limit", kNow, 180, kMax32, 0},
      {"no length", kNow, 0, kNow, 0},
      {"a negative length", kNow, -5, kNow - 100, 0},
  };
  for (const LeftCase& c : cases) EXPECT_EQ(time_left::Left(c.start, c.length, c.now), c.left) << c.name;
}

TEST(TimeLeftLeft, CountedStartNeverLiesAfterNow) {
  EXPECT_EQ(time_left::CountedStart(kNow - 5, kNow), kNow - 5);
  EXPECT_EQ(time_left::CountedStart(kNow + 3 * 86400, kNow), kNow);
  EXPECT_EQ(time_left::CountedStart(kMax32, kNow), kNow);
}

// Shared by both repair tests: stored goes in, read is the value expected back, and logged tells
// whether an error line must appear.
struct SaneCase {
  const char* name;
  int32_t stored;
  int32_t read;
  bool logged;
};

TEST(TimeLeftSane, AStartMoreThanADayAheadReadsAsNowAndIsLogged) {
  // The slack is inclusive: kNow + 86400 is kept, while kNow + 86401 reads as kNow.
  const SaneCase cases[] = {
      {"not running", 0, 0, false},
      {"a negative start (not running)", -7, -7, false},
      {"in the past", kNow - 500, kNow - 500, false},
      {"an hour ahead (a clock out by a zone)", kNow + 3600, kNow + 3600, false},
      {"exactly a day ahead", kNow + time_left::kFutureSlackSeconds, kNow + time_left::kFutureSlackSeconds, false},
      {"a day and a second ahead", kNow + time_left::kFutureSlackSeconds + 1, kNow, true},
      {"at the 32-bit limit", kMax32, kNow, true},
  };
  for (const SaneCase& c : cases) {
    LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(time_left::SaneStart(c.stored, kNow, "piece 7 startBuildingTime"), c.read) << c.name;
    // ASSERT leaves the test on a wrong count, so Lines()[0] below is not read from an empty list.
    ASSERT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << c.name;
    if (c.logged) {
      EXPECT_NE(log.Lines()[0].find("piece 7 startBuildingTime"), std::string::npos) << c.name;
    }
  }
}

TEST(TimeLeftSane, ALengthOutsideWhatTheTablesAllowIsClampedAndLogged) {
  // Both limits are themselves allowed: 604800 passes silently, 604801 is cut to 604800 and
  // logged.
  const SaneCase cases[] = {
      {"none", 0, 0, false},
      {"three minutes", 180, 180, false},
      {"the longest allowed", time_left::kLongestSeconds, time_left::kLongestSeconds, false},
      {"a second past the longest", time_left::kLongestSeconds + 1, time_left::kLongestSeconds, true},
      {"at the 32-bit limit", kMax32, time_left::kLongestSeconds, true},
      {"negative", -1, 0, true},
      {"the lowest 32-bit value", kMin32, 0, true},
  };
  for (const SaneCase& c : cases) {
    LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(time_left::SaneLength(c.stored, "piece 7 castTime"), c.read) << c.name;
    EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << c.name;
  }
}

}  // namespace
