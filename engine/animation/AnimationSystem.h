#pragma once
// Internal to engine/animation: the components stepped in the frame's animation phase, in creation order.
#include "engine/core/Component.h"

namespace engine::animation_detail {

using StepFn = void (*)(Behaviour* component, float scaledDt, float unscaledDt);

// Called from constructors and destructors; stepping only reaches enabled components on active objects.
void Register(Behaviour* component, StepFn step);
void Unregister(Behaviour* component);

}  // namespace engine::animation_detail
