#pragma once
// The drawing surface the game sees: pixels, origin at the bottom left, y up. The display sets it each frame;
// tests set it by hand.
#include "engine/core/Math.h"

namespace engine {

// How the device is held; a desktop never says.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
  static float dpi();
  // The part of the screen free of notches and rounded corners (all of it on the desktop).
  static Rect safeArea();
  // A phone port sets both from its sensors and its display cut-out; tests set them by hand.
  static void SetSafeArea(Rect area);
  static DeviceOrientation deviceOrientation();
  static void SetDeviceOrientation(DeviceOrientation orientation);
};

}  // namespace engine
