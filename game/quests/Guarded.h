#pragma once
// The quests' bus listeners: a listener that logs what it throws and stays on the bus, so one bad row or model
// never ends the counting for the session.
#include "engine/core/Contain.h"

namespace quests {

template <class F>
auto Guarded(const char* what, F fn) {
  return [what, fn](auto&&... args) { engine::Contained(what, [&] { fn(args...); }); };
}

}  // namespace quests
