/*
 * Fills a per-app table with random fractions and turns them into integers or weighted picks.
 * Random and RandBound both take their fraction from NextFraction, which advances one shared
 * index, so a draw by either shifts what the other gets next. Init has to run before them, while
 * Range goes straight to the generator and leaves the table alone.
 */
#include "game/foundation/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/App.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/SystemStringExtension.h"
#include "game/foundation/TextParse.h"

namespace {

// The next table fraction; the index cycles through the positions in use.
double NextFraction() {
  int& index = RandomUtils::mRandomIndex();
  // Moves before reading: the index starts at -1, so the first draw reads position 0.
  ++index;
  if (index >= RandomUtils::mMaxRandom) index = 0;
  // mRandomIndex hands out a writable reference, so a negative index set from outside is brought
  // back into range here.
  index = std::clamp(index, 0, RandomUtils::mMaxRandom - 1);
  if (static_cast<size_t>(index) >= RandomUtils::mRandom().size()) {
    throw std::out_of_range("RandomUtils: the random table is empty; RandomUtils::Init runs first");
  }
  return RandomUtils::mRandom()[static_cast<size_t>(index)];
}

// Position of v in n equal slices of [0, 1]; v == 1 falls in the last.
int64_t Slice(double v, int64_t n) { return std::min(static_cast<int64_t>(std::floor(v * static_cast<double>(n))), n - 1); }

}  // namespace

namespace {
struct Table final : engine::Module {
  std::vector<double> values;
  int index = -1;
};
}  // namespace

std::vector<double>& RandomUtils::mRandom() { return engine::Use<Table>().values; }
int& RandomUtils::mRandomIndex() { return engine::Use<Table>().index; }

void RandomUtils::Init() {
  // Adds to what is there. Draws stay below mMaxRandom, so entries beyond the first 5,000 are not
  // read.
  mRandom().reserve(mRandom().size() + 5000);
  for (int i = 0; i < 5000; ++i) mRandom().push_back(GameRandom::value());
}

int RandomUtils::Random(int start, int end) {
  double v = NextFraction();
  // 64-bit because the full int range holds 2^32 values, a count that int cannot hold.
  int64_t lo = std::min(start, end);
  int64_t n = static_cast<int64_t>(std::max(start, end)) - lo + 1;
  int64_t step = Slice(v, n);
  // v = 0 gives `start` whichever way round the range is written.
  return static_cast<int>(start <= end ? start + step : start - step);
}

std::optional<std::string> RandomUtils::RandBound(std::string_view values, std::string_view weights, char delimiter) {
  if (values.empty() || weights.empty()) return std::nullopt;
  auto valueList = SystemStringExtension::Split(textparse::Trim(values), delimiter);
  auto weightList = SystemStringExtension::Split(textparse::Trim(weights), delimiter);
  if (valueList.size() != weightList.size()) return std::nullopt;
  std::vector<int64_t> cumulative;
  cumulative.reserve(weightList.size());
  int64_t total = 0;
  for (const std::string& w : weightList) {
    auto parsed = textparse::TryParseInt64(w);
    if (!parsed) throw std::invalid_argument("RandomUtils.RandBound: weight '" + std::string(w) + "' is not an integer");
    if (*parsed < INT32_MIN || *parsed > INT32_MAX) {
      throw std::out_of_range("RandomUtils.RandBound: weight '" + std::string(w) + "' is too large");
    }
    int64_t weight = *parsed;
    // A weight of zero or less repeats the previous sum, so upper_bound passes over its value.
    if (weight > 0) total += weight;
    cumulative.push_back(total);
  }
  // Returns before the draw, so the index stays where it was.
  if (total == 0) return std::nullopt;
  int64_t unit = Slice(NextFraction(), total);
  // Finds the first sum above the unit. Weights "1|2|1" give sums 1, 3, 4; a fraction of 0.5 gives
  // unit 2, and the first sum above it is 3, the second value.
  auto it = std::upper_bound(cumulative.begin(), cumulative.end(), unit);
  return std::string(valueList[static_cast<size_t>(it - cumulative.begin())]);
}

int RandomUtils::Range(int min, int max) {
  // The generator's end is exclusive; at the top of the int range there is no max + 1.
  return max == INT32_MAX ? GameRandom::Range(min, max) : GameRandom::Range(min, max + 1);
}

// Repeats the steps of NextFraction without storing the result: -1 gives 0, and 4999 wraps to 0.
// The two have to stay in step.
int RandomUtils::NextIndex() {
  int next = mRandomIndex() + 1;
  return next >= mMaxRandom ? 0 : std::clamp(next, 0, mMaxRandom - 1);
}
