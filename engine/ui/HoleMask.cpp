#include "engine/ui/HoleMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* MaskHole::rectTransform() const {
  return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

namespace {

void Collect(Transform* t, std::vector<MaskHole*>& out) {
  if (!t->gameObject()->activeSelf()) return;
  if (auto* h = t->gameObject()->GetComponent<MaskHole>(); h && h->enabled()) out.push_back(h);
  for (Transform* child : t->children()) Collect(child, out);
}

// Distance from a point to a rectangle along the farther axis (0 inside): bands keep the hole's square shape.
float Distance(Rect r, Vector2 p) {
  const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
  const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
  return std::max(dx, dy);
}

}  // namespace

std::vector<HoleMask::Hole> HoleMask::Holes() const {
  std::vector<Hole> holes;
  RectTransform* self = rectTransform();
  Transform* root = gameObject() ? gameObject()->transform()->parent() : nullptr;
  if (!self || !root) return holes;
  std::vector<MaskHole*> found;
  Collect(root, found);
  for (MaskHole* h : found) {
    RectTransform* rt = h->rectTransform();
    if (!rt) continue;
    Vector3 w[4];
    rt->GetWorldCorners(w);
    const Vector3 a = self->InverseTransformPoint(w[0]), b = self->InverseTransformPoint(w[2]);
    holes.push_back({{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, h->softness()});
  }
  return holes;
}

float HoleMask::CoverAt(Vector2 local) const { return CoverOf(Holes(), bands_, local); }

float HoleMask::CoverOf(const std::vector<Hole>& holes, int bands, Vector2 local) {
  float cover = 1;
  for (const Hole& h : holes) {
    const float d = Distance(h.rect, local);
    if (d <= 0) return 0;
    if (h.softness > 0 && d < h.softness) {
      // Stepped in bands, as drawn: the band's middle value.
      const float band = std::floor(d / h.softness * static_cast<float>(bands));
      cover = std::min(cover, (band + 0.5f) / static_cast<float>(bands));
    }
  }
  return cover;
}

// The rectangle is cut along every hole's edges and band lines into cells, each drawn at the cover of its
// middle; runs of equal cells in a row are drawn as one quad.
void HoleMask::Populate(UIDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  const std::vector<Hole> holes = Holes();
  std::vector<float> xs{r.xMin(), r.xMax()}, ys{r.yMin(), r.yMax()};
  for (const Hole& h : holes)
    for (int k = 0; k <= bands_; ++k) {
      const float off = h.softness * static_cast<float>(k) / static_cast<float>(bands_);
      xs.insert(xs.end(), {h.rect.xMin() - off, h.rect.xMax() + off});
      ys.insert(ys.end(), {h.rect.yMin() - off, h.rect.yMax() + off});
    }
  auto tidy = [](std::vector<float>& v, float lo, float hi) {
    for (float& f : v) f = std::clamp(f, lo, hi);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  tidy(xs, r.xMin(), r.xMax());
  tidy(ys, r.yMin(), r.yMax());
  const Color base = color();
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    const float y0 = ys[j], y1 = ys[j + 1], my = (y0 + y1) * 0.5f;
    size_t i = 0;
    while (i + 1 < xs.size()) {
      const float cover = CoverOf(holes, bands_, {(xs[i] + xs[i + 1]) * 0.5f, my});
      size_t end = i + 1;
      while (end + 1 < xs.size() && CoverOf(holes, bands_, {(xs[end] + xs[end + 1]) * 0.5f, my}) == cover) ++end;
      if (cover > 0) {
        Color c = base;
        c.a *= cover;
        ctx.AddQuad(nullptr, {0, 0, 1, 1}, {xs[i], y0, xs[end] - xs[i], y1 - y0}, c);
      }
      i = end;
    }
  }
}

bool HoleMask::IsRaycastLocationValid(Vector2 local) const { return CoverAt(local) > 0; }

}  // namespace engine
