#pragma once
// A move along a curved path whose shape a template authors once: the shape is fixed, scaled to the game
// canvas and placed at the component, on its first frame; each move then replaces only the path's two ends.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Transform;
}

class TweenPathItem : public engine::Cloneable<TweenPathItem, engine::MonoBehaviour> {
 public:
  void Start() override;
  // Moves `trans` through the path from `startPos` to `endPos` (world space) in `tweenTimer` seconds, eased by
  // `curve` (the default ease when it has no keys), then calls `complete`. Before the first frame the path is fixed here, so no move is ever lost.
  void SetMove(engine::Transform* trans, engine::Vector3 startPos, engine::Vector3 endPos,
               std::function<void()> complete = nullptr);

  // The path in world space, once fixed; the ends keep the last move's points.
  const std::vector<engine::Vector3>& paths() const { return paths_; }

  float tweenTimer = 0;
  engine::AnimationCurve curve;
  std::vector<engine::Vector3> waypoints;  // the authored shape; the first point is where the path starts

 private:
  void FixPath();

  std::vector<engine::Vector3> paths_;
  bool fixed_ = false;
};

// The run's path items: the last one to fix its path, and the game canvas's horizontal scale, which the board
// fills when it builds its canvas (until then paths keep their authored size).
struct TweenPathItems final : engine::Module {
  engine::Ref<TweenPathItem> Instance;  // null once that component is destroyed
  std::function<float()> gameCanvasScale;
};
