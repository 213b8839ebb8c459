// The geometry of piece moves: where a jump bends, the points of its curve, the on-screen test and bubble heights.
#include "game/pieceviews/PieceMotion.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using pieceviews::kDiagonalSlope;

constexpr float kTol = 1e-3f;

// Height of the line of slope `k` through `p` at x.
float LineAt(Vector3 p, float k, float x) { return p.y + k * (x - p.x); }

struct JumpCase {
  const char* name;
  Vector3 s, e;
};

TEST(JumpControlPoint, OnADiagonalThroughTheStartTheFlightIsStraight) {
  const Vector3 s{100, 200, -3};
  const JumpCase cases[] = {
      {"rising diagonal, right", s, {200, 200 + 56, 0}},
      {"falling diagonal, right", s, {200, 200 - 56, 0}},
      {"rising diagonal, left", s, {0, 200 - 56, 0}},
      {"falling diagonal, left", s, {0, 200 + 56, 0}},
      {"9.9 units off the diagonal", s, {200, 200 + 56 + 9.9f, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 p = pieceviews::JumpControlPoint(c.s, c.e);
    EXPECT_NEAR(p.x, c.e.x, kTol) << c.name;
    EXPECT_NEAR(p.y, c.e.y, kTol) << c.name;
    EXPECT_EQ(p.z, c.s.z) << c.name << ": the landing keeps the start's depth";
  }
}

TEST(JumpControlPoint, SteeperThanTheDiagonalsBendsOnTheStartsVertical) {
  // 10 right and 100 up: the point is on the start's vertical, 0.56 × 10 above the end's height.
  const Vector3 up = pieceviews::JumpControlPoint({0, 0, 0}, {10, 100, 0});
  EXPECT_NEAR(up.x, 0, kTol);
  EXPECT_NEAR(up.y, 105.6f, kTol);
  // Mirrored to the left, and straight down.
  const Vector3 left = pieceviews::JumpControlPoint({0, 0, 0}, {-10, 100, 0});
  EXPECT_NEAR(left.x, 0, kTol);
  EXPECT_NEAR(left.y, 105.6f, kTol);
  const Vector3 down = pieceviews::JumpControlPoint({0, 0, 0}, {10, -100, 0});
  EXPECT_NEAR(down.x, 0, kTol);
  EXPECT_NEAR(down.y, -94.4f, kTol);
}

TEST(JumpControlPoint, InTheSideWedgesThePointLiesOnTheDiagonalsOfBothEnds) {
  const float k = kDiagonalSlope;
  const Vector3 s{50, 40, 7};
  struct Case {
    const char* name;
    Vector3 e;
    float endSlope;    // the diagonal through the end that holds the point
    float startSlope;  // the one through the start, when the end is not below the start (0: the start's height)
  };
  const Case cases[] = {
      {"right, below", {450, 0, 0}, -k, 0},
      {"right, above", {450, 120, 0}, -k, k},
      {"left, below", {-350, 0, 0}, k, 0},
      {"left, above", {-350, 120, 0}, k, -k},
  };
  for (const auto& c : cases) {
    const Vector3 p = pieceviews::JumpControlPoint(s, c.e);
    EXPECT_NEAR(p.y, LineAt(c.e, c.endSlope, p.x), kTol) << c.name << ": on the end's diagonal";
    if (c.startSlope == 0) EXPECT_NEAR(p.y, s.y, kTol) << c.name << ": at the start's height";
    else EXPECT_NEAR(p.y, LineAt(s, c.startSlope, p.x), kTol) << c.name << ": on the start's diagonal";
    EXPECT_EQ(p.z, s.z) << c.name;
    // The bend lies between the two ends sideways, so the flight never swings out past them.
    EXPECT_GE(p.x, std::min(s.x, c.e.x) - kTol) << c.name;
    EXPECT_LE(p.x, std::max(s.x, c.e.x) + kTol) << c.name;
  }
}

TEST(GetBeizerList, TheQuadraticPointsAfterTheStartEndingAtTheEnd) {
  const Vector3 s{0, 0, 0}, c{10, 20, 0}, e{40, 0, 2};
  const auto points = pieceviews::GetBeizerList(s, c, e, 10);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_NEAR(points.back().x, e.x, kTol);
  EXPECT_NEAR(points.back().y, e.y, kTol);
  EXPECT_NEAR(points.back().z, e.z, kTol);
  // t = 0.5: a quarter of each end and half of the control point.
  EXPECT_NEAR(points[4].x, 0.25f * 0 + 0.5f * 10 + 0.25f * 40, kTol);
  EXPECT_NEAR(points[4].y, 0.5f * 20, kTol);
  EXPECT_GT(points.front().x, s.x) << "the start itself is not among the points";
  EXPECT_TRUE(pieceviews::GetBeizerList(s, c, e, 0).empty());
}

TEST(IsOnScreen, TheMarginWidensTheScreenAndItsEdgesAreOutside) {
  struct Case {
    Vector3 p;
    bool visible;
  };
  const Case cases[] = {{{0, 0, 0}, true},     {{-99.9f, 10, 0}, true}, {{-100, 10, 0}, false},
                        {{1179.9f, 10, 0}, true}, {{1180, 10, 0}, false}, {{500, 2020, 0}, false},
                        {{500, -100.5f, 0}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(pieceviews::IsOnScreen(c.p, 1080, 1920, 100), c.visible) << c.p.x << ", " << c.p.y;
}

// A bubble stands clear of the piece it belongs to: the loot bubble's foot above what the piece covers (a castle
// and a mine their block of four), a timer's head below it.
TEST(PieceBubbles, ALootBubbleStandsAboveItsPieceAndATimerBelowIt) {
  using T = Define::PieceType;
  const std::pair<T, float> covers[] = {{T::PLANT, 64},     {T::CASTLE, 128},  {T::MINE, 128},
                                        {T::OBSTACLE, 64},  {T::CHEST, 64},    {T::RESOURCE, 64},
                                        {T::BUILDING, 64},  {T::CHARACTER, 64}, {T::CURRENCY, 64}};
  constexpr float kLootTipsHalf = 45;  // "Prefabs/UI/UILootTips" is 90 units tall
  constexpr float kTimerHalf = 28;     // "Prefabs/UI/UIBuildingTime"'s plate is 56 units tall
  for (const auto& [kind, top] : covers) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_GE(pieceviews::LootTipsHeight(kind) - kLootTipsHalf, top);
    EXPECT_LE(pieceviews::LootTipsHeight(kind) - kLootTipsHalf, top + 10) << "near enough to read as its own";
    const engine::Vector3 timer = pieceviews::TimerPosition({100, 200, 0}, kind);
    EXPECT_LE(timer.y + kTimerHalf, 200 - top);
    EXPECT_EQ(timer.x, 100);
  }
}

}  // namespace
