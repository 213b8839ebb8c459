#include "engine/animation/AnimationEvents.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Methods by name describe the program, not a run, like the template types.
std::map<std::string, std::vector<AnimationEvents::Invoker>, std::less<>>& Methods() {
  static std::map<std::string, std::vector<AnimationEvents::Invoker>, std::less<>> methods;
  return methods;
}
}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  if (length_ == 0 || (length_ >= kMinLength && std::isfinite(length_))) return;
  Log::Error("Animation clip '" + name_ + "': a length of " + std::to_string(length) +
             " s is refused (at least one frame, " + std::to_string(kMinLength) + " s); it plays as a still");
  length_ = 0;
}

std::pair<int64_t, int64_t> AnimationClip::LoopsPassed(float from, float to, float length) {
  // In double and clamped: a long-running state's pass number stays exact and inside the integers.
  constexpr double kMaxPass = 1e15;
  auto pass = [&](float t) { return static_cast<int64_t>(std::clamp(std::floor(double{t} / length), -kMaxPass, kMaxPass)); };
  const int64_t first = pass(from), last = pass(to);
  return {std::max(first, last - (kMaxLoopsPerStep - 1)), last};
}

void AnimationClip::AddEvent(AnimationEvent event) {
  auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, std::move(event));
}

void AnimationEvents::Add(std::string method, Invoker invoker) { Methods()[std::move(method)].push_back(std::move(invoker)); }

bool AnimationEvents::Send(GameObject* object, const AnimationEvent& event) {
  if (!object) return false;
  auto it = Methods().find(event.functionName);
  bool answered = false;
  if (it != Methods().end()) {
    // Components as they are now; a handler may add or remove components.
    std::vector<Ref<Component>> components;
    for (auto& c : object->components()) components.emplace_back(c.get());
    const auto invokers = it->second;
    for (auto& ref : components) {
      // One call per component: the first registration its type matches.
      for (const auto& invoke : invokers) {
        Component* c = ref.get();
        if (!c) break;
        // A receiver that throws has still answered the event.
        bool called = ContainedOr(true, [&] { return "animation event '" + event.functionName + "'"; },
                                  [&] { return invoke(c, event); });
        if (called) {
          answered = true;
          break;
        }
      }
    }
  }
  if (!answered)
    Log::Warning("Animation event '" + event.functionName + "' on '" + object->name() + "' has no receiver");
  return answered;
}

}  // namespace engine
