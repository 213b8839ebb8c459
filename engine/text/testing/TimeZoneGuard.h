#pragma once
// Tests: runs a scope in another time zone (a POSIX TZ text such as "CET-1CEST,M3.5.0,M10.5.0/3") and puts
// the previous one back.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine::testing {

class TimeZoneGuard {
 public:
  explicit TimeZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneGuard() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZoneGuard(const TimeZoneGuard&) = delete;
  TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

 private:
  std::optional<std::string> previous_;
};

// Zones the tests pin: one without daylight saving, one with it (last Sunday of March and of October).
inline constexpr const char* kZoneUtcPlus8 = "<+08>-8";
inline constexpr const char* kZoneBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace engine::testing
