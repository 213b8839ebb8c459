#pragma once
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace engine {

// A behaviour that can run routines. Its routines end when its object is deactivated or destroyed (and stay
// ended on reactivation); disabling the component alone does not stop them.
class MonoBehaviour : public Behaviour {
 public:
  RoutineHandle StartCoroutine(Routine routine, RoutineOptions options = {});
  void StopCoroutine(RoutineHandle handle) { Routines::Stop(handle); }
  void StopAllCoroutines() { Routines::StopOwnedBy(this); }

 protected:
  MonoBehaviour() = default;
  MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
};

}  // namespace engine
