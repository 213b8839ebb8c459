#pragma once
// The parts of a piece template, set in the template and never written by code. Any part may be missing: a
// view skips what it cannot find.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Transform;
}  // namespace engine

class UIPieceBase : public engine::Cloneable<UIPieceBase, engine::MonoBehaviour> {
 public:
  engine::Ref<engine::Transform> uiImageParent;  // shown and hidden by culling, nudged by the merge feedback
  engine::Ref<engine::Image> uiImage;
  engine::Ref<engine::Image> uiHint;        // placement hint under a dragged piece
  engine::Ref<engine::Image> uiHighlight;   // carries the same sprite as uiImage
  engine::Ref<engine::GameObject> uiDragableBase;
  engine::Ref<engine::GameObject> uiNotDragableBase;
  engine::Ref<engine::GameObject> uiMoveableBase;
  engine::Ref<engine::GameObject> uiBase;
  std::vector<engine::Ref<engine::Image>> uiBuildings;
  engine::Ref<engine::GameObject> uiCloud;
  engine::Ref<engine::Image> uiFence;
  engine::Ref<engine::Image> uiRuineFence;
  engine::Ref<engine::Animator> animate;

  void OnCloned(const engine::CloneMap& map) override;
};

// The curve-flight helper of a piece template: the points of its last flight.
class BMove : public engine::Cloneable<BMove, engine::MonoBehaviour> {
 public:
  // The points of the quadratic curve start → anchor → end at t = i/count, i = 1 .. count.
  void Init(engine::Vector3 start, engine::Vector3 anchor, engine::Vector3 end, int count);
  const std::vector<engine::Vector3>& points() const { return points_; }

 private:
  std::vector<engine::Vector3> points_;
};
