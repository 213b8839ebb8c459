#pragma once
// 2D hit areas in the plane of their object's transform, read from the transform at every query (never
// stale). A collider counts while it is enabled on an active object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  // Whether a world point lies inside (edges included).
  virtual bool OverlapPoint(Vector2 world) const = 0;
  // Counts for queries: enabled on an active object.
  bool isQueryable() const { return isActiveAndEnabled(); }

 protected:
  Collider2D();
  Collider2D(const Collider2D& other);
  // The point in this object's local space, in its own plane.
  Vector2 ToLocal(Vector2 world) const;

 private:
  Vector2 offset_;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  bool OverlapPoint(Vector2 world) const override;

 private:
  Vector2 size_{1, 1};
};

// Stays round under non-uniform scale: the radius grows with the larger of the x and y scales.
class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  bool OverlapPoint(Vector2 world) const override;

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
  bool OverlapPoint(Vector2 world) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

namespace detail {
// Every collider that exists, queryable or not, in creation order.
const std::vector<Collider2D*>& AllColliders2D();
}  // namespace detail

}  // namespace engine
