/*
 * Turns a sprite or texture into quads and polygons, gives layout its preferred size, and can
 * narrow pointer hits to opaque pixels. Image::Populate chooses the path: a partly filled image
 * becomes a strip or a fan, a sliced or tiled one with borders up to nine cells, and the rest a
 * single quad. Local rectangles have y going up while texture rows run from the top, so v is
 * flipped wherever the two meet. Sizes in sprite pixels become canvas units through
 * PixelsPerUnit().
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The texture coordinates of a point of the sprite given normalised (0..1, y up) within its rectangle.
Vector2 SpriteUv(const Rect& uv, Vector2 p) { return {uv.x + p.x * uv.width, uv.y + (1 - p.y) * uv.height}; }

// Where a ray from `c` at `angle` (radians) leaves the unit square.
Vector2 SquareExit(Vector2 c, float angle) {
  // s is the distance to the nearest side the ray heads for; from the middle at angle 0 it is 0.5,
  // giving (1, 0.5). Directions under 1e-7 count as zero: at pi / 2 the float cosine is about
  // -4e-8, and from the corner (0, 0) it would otherwise end the ray at its start.
  float dx = std::cos(angle), dy = std::sin(angle);
  float s = 1e30f;
  if (dx > 1e-7f) s = std::min(s, (1 - c.x) / dx);
  if (dx < -1e-7f) s = std::min(s, -c.x / dx);
  if (dy > 1e-7f) s = std::min(s, (1 - c.y) / dy);
  if (dy < -1e-7f) s = std::min(s, -c.y / dy);
  return {Mathf::Clamp01(c.x + dx * s), Mathf::Clamp01(c.y + dy * s)};
}

}  // namespace

// Sprite pixels per canvas unit. A sprite at 200 on a canvas at 100 gives 2, so 64 of its pixels
// take up 32 units.
float Image::PixelsPerUnit() const {
  float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit() : 100.0f;
  return spritePpu / ref;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  float ppu = PixelsPerUnit();
  // With both anchors together the size delta is the size itself, not an amount added to the
  // parent's.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

float Image::preferredWidth() const {
  if (!sprite_) return 0;
  // The middle can stretch to any width, so only the borders ask for room.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite_->border().left + sprite_->border().right) / PixelsPerUnit();
  return sprite_->rect().width / PixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite_->border().bottom + sprite_->border().top) / PixelsPerUnit();
  return sprite_->rect().height / PixelsPerUnit();
}

float Image::minWidth() const { return 0; }
float Image::minHeight() const { return 0; }

// Fits the sprite's aspect inside the rectangle and shares out the spare room by the pivot. A
// square sprite in 200 x 100 becomes 100 wide, and a pivot of 0.5 moves it 50 to the right.
Rect Image::DrawRect() const {
  Rect r = rectTransform()->rect();
  if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0 || r.height <= 0) return r;
  float spriteAspect = sprite_->rect().width / sprite_->rect().height;
  float rectAspect = r.width / r.height;
  Vector2 pivot = rectTransform()->pivot();
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::Populate(UIDrawContext& ctx) {
  if (!rectTransform()) return;
  Rect r = DrawRect();
  Color c = color();
  // A full image needs no cutting and falls through to the single quad.
  if (type_ == Type::Filled && fillAmount_ < 1.0f) {
    PopulateFilled(ctx, r, c);
    return;
  }
  if ((type_ == Type::Sliced || type_ == Type::Tiled) && hasBorder()) {
    PopulateSliced(ctx, r, c);
    return;
  }
  const Texture* tex = sprite_ ? sprite_->texture().get() : nullptr;
  ctx.AddQuad(tex, sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1}, r, c);
}

// Needs a sprite, which is used here without a check. Corners keep their size, while edges and the
// middle stretch.
void Image::PopulateSliced(UIDrawContext& ctx, Rect r, Color c) const {
  const Sprite& s = *sprite_;
  SpriteBorder b = s.border();
  float k = 1.0f / (PixelsPerUnit() * ppuMultiplier_);
  float l = b.left * k, rr = b.right * k, bt = b.bottom * k, tp = b.top * k;
  // Borders larger than the rectangle shrink in proportion.
  if (l + rr > r.width && l + rr > 0) {
    // In a width of 60, two borders of 40 are scaled by 0.75 to 30 each. The middle column is then
    // empty and is skipped below.
    float f = r.width / (l + rr);
    l *= f, rr *= f;
  }
  if (bt + tp > r.height && bt + tp > 0) {
    float f = r.height / (bt + tp);
    bt *= f, tp *= f;
  }
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bt, r.yMax() - tp, r.yMax()};
  const Rect sr = s.rect();
  const float tw = static_cast<float>(s.texture()->width()), th = static_cast<float>(s.texture()->height());
  // These use the unscaled borders: a border drawn smaller still shows its whole part of the
  // texture.
  const float us[4] = {sr.x / tw, (sr.x + b.left) / tw, (sr.xMax() - b.right) / tw, sr.xMax() / tw};
  // Texture rows run from the top: the sprite's bottom edge is at its rect's yMax.
  const float vs[4] = {sr.yMax() / th, (sr.yMax() - b.bottom) / th, (sr.y + b.top) / th, sr.y / th};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      if (ix == 1 && iy == 1 && !fillCenter_) continue;
      Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      // vs falls as iy rises, so the cell's top in the texture is vs[iy + 1] and the height comes
      // out positive.
      Rect uv{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
      ctx.AddQuad(s.texture().get(), uv, cell, c);
    }
}

void Image::PopulateFilled(UIDrawContext& ctx, Rect r, Color c) const {
  if (fillAmount_ <= 0) return;
  const Texture* tex = sprite_ ? sprite_->texture().get() : nullptr;
  Rect uv = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
  float a = fillAmount_;
  auto quad = [&](float x0, float y0, float x1, float y1) {  // normalised sub-rectangle
    Rect local{r.x + x0 * r.width, r.y + y0 * r.height, (x1 - x0) * r.width, (y1 - y0) * r.height};
    // The upper edge y1 has the smaller v, which makes it the top left corner.
    Vector2 t0 = SpriteUv(uv, {x0, y1});  // top left in texture space
    Vector2 t1 = SpriteUv(uv, {x1, y0});
    ctx.AddQuad(tex, Rect{t0.x, t0.y, t1.x - t0.x, t1.y - t0.y}, local, c);
  };
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // With a = 0.25, origin 1 fills x from 0.75 to 1 and any other origin from 0 to 0.25.
      fillOrigin_ == 1 ? quad(1 - a, 0, 1, 1) : quad(0, 0, a, 1);
      return;
    case FillMethod::Vertical:
      fillOrigin_ == 1 ? quad(0, 1 - a, 1, 1) : quad(0, 0, 1, a);
      return;
    default:
      break;
  }
  // Radial fills: a fan from the centre (a corner, an edge's middle, or the middle) sweeping fillAmount of
  // the method's range; clockwise sweeps go to decreasing angles.
  const float pi = Mathf::PI;
  Vector2 centre;
  float start = 0, range = 2 * pi;
  // Wraps any origin into 0..3, negative ones too: -1 becomes 3.
  int o = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial90) {
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The angle at which a clockwise sweep begins at each corner. From (0, 0) it runs from pi / 2
    // down to 0; the other direction starts at that far end, hence the subtraction of range.
    static const float cwStart[4] = {pi / 2, 0, -pi / 2, pi};
    centre = corners[o];
    range = pi / 2;
    start = fillClockwise_ ? cwStart[o] : cwStart[o] - range;
  } else if (fillMethod_ == FillMethod::Radial180) {
    static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const float cwStart[4] = {pi, pi / 2, 0, -pi / 2};
    centre = edges[o];
    range = pi;
    start = fillClockwise_ ? cwStart[o] : cwStart[o] - range;
  } else {
    static const float origin[4] = {-pi / 2, 0, pi / 2, pi};
    centre = {0.5f, 0.5f};
    start = origin[o];
  }
  float dir = fillClockwise_ ? -1.0f : 1.0f;
  float sweep = range * a;
  // Points on the outline with the angle swept to reach them: both ends of the sweep, then the
  // corners it passes.
  std::vector<std::pair<float, Vector2>> pts;
  pts.emplace_back(0.0f, SquareExit(centre, start));
  pts.emplace_back(sweep, SquareExit(centre, start + dir * sweep));
  static const Vector2 sq[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Vector2& corner : sq) {
    Vector2 d = corner - centre;
    // The corner the fan starts from has no direction.
    if (d.sqrMagnitude() < 1e-12f) continue;
    float ang = std::atan2(d.y, d.x);
    // Angle swept from the start to this corner, brought into 0..2 pi. Clockwise from the top at
    // half fill, (1, 1) gives pi / 4 and (1, 0) gives 3 pi / 4, both within the sweep of pi; (0,
    // 0) gives 5 pi / 4 and is left out.
    float t = dir * (ang - start);
    t = std::fmod(t, 2 * pi);
    if (t < 0) t += 2 * pi;
    // The margins leave out a corner that one of the end points already covers.
    if (t > 1e-5f && t < sweep - 1e-5f) pts.emplace_back(t, corner);
  }
  // Corners were added in a fixed order; the outline has to follow the sweep or it would cross
  // itself.
  std::sort(pts.begin(), pts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Vector2> local, tuv;
  local.push_back({r.x + centre.x * r.width, r.y + centre.y * r.height});
  tuv.push_back(SpriteUv(uv, centre));
  for (auto& [t, p] : pts) {
    local.push_back({r.x + p.x * r.width, r.y + p.y * r.height});
    tuv.push_back(SpriteUv(uv, p));
  }
  ctx.AddPolygon(tex, local.data(), tuv.data(), static_cast<int>(local.size()), c);
}

bool Image::IsRaycastLocationValid(Vector2 local) const {
  if (alphaHitThreshold_ <= 0 || !sprite_) return true;
  Rect r = rectTransform()->rect();
  if (r.width <= 0 || r.height <= 0) return false;
  Vector2 n{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
  Rect sr = sprite_->rect();
  // Scaled by width - 1 so the far edge stays on the last pixel: for a sprite 64 wide, 1 maps to
  // 63.
  int px = static_cast<int>(sr.x + Mathf::Clamp01(n.x) * (sr.width - 1));
  int py = static_cast<int>(sr.y + (1 - Mathf::Clamp01(n.y)) * (sr.height - 1));
  return sprite_->texture()->GetPixel(px, py).a >= alphaHitThreshold_;
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture_ || !rt) return;
  rt->SetAnchorMax(rt->anchorMin());
  // The size of the part shown: a texture 256 wide with a uvRect width of 0.5 becomes 128 wide.
  rt->SetSizeDelta({texture_->width() * uvRect_.width, texture_->height() * uvRect_.height});
}

void RawImage::Populate(UIDrawContext& ctx) {
  if (!rectTransform()) return;
  // uvRect counts from the bottom; texture coordinates from the top.
  Rect uv{uvRect_.x, 1 - uvRect_.yMax(), uvRect_.width, uvRect_.height};
  ctx.AddQuad(texture_.get(), uv, rectTransform()->rect(), color());
}

}  // namespace engine
