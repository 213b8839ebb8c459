#pragma once
// The "panel-demo" scene: the panel framework as boot sets it up (canvas layers, panel manager) with the
// explanation popup open over a plain background. Closing it (OK, the close button or the backdrop) queues it
// again a second later, so every way of closing can be tried in the window.
#include "engine/core/Math.h"

void RegisterPanelDemoScene();

namespace PanelDemoLayout {
inline constexpr engine::Color kBackground = engine::Color::FromBytes(46, 92, 120);
inline constexpr const char* kText = "Merge three alike to make the next level.\nTap OK, the cross or outside to close.";
}  // namespace PanelDemoLayout
