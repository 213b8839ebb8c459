/*
 * One cursor walks the trimmed text through fixed-width digit groups and marks, and the first
 * mismatch ends the read with nullopt. The calendar fields are range-checked before any
 * conversion, because the end of the text then picks between two: local time when nothing follows
 * the seconds, UTC less the offset otherwise. Writing goes through the local conversion and adds
 * no offset, so a written text names the same instant only when read under the same zone.
 */
#include "game/events/ScheduleTime.h"

#include <cstdio>

#include "engine/text/DateTime.h"
#include "game/foundation/Utils.h"

namespace rush_schedule {
namespace {

// `n` digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, size_t& at, size_t n) {
  // On failure `at` stays where it was, since it moves only after the whole group has been read.
  if (at + n > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += n;
  return value;
}

// `one_of` is a set of alternatives, not a sequence: "T " accepts either a T or a space, and one
// character is consumed.
bool Take(std::string_view text, size_t& at, std::string_view one_of) {
  if (at >= text.size() || one_of.find(text[at]) == std::string_view::npos) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<int64_t> ReadTime(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  size_t at = 0;
  engine::DateTime d;
  const auto year = Digits(text, at, 4);
  if (!year || at >= text.size()) return std::nullopt;
  // The first mark is remembered and demanded again after the month, so "2026-03/04" fails there.
  const char dateMark = text[at];
  if (dateMark != '-' && dateMark != '/') return std::nullopt;
  ++at;
  const auto month = Digits(text, at, 2);
  if (!month || !Take(text, at, std::string_view(&dateMark, 1))) return std::nullopt;
  const auto day = Digits(text, at, 2);
  if (!day || !Take(text, at, "T ")) return std::nullopt;
  const auto hour = Digits(text, at, 2);
  if (!hour || !Take(text, at, ":")) return std::nullopt;
  const auto minute = Digits(text, at, 2);
  if (!minute || !Take(text, at, ":")) return std::nullopt;
  const auto second = Digits(text, at, 2);
  if (!second) return std::nullopt;
  d.year = *year, d.month = *month, d.day = *day, d.hour = *hour, d.minute = *minute, d.second = *second;
  // Digits takes no sign, so the time fields need only upper limits. The month is checked before
  // DaysInMonth is asked about it.
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > engine::DateTime::DaysInMonth(d.year, d.month) ||
      d.hour > 23 || d.minute > 59 || d.second > 59)
    return std::nullopt;
  if (at == text.size()) return Utils::DateTimeToTimeStamp(d);
  int offsetMinutes = 0;
  if (text[at] == 'Z' || text[at] == 'z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    const auto oh = Digits(text, at, 2);
    if (!oh || *oh > 14) return std::nullopt;
    int om = 0;
    if (at < text.size()) {
      // The colon is optional, so the result is ignored: "+08:00" and "+0800" both give 480
      // minutes. A colon with no minutes after it still fails in Digits.
      Take(text, at, ":");
      const auto m = Digits(text, at, 2);
      if (!m || *m > 59) return std::nullopt;
      om = *m;
    }
    offsetMinutes = sign * (*oh * 60 + om);
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  // A zone ahead of UTC reaches the same wall clock earlier, hence the minus: 18:30:05+08:00 is
  // 10:30:05 UTC.
  return engine::DateTime::CivilToUnixMs(d) / 1000 - int64_t{offsetMinutes} * 60;
}

std::string WriteTime(int64_t timestamp) {
  const engine::DateTime d = Utils::TimeStampToDateTime(timestamp);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return text;
}

}  // namespace rush_schedule
