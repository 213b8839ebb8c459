/*
 * Keeps a list of all living colliders and decides whether a world point lies in one.
 * Constructors, the copying one included, add to the shared list and the destructor removes, so
 * point casts can walk it without a scene search. Box and polygon test the point in local space
 * with the offset taken off; the circle is tested in world space, so its radius can stay round.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/App.h"

namespace engine {
namespace {
struct Colliders final : Module {
  std::vector<Collider2D*> all;
};
std::vector<Collider2D*>& Registry() { return Use<Colliders>().all; }

// With a zero x or y scale the area has no extent and the transform no inverse, so this is checked
// before ToLocal.
bool Flat(const Transform* t) {
  Vector3 s = t->lossyScale();
  return s.x == 0 || s.y == 0;
}
}  // namespace

namespace detail {
const std::vector<Collider2D*>& AllColliders2D() { return Registry(); }
}  // namespace detail

Collider2D::Collider2D() { Registry().push_back(this); }
Collider2D::Collider2D(const Collider2D& other) : Behaviour(other), offset_(other.offset_) {
  Registry().push_back(this);
}
Collider2D::~Collider2D() { std::erase(Registry(), this); }

Vector2 Collider2D::ToLocal(Vector2 world) const {
  const Transform* t = transform();
  Vector3 local = t->InverseTransformPoint({world.x, world.y, t->position().z});
  return Vector2{local.x, local.y} - offset_;
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  if (Flat(transform())) return false;
  Vector2 p = ToLocal(world);
  return std::fabs(p.x) <= size_.x * 0.5f && std::fabs(p.y) <= size_.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
  const Transform* t = transform();
  Vector3 centre = t->TransformPoint({offset().x, offset().y, 0});
  Vector3 s = t->lossyScale();
  float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  return Vector2::Distance(world, {centre.x, centre.y}) <= r;
}

bool PolygonCollider2D::OverlapPoint(Vector2 world) const {
  if (points_.size() < 3 || Flat(transform())) return false;
  Vector2 p = ToLocal(world);
  bool inside = false;
  // Even-odd rule: each edge crossed to the right of the point flips the result. Edges with both
  // ends on the same side, horizontal ones included, are skipped, so b.y - a.y is never zero.
  for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
    Vector2 a = points_[i], b = points_[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace engine
