#pragma once
// On a panel's background image: scales it uniformly by the larger of root/own width and height, so it covers
// the whole root canvas on every screen shape (overflowing on one axis) and keeps its centre.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class AutoBackgroupAdapt : public engine::Cloneable<AutoBackgroupAdapt, engine::MonoBehaviour> {
 public:
  float width = 0;
  float height = 0;
  float rateW = 1;
  float rateH = 1;
  // The top of the image's hierarchy ("UIRoot" under the layers).
  engine::Ref<engine::RectTransform> rectTransform;

  void Start() override;
  void Update() override;
  // A root or image side of zero leaves the scale as it was.
  void Scale();
};
