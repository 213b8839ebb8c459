#pragma once
// Controllers as files (".controller"), loaded by name:
//
//   {"name": "Windows2", "defaultState": "Open",
//    "parameters": [{"name": "State", "type": "Int", "default": 0}],
//    "states": [{"name": "Open", "clip": {"length": 0.5, "loop": false,
//                                         "events": [{"time": 0.5, "function": "Opened", "string": "x"}]},
//                "speed": 1, "tag": "", "behaviours": ["RandomAni"]}],
//    "transitions": [{"from": "Open", "to": "Idle", "exitTime": 1,
//                     "conditions": [{"mode": "Equals", "parameter": "State", "threshold": 1}]}]}
//
// Parameter types: Float, Int, Bool, Trigger. Condition modes: If, IfNot, Greater, Less, Equals, NotEqual.
// A transition's "from" left out (or "") is from any state; "exitTime" makes it wait for that normalised time.
// A clip's name defaults to its state's; "default" is the parameter's starting value. The first state is the
// default state unless "defaultState" says otherwise. Behaviours are registered StateMachineBehaviour types.
//
// A controller is refused whole, with the reason, when the text is not such an object, a member has the wrong
// type, two states share a name, a transition, condition or the default names a state or parameter that does
// not exist, a behaviour type is unknown, or a length, time or speed is negative or not finite.
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace engine {

inline constexpr std::string_view kControllerExtension = ".controller";

// Null with the reason in `error` when refused. `name` is used when the file names none.
std::shared_ptr<AnimatorController> ReadAnimatorController(std::string name, std::string_view text,
                                                           std::string* error = nullptr);

}  // namespace engine
