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

  // Fields of an instant, in UTC or in the local zone.
  static DateTime FromUnixMs(int64_t unixMs);
  static DateTime LocalFromUnixMs(int64_t unixMs);

  // The instant of the fields read as UTC, or as local wall-clock time; offsetMinutes plays no part. Fields
  // may run over and carry (month 13, day 32, hour 24, negative minutes), so "tomorrow 00:00" is
  // {today with day + 1, 00:00:00}.
  static int64_t CivilToUnixMs(const DateTime& fieldsAsUtc);
  static int64_t LocalToUnixMs(const DateTime& localFields);
  // Seconds east of UTC in the local zone at that instant.
  static int LocalOffsetSeconds(int64_t unixSeconds);
  static int DaysInMonth(int year, int month);

  // Sunday = 0.
  int dayOfWeek() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
