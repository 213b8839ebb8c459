/*
 * Checks the table-driven draws, the shared generator beneath them and the small probability
 * helpers. Exact results come from controlling the fractions, either by filling the table from a
 * scripted source or by overwriting the position that the next draw will read. Shares are checked
 * statistically over thousands of draws. The plain TEST cases have no fixture app, so they also
 * show what happens without a table.
 */
#include "game/foundation/RandomUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/App.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/ProbilityHelper.h"

namespace {

// Hands out the fractions it was given, in a cycle; integer draws take the same fractions.
class ScriptedRandom final : public RandomSource {
 public:
  // The list must not be empty, since Value takes the position modulo its size.
  explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
  // The seed is ignored; seeding just restarts the script.
  void InitState(int) override { next_ = 0; }
  float Value() override { return values_[next_++ % values_.size()]; }
  // A fraction of 0.5 over 0 to 10 gives 5. A scripted 1.0 would give max itself, so scripts meant
  // for integer draws stay below 1.
  int Range(int min, int max) override { return min + static_cast<int>(Value() * static_cast<float>(max - min)); }

 private:
  std::vector<float> values_;
  size_t next_ = 0;
};

class RandomUtilsTest : public ::testing::Test {
 protected:
  engine::App app;  // the table is dropped at its teardown
};

TEST_F(RandomUtilsTest, TableCyclesEveryFiveThousandDraws) {
  std::vector<float> ramp(5000);
  // Position i holds i / 4999, so Random(0, 4999) returns the very position it read; the last one,
  // holding 1.0, falls into the top slice.
  for (int i = 0; i < 5000; ++i) ramp[static_cast<size_t>(i)] = static_cast<float>(i) / 4999.0f;
  {
    // Needed only while Init copies the fractions; later draws read the table, so the source can
    // go at the end of the block.
    ScopedRandomSource scripted(std::make_shared<ScriptedRandom>(ramp));
    RandomUtils::Init();
  }
  ASSERT_EQ(RandomUtils::mRandom().size(), 5000u);
  EXPECT_EQ(RandomUtils::NextIndex(), 0);
  EXPECT_EQ(RandomUtils::Random(0, 4999), 0);  // position 0 holds 0
  EXPECT_EQ(RandomUtils::Random(5, 5), 5);     // a one-value range still uses up a draw
  EXPECT_EQ(RandomUtils::mRandomIndex(), 1);
  // Uses up positions 2 to 4998, so that the next draw is the 5,000th.
  for (int k = 2; k < 4999; ++k) RandomUtils::Random(0, 1);
  EXPECT_EQ(RandomUtils::Random(0, 4999), 4999);  // the 5000th draw, the last position
  EXPECT_EQ(RandomUtils::mRandomIndex(), 4999);
  EXPECT_EQ(RandomUtils::Random(0, 4999), 0);  // the 5001st reads position 0 again
  EXPECT_EQ(RandomUtils::mRandomIndex(), 0);
  EXPECT_EQ(RandomUtils::Random(0, 4999), 1);
}

TEST_F(RandomUtilsTest, EveryValueOfARangeHasAnEqualSlice) {
  // Gives the table its full size; the loop below then replaces the fractions it reads.
  RandomUtils::Init();
  struct Case {
    double v;
    int start, end, expected;
  };
  // The pairs sit on either side of a slice edge: with three values, 0.3333 * 3 = 0.9999 gives 0
  // and 0.3334 * 3 = 1.0002 gives 1. The last row covers all 2^32 ints, where 0.5 is a step of
  // 2^31 from INT32_MIN and lands on 0.
  const Case cases[] = {
      {0.0, 0, 2, 0},     {0.3333, 0, 2, 0}, {0.3334, 0, 2, 1}, {0.6666, 0, 2, 1},
      {0.6667, 0, 2, 2},  {1.0, 0, 2, 2},    {0.49, 0, 1, 0},   {0.5, 0, 1, 1},
      {0.999, -3, 3, 3},  {0.0, -3, 3, -3},  {0.0, 9, 7, 9},    {1.0, 9, 7, 7},
      {0.5, INT32_MIN, INT32_MAX, 0},        {1.0, INT32_MIN, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    // The position has to be looked up just before the draw, because Random moves the index.
    RandomUtils::mRandom()[static_cast<size_t>(RandomUtils::NextIndex())] = c.v;
    EXPECT_EQ(RandomUtils::Random(c.start, c.end), c.expected) << c.v << " in " << c.start << ".." << c.end;
  }
}

TEST_F(RandomUtilsTest, WeightedPicksHonourTheWeights) {
  // A fixed seed makes the counted shares the same on every run.
  GameRandom::InitState(20240601);
  RandomUtils::Init();
  struct Case {
    const char* weights;
    std::map<std::string, double> expected;
  };
  const Case cases[] = {
      {"1|1|1", {{"a", 1.0 / 3}, {"b", 1.0 / 3}, {"c", 1.0 / 3}}},
      {"1|2|1", {{"a", 0.25}, {"b", 0.5}, {"c", 0.25}}},
      {"5|0|5", {{"a", 0.5}, {"c", 0.5}}},
      {"1|0|9", {{"a", 0.1}, {"c", 0.9}}},
  };
  // One full cycle of the table: 5,000 draws, so the shares are those of 5,000 independent fractions.
  constexpr int kDraws = 5000;
  for (const Case& c : cases) {
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[*RandomUtils::RandBound("a|b|c", c.weights, '|')];
    for (const auto& [value, share] : c.expected) {
      // For a share of one half over 5,000 draws the standard deviation is about 0.007, so 0.03
      // allows roughly four of them.
      EXPECT_NEAR(counts[value] / static_cast<double>(kDraws), share, 0.03) << c.weights << " " << value;
    }
    // Catches a value of weight 0 that was picked after all, as it would add a key that is not
    // expected.
    EXPECT_EQ(counts.size(), c.expected.size()) << c.weights;
  }
  // Plain integer draws are even too, the two ends included.
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[RandomUtils::Random(0, 2)];
  for (int v = 0; v <= 2; ++v) EXPECT_NEAR(counts[v] / static_cast<double>(kDraws), 1.0 / 3, 0.03) << v;
}

TEST_F(RandomUtilsTest, RandBoundWeightsSummingPastThirtyTwoBitsKeepEveryValueReachable) {
  RandomUtils::Init();
  // Sum 2^32 + 3: a and b have just under half each, c the last five units.
  struct Case {
    double v;
    const char* expected;
  } cases[] = {{0.0, "a"}, {0.49, "a"}, {0.51, "b"}, {0.999999, "b"}, {1.0, "c"}};
  // The running sums are 2147483647, 4294967294 and 4294967299. A fraction of 1.0 is held to the
  // last unit, 4294967298, which lies past the second sum and so picks c. A total kept in 32 bits
  // would wrap to 3.
  for (const Case& c : cases) {
    RandomUtils::mRandom()[static_cast<size_t>(RandomUtils::NextIndex())] = c.v;
    EXPECT_EQ(RandomUtils::RandBound("a|b|c", "2147483647|2147483647|5", '|'), c.expected) << c.v;
  }
}

TEST_F(RandomUtilsTest, RandBoundNothingToPickAndBadWeights) {
  RandomUtils::Init();
  EXPECT_FALSE(RandomUtils::RandBound("a|b", "0|0", '|'));
  EXPECT_FALSE(RandomUtils::RandBound("a|b", "1", '|'));
  EXPECT_FALSE(RandomUtils::RandBound("", "1", '|'));
  EXPECT_FALSE(RandomUtils::RandBound("a", "", '|'));
  // Repeats with different fractions, since a single draw could give the expected value by luck.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(RandomUtils::RandBound("  a|b  ", " 2|0 ", '|'), "a");
    // The negative weight counts as nothing: the sums are 0 and 3, so every unit belongs to b.
    EXPECT_EQ(RandomUtils::RandBound("a,b", "-1,3", ','), "b");
  }
  int before = RandomUtils::mRandomIndex();
  RandomUtils::RandBound("a|b", "1|1", '|');
  // The loop made 100 draws and the refused calls above made none, so the index goes from 99 to
  // 100, far from the wrap.
  EXPECT_EQ(RandomUtils::mRandomIndex(), before + 1);  // one table draw per pick
  EXPECT_THROW(RandomUtils::RandBound("a|b", "1|x", '|'), std::invalid_argument);
  EXPECT_THROW(RandomUtils::RandBound("a|b", "1|1.5", '|'), std::invalid_argument);
  // Parses as a 64-bit integer but lies above 2147483647, hence a different exception from the
  // malformed weights.
  EXPECT_THROW(RandomUtils::RandBound("a|b", "1|3000000000", '|'), std::out_of_range);
}

TEST(RandomUtilsLifecycle, TableIsNeededFirstAndEndsWithTheApp) {
  // No app has been created in this test yet, and Init has not run.
  EXPECT_THROW(RandomUtils::Random(0, 1), std::out_of_range);
  {
    engine::App app;
    RandomUtils::Init();
    RandomUtils::Random(0, 1);
    EXPECT_EQ(RandomUtils::mRandom().size(), 5000u);
  }
  EXPECT_TRUE(RandomUtils::mRandom().empty());
  // -1 is the starting value of a new table, so the position is dropped along with the fractions.
  EXPECT_EQ(RandomUtils::mRandomIndex(), -1);
}

TEST(RandomUtilsRange, InclusiveAtBothEndsAndOffTheTable) {
  GameRandom::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) seen.insert(RandomUtils::Range(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // The draws above succeeded with no table at all, so they came from the generator.
  EXPECT_TRUE(RandomUtils::mRandom().empty());
  EXPECT_EQ(RandomUtils::Range(4, 4), 4);
}

TEST(GameRandomTest, OneSeedOneStreamAndItsMappings) {
  GameRandom::InitState(99);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(GameRandom::value());
  GameRandom::InitState(99);
  // Exact float comparison is meant: the same seed has to repeat the stream bit for bit.
  for (float v : first) EXPECT_EQ(GameRandom::value(), v);

  for (int i = 0; i < 2000; ++i) {
    float v = GameRandom::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    int r = GameRandom::Range(2, 5);
    ASSERT_GE(r, 2);
    ASSERT_LT(r, 5);
    int down = GameRandom::Range(5, 2);  // (2, 5]
    ASSERT_GT(down, 2);
    ASSERT_LE(down, 5);
    float f = GameRandom::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    // The small margin allows for float rounding in the squared length.
    ASSERT_LE(GameRandom::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_NEAR(GameRandom::onUnitCircle().magnitude(), 1.0f, 1e-5f);
  }
  EXPECT_EQ(GameRandom::Range(7, 7), 7);
}

TEST(GameRandomTest, ScopedSourceIsPutBack) {
  GameRandom::InitState(1);
  float expected = GameRandom::value();
  // Seeding again puts the stream back before its first value. If the scripted draw moved the real
  // generator, the last comparison would see its second value.
  GameRandom::InitState(1);
  {
    ScopedRandomSource scripted(std::make_shared<ScriptedRandom>(std::vector<float>{0.5f}));
    EXPECT_EQ(GameRandom::value(), 0.5f);
  }
  EXPECT_EQ(GameRandom::value(), expected);
}

TEST(ProbilityHelperTest, CallsOnlyPresentCallables) {
  std::function<void(int, int)> absent;
  int sum = 0;
  EXPECT_FALSE(ProbilityHelper::InvokeGracefully(absent, 1, 2));
  EXPECT_TRUE(ProbilityHelper::InvokeGracefully([&sum](int a, int b) { sum = a + b; }, 1, 2));
  EXPECT_EQ(sum, 3);
  // A plain function pointer can be absent just like an empty std::function, and is reported the
  // same way.
  void (*nothing)() = nullptr;
  EXPECT_FALSE(ProbilityHelper::InvokeGracefully(nothing));
}

TEST(ProbilityHelperTest, DrawsFromTheSharedGenerator) {
  GameRandom::InitState(5);
  const std::vector<std::string> values{"x", "y", "z"};
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) seen.insert(ProbilityHelper::RandomValueFrom(values));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_THROW(ProbilityHelper::RandomValueFrom(std::vector<int>{}), std::out_of_range);

  int hits = 0;
  for (int i = 0; i < 4000; ++i) {
    // 0 and 100 are certain outcomes, so they are checked on each of the 4,000 rounds; only the 30
    // percent case needs a tolerance.
    EXPECT_FALSE(ProbilityHelper::PercentProbability(0));
    EXPECT_TRUE(ProbilityHelper::PercentProbability(100));
    hits += ProbilityHelper::PercentProbability(30);
  }
  EXPECT_NEAR(hits / 4000.0, 0.30, 0.03);
}

}  // namespace
