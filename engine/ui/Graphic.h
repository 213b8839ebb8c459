#pragma once
// Something drawn on a canvas: colour, pointer hits (raycast target), and a tint that control transitions fade.
// Draw order is hierarchy order within a canvas; see Canvas for sorting between canvases.
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace engine {

class Canvas;
class Material;

class Graphic : public MonoBehaviour, public ILayoutElement {
 public:
  Color color() const { return color_; }
  virtual void SetColor(Color c) {
    color_ = c;
    SetVerticesDirty();
  }
  // Convenience for fades: the colour's alpha alone.
  float alpha() const { return color_.a; }
  void SetAlpha(float a) {
    color_.a = a;
    SetVerticesDirty();
  }
  // Null: drawn as it is. Shared with whoever else holds it (a copy made from a template shares it too).
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SetMaterialDirty();
  }
  // The material drawn with: none once it was destroyed.
  const Material* materialForRendering() const;
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above this object.
  Canvas* canvas() const;

  // Multiplied into the colour; fades linearly over `duration` seconds.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color tint() const;

  // Record what changed in the run's CanvasUpdateRegistry, while active and enabled: a new mesh or material
  // puts the graphic in the graphic list, a new size its rect transform in the layout list.
  void SetVerticesDirty();
  void SetMaterialDirty() { SetVerticesDirty(); }
  void SetLayoutDirty();
  void SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
  }
  void OnEnable() override { SetAllDirty(); }

  virtual void SetNativeSize() {}
  // Refines a hit inside the rectangle (local coordinates).
  virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }
  virtual void Populate(UIDrawContext& /*ctx*/) {}

 protected:
  Graphic() = default;
  Graphic(const Graphic& other)
      : MonoBehaviour(other), color_(other.color_), material_(other.material_), raycastTarget_(other.raycastTarget_) {}

 private:
  Color color_ = Color::white();
  std::shared_ptr<Material> material_;
  bool raycastTarget_ = true;
  struct Fade {
    Color from = Color::white(), to = Color::white();
    double start = 0;  // the scaled or unscaled time the fade began
    float duration = 0;
    bool unscaled = true;
  } fade_;
};

}  // namespace engine
