/*
 * Chooses fingers either by the general gesture rules or by the serials of fingers handed in,
 * looking them up in the live list on each call.
 */
#include "engine/input/FingerFilter.h"

#include <algorithm>

#include "engine/input/Gestures.h"

namespace engine {

// Null is ignored and leaves the mode unchanged; adding the same finger twice stores one serial.
void FingerFilter::AddFinger(const Finger* finger) {
  if (!finger) return;
  mode = Mode::ManuallyAddedFingers;
  // Fingers long released drop out here, so the list stays as short as the fingers in use.
  std::erase_if(added_, [](uint64_t serial) {
    for (const Finger* f : Gestures::fingers())
      if (f->serial == serial) return false;
    return true;
  });
  if (std::find(added_.begin(), added_.end(), finger->serial) == added_.end()) added_.push_back(finger->serial);
}

// The mode stays manual, so once the last finger is removed the filter passes none rather than
// going back to all.
void FingerFilter::RemoveFinger(const Finger* finger) {
  if (finger) std::erase(added_, finger->serial);
}

void FingerFilter::RemoveAllFingers() { added_.clear(); }

std::vector<Finger*> FingerFilter::GetFingers(bool ignoreUpFingers) const {
  std::vector<Finger*> out;
  if (mode == Mode::AllFingers) {
    out = Gestures::GetFingers(ignoreStartedOverGui, ignoreUpFingers);
  } else {
    for (Finger* f : Gestures::fingers()) {
      if (std::find(added_.begin(), added_.end(), f->serial) == added_.end()) continue;
      // A finger stays listed, with set false, during the frame of its release.
      if (ignoreUpFingers && !f->set) continue;
      out.push_back(f);
    }
  }
  // Counted after the other filters; a mismatch gives an empty list, not a shortened one.
  if (requiredFingerCount > 0 && static_cast<int>(out.size()) != requiredFingerCount) out.clear();
  return out;
}

}  // namespace engine
