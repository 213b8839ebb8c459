#pragma once
// What is left of a timer: a start (whole seconds of the game clock) and a length fixed at the start, worked out
// again at every check. The clock can be set back and a damaged record can hold any number, so the sums run in
// 64 bits and what is left never leaves [0, length]: a start after now counts as just started, and setting the
// clock back gains no time. Every timed piece, panel and port reads its countdown here.
//
//   if (time_left::Left(model.startBuildingTime, length, Utils::GetTimeStamp()) < 1) ...   // over
//   record.startTime = time_left::SaneStart(record.startTime, now, "DataMapSave piece 12 startTime");
#include <cstdint>
#include <string_view>

namespace time_left {

// A start this far after now cannot come from a clock that is merely out by a time zone or two.
inline constexpr int32_t kFutureSlackSeconds = 24 * 3600;
// Longer than any timer the tables hold (their longest is a few hours); a stored length above it is damage.
inline constexpr int32_t kLongestSeconds = 7 * 24 * 3600;

// Seconds left of a timer of `length` started at `start`: `length` while the start is at or after now, 0 once it
// is over (and for a length below 1).
int Left(int64_t start, int64_t length, int64_t now);
// The start as a timer counts it: never after now.
int32_t CountedStart(int32_t start, int32_t now);

// A start read from a record: one after now plus a day reads as now, logged with `what` (the record and field).
// Zero and below (a timer not running) are kept.
int32_t SaneStart(int32_t start, int32_t now, std::string_view what);
// A length read from a record: below 0 reads as 0, past kLongestSeconds as kLongestSeconds, logged with `what`.
int32_t SaneLength(int32_t length, std::string_view what);

}  // namespace time_left
