#pragma once
// Table-driven draws: 5,000 fractions drawn once at start and walked in a cycle (draw k uses position
// k mod 5000), integer draws from the table, and weighted picks among delimited table values
// ("a|b|c" with weights "1|2|1").
//
// Every value of a range, and every unit of weight, has the same share of [0, 1]: position
// min(floor(v * n), n - 1) of n values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RandomUtils {
 public:
  RandomUtils() = delete;

  // The table and the position of the last draw, both of the running app.
  static std::vector<double>& mRandom();
  static int& mRandomIndex();
  static constexpr int mMaxRandom = 5000;

  // Appends 5,000 fractions of the shared generator (both ends possible). The loading sequence calls it once;
  // the table is dropped when the app is torn down.
  static void Init();
  // An integer in [start, end] from the next table value. Before Init: std::out_of_range.
  static int Random(int start, int end);
  // One of the values picked by weight (one table draw); nothing for an empty text, lists of different lengths
  // or no positive weight. A weight that is not an integer is std::invalid_argument, one past 32 bits
  // std::out_of_range.
  static std::optional<std::string> RandBound(std::string_view values, std::string_view weights, char delimiter);
  // The shared generator's integer in [min, max]; does not use the table.
  static int Range(int min, int max);

  // The position the next draw will read.
  static int NextIndex();
};
