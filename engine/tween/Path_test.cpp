/*
 * Runs path tweens on real transforms in an App and compares positions and waypoint reports after
 * stepping frames. The tests cover a straight path, a curved path whose start is taken after a
 * delay, and a relative path in a parent's space. The object's own position at the start counts as
 * waypoint 0, so reported indices are one higher than those in the given list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Equality is exact on the float time, which works because the test steps in quarters of a second,
// exact in binary.
struct Reached {
  int index;
  float time;
  bool operator==(const Reached&) const = default;
};

TEST(PathTween, LinearPathMovesAtConstantSpeedAndReportsEachWaypoint) {
  App app;
  GameObject* go = GameObject::Create("flyer");
  std::vector<Reached> reached;
  Tweens::Path(go->transform(), {{10, 0, 0}, {10, 5, 0}}, 1.5f, PathType::Linear)
      .SetEase(Ease::Linear)
      .OnWaypointChange([&](int i) { reached.push_back({i, static_cast<float>(Time::time())}); });
  app.RunFor(0.5, 0.25f);
  EXPECT_EQ(go->transform()->position(), Vector3(5, 0, 0));  // 15 units in 1.5 s
  // At 1.25 s the object has gone 12.5 units: 10 along x to the first point and 2.5 up the second
  // leg.
  app.RunFor(0.75, 0.25f);
  EXPECT_EQ(go->transform()->position(), Vector3(10, 2.5f, 0));
  app.RunFor(0.5, 0.25f);
  EXPECT_EQ(go->transform()->position(), Vector3(10, 5, 0));
  // Index 0 comes with the first update, at 0.25 s rather than 0.
  EXPECT_THAT(reached, ElementsAre(Reached{0, 0.25f}, Reached{1, 1.0f}, Reached{2, 1.5f}));
}

TEST(PathTween, CatmullRomPassesThroughItsWaypointsFromWhereTheTargetIsAtTheStart) {
  App app;
  GameObject* go = GameObject::Create("icon");
  go->transform()->SetPosition({-4, 0, 0});
  const std::vector<Vector3> points{{0, 4, 0}, {4, 0, 0}};
  std::vector<Vector3> atWaypoint;
  std::vector<Vector3> track;
  Tweens::Path(go->transform(), points, 1, PathType::CatmullRom, PathMode::TopDown2D, 10)
      .SetEase(Ease::Linear)
      .SetDelay(0.25f)
      .OnWaypointChange([&](int) { atWaypoint.push_back(go->transform()->position()); })
      .OnUpdate([&] { track.push_back(go->transform()->position()); });
  go->transform()->SetPosition({-8, 0, 0});  // moved again before the delay ends: the start is taken later
  app.Step(0.125f);
  go->transform()->SetPosition({-4, 0, 0});
  app.RunFor(2, 1.0f / 60);
  // The start plus the two given points.
  ASSERT_EQ(atWaypoint.size(), 3u);
  // The chords alone are 11.3 units long, so a frame at 1/60 s covers about 0.2 units and a
  // waypoint is seen with up to that much error.
  EXPECT_NEAR(atWaypoint[1].x, 0, 0.25f);  // reached within a frame's travel of the waypoint
  EXPECT_NEAR(atWaypoint[1].y, 4, 0.25f);
  EXPECT_EQ(atWaypoint[2], Vector3(4, 0, 0));
  EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 0));
  // A curve, not the chords: halfway to the first waypoint it runs above the straight line (y = 2 at x = -2).
  Vector3 mid = track.front();
  // Picks the recorded frame nearest to x = -2, since no frame need land on it exactly.
  for (Vector3 p : track)
    if (std::fabs(p.x + 2) < std::fabs(mid.x + 2)) mid = p;
  EXPECT_NEAR(mid.y, 2.5f, 0.1f);
  // Constant speed along the curve: each frame covers about the same distance.
  std::vector<float> steps;
  // Leaves out the first recorded step and the last, which the end of the path can cut short.
  for (size_t i = 2; i + 1 < track.size(); ++i) steps.push_back(Vector3::Distance(track[i], track[i - 1]));
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_LT(*hi / *lo, 1.15f);
}

TEST(PathTween, LocalPathFollowsTheParentAndRelativePointsOffsetFromTheStart) {
  App app;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({100, 0, 0});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 1, 0});
  // Offsets count from the start, not from the previous point: (1, 1, 0) + (2, 0, 0) ends at (3,
  // 1, 0), whereas chained offsets would end at (3, 3, 0).
  Tweens::LocalPath(child->transform(), {{0, 2, 0}, {2, 0, 0}}, 0.5f, PathType::Linear).SetRelative();
  app.RunFor(0.5, 0.25f);
  EXPECT_EQ(child->transform()->localPosition(), Vector3(3, 1, 0));
  EXPECT_EQ(child->transform()->position(), Vector3(103, 1, 0));
}

}  // namespace
