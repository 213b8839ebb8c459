#pragma once
// The drawing surface the game sees: pixels, origin at the bottom left, y up. The display sets it each frame;
// tests set it by hand.
#include "engine/core/Math.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
  static float dpi();
  // The part of the screen free of notches and rounded corners (all of it on the desktop).
  static Rect safeArea();
};

}  // namespace engine
