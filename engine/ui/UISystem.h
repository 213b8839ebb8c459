#pragma once
// Internal to engine/ui: the per-app wiring (layout pass, draw source) and the walk of a canvas tree that
// drawing and pointer hits share, so both see the same order, alpha, clipping and sorting.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine::detail {

// Installs the UI's frame steps in the running app (once per app).
void EnsureUIInstalled();
void RegisterCanvas(Canvas* c);
void UnregisterCanvas(Canvas* c);
const std::vector<Canvas*>& EnabledCanvases();
void RegisterLayoutController(Behaviour* b);
void UnregisterLayoutController(Behaviour* b);
// Scalers, root placement and layout of every canvas.
void RunLayoutPass();
const std::vector<Behaviour*>& LayoutControllers();

struct UIVisit {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  int layer = 0, order = 0;
  bool clipped = false;
  Rect clip;  // in the root canvas's local space
  bool raycaster = false;  // the nearest canvas has an enabled raycaster
  bool hideOwnGraphic = false;
  Canvas* canvas = nullptr;
  int depth = 0;  // position in the walk: later is drawn above
};

Rect Intersect(Rect a, Rect b);

// Narrows the walk's clip to `t`'s rectangle.
inline void ClipTo(const RectTransform* rootRt, Transform* t, UIVisit& s) {
  auto* mrt = dynamic_cast<RectTransform*>(t);
  if (!mrt) return;
  Vector3 w[4];
  mrt->GetWorldCorners(w);
  Vector3 a = rootRt->InverseTransformPoint(w[0]), b = rootRt->InverseTransformPoint(w[2]);
  Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  s.clip = s.clipped ? Intersect(s.clip, r) : r;
  s.clipped = true;
}

// Calls f(graphic, state) for every enabled graphic of active objects under `root`, in draw order.
template <class F>
void VisitNode(const RectTransform* rootRt, Transform* t, UIVisit s, int& counter, F& f) {
  GameObject* g = t->gameObject();
  if (!g->activeSelf()) return;
  Graphic* graphics[4];
  int ng = 0;
  bool hideOwn = false;
  for (const auto& cp : g->components()) {
    Component* c = cp.get();
    if (c->IsMarkedForDestroy()) continue;
    if (auto* gr = dynamic_cast<Graphic*>(c)) {
      if (gr->enabled() && ng < 4) graphics[ng++] = gr;
    } else if (auto* grp = dynamic_cast<CanvasGroup*>(c)) {
      if (!grp->enabled()) continue;
      if (grp->ignoreParentGroups()) {
        s.alpha = grp->alpha();
        s.interactable = grp->interactable();
        s.blocksRaycasts = grp->blocksRaycasts();
      } else {
        s.alpha *= grp->alpha();
        s.interactable = s.interactable && grp->interactable();
        s.blocksRaycasts = s.blocksRaycasts && grp->blocksRaycasts();
      }
    } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
      if (!cv->enabled()) continue;
      if (cv != s.canvas) {
        s.canvas = cv;
        s.raycaster = false;
        if (cv->overrideSorting()) {
          s.layer = SortingLayer::GetLayerValueFromName(cv->sortingLayerName());
          s.order = cv->sortingOrder();
        }
      }
      s.raycaster = s.raycaster || [&] {
        auto* r = g->GetComponent<GraphicRaycaster>();
        return r && r->enabled();
      }();
    } else if (auto* rm = dynamic_cast<RectMask2D*>(c); rm && rm->enabled()) {
      ClipTo(rootRt, t, s);
    } else if (auto* mk = dynamic_cast<Mask*>(c); mk && mk->enabled()) {
      ClipTo(rootRt, t, s);
      hideOwn = !mk->showMaskGraphic();
    }
  }
  for (int i = 0; i < ng; ++i) {
    s.depth = counter++;
    s.hideOwnGraphic = hideOwn;
    f(graphics[i], s);
  }
  s.hideOwnGraphic = false;
  for (Transform* child : t->children()) VisitNode(rootRt, child, s, counter, f);
}

template <class F>
void VisitCanvas(Canvas* root, F&& f) {
  auto* rt = root->rectTransform();
  if (!rt || !root->gameObject()->activeInHierarchy()) return;
  UIVisit s;
  s.canvas = root;
  s.layer = SortingLayer::GetLayerValueFromName(root->sortingLayerName());
  s.order = root->sortingOrder();
  s.alpha = CanvasGroup::EffectiveAlpha(root->gameObject()->transform()->parent()
                                            ? root->gameObject()->transform()->parent()->gameObject()
                                            : nullptr);
  int counter = 0;
  // The root's own object is visited like any other; its canvas is already `s.canvas`.
  auto* r = root->gameObject()->GetComponent<GraphicRaycaster>();
  s.raycaster = r && r->enabled();
  VisitNode(rt, rt, s, counter, f);
}

}  // namespace engine::detail
