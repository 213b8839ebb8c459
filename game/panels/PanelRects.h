#pragma once
// Where panels stand on the screen, so what the player must read or tap can be kept clear of them: rectangles in
// screen pixels (origin bottom left), taken from the layout, never from the picture.
//
//   if (auto shown = panel_rects::Shown(panel->gameObject())) ... shown->Overlaps(cell) ...
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace panel_rects {

struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Sharing more than an edge.
  bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void Add(const ScreenRect& o);
};

// A rect transform seen through `camera`: by default the interface camera of the panels' canvas.
ScreenRect OnScreen(const engine::RectTransform& rect, const engine::Camera* camera = nullptr);
// What a panel shows: the union of its shown children that do not stretch over the whole panel (a dim, a tap
// catcher or an effect layer covers everything and shows nothing of its own). None when nothing is shown.
std::optional<ScreenRect> Shown(const engine::GameObject* panel);

// A panel laid out for a tall screen keeps inside a wide one: when what it shows overflows a screen wider than
// tall, its shown children are scaled down about the panel's middle until it fits within `share` of the screen.
// The factor applied (1: it fitted).
float FitOnScreen(engine::GameObject* panel, float share = 0.96f);

// The first of `spots` that keeps clear of every rect of `clear`; -1 when none does.
int FirstClear(const std::vector<ScreenRect>& spots, const std::vector<ScreenRect>& clear);

}  // namespace panel_rects
