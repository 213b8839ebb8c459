#pragma once
// Easing functions: progress 0..1 in, eased progress out (0 at 0, 1 at 1; Back and Elastic overshoot on the
// way). Unset means "the default": OutQuad for single tweens, Linear for sequences.
namespace engine {

enum class Ease {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Custom,  // an authored curve (SetEase(AnimationCurve))
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// overshootOrAmplitude: Back's overshoot, Elastic's amplitude (below 1 counts as 1). period: Elastic's period,
// 0 = 0.3 (0.45 for InOutElastic). Custom and Unset evaluate as Linear here.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

}  // namespace engine
