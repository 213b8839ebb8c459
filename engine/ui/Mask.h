#pragma once
// Clipping to a rectangle: drawing and pointer hits of everything beneath stop at the rectangle's edges
// (axis-aligned on screen). Mask also hides its own graphic unless showMaskGraphic.
#include "engine/core/MonoBehaviour.h"

namespace engine {

class RectTransform;

class RectMask2D : public Cloneable<RectMask2D, Behaviour> {
 public:
  RectMask2D() = default;
  RectTransform* rectTransform() const;
};

class Mask : public Cloneable<Mask, Behaviour> {
 public:
  Mask() = default;
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
  RectTransform* rectTransform() const;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
