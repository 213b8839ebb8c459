#pragma once
// The loading sequence's step list: every manager's start in the one order later managers rely on. Each call
// has a name, so a run's calls can be read back in order (`BootRecord`).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Module.h"

struct LoadingCall {
  std::string name;  // "GameManager.Init"
  std::function<void()> call;
};

struct LoadingStep {
  enum class Wait { Seconds, Frame, None };
  std::vector<LoadingCall> calls;
  Wait after = Wait::Seconds;  // what the routine waits once the step is done
};

// The seven steps, in order.
std::vector<LoadingStep> LoadingSteps();

// What the boot did in this run: each loading call as it starts and each wait (as "wait 0.1 s" or
// "wait frame"), each subsystem entry it ran (Subsystems.h), the error that stopped the sequence, and whether it
// reached its end.
struct BootRecord final : engine::Module {
  std::vector<std::string> calls;
  std::vector<std::string> entries;
  std::string error;
  bool finished = false;
  // When set, the loading routine runs this list in place of LoadingSteps() (tests change single calls).
  std::function<std::vector<LoadingStep>()> steps;
};
