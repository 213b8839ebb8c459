/*
 * Turns anchors, pivot, size delta and anchored position into a cached size and a local position.
 * Setters store their value and call Apply, which recomputes both and passes a size change down to
 * child rectangles. Changed works the other way, deriving the anchored position after the
 * transform itself was moved, and applying_ keeps the two from feeding each other. Reads of the
 * rectangle or anchored position first check that the cache belongs to the current parent. The
 * utilities at the end build on this to convert between screen points and rectangles.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Axis.h"

namespace engine {
namespace {
using ui_axis::Get;
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

// inStepWith_ is not copied. It keeps its starting value, which matches no real parent and not
// null either, so the copy's first read recomputes its size and position.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_),
      size_(other.size_) {}

std::unique_ptr<Component> RectTransform::Clone() const {
  return std::unique_ptr<Component>(new RectTransform(*this));
}

// Under a plain transform or no parent the rectangle is empty at the origin. Anchors then add
// nothing, and the anchored position equals the local position.
Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

// The point, in the parent's space, from which the anchored position is measured: the pivot's
// place within the anchor span. For a parent running from 0 to 400 with anchors 0 and 1, a pivot
// of 0.25 gives 100. Where both anchors are equal the pivot has no effect.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  return {pr.x + (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x) * pr.width,
          pr.y + (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y) * pr.height};
}

// Catches a changed parent, not a resized one; a resize is pushed down by RefreshChildren. The
// cast is there because a const read may have to update the cache.
void RectTransform::EnsureInStep() const {
  if (inStepWith_ != parent()) const_cast<RectTransform*>(this)->Apply();
}

void RectTransform::Refresh() { Apply(); }

void RectTransform::Apply() {
  Rect pr = ParentRect();
  Vector2 size{sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * pr.width,
               sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * pr.height};
  Vector2 ref = AnchorReference(pr);
  Vector3 lp = localPosition();
  Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
  bool resized = size.x != size_.x || size.y != size_.y;
  size_ = size;
  // Recorded before the children are refreshed, since each of them reads this rect(), which would
  // otherwise run Apply again.
  inStepWith_ = parent();
  if (lp.x != want.x || lp.y != want.y) {
    // While the flag is set Changed returns at once. Without it, this write would count as an
    // outside move and recompute the anchored position it came from.
    applying_ = true;
    SetLocalPosition(want);
    applying_ = false;
  }
  // Children are placed relative to this origin, so a mere move does not affect their local
  // values.
  if (resized) RefreshChildren();
}

void RectTransform::RefreshChildren() {
  // The walk stops at a child that is not a RectTransform, and goes deeper only where a child's
  // own size changed.
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Apply();
}

void RectTransform::Changed() {
  if (applying_) return;
  // Someone moved the transform itself: the anchored position follows.
  Vector2 ref = AnchorReference(ParentRect());
  Vector3 lp = localPosition();
  anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::ParentChanged() {
  // Changed must come first: it takes the current local position as the truth under the new
  // parent. With Apply first, the old anchored position would move the object. Apply then works
  // out the size against the new parent.
  Changed();
  Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  // The size does not depend on the pivot, so Apply alone would not reach the children.
  Apply();
  RefreshChildren();  // their parent's rectangle moved relative to its origin
}

void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Apply();
}

Vector2 RectTransform::anchoredPosition() const {
  EnsureInStep();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  anchoredPosition_ = {v.x, v.y};
  Vector3 lp = localPosition();
  // Apply keeps whatever z it finds, so z has to be written separately. The flag stops that write
  // from replacing the anchored position just stored.
  if (lp.z != v.z) {
    applying_ = true;
    SetLocalPosition({lp.x, lp.y, v.z});
    applying_ = false;
  }
  Apply();
}

// Uses the size delta, not the size, so the anchor span cancels out. With pivot 0, anchored x 10
// and delta -40, the minimum is 10 and the maximum -30.
Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  // Shrinking the delta by the offset while moving the pivot by its (1 - pivot) share leaves
  // offsetMax unchanged. SetOffsetMax mirrors this and holds offsetMin.
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Apply();
}

Rect RectTransform::rect() const {
  EnsureInStep();
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Rect pr = ParentRect();
  // Solves Apply's size formula for the delta: a width of 100 across a fully spanned parent of 400
  // stores 100 - 400 = -300.
  Set(sizeDelta_, a, size - Get(pr.size(), a) * (Get(anchorMax_, a) - Get(anchorMin_, a)));
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  Set(anchorMin_, axis, anchor);
  Set(anchorMax_, axis, anchor);
  Set(sizeDelta_, axis, size);
  EnsureInStep();
  float p = Get(pivot_, axis);
  // Inset runs inwards from the edge, so it is negative at the top and right. For Top with inset
  // 5, size 40 and pivot 0 this is -5 - 40 = -45, the bottom edge's distance from the parent's
  // top.
  Set(anchoredPosition_, axis, end ? -inset - size * (1 - p) : inset + size * p);
  Apply();
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Apply();
}

void RectTransform::GetLocalCorners(Vector3 (&c)[4]) const {
  Rect r = rect();
  c[0] = {r.xMin(), r.yMin(), 0};
  c[1] = {r.xMin(), r.yMax(), 0};
  c[2] = {r.xMax(), r.yMax(), 0};
  c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) const {
  GetLocalCorners(c);
  for (auto& p : c) p = TransformPoint(p);
}

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
  if (!rect) return false;
  // Without a camera, screen pixels are used as world x and y, and the ray starts far back to meet
  // rectangles at ordinary depths.
  Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                   : Ray{{screenPoint.x, screenPoint.y, -100000.0f}, {0, 0, 1}};
  Vector3 normal = rect->rotation() * Vector3::forward();
  float denom = Vector3::Dot(ray.direction, normal);
  // The ray runs along the plane and has no single meeting point.
  if (std::fabs(denom) < 1e-8f) return false;
  float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
  // Written before the direction check below, so callers must go by the return value and not by
  // whether the point changed.
  worldPoint = ray.GetPoint(t);
  // A parallel projection sees a plane behind its near plane just as well.
  return t >= 0 || !camera || camera->orthographic();
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 l = rect->InverseTransformPoint(world);
  localPoint = {l.x, l.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  if (!camera) return {worldPoint.x, worldPoint.y};
  Vector3 s = camera->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

Rect CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
  if (!root || !child) return {};
  // Inverted extremes, so the first corner replaces both ends of each range.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool any = false;
  std::vector<const Transform*> stack{child};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    // An inactive object is dropped with its whole subtree, but `child` itself is measured even
    // when inactive.
    if (t != child && !t->gameObject()->activeSelf()) continue;
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
      Vector3 c[4];
      rt->GetWorldCorners(c);
      for (auto& p : c) {
        Vector3 l = root->InverseTransformPoint(p);
        x0 = std::min(x0, l.x), y0 = std::min(y0, l.y), x1 = std::max(x1, l.x), y1 = std::max(y1, l.y);
      }
      any = true;
    }
    // Plain transforms add no corners of their own, yet rectangles below them still count.
    for (Transform* c : t->children()) stack.push_back(c);
  }
  // With no rectangle found the extremes are still inverted, so an empty rectangle is returned
  // instead.
  return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

}  // namespace RectTransformUtility

}  // namespace engine
