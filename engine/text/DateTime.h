#pragma once
// A calendar date and time of day as plain fields, and the calendar maths between fields and instants
// (milliseconds since 1970-01-01 UTC) in UTC or in the process's local zone (TZ).
//
// Local time is the zone's true offset at each instant, daylight saving included, in both directions:
// LocalFromUnixMs(LocalToUnixMs(d)) has d's fields for every wall-clock time that exists. A wall-clock time
// that happens twice (clocks going back) is the earlier instant; one that is skipped (clocks going forward)
// moves forward by the gap.
#include <cstdint>

namespace engine {

struct DateTime {
  int year = 1;  // 1..9999
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  // Minutes east of UTC that these fields are in ("zzz" prints it); 0 for UTC fields.
  int offsetMinutes = 0;

  // The instants fields can name: 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999 UTC.
  static constexpr int64_t kMinUnixMs = -62'135'596'800'000;
  static constexpr int64_t kMaxUnixMs = 253'402'300'799'999;
  static int64_t ClampUnixMs(int64_t unixMs);

  // Fields of an instant, in UTC or in the local zone; an instant outside the range above reads as its end.
  static DateTime FromUnixMs(int64_t unixMs);
  static DateTime LocalFromUnixMs(int64_t unixMs);

  // The instant of the fields read as UTC, or as local wall-clock time; offsetMinutes plays no part. Fields
  // may run over and carry (month 13, day 32, hour 24, negative minutes), so "tomorrow 00:00" is
  // {today with day + 1, 00:00:00}. The instant is clamped to the range above.
  static int64_t CivilToUnixMs(const DateTime& fieldsAsUtc);
  static int64_t LocalToUnixMs(const DateTime& localFields);
  // Seconds east of UTC in the local zone at that instant.
  static int LocalOffsetSeconds(int64_t unixSeconds);
  // 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  // Sunday = 0.
  int dayOfWeek() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
