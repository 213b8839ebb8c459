/*
 * Checks the conversions between calendar fields and Unix milliseconds, first in UTC, then at the
 * ends of the supported range, then in zones with daylight saving. The tables hold literal
 * instants, so a mistake made the same way in both directions cannot cancel itself out. Local
 * conversions read the process's time zone, so a test that expects particular local fields creates
 * a TimeZoneGuard before its first one. Where only the wall-clock reading matters, the comparison
 * leaves the reported offset aside.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/text/testing/TimeZoneGuard.h"

namespace engine {
namespace {

using testing::kZoneBerlin;
using testing::TimeZoneGuard;

// Values are passed on unchecked, so month 13 or day 0 can be built on purpose. Milliseconds and
// offsetMinutes stay 0.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime{.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s};
}

// Fields only: the offset a conversion reports is not part of the wall-clock reading.
void ExpectFields(const DateTime& actual, const DateTime& expected) {
  // DateTime's equality includes offsetMinutes. At leaves it 0 while a Berlin conversion reports
  // 60 or 120, so the copy takes over the expected offset first.
  DateTime fields = actual;
  fields.offsetMinutes = expected.offsetMinutes;
  EXPECT_EQ(fields, expected);
}

TEST(DateTime, FieldsOfInstants) {
  EXPECT_EQ(DateTime::FromUnixMs(0), (DateTime{1970, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DateTime::FromUnixMs(0).dayOfWeek(), 4);
  // Needs division that rounds down: -1 ms is day -1 plus 86,399,999 ms. Rounding toward zero
  // would give day 0 and a negative time of day.
  EXPECT_EQ(DateTime::FromUnixMs(-1), (DateTime{1969, 12, 31, 23, 59, 59, 999}));
  // Every field has a different value, so two swapped fields would show.
  EXPECT_EQ(DateTime::FromUnixMs(1709647629045), (DateTime{2024, 3, 5, 14, 7, 9, 45}));
  EXPECT_EQ((DateTime{2024, 3, 3}).dayOfWeek(), 0);

  // A POSIX zone rule: five hours behind UTC, with daylight time from the second Sunday of March
  // to the first Sunday of November. Hence -240 minutes in July and -300 in January.
  TimeZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(DateTime::LocalFromUnixMs(1719835200000), (DateTime{2024, 7, 1, 8, 0, 0, 0, -240}));  // 12:00 UTC
  EXPECT_EQ(DateTime::LocalFromUnixMs(1704110400000), (DateTime{2024, 1, 1, 7, 0, 0, 0, -300}));
  EXPECT_EQ(DateTime::LocalFromUnixMs(-1), (DateTime{1969, 12, 31, 18, 59, 59, 999, -300}));
}

TEST(DateTime, CivilFieldsCarryAndDaysPerMonth) {
  struct Case {
    DateTime fields;
    int64_t unixMs;
  };
  // Months carry first, by floor division: month 0 gives month index -1, so year - 1 and month 12.
  // Days then count on from the first of that month, so 30 February 2024 is 1 February plus 29
  // days. Hour 24 with minute -30 is 23:30 the same day.
  const Case cases[] = {
      {At(1970, 1, 1), 0},
      {{.year = 1969, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59, .millisecond = 999}, -1},
      {At(2024, 2, 29, 12), 1709208000000},
      {At(2000, 3, 1), 951868800000},
      {At(1600, 1, 1), -11676096000000},
      {At(2023, 13, 1), 1704067200000},     // month 13: January of the next year
      {At(2024, 0, 1), 1701388800000},      // month 0: December of the year before
      {At(2024, 2, 30), 1709251200000},     // 1 March in a leap year
      {At(2024, 1, 0), 1703980800000},      // the last day of the month before
      {At(2024, 1, 1, 24, -30), 1704153600000 - 1800000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::CivilToUnixMs(c.fields), c.unixMs) << c.fields.year << "-" << c.fields.month << "-" << c.fields.day;
  }
  DateTime marked = At(1970, 1, 2);
  marked.offsetMinutes = 120;
  EXPECT_EQ(DateTime::CivilToUnixMs(marked), 86'400'000) << "a zone marker plays no part";

  struct Month {
    int year, month, days;
  };
  // 2000 and 1900 tell the century rule apart: divisible by 400 is a leap year, divisible by 100
  // alone is not.
  for (Month m : {Month{2024, 2, 29}, Month{2023, 2, 28}, Month{2000, 2, 29}, Month{1900, 2, 28}, Month{2024, 4, 30},
                  Month{2024, 12, 31}}) {
    EXPECT_EQ(DateTime::DaysInMonth(m.year, m.month), m.days) << m.year << "-" << m.month;
  }
}

TEST(DateTime, FieldsAndInstantsAtTheEdgesAreClampedNeverUndefined) {
  constexpr int64_t kLow = std::numeric_limits<int64_t>::min(), kHigh = std::numeric_limits<int64_t>::max();
  const DateTime first{1, 1, 1, 0, 0, 0, 0};
  const DateTime last{9999, 12, 31, 23, 59, 59, 999};
  struct Instant {
    int64_t unixMs;
    DateTime fields;
  } instants[] = {
      {kLow, first}, {kLow + 1, first}, {DateTime::kMinUnixMs - 1, first}, {DateTime::kMinUnixMs, first},
      {DateTime::kMaxUnixMs, last}, {DateTime::kMaxUnixMs + 1, last}, {kHigh, last},
  };
  for (const Instant& c : instants) {
    EXPECT_EQ(DateTime::FromUnixMs(c.unixMs), c.fields) << c.unixMs;
    // No zone is fixed in this test, so the expected local fields come from the same call on the
    // clamped instant rather than from literals.
    ExpectFields(DateTime::LocalFromUnixMs(c.unixMs), DateTime::LocalFromUnixMs(DateTime::ClampUnixMs(c.unixMs)));
  }
  EXPECT_EQ(DateTime::CivilToUnixMs(first), DateTime::kMinUnixMs);
  EXPECT_EQ(DateTime::CivilToUnixMs(last), DateTime::kMaxUnixMs);

  // With every field at its int limit the seconds still fit in 64 bits, but times 1000 they would
  // not, so CivilToUnixMs has to clamp before it multiplies. In the third row only the
  // milliseconds are huge, about 24.9 days, which stays in range.
  const int kIntHigh = std::numeric_limits<int>::max(), kIntLow = std::numeric_limits<int>::min();
  for (const DateTime& huge : {DateTime{kIntHigh, kIntHigh, kIntHigh, kIntHigh, kIntHigh, kIntHigh, kIntHigh},
                               DateTime{kIntLow, kIntLow, kIntLow, kIntLow, kIntLow, kIntLow, kIntLow},
                               DateTime{2024, 1, 1, 0, 0, 0, kIntHigh}}) {
    int64_t at = DateTime::CivilToUnixMs(huge);
    EXPECT_GE(at, DateTime::kMinUnixMs);
    EXPECT_LE(at, DateTime::kMaxUnixMs);
    // Dates before 1970 have negative day counts, whose remainder by 7 can be negative. The lowest
    // date is day -719162: (-719162 + 4) % 7 = -6, raised by 7 to 1, a Monday.
    EXPECT_GE(huge.dayOfWeek(), 0);
    EXPECT_LT(huge.dayOfWeek(), 7);
    DateTime::LocalToUnixMs(huge);
  }
  EXPECT_EQ((DateTime{2024, 13, 3}).dayOfWeek(), (DateTime{2025, 1, 3}).dayOfWeek()) << "carried like the instant";
  // Day 0 is 29 February in this leap year, so day -1 is the 28th.
  EXPECT_EQ((DateTime{2024, 3, -1}).dayOfWeek(), 3) << "2024-02-28, a Wednesday";
  // Here a month out of range gives 0; it is not carried into another year as in the conversions.
  EXPECT_EQ(DateTime::DaysInMonth(2024, 0), 0);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

// For the skipped 02:30 on 31 March, neither offset fits: taking off one hour lands where two
// apply, and taking off two lands where one applies. The earlier offset is then used, which gives
// the instant that reads 03:30.
TEST(DateTime, DaylightSavingUsesTheOffsetOfEachInstant) {
  TimeZoneGuard zone(kZoneBerlin);
  struct Case {
    int64_t unixSeconds;
    DateTime local;
    int offset;
  };
  // Neighbouring seconds on both sides of each change pin the exact moment the offset switches.
  const Case cases[] = {
      {0, At(1970, 1, 1, 1), 3600},
      {1705320000, At(2024, 1, 15, 13), 3600},  // winter: UTC+1
      {1719835200, At(2024, 7, 1, 14), 7200},   // summer: UTC+2, not the 1970 offset
      {1711846799, At(2024, 3, 31, 1, 59, 59), 3600},
      {1711846800, At(2024, 3, 31, 3), 7200},   // clocks go forward at 01:00 UTC
      {1729990799, At(2024, 10, 27, 2, 59, 59), 7200},
      {1729990800, At(2024, 10, 27, 2), 3600},  // clocks go back at 01:00 UTC: the second 02:00
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::LocalOffsetSeconds(c.unixSeconds), c.offset) << c.unixSeconds;
    DateTime local = DateTime::LocalFromUnixMs(c.unixSeconds * 1000);
    ExpectFields(local, c.local);
    EXPECT_EQ(local.offsetMinutes, c.offset / 60) << c.unixSeconds;
  }
  // Back again, for every wall-clock time that happens once.
  for (const Case& c : cases) {
    // These readings occur twice that night. 02:00 would come back as 1729987200, an hour before
    // the table's instant.
    if (c.unixSeconds == 1729990800 || c.unixSeconds == 1729990799) continue;
    EXPECT_EQ(DateTime::LocalToUnixMs(c.local), c.unixSeconds * 1000) << c.unixSeconds;
  }
  // A skipped time moves forward by the gap; a repeated one is the first of the two.
  EXPECT_EQ(DateTime::LocalToUnixMs(At(2024, 3, 31, 2, 30)), 1711848600'000);
  // Both offsets fit: two hours gives 1729989000 and one hour 1729992600, and the smaller is
  // chosen.
  EXPECT_EQ(DateTime::LocalToUnixMs(At(2024, 10, 27, 2, 30)), 1729989000'000);
  DateTime withMs = At(2024, 7, 1, 14);
  withMs.millisecond = 250;
  // The offset search works in whole seconds; the 250 ms are set aside and added back at the end.
  EXPECT_EQ(DateTime::LocalToUnixMs(withMs), 1719835200'250);
}

TEST(DateTime, LocalFieldsCarryIntoTheNextDayAndMonth) {
  TimeZoneGuard zone(kZoneBerlin);
  // The local midnight after 31 March, the day clocks go forward: 23 hours after that day's midnight.
  int64_t midnight = DateTime::LocalToUnixMs(At(2024, 3, 31));
  // The first midnight is at UTC+1 and the second at UTC+2, so the 24 hours on the wall clock are
  // 23 elapsed ones.
  int64_t next = DateTime::LocalToUnixMs(At(2024, 3, 32));
  EXPECT_EQ(next - midnight, 23 * 3600'000);
  ExpectFields(DateTime::LocalFromUnixMs(next), At(2024, 4, 1));
  // Fields are carried before the zone is consulted, so both spellings become one wall-clock time
  // and must give one instant.
  EXPECT_EQ(DateTime::LocalToUnixMs(At(2024, 13, 1)), DateTime::LocalToUnixMs(At(2025, 1, 1)));
  EXPECT_EQ(DateTime::LocalToUnixMs(At(2024, 1, 1, 24)), DateTime::LocalToUnixMs(At(2024, 1, 2)));
}

}  // namespace
}  // namespace engine
