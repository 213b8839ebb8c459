#pragma once
// The schedule's date-time texts, read and written in one fixed form whatever the device's language: year, month
// and day, then the time of day to the second, with an optional zone offset:
//   "2026-03-05 18:30:00", "2026/03/05T18:30:00", "2026-03-05T18:30:00+08:00", "...Z", "...+0800", "...-05"
// A text without an offset is local wall-clock time (Utils::DateTimeToTimeStamp); one with an offset names its
// instant exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rush_schedule {

// The timestamp a text names; none for any other form, a field out of range or a date that does not exist.
std::optional<int64_t> ReadTime(std::string_view text);
// The local wall-clock time of a timestamp, "yyyy-MM-dd HH:mm:ss", which ReadTime reads back.
std::string WriteTime(int64_t timestamp);

}  // namespace rush_schedule
