#include "engine/render/Screen.h"

namespace engine {
namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetResolution(int width, int height) {
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}

float Screen::dpi() { return 160.0f; }
Rect Screen::safeArea() { return {0, 0, static_cast<float>(g_width), static_cast<float>(g_height)}; }

}  // namespace engine
