#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One pressed pointer, from the frame it goes down to the frame after it comes up. A Finger* stays valid until
// the input phase after its release; keep a FingerFilter (or the serial) across frames, not the pointer.
struct Finger {
  int index = 0;           // 0 for the mouse and the first touch; further touches take the lowest free index
  uint64_t serial = 0;     // unique for each press in a run
  bool set = false;        // pressed now
  bool lastSet = false;    // pressed in the previous frame
  bool tap = false;        // released this frame within the tap threshold and swipe distance
  int tapCount = 0;        // taps in a row at this index (each within the tap threshold of the last)
  bool swipe = false;      // released this frame within the tap threshold, beyond the swipe distance
  bool old = false;        // held longer than the tap threshold
  bool startedOverGui = false;
  float age = 0;           // unscaled seconds since it went down
  Vector2 startScreenPosition;
  Vector2 lastScreenPosition;
  Vector2 screenPosition;  // pixels, origin bottom left, y up

  bool down() const { return set && !lastSet; }
  bool up() const { return !set && lastSet; }
  Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
  Vector2 swipeScreenDelta() const { return screenPosition - startScreenPosition; }
};

}  // namespace engine
