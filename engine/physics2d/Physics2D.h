#pragma once
// Point casts against 2D hit areas. Hits come topmost first: by the draw-order key when the renderer
// provides one (higher draws later, on top), then nearer the camera (smaller z), then later in the hierarchy
// (a later sibling, or a child over its parent).
//
//   int piece = LayerMask::GetMask({"Piece"});
//   if (RaycastHit2D hit = Physics2D::PointCast(world, piece)) Use(hit.collider->gameObject());
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

class GameObject;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  GameObject* gameObject() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // Every layer but "Ignore Raycast" (2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr int kAllLayers = ~0;

  static RaycastHit2D PointCast(Vector2 worldPoint, int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> PointCastAll(Vector2 worldPoint, int layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 worldPoint, int layerMask = kDefaultRaycastLayers);

  // The renderer's draw order of an object (sorting layer, order in layer), higher on top; an object it gives
  // no key for counts as 0. Equal keys fall back to z, then the hierarchy.
  using DrawOrderKey = std::function<bool(const GameObject*, int64_t& key)>;
  static void SetDrawOrderKey(DrawOrderKey key);
};

}  // namespace engine
