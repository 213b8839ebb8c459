/*
 * Turns linear progress into eased progress through one switch in EaseValue, with closed formulas
 * and no stored state. Out curves are mostly the In formula mirrored about the middle, and InOut
 * curves join two half-size pieces at t = 0.5. Bounce and elastic have helpers of their own, which
 * the InOut cases call with t stretched to 0..1 per half.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas that meet at height 1, where the ball lands. As n is d squared, the first arc
// reaches 1 at t = 1/d. For t = 0.5 the second arc applies: 0.5 - 1.5/2.75 = -0.04545, squared
// times n is 0.015625, plus 0.75 gives 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude a and period p, as a decaying sine that starts (In) or settles (Out) at the ends.
float ElasticShift(float a, float p) { return a < 1 ? p / 4 : p / kTwoPi * std::asin(1 / a); }
float InElastic(float t, float a, float p) {
  // The decaying power never reaches 0: at t = 0 it is still 2^-10, so the start is pinned.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The shift makes a * sin(s * 2pi / p) equal 1, which brings the curve to 1 at t = 1. An
  // amplitude below 1 has no arcsine of 1/a, hence the quarter period, which is also the result
  // for a = 1.
  float s = ElasticShift(a, p);
  if (a < 1) a = 1;
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}
float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = ElasticShift(a, p);
  if (a < 1) a = 1;
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}
}  // namespace

float EaseValue(Ease ease, float t, float o, float period) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Custom:
    case Ease::Linear: return t;
    case Ease::InSine: return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return 1 + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = t - 1;
      return 1 + 16 * u * u * u * u * u;
    }
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      // Both halves give 0.5 at t = 0.5, so there is no jump where they meet.
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic: return InElastic(t, o, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, o, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      float p = period > 0 ? period : 0.45f;
      return t < 0.5f ? 0.5f * InElastic(2 * t, o, p) : 0.5f * OutElastic(2 * t - 1, o, p) + 0.5f;
    }
    // Negative until t passes o / (o + 1), about 0.63 for the default overshoot.
    case Ease::InBack: return t * t * ((o + 1) * t - o);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((o + 1) * u + o) + 1;
    }
    case Ease::InOutBack: {
      // Halving the height would also halve the dip. With the default 1.70158, s is about 2.595
      // and the halved curve still dips to about -0.1, as InBack does.
      float s = o * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return 0.5f * u * u * ((s + 1) * u - s);
      }
      float u = 2 * t - 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then runs as Linear.
  return t;
}

}  // namespace engine
