#pragma once
// What an animator plays: named states with clips, parameters, and transitions between states on parameter
// conditions or at an exit time. Shared by every animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state it is in)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of `from` from which the transition may fire
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // null: a state of zero length
  float speed = 1;
  std::string tag;
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
  float length() const { return clip ? clip->length() : 0.0f; }
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // The first state added is the default state.
  AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr, float speed = 1);
  void SetDefaultState(std::string_view name) { default_ = std::string(name); }
  const std::string& defaultState() const { return default_; }
  const AnimatorState* FindState(std::string_view name) const;
  const std::vector<AnimatorState>& states() const { return states_; }

  void AddParameter(std::string name, AnimatorParameterType type);
  void AddParameter(AnimatorParameter parameter) { parameters_.push_back(std::move(parameter)); }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

  // from "" = any state.
  AnimatorTransition& AddTransition(std::string from, std::string to);
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

  // The clips of all states, in state order (a clip used by two states appears twice).
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

 private:
  std::string name_;
  std::string default_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
