/*
 * Computes what rotation, offset and path tweens show for a given progress. Path start-up samples
 * the curve and stores running lengths; each frame then looks up the distance travelled, so the
 * speed along the path follows the ease and not the spacing of the waypoints.
 */
#include "engine/tween/Tweeners.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {

void RotationTweener::AdjustChange() {
  // Only Fast with absolute angles takes the short way: a change of -320 becomes 40, while exactly
  // 180 or -180 stays as it is.
  if (mode != RotateMode::Fast || relative) return;
  for (float* axis : {&change.x, &change.y, &change.z}) {
    float d = std::fmod(*axis, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    *axis = d;
  }
}

void OffsetTweener::Apply() {
  const size_t n = offsets.size();
  if (n == 0) {
    setter(base);
    return;
  }
  float f = Mathf::Clamp01(LoopProgress(*this)) * static_cast<float>(n);
  // With 4 offsets and progress 0.625, f is 2.5: halfway from offsets[1] to offsets[2]. The clamp
  // makes progress 1 use the last offset with local 1.
  size_t k = std::min(n - 1, static_cast<size_t>(f));
  float local = f - static_cast<float>(k);
  Vector3 from = k == 0 ? Vector3::zero() : offsets[k - 1];
  setter(base + Vector3::LerpUnclamped(from, offsets[k], local));
}

namespace {
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}
}  // namespace

bool PathTweener::Startup() {
  Vector3 start = getter();
  waypoints.assign(1, start);
  for (Vector3 p : given) waypoints.push_back(relative ? start + p : p);
  sampleLength.assign(1, 0.0f);
  waypointLength.assign(1, 0.0f);
  const size_t segments = waypoints.size() - 1;
  Vector3 prev = start;
  for (size_t s = 0; s < segments; ++s) {
    for (int j = 1; j <= resolution; ++j) {
      float g = static_cast<float>(s) + static_cast<float>(j) / static_cast<float>(resolution);
      // The waypoint itself closes each segment, so rounding in the curve does not add up.
      Vector3 p = j == resolution ? waypoints[s + 1] : CurvePoint(g);
      sampleLength.push_back(sampleLength.back() + Vector3::Distance(prev, p));
      prev = p;
    }
    waypointLength.push_back(sampleLength.back());
  }
  lastWaypoint = -1;
  return true;
}

Vector3 PathTweener::PointAt(float fraction) const {
  const size_t n = waypoints.size();
  if (n < 2) return waypoints.empty() ? Vector3::zero() : waypoints[0];
  float total = sampleLength.back();
  if (fraction >= 1 || total <= 0) return waypoints.back();
  float d = fraction * total;
  auto it = std::upper_bound(sampleLength.begin(), sampleLength.end(), d);
  // d is below the total, so sample k + 1 exists. With lengths 0, 1, 3 and d = 2, k is 1 and local
  // 0.5.
  size_t k = static_cast<size_t>(it - sampleLength.begin()) - 1;
  float span = sampleLength[k + 1] - sampleLength[k];
  float local = span > 0 ? (d - sampleLength[k]) / span : 0.0f;
  return CurvePoint((static_cast<float>(k) + local) / static_cast<float>(resolution));
}

Vector3 PathTweener::CurvePoint(float g) const {
  const size_t n = waypoints.size();
  // The end of the path, g = n - 1, falls into the last segment with u = 1.
  size_t s = std::min(n - 2, static_cast<size_t>(g));
  float u = g - static_cast<float>(s);
  if (type == PathType::Linear) return Vector3::LerpUnclamped(waypoints[s], waypoints[s + 1], u);
  Vector3 p1 = waypoints[s], p2 = waypoints[s + 1];
  // Past the ends, mirror the neighbour so the curve leaves and arrives along its chord.
  Vector3 p0 = s > 0 ? waypoints[s - 1] : p1 * 2.0f - p2;
  Vector3 p3 = s + 2 < n ? waypoints[s + 2] : p2 * 2.0f - p1;
  return CatmullRom(p0, p1, p2, p3, u);
}

void PathTweener::Apply() {
  float f = Mathf::Clamp01(LoopProgress(*this));
  setter(f <= 0 ? waypoints[0] : PointAt(f));
  if (!onWaypoint) return;
  float d = f * sampleLength.back();
  float tolerance = 1e-5f * std::max(1.0f, sampleLength.back());
  int reached = static_cast<int>(std::upper_bound(waypointLength.begin(), waypointLength.end(), d + tolerance) -
                                 waypointLength.begin()) -
                1;
  if (reached == lastWaypoint) return;
  // Going forward reports each waypoint passed since the last frame: from 0 to 3 gives 1, 2, 3.
  // Going back reports only the one reached.
  int from = reached > lastWaypoint ? lastWaypoint + 1 : reached;
  lastWaypoint = reached;
  for (int w = from; w <= reached && active; ++w) CallWaypoint(onWaypoint, w);
}

}  // namespace engine::tween_detail
