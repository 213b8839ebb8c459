#pragma once
// Which fingers a component listens to: every finger (by default leaving out those that started over the
// UI), or only fingers handed to it. Holds fingers by serial, so it is safe to keep across frames.
#include <cstdint>
#include <vector>

#include "engine/input/Finger.h"

namespace engine {

class FingerFilter {
 public:
  enum class Mode { AllFingers, ManuallyAddedFingers };

  FingerFilter() = default;
  explicit FingerFilter(bool ignoreStartedOverGui) : ignoreStartedOverGui(ignoreStartedOverGui) {}

  Mode mode = Mode::AllFingers;
  bool ignoreStartedOverGui = true;
  int requiredFingerCount = 0;  // > 0: no fingers unless exactly this many pass

  // Adding a finger switches the filter to the added fingers, taken as they are (over the UI or not).
  void AddFinger(const Finger* finger);
  void RemoveFinger(const Finger* finger);
  void RemoveAllFingers();
  std::vector<Finger*> GetFingers(bool ignoreUpFingers = false) const;

 private:
  std::vector<uint64_t> added_;
};

}  // namespace engine
