#pragma once
// The layouts, scroll rects and sliders work one axis at a time: axis 0 is x, any other y.
#include "engine/core/Math.h"

namespace engine::ui_axis {

inline float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline float Get(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace engine::ui_axis
