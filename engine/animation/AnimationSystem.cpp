/*
 * Holds one list of components with their step functions and walks it whenever the app runs its
 * animation slot. Register and Unregister edit the list itself while Run walks a copy, so a
 * component registered during a run gets its first step in the next one.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/time/Time.h"

namespace engine::animation_detail {
namespace {

struct Entry {
  Behaviour* component;
  StepFn step;
};

void Run();

struct State final : Module {
  explicit State(App& app) { app.AddStep(Slot::Animation, Run); }
  std::vector<Entry> entries;
};

State& S() { return Use<State>(); }

void Run() {
  // Read once before the loop, so all components of this run get the same deltas even if a step
  // changes the time scale.
  const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // A step may create or destroy components: walk a snapshot and re-check each one before its turn.
  std::vector<std::pair<Ref<Behaviour>, StepFn>> snapshot;
  snapshot.reserve(S().entries.size());
  for (const Entry& e : S().entries) snapshot.emplace_back(e.component, e.step);
  for (auto& [ref, step] : snapshot) {
    Behaviour* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    Contained("an animation step", [&] { step(b, scaled, unscaled); });
  }
}

}  // namespace

void Register(Behaviour* component, StepFn step) {
  S().entries.push_back({component, step});
}

void Unregister(Behaviour* component) {
  std::erase_if(S().entries, [component](const Entry& e) { return e.component == component; });
}

}  // namespace engine::animation_detail
