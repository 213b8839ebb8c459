/*
 * Finds the canvas a graphic belongs to, queues the graphic for a rebuild when it changes, and
 * computes its tint from the clock each time it is asked, so a running fade needs no update per
 * frame.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Layout.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
  // The search begins at this object itself and passes over canvases that are disabled or about to
  // be destroyed.
  for (Transform* t = transform(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled() && !c->IsMarkedForDestroy()) return c;
  return nullptr;
}

void Graphic::SetVerticesDirty() {
  if (isActiveAndEnabled()) CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetLayoutDirty() {
  if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

const Material* Graphic::materialForRendering() const {
  return material_ && material_->alive() ? material_.get() : nullptr;
}

Color Graphic::tint() const {
  const Fade& f = fade_;
  // Without a duration the target holds at once; this also keeps the division below from dividing
  // by zero.
  if (f.duration <= 0) return f.to;
  const double now = f.unscaled ? Time::unscaledTime() : Time::time();
  return Color::Lerp(f.from, f.to, static_cast<float>(now - f.start) / f.duration);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Read before fade_ is overwritten, so a fade begun halfway through another continues from the
  // present tint.
  Color current = tint();
  if (!useAlpha) target.a = current.a;
  fade_.from = current;
  fade_.to = target;
  fade_.duration = duration;
  fade_.unscaled = ignoreTimeScale;
  fade_.start = ignoreTimeScale ? Time::unscaledTime() : Time::time();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color target = tint();
  target.a = alpha;
  CrossFadeColor(target, duration, ignoreTimeScale, true);
}

}  // namespace engine
