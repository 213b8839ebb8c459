#include "engine/render/Screen.h"

#include "engine/core/App.h"

namespace engine {
namespace {
// The run's screen: the window or the off-screen surface sets it when it opens.
struct ScreenSize final : Module {
  int width = 1080;
  int height = 1920;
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
Rect Screen::safeArea() { return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)}; }

}  // namespace engine
