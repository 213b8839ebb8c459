/*
 * Checks the easing formulas at fixed points and by general properties, then the authored curves
 * on their own and as the ease of a running tween. The formula tests call EaseValue directly and
 * need no App. The last test steps an App in quarter-second frames, so it also covers how tween
 * time is mapped onto curve time.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, ValuesAtKnownPoints) {
  // The cases use the default overshoot and period, so the Back and Elastic numbers depend on
  // kDefaultOvershoot. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InCirc, 0.5f, 0.13397460f},
      {Ease::OutCirc, 0.5f, 0.86602540f},  {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutElastic, 0.5f, 0.97836626f},
      {Ease::InElastic, 0.5f, -0.05288374f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Relies on the enumerators from Linear to InOutBounce being contiguous. An ease added between
  // them is tested without a change here, while Unset and Custom lie outside the range.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << "ease " << e;
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << "ease " << e;
  }
}

// InOutElastic would fail this check: at the default amplitude its phase shift is less than a
// quarter period, so its halves are not mirror images.
TEST(Ease, InOutEasesAreSymmetricAboutTheMiddle) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                 Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
    EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-6f) << static_cast<int>(e);
    for (float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1 - t), 1.0f, 1e-5f) << static_cast<int>(e) << " at " << t;
  }
}

TEST(AnimationCurve, HermiteSegmentsClampAndSteps) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 4.0f);

  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  // Flat ends give 3x² - 2x³, and 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);

  // An infinite tangent holds the left key's value until the next key's time is reached.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);

  AnimationCurve unsorted({{1, 10, 0, 0}, {0, 0, 0, 0}});
  EXPECT_FLOAT_EQ(unsorted.keys().front().time, 0.0f);
  // The result is the new key's index in time order, here between the keys at 0 and 1.
  EXPECT_EQ(unsorted.AddKey({0.5f, 3, 0, 0}), 1);
  EXPECT_FLOAT_EQ(unsorted.Evaluate(0.5f), 3.0f);
}

// An authored curve eases a tween over its own time range, stretched to the tween's duration.
TEST(AnimationCurve, EasesATweenOverTheCurvesTimeRange) {
  App app;
  float v = 0;
  Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
      .SetEase(AnimationCurve({{0, 0, 0, 0}, {2, 0.5f, 0, 0}, {4, 1, 0, 0}}));
  app.RunFor(0.5, 0.25f);
  EXPECT_FLOAT_EQ(v, 5.0f);  // the curve's middle key at half time
  app.RunFor(0.5, 0.25f);
  EXPECT_FLOAT_EQ(v, 10.0f);
}

}  // namespace
