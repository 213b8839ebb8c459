/*
 * Works out countdowns in 64-bit arithmetic and repairs damaged timer fields, logging an error for
 * each stored value it replaces.
 */
#include "game/foundation/TimeLeft.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace time_left {

int Left(int64_t start, int64_t length, int64_t now) {
  if (length < 1) return 0;
  const int64_t left = start + length - now;
  // Bounding by length also bounds the cast, so length must fit in an int. Start now - 90 with
  // length 180 leaves 90.
  return static_cast<int>(std::clamp<int64_t>(left, 0, length));
}

int32_t CountedStart(int32_t start, int32_t now) { return std::min(start, now); }

int32_t SaneStart(int32_t start, int32_t now, std::string_view what) {
  // Both sides are widened because now plus a day could pass the 32-bit limit.
  if (start <= 0 || static_cast<int64_t>(start) <= static_cast<int64_t>(now) + kFutureSlackSeconds) return start;
  engine::Log::Error(std::string(what) + ": start " + std::to_string(start) + " lies more than a day after now (" +
                     std::to_string(now) + "); it counts from now");
  return now;
}

int32_t SaneLength(int32_t length, std::string_view what) {
  if (length >= 0 && length <= kLongestSeconds) return length;
  const int32_t sane = length < 0 ? 0 : kLongestSeconds;
  engine::Log::Error(std::string(what) + ": length " + std::to_string(length) + " is outside 0 to " +
                     std::to_string(kLongestSeconds) + " s; it reads as " + std::to_string(sane));
  return sane;
}

}  // namespace time_left
