#pragma once
// A named stretch of animation with a length and events at given times. The stand-in animates no curves: a
// clip is its timing, its loop flag and its events.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// At `time` seconds into the clip, call `functionName` on the animated object's components (AnimationEvents).
struct AnimationEvent {
  float time = 0;
  std::string functionName{};
  std::string stringParameter{};
  int intParameter = 0;
  float floatParameter = 0;
};

class AnimationClip {
 public:
  // A clip shorter than one frame shows nothing and would loop without end within one step: such a length (and a
  // negative or not finite one) is refused with an error, and the clip has length 0.
  static constexpr float kMinLength = 1.0f / 60.0f;
  // The most passes of a looping clip whose events one step fires; a longer step fires the last ones'.
  static constexpr int kMaxLoopsPerStep = 8;

  AnimationClip(std::string name, float length, bool loop = false);

  // The passes [first, last] of a looping clip of length `length` (> 0) that a step from `from` to `to` reaches,
  // at most kMaxLoopsPerStep of them.
  static std::pair<int64_t, int64_t> LoopsPassed(float from, float to, float length);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  void SetLooping(bool loop) { loop_ = loop; }
  // Kept in time order.
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
