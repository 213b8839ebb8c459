/*
 * Stores states, parameters and transitions in the order they are added, and lookups and
 * transition tests follow that order. Names are not checked for duplicates here; FindState returns
 * the first match.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
  if (states_.empty() && default_.empty()) default_ = name;
  states_.push_back({std::move(name), std::move(clip), speed, {}, {}});
  // The reference holds until the next AddState, which may move the vector's elements; the same
  // goes for pointers from FindState.
  return states_.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  parameters_.push_back(std::move(p));
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  transitions_.push_back({std::move(from), std::move(to), {}, false, 1});
  return transitions_.back();
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> out;
  for (const auto& s : states_)
    if (s.clip) out.push_back(s.clip);
  return out;
}

}  // namespace engine
