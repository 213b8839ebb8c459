#pragma once
// Internal: what the frame loop calls.
#include "engine/routines/Routine.h"

namespace engine {
class App;
}
namespace engine::detail {
void RunRoutinePhase(WaitPhase phase);  // Fixed and EndOfFrame passes advance their serial first
void StopRoutines(App& app);            // stops every routine of the app (its teardown)
}  // namespace engine::detail
