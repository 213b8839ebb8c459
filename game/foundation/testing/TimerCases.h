#pragma once
// Tests: the checks every timed piece's countdown must pass, for a timer of a given length (a few hours at most,
// as the tables hold): part-way, over, the clock set back three days, a start a day ahead or at the 32-bit limit,
// now at the 32-bit limit.
//
//   for (const timer_cases::Case& c : timer_cases::Cases(180)) EXPECT_EQ(LeftOf(c.start, c.now), c.left) << c.name;
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace timer_cases {

inline constexpr int32_t kNow = 1'800'000'000;  // a real clock reading, 2027
inline constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kThreeDays = 3 * 86400;

struct Case {
  const char* name;
  int32_t start;
  int32_t now;
  int left;
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline std::vector<Case> Cases(int32_t length) {
  return {
      {"just started", kNow, kNow, length},
      {"a third in", kNow - length / 3, kNow, length - length / 3},
      {"ends this second", kNow - length, kNow, 0},
      {"ended while the game was closed", kNow - length - 5000, kNow, 0},
      // Started, then the clock set three days back: 72:02:28 left of a three-minute build before the clamp.
      {"the clock three days back", kNow, kNow - kThreeDays + 32, length},
      {"a start a day ahead", kNow + 86400, kNow, length},
      {"a start at the 32-bit limit", kMax32, kNow, length},
      {"now at the 32-bit limit", kNow, kMax32, 0},
  };
}

}  // namespace timer_cases
