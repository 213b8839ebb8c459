/*
 * Sets a behaviour's enabled flag and hands back the same pointer in its own type, so calls chain
 * without a cast; Disable goes through Enable.
 */
#pragma once
// The enabled flag of a behaviour, chained.
#include <type_traits>

#include "engine/core/Component.h"

class ComponentBehaviourExtension {
 public:
  ComponentBehaviourExtension() = delete;

  template <class B>
  static B* Enable(B* behaviour, bool enabled = true) {
    static_assert(std::is_base_of_v<engine::Behaviour, B>, "a behaviour");
    behaviour->SetEnabled(enabled);
    return behaviour;
  }
  template <class B>
  static B* Disable(B* behaviour) {
    return Enable(behaviour, false);
  }
};
