#pragma once
// What is waiting for the canvases' next update: rect transforms marked for a layout rebuild and graphics marked
// for a new mesh, each once, in the order marked. Layout and drawing are recomputed every frame regardless, so
// the lists only record what changed since the last update; the Layout slot empties them after its pass. Only
// active, enabled graphics are recorded. The lists belong to the run (one registry per App).
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class RectTransform;

// Weak: an element destroyed while it waits reads as null at its place.
class CanvasElementQueue {
 public:
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  Component* operator[](size_t i) const { return items_[i].get(); }
  // False when it is already waiting.
  bool Add(Component* element);
  void Clear();

 private:
  std::vector<Ref<Component>> items_;
  std::unordered_set<int> ids_;
};

class CanvasUpdateRegistry {
 public:
  // The running app's registry.
  static CanvasUpdateRegistry& instance();
  static void RegisterCanvasElementForLayoutRebuild(RectTransform* rect);
  static void RegisterCanvasElementForGraphicRebuild(Graphic* graphic);

  const CanvasElementQueue& layoutRebuildQueue() const { return layout_; }
  const CanvasElementQueue& graphicRebuildQueue() const { return graphic_; }
  // The canvases have been brought up to date.
  void Drain();

 private:
  CanvasElementQueue layout_, graphic_;
};

}  // namespace engine
