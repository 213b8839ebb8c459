/*
 * Keeps the UI state of the running app and does its work in a frame: pointer events, the layout
 * pass and the drawing of canvases. Canvases and layout controllers enter and leave lists held by
 * one UIState, reached through S(); constructing it adds the frame steps and the draw source. The
 * rebuild queues live there too and are emptied right after each layout step.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"

namespace engine::detail {
namespace {

void DrawSource(const Camera* camera, DrawList& list);

// The UI of a run: its canvases and layout controllers, and its steps in the frame (events, layout, drawing).
struct UIState final : Module {
  // Plain pointers that own nothing: an entry stays until its Unregister call, so that must come
  // before the object goes. Registering twice keeps a single entry.
  std::vector<Canvas*> canvases;
  std::vector<Behaviour*> layoutControllers;
  CanvasUpdateRegistry rebuilds;
  explicit UIState(App& app) {
    app.AddStep(Slot::UIEvents, [] {
      if (EventSystem* es = EventSystem::current()) es->Process();
    });
    // Marks made by the pass itself are served by it, so the lists are emptied after it.
    app.AddStep(Slot::Layout, [this] {
      RunLayoutPass();
      rebuilds.Drain();
    });
    RenderPipeline::AddSource(DrawSource);
  }
};

UIState& S() { return Use<UIState>(); }

// Walks the canvas in draw order and lets each visible graphic fill the list through a context of
// its own. The clip is reset to -1, meaning none, before and after, so one canvas's mask can't
// reach the next.
void DrawCanvas(Canvas* root, DrawList& list) {
  RectTransform* rootRt = root->rectTransform();
  int currentClip = -1;
  Rect lastClip;
  bool lastClipped = false;
  list.SetClip(-1);
  VisitCanvas(root, [&](Graphic* g, const UIVisit& s) {
    // Leaving before the clip comparison means a graphic that isn't drawn adds no clip to the
    // list.
    if (s.alpha <= 0 || s.hideOwnGraphic) return;
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    // A clip is added only when it differs from that of the last drawn graphic, so neighbours
    // under one mask share an index.
    if (s.clipped != lastClipped || (s.clipped && !(s.clip == lastClip))) {
      lastClipped = s.clipped;
      lastClip = s.clip;
      if (s.clipped) {
        // The clip rectangle is in the root's local space; mapping all four corners keeps it right
        // when the root is rotated.
        const Vector3 c[4] = {rootRt->TransformPoint({s.clip.xMin(), s.clip.yMin(), 0}),
                              rootRt->TransformPoint({s.clip.xMin(), s.clip.yMax(), 0}),
                              rootRt->TransformPoint({s.clip.xMax(), s.clip.yMax(), 0}),
                              rootRt->TransformPoint({s.clip.xMax(), s.clip.yMin(), 0})};
        currentClip = list.AddClip(c);
      } else {
        currentClip = -1;
      }
    }
    list.SetClip(currentClip);
    rt->rect();  // brings the chain above in step before reading world positions
    Vector3 o = rt->TransformPoint({0, 0, 0});
    // Differences of transformed points carry rotation and scale but no translation: at a scale of
    // 0.5, ax is half a unit long.
    Vector3 ax = rt->TransformPoint({1, 0, 0}) - o;
    Vector3 ay = rt->TransformPoint({0, 1, 0}) - o;
    UIDrawContext ctx(list, o, ax, ay, s.alpha, g->tint(), g->materialForRendering());
    list.SetSort(s.layer, s.order);
    list.SetSource(&g->gameObject()->name());
    g->Populate(ctx);
  });
  list.SetClip(-1);
}

void DrawSource(const Camera* camera, DrawList& list) {
  for (Canvas* root : Canvas::rootCanvases()) {
    bool draw = false;
    // Overlay canvases are drawn only in the call that has no camera, and the other kinds only in
    // calls that have one.
    if (root->drawsAsOverlay()) {
      draw = camera == nullptr;
    } else if (root->renderMode() == RenderMode::ScreenSpaceCamera) {
      draw = camera && camera == root->worldCamera();
    } else {  // world space
      draw = camera && camera->SeesLayer(root->gameObject()->layer());
    }
    if (draw) DrawCanvas(root, list);
  }
}

}  // namespace

void RebuildAllLayouts();  // Layout.cpp

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void EnsureUIInstalled() { S(); }

void RegisterCanvas(Canvas* c) {
  auto& v = S().canvases;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void UnregisterCanvas(Canvas* c) { std::erase(S().canvases, c); }

const std::vector<Canvas*>& EnabledCanvases() { return S().canvases; }

void RegisterLayoutController(Behaviour* b) {
  auto& v = S().layoutControllers;
  if (std::find(v.begin(), v.end(), b) == v.end()) v.push_back(b);
}

void UnregisterLayoutController(Behaviour* b) { std::erase(S().layoutControllers, b); }

const std::vector<Behaviour*>& LayoutControllers() { return S().layoutControllers; }

// Each root is scaled before it is placed, and all roots are placed before any layout is rebuilt.
void RunLayoutPass() {
  for (Canvas* root : Canvas::rootCanvases()) {
    if (auto* scaler = root->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    root->UpdatePlacement();
  }
  RebuildAllLayouts();
}

}  // namespace engine::detail

namespace engine {

bool CanvasElementQueue::Add(Component* element) {
  // The id set refuses an element already queued, while items_ keeps the order of arrival. False
  // means null or a duplicate.
  if (!element || !ids_.insert(element->GetInstanceID()).second) return false;
  items_.emplace_back(element);
  return true;
}

// Both go together: an id left behind would make Add refuse that element from then on.
void CanvasElementQueue::Clear() {
  items_.clear();
  ids_.clear();
}

CanvasUpdateRegistry& CanvasUpdateRegistry::instance() { return detail::S().rebuilds; }

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(RectTransform* rect) { instance().layout_.Add(rect); }

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Graphic* graphic) { instance().graphic_.Add(graphic); }

void CanvasUpdateRegistry::Drain() {
  layout_.Clear();
  graphic_.Clear();
}

}  // namespace engine
