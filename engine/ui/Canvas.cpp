/*
 * Works out which root a canvas belongs to, how it sorts, and where a root's rectangle stands,
 * along with the scale factor and the group state of a subtree. Camera questions are answered from
 * the root canvas, so a nested canvas's own render mode and camera have no say in them.
 * CanvasScaler::Apply stores the factor that UpdatePlacement later divides by, so a new factor
 * reaches the rectangle at the first placement after it. The three CanvasGroup queries share one
 * walk up the parents.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr; }

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

// Finds the outermost canvas: the walk goes on to the top and each enabled canvas it meets
// replaces the last. Disabled canvases and those marked for destruction are passed over. With none
// above, or without a game object, the answer is this canvas, whatever its own state, so the
// result is never null.
Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  if (!gameObject()) return const_cast<Canvas*>(root);
  for (Transform* t = gameObject()->transform()->parent(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled() && !c->IsMarkedForDestroy()) root = c;
  return const_cast<Canvas*>(root);
}

bool Canvas::drawsAsOverlay() const {
  const Canvas* r = rootCanvas();
  return r->renderMode_ == RenderMode::ScreenSpaceOverlay ||
         (r->renderMode_ == RenderMode::ScreenSpaceCamera && !r->worldCamera_);
}

// The two camera modes differ when no camera is set: screen-space returns null, in line with
// drawsAsOverlay(), while world space falls back on the main camera.
Camera* Canvas::eventCamera() const {
  const Canvas* r = rootCanvas();
  if (r->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (r->renderMode_ == RenderMode::ScreenSpaceCamera) return r->worldCamera_.get();
  return r->worldCamera_ ? r->worldCamera_.get() : Camera::main();
}

int Canvas::sortingLayerValue() const {
  if (isRootCanvas() || overrideSorting_) return SortingLayer::GetLayerValueFromName(sortingLayerName_);
  return rootCanvas()->sortingLayerValue();
}

int Canvas::effectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting_) return sortingOrder_;
  // The nearest overriding canvas above decides.
  for (Transform* t = gameObject()->transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && (c->overrideSorting_ || c->isRootCanvas()))
      return c->sortingOrder_;
  return sortingOrder_;
}

void Canvas::UpdatePlacement() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
  Rect area = cam ? cam->pixelRect()
                  : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // SetScaleFactor keeps the factor above zero, so this never divides by zero. On a 1080 × 1920
  // screen a factor of 2 gives a 540 × 960 rectangle, which is then scaled by 2 to cover the
  // screen.
  Vector2 size{area.width / scaleFactor_, area.height / scaleFactor_};
  // Here and below a setter is called only when the value differs, so a canvas already in place is
  // not written to.
  if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
  // The position worked out below is the centre of the area, so the pivot has to be the centre
  // too.
  if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
  Vector3 position;
  Quaternion rotation;
  float scale;
  if (cam) {
    Transform* ct = cam->transform();
    rotation = ct->rotation();
    position = cam->ScreenToWorldPoint({area.x + area.width / 2, area.y + area.height / 2, planeDistance_});
    // Makes one UI unit cover scaleFactor_ pixels at the plane's distance. With a factor of 2 and
    // 100 pixels per world unit the scale is 0.02, so 540 UI units span 10.8 world units, which is
    // 1080 pixels.
    scale = scaleFactor_ / cam->PixelsPerUnit(planeDistance_);
  } else {
    position = {area.x + area.width / 2, area.y + area.height / 2, 0};
    scale = scaleFactor_;
  }
  if (!(rt->position() == position)) rt->SetPosition(position);
  if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
  Vector3 s{scale, scale, scale};
  if (!(rt->localScale() == s)) rt->SetLocalScale(s);
}

void Canvas::ForceUpdateCanvases() { detail::RunLayoutPass(); }

std::vector<Canvas*> Canvas::rootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : detail::EnabledCanvases())
    if (c->gameObject() && c->gameObject()->activeInHierarchy() && c->isRootCanvas()) out.push_back(c);
  return out;
}

void Canvas::OnEnable() {
  detail::EnsureUIInstalled();
  detail::RegisterCanvas(this);
}

void Canvas::OnDisable() { detail::UnregisterCanvas(this); }

// For a reference of 800 × 600 and a screen of 1600 × 900 the ratios are 2 and 1.5: Expand gives
// 1.5, Shrink gives 2, and matching halfway gives about 1.73.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  // Without positive sizes the ratios and their logarithms have no useful value, so the scale
  // stays at 1.
  if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float rw = screen.x / reference_.x, rh = screen.y / reference_.y;
  switch (match_) {
    case ScreenMatchMode::Expand:
      return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
      return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending logarithms lets opposite ratios cancel: 2 and 0.5 matched halfway give 1, where a
      // plain average would give 1.25.
      float logW = std::log2(rw), logH = std::log2(rh);
      return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, matchWidthOrHeight_));
    }
  }
}

void CanvasScaler::Apply() {
  if (!gameObject()) return;
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Must be the same area that UpdatePlacement divides by the factor, so a camera drawing to part
  // of the screen is measured by that part.
  if (canvas->renderMode() == RenderMode::ScreenSpaceCamera && canvas->worldCamera())
    screen = canvas->worldCamera()->pixelRect().size();
  canvas->SetScaleFactor(ComputeScaleFactor(screen));
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

namespace {
// Visits the enabled groups from the object upwards. A group that ignores its parents ends the
// walk only after the other groups on its own object have been visited. A null object visits
// nothing, which leaves the callers with their starting values: alpha 1, interactable and
// blocking.
template <class F>
void ForGroups(const GameObject* object, F&& f) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled() || g->IsMarkedForDestroy()) continue;
      f(g);
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1;
  ForGroups(object, [&](CanvasGroup* g) { a *= g->alpha(); });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* object) {
  bool v = true;
  ForGroups(object, [&](CanvasGroup* g) { v = v && g->interactable(); });
  return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* object) {
  bool v = true;
  ForGroups(object, [&](CanvasGroup* g) { v = v && g->blocksRaycasts(); });
  return v;
}

}  // namespace engine
