#pragma once
// Internal: what the frame loop calls.
#include "engine/routines/Routine.h"

namespace engine::detail {
void RunRoutinePhase(WaitPhase phase);  // Fixed and EndOfFrame passes advance their serial first
void ResetRoutines();                   // stops everything (app teardown)
}  // namespace engine::detail
