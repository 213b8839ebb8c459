/*
 * Finds the colliders under a point and orders them topmost first. PointCastAll filters the
 * collider list by state, layer and shape, gathers the sort values of each hit into a Candidate
 * and sorts with Above; PointCast and OverlapPoint take the front of that result. The optional
 * draw-order key sits in a module and is read at each cast.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Contain.h"
#include "engine/core/Scene.h"
#include "engine/core/App.h"

namespace engine {
namespace {

struct DrawOrderHook final : Module {
  Physics2D::DrawOrderKey key;
};
Physics2D::DrawOrderKey& DrawOrder() { return Use<DrawOrderHook>().key; }

// Position in scene order: scene, root index, then child indexes down to the object.
std::vector<int> HierarchyPath(const GameObject* g) {
  std::vector<int> path;
  const Transform* t = g->transform();
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  path.push_back(t->GetSiblingIndex());
  path.push_back(t->gameObject()->scene().handle());
  // The climb collects the object first and the scene last, so it is turned round to compare from
  // the top. A child {1, 0, 0} starts with its parent's {1, 0} and compares greater.
  std::reverse(path.begin(), path.end());
  return path;
}

struct Candidate {
  RaycastHit2D hit;
  int64_t key = 0;
  float z = 0;
  std::vector<int> path;
};

bool Above(const Candidate& a, const Candidate& b) {
  if (a.key != b.key) return a.key > b.key;
  if (a.z != b.z) return a.z < b.z;
  return a.path > b.path;  // later in the hierarchy draws over earlier, a child over its parent
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

std::vector<RaycastHit2D> Physics2D::PointCastAll(Vector2 point, int layerMask) {
  std::vector<Candidate> found;
  for (Collider2D* c : detail::AllColliders2D()) {
    if (!c->isQueryable()) continue;
    GameObject* g = c->gameObject();
    // Bit n of the mask stands for layer n, so ~(1 << 2) drops layer 2; & 31 keeps the shift
    // within an int.
    if (((layerMask >> (g->layer() & 31)) & 1) == 0 || !c->OverlapPoint(point)) continue;
    Candidate cand;
    cand.hit = {c, point};
    cand.z = c->transform()->position().z;
    cand.path = HierarchyPath(g);
    if (auto& key = DrawOrder()) {
      // A key that fails counts as no key, like one that has none for the object.
      if (!ContainedOr(false, "the 2D draw-order key", [&] { return key(g, cand.key); })) cand.key = 0;
    }
    found.push_back(std::move(cand));
  }
  // Two colliders on one object tie on every value; the stable sort leaves them in creation order.
  std::stable_sort(found.begin(), found.end(), Above);
  std::vector<RaycastHit2D> out;
  out.reserve(found.size());
  for (auto& c : found) out.push_back(c.hit);
  return out;
}

RaycastHit2D Physics2D::PointCast(Vector2 point, int layerMask) {
  auto hits = PointCastAll(point, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) { return PointCast(point, layerMask).collider; }

void Physics2D::SetDrawOrderKey(DrawOrderKey key) { DrawOrder() = std::move(key); }

}  // namespace engine
