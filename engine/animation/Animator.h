#pragma once
// Plays the states of a controller on one layer. Stepped in the frame's animation phase: first the
// state-enter callbacks of a state entered since the last step, then time moves on (scaled, or unscaled
// time) and the clip events it passes are sent, then the transitions are tested.
//
//   animator->SetController(controller);
//   animator->Play("Open");                  // at once: currentStateName() is "Open", normalizedTime() 0
//   animator->SetTrigger("Close");
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  float length = 0;          // seconds of one pass
  float normalizedTime = 0;  // passes so far (NaN for a zero-length state)
  float speed = 1;
  bool loop = false;
};

class Animator : public Cloneable<Animator, Behaviour> {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  Animator();
  // A copy shares the controller and takes its parameters and speed; it starts in the default state.
  Animator(const Animator& other);
  ~Animator() override;

  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Starts over in the controller's default state with its default parameters.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Switches at once to `state` at `normalizedTime` (layer 0 only); its enter callbacks run in the next
  // animation phase. An unknown state is logged and changes nothing.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  bool HasState(std::string_view state) const;
  const std::string& currentStateName() const { return state_; }
  bool IsInState(std::string_view state) const { return !state_.empty() && state_ == state; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  float normalizedTime() const;
  float currentStateLength() const;

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  UpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

  // Called with the state's name each time a state is entered.
  int AddStateEnterListener(std::function<void(const std::string& state)> listener);
  void RemoveStateEnterListener(int id);

  // One step of `dt` seconds, as the animation phase runs it.
  void Advance(float dt);

 private:
  struct Param {
    AnimatorParameter def;
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers
  };
  Param* FindParam(std::string_view name, AnimatorParameterType type, bool warn);
  const Param* FindParam(std::string_view name) const;
  void ResetParameters();
  void Enter(const std::string& state, float normalizedTime);
  bool FireEnter();
  bool FireEvents(float from, float to, bool includeStart);
  bool TryTransitions();
  bool Holds(const AnimatorCondition& c) const;
  const AnimatorState* Current() const;

  std::shared_ptr<AnimatorController> controller_;
  std::vector<Param> params_;
  std::string state_;
  float time_ = 0;            // seconds in the current state, not wrapped
  bool pendingEnter_ = false;
  bool firstStep_ = true;     // the next step sends events at the state's start time too
  float speed_ = 1;
  UpdateMode updateMode_ = UpdateMode::Normal;
  struct Listener {
    int id;
    std::function<void(const std::string&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
