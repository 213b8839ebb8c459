#pragma once
// A sprite (or a plain colour) in a rectangle: stretched, nine-sliced by the sprite's borders, or filled
// partly (horizontal, vertical or radial, by fill amount).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 corners BottomLeft 0,
  // TopLeft 1, TopRight 2, BottomRight 3; Radial180 edges Bottom 0, Left 1, Top 2, Right 3; Radial360 starts at
  // Bottom 0, Right 1, Top 2, Left 3.

  Image() = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    SetAllDirty();
  }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) {
    fillAmount_ = Mathf::Clamp01(v);
    SetVerticesDirty();
  }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int v) { fillOrigin_ = v; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v) { fillCenter_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float v) { ppuMultiplier_ = v > 0.01f ? v : 0.01f; }
  // Hits need at least this sprite alpha under the pointer (0: the whole rectangle hits).
  float alphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
  void SetAlphaHitTestMinimumThreshold(float v) { alphaHitThreshold_ = v; }
  bool hasBorder() const { return sprite_ && !sprite_->border().empty(); }

  // The sprite's size in canvas units.
  void SetNativeSize() override;
  bool IsRaycastLocationValid(Vector2 local) const override;
  void Populate(UIDrawContext& ctx) override;

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override;
  float minHeight() const override;

 private:
  float PixelsPerUnit() const;
  Rect DrawRect() const;
  void PopulateSliced(UIDrawContext& ctx, Rect r, Color c) const;
  void PopulateFilled(UIDrawContext& ctx, Rect r, Color c) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float ppuMultiplier_ = 1;
  float alphaHitThreshold_ = 0;
};

// A texture shown without a sprite, with its own texture coordinates.
class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  RawImage() = default;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  // Normalised, from the texture's bottom left (as for sprites' pivots).
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }
  void SetNativeSize() override;
  void Populate(UIDrawContext& ctx) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
