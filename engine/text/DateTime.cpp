#include "engine/text/DateTime.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to a proleptic Gregorian date (month 1..12, any day), for any year: std::chrono's years
// stop at +-32767.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

int64_t DateTime::ClampUnixMs(int64_t unixMs) {
  return unixMs < kMinUnixMs ? kMinUnixMs : unixMs > kMaxUnixMs ? kMaxUnixMs : unixMs;
}

DateTime DateTime::FromUnixMs(int64_t unixMs) {
  using namespace std::chrono;
  unixMs = ClampUnixMs(unixMs);
  int64_t days = FloorDiv(unixMs, 86'400'000);
  int64_t msOfDay = unixMs - days * 86'400'000;
  year_month_day ymd{sys_days{std::chrono::days{days}}};
  DateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(msOfDay / 3'600'000);
  t.minute = static_cast<int>(msOfDay / 60'000 % 60);
  t.second = static_cast<int>(msOfDay / 1000 % 60);
  t.millisecond = static_cast<int>(msOfDay % 1000);
  return t;
}

DateTime DateTime::LocalFromUnixMs(int64_t unixMs) {
  unixMs = ClampUnixMs(unixMs);
  int offset = LocalOffsetSeconds(FloorDiv(unixMs, 1000));
  DateTime t = FromUnixMs(unixMs + static_cast<int64_t>(offset) * 1000);
  t.offsetMinutes = offset / 60;
  return t;
}

int64_t DateTime::CivilToUnixMs(const DateTime& d) {
  // Months carry into years first, then everything else is linear.
  int64_t month0 = static_cast<int64_t>(d.month) - 1;
  int64_t year = d.year + FloorDiv(month0, 12);
  int64_t month = month0 - FloorDiv(month0, 12) * 12 + 1;
  int64_t days = DaysFromCivil(year, month, 1) + (static_cast<int64_t>(d.day) - 1);
  // Any int fields keep these sums far inside 64 bits (under 10^17 seconds); only the milliseconds could pass it.
  int64_t seconds = days * 86400 + static_cast<int64_t>(d.hour) * 3600 + static_cast<int64_t>(d.minute) * 60 + d.second;
  constexpr int64_t kLowest = kMinUnixMs / 1000 - 86400, kHighest = kMaxUnixMs / 1000 + 86400;
  seconds = seconds < kLowest ? kLowest : seconds > kHighest ? kHighest : seconds;
  return ClampUnixMs(seconds * 1000 + d.millisecond);
}

int DateTime::LocalOffsetSeconds(int64_t unixSeconds) {
  std::time_t when = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&when, &local);
  return static_cast<int>(local.tm_gmtoff);
}

int64_t DateTime::LocalToUnixMs(const DateTime& local) {
  int64_t wallMs = CivilToUnixMs(local);  // clamped, so a day either side stays in range
  int64_t wall = FloorDiv(wallMs, 1000);
  // The offsets a day either side bracket any transition near this wall-clock time.
  int before = LocalOffsetSeconds(wall - 86400);
  int after = LocalOffsetSeconds(wall + 86400);
  std::optional<int64_t> best;
  for (int offset : {before, after}) {
    int64_t candidate = wall - offset;
    if (LocalOffsetSeconds(candidate) == offset && (!best || candidate < *best)) best = candidate;
  }
  // Skipped by a clock going forward: read it with the offset in force before the change.
  int64_t instant = best ? *best : wall - before;
  return instant * 1000 + (wallMs - wall * 1000);
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int DateTime::dayOfWeek() const {
  // From the carried fields, so that a day or month out of its range still names a real day.
  int64_t days = FloorDiv(CivilToUnixMs(DateTime{year, month, day}), 86'400'000);
  int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace engine
