#include "engine/text/DateTime.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::FromUnixMs(int64_t unixMs) {
  using namespace std::chrono;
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
  int64_t seconds = FloorDiv(unixMs, 1000);
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.millisecond = static_cast<int>(unixMs - seconds * 1000);
  t.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return t;
}

int DateTime::dayOfWeek() const {
  using namespace std::chrono;
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<int>(weekday{sys_days{ymd}}.c_encoding());
}

}  // namespace engine
