#pragma once
// A cover with soft-edged holes: HoleMask draws its rectangle in its colour except where an enabled MaskHole
// lies (any MaskHole in the subtree of the mask's parent, so holes can sit beside the cover). Inside a hole
// nothing is drawn; around it the cover fades in over the hole's `softness` in `bands` steps. A press inside a
// hole goes through the cover to what lies below.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MaskHole : public Cloneable<MaskHole, Behaviour> {
 public:
  MaskHole() = default;
  float softness() const { return softness_; }
  void SetSoftness(float v) { softness_ = v < 0 ? 0 : v; }
  RectTransform* rectTransform() const;

 private:
  float softness_ = 32;
};

class HoleMask : public Cloneable<HoleMask, Graphic> {
 public:
  HoleMask() = default;
  int bands() const { return bands_; }
  void SetBands(int v) { bands_ = v < 1 ? 1 : (v > 8 ? 8 : v); }

  // The enabled holes, as rectangles in this cover's local space, with their softness.
  struct Hole {
    Rect rect;
    float softness = 0;
  };
  std::vector<Hole> Holes() const;
  // How much of the cover shows at a local point: 0 inside a hole, rising to 1 at a hole's softness.
  float CoverAt(Vector2 local) const;
  static float CoverOf(const std::vector<Hole>& holes, int bands, Vector2 local);

  void Populate(UIDrawContext& ctx) override;
  bool IsRaycastLocationValid(Vector2 local) const override;

 private:
  int bands_ = 4;
};

}  // namespace engine
