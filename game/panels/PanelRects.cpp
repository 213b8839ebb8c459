/*
 * Measures panels in screen pixels by projecting the corners of their layout through a camera, and
 * uses the boxes to fit a panel to the screen or to find a free place. Shown unites the boxes of a
 * panel's direct children; FitOnScreen compares that union with the screen and rescales those
 * children. FirstClear works on ready boxes alone.
 */
#include "game/panels/PanelRects.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/panels/LayerManager.h"

namespace panel_rects {

namespace {
// Looks at the anchors alone, so a child stretched with a margin counts as well.
bool Stretched(const engine::RectTransform& rect) {
  return rect.anchorMin() == engine::Vector2{0, 0} && rect.anchorMax() == engine::Vector2{1, 1};
}
}  // namespace

void ScreenRect::Add(const ScreenRect& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

ScreenRect OnScreen(const engine::RectTransform& rect, const engine::Camera* camera) {
  engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  if (!camera)
    if (LayerManager* layers = LayerManager::Instance()) camera = layers->GetUICamera();
  ScreenRect out{};
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    const ScreenRect point{p.x, p.y, p.x, p.y};
    // The first corner replaces the zeroed box; uniting with it would pull (0, 0) into the result.
    if (i == 0) out = point;
    else out.Add(point);
  }
  return out;
}

std::optional<ScreenRect> Shown(const engine::GameObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return std::nullopt;
  std::optional<ScreenRect> shown;
  for (engine::Transform* child : panel->transform()->children()) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(child);
    if (!rect || !child->gameObject()->activeInHierarchy()) continue;
    if (Stretched(*rect)) continue;
    const ScreenRect r = OnScreen(*rect);
    if (shown) shown->Add(r);
    else shown = r;
  }
  return shown;
}

float FitOnScreen(engine::GameObject* panel, float share) {
  const std::optional<ScreenRect> shown = Shown(panel);
  if (!shown) return 1;
  const float w = shown->x1 - shown->x0, h = shown->y1 - shown->y0;
  const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  if (sw < sh) return 1;  // the tall screen is the one the panels are laid out for
  // An empty box leaves here, before the divisions below. Past this line one side overflows, so
  // the factor is below 1.
  if (w <= 0 || h <= 0 || (w <= sw * share && h <= sh * share)) return 1;
  // The tighter side decides: 900 x 1500 pixels on 1920 x 1080 with share 0.96 gives min(2.05,
  // 0.69) = 0.69.
  const float k = std::min(sw * share / w, sh * share / h);
  for (engine::Transform* child : panel->transform()->children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(child);
    if (!rect || Stretched(*rect)) continue;
    // Size and offset shrink by the same factor, which keeps the spacing in proportion. Hidden
    // children are scaled too, though they were not measured.
    rect->SetLocalScale(rect->localScale() * k);
    rect->SetAnchoredPosition(rect->anchoredPosition() * k);
  }
  return k;
}

int FirstClear(const std::vector<ScreenRect>& spots, const std::vector<ScreenRect>& clear) {
  for (size_t i = 0; i < spots.size(); ++i)
    if (std::none_of(clear.begin(), clear.end(), [&](const ScreenRect& c) { return spots[i].Overlaps(c); }))
      return static_cast<int>(i);
  return -1;
}

}  // namespace panel_rects
