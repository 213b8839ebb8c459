#pragma once
// A named stretch of animation with a length and events at given times. The stand-in animates no curves: a
// clip is its timing, its loop flag and its events.
#include <string>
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
  AnimationClip(std::string name, float length, bool loop = false)
      : name_(std::move(name)), length_(length < 0 ? 0 : length), loop_(loop) {}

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
