#pragma once
// A calendar date and time of day as the formatter prints it: plain fields, no time-zone arithmetic.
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

  // Fields of an instant (milliseconds since 1970-01-01 UTC): in UTC, or in the process's local zone (TZ),
  // daylight saving included.
  static DateTime FromUnixMs(int64_t unixMs);
  static DateTime LocalFromUnixMs(int64_t unixMs);

  // Sunday = 0.
  int dayOfWeek() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
