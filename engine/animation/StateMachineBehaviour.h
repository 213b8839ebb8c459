#pragma once
// Scripts attached to a state of a controller: the animator tells them when it enters that state. Controllers
// read from files name them by registered type:
//
//   StateMachineBehaviours::Register<RandomAni>("RandomAni");
//
// A controller state holds one instance per behaviour it names, shared by every animator that plays the
// controller, so a behaviour keeps per-animator data on the animator (its parameters), not in itself.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // In the animation phase that follows the state's entry, after the state-enter listeners.
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
  }
};

class StateMachineBehaviours {
 public:
  using Factory = std::function<std::shared_ptr<StateMachineBehaviour>()>;
  template <class T>
  static void Register(std::string typeName) {
    Add(std::move(typeName), [] { return std::make_shared<T>(); });
  }
  // Null for a type nobody registered.
  static std::shared_ptr<StateMachineBehaviour> Create(std::string_view typeName);

 private:
  static void Add(std::string typeName, Factory factory);
};

}  // namespace engine
