#include "engine/render/Screen.h"

#include <optional>

#include "engine/core/App.h"

namespace engine {
namespace {
// The run's screen: the window or the off-screen surface sets it when it opens.
struct ScreenSize final : Module {
  int width = 1080;
  int height = 1920;
  std::optional<Rect> safeArea;  // none: all of it
  DeviceOrientation orientation = DeviceOrientation::Unknown;
};
ScreenSize& S() { return Use<ScreenSize>(); }
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

void Screen::SetResolution(int width, int height) {
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
}

float Screen::dpi() { return 160.0f; }
Rect Screen::safeArea() {
  if (S().safeArea) return *S().safeArea;
  return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Screen::SetSafeArea(Rect area) { S().safeArea = area; }
DeviceOrientation Screen::deviceOrientation() { return S().orientation; }
void Screen::SetDeviceOrientation(DeviceOrientation orientation) { S().orientation = orientation; }

}  // namespace engine
