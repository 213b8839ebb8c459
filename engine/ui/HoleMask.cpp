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

void CollectHoles(Transform* t, std::vector<MaskHole*>& out) {
  if (!t->gameObject()->activeSelf()) return;
  if (auto* h = t->gameObject()->GetComponent<MaskHole>(); h && h->enabled()) out.push_back(h);
  for (Transform* child : t->children()) CollectHoles(child, out);
}

// Distance from a point to a rectangle along the farther axis (0 inside): bands keep the hole's square shape.
float DistanceToRect(Rect r, Vector2 p) {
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
  CollectHoles(root, found);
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
    const float d = DistanceToRect(h.rect, local);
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
// middle; runs of equal cells in a row are one quad, and a run the row above has too grows that quad, so quads
// meet only where the cover changes.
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
  struct Run {
    size_t from, to;  // indices into xs
    float cover, y0, y1;
  };
  // Quads share their edges exactly and never overlap: the cover is translucent, so a pixel drawn by two
  // neighbours would show as a darker line along the seam.
  auto draw = [&](const Run& r) {
    Color c = base;
    c.a *= r.cover;
    ctx.AddQuad(nullptr, {0, 0, 1, 1}, {xs[r.from], r.y0, xs[r.to] - xs[r.from], r.y1 - r.y0}, c);
  };
  std::vector<Run> open;
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    const float y0 = ys[j], y1 = ys[j + 1], my = (y0 + y1) * 0.5f;
    std::vector<Run> row;
    size_t i = 0;
    while (i + 1 < xs.size()) {
      const float cover = CoverOf(holes, bands_, {(xs[i] + xs[i + 1]) * 0.5f, my});
      size_t end = i + 1;
      while (end + 1 < xs.size() && CoverOf(holes, bands_, {(xs[end] + xs[end + 1]) * 0.5f, my}) == cover) ++end;
      if (cover > 0) row.push_back({i, end, cover, y0, y1});
      i = end;
    }
    std::vector<Run> next;
    for (Run r : row) {
      auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) {
        return o.from == r.from && o.to == r.to && o.cover == r.cover && o.y1 == r.y0;
      });
      if (same != open.end()) {
        r.y0 = same->y0;
        open.erase(same);
      }
      next.push_back(r);
    }
    for (const Run& done : open) draw(done);
    open = std::move(next);
  }
  for (const Run& done : open) draw(done);
}

bool HoleMask::IsRaycastLocationValid(Vector2 local) const { return CoverAt(local) > 0; }

}  // namespace engine
