#include "game/panels/UICanvasRebuild.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"

namespace {

void LogRebuilds(const engine::CanvasElementQueue* queue) {
  if (!queue) return;
  // By index against the current count: a message handler may mark more elements while this walks.
  for (size_t i = 0; i < queue->size(); ++i) {
    engine::Component* element = (*queue)[i];
    if (!element) continue;  // destroyed while waiting
    engine::Transform* t = element->transform();
    auto* graphic = t ? t->gameObject()->GetComponent<engine::Graphic>() : nullptr;
    if (!graphic) continue;
    // A graphic outside every canvas has nothing to rebuild on.
    engine::Canvas* canvas = graphic->canvas();
    if (!canvas) continue;
    engine::Log::Info(t->gameObject()->name() + " caused a mesh rebuild of " + canvas->gameObject()->name());
  }
}

}  // namespace

void UICanvasRebuild::Awake() {
  auto& registry = engine::CanvasUpdateRegistry::instance();
  m_LayoutRebuildQueue = &registry.layoutRebuildQueue();
  m_GraphicRebuildQueue = &registry.graphicRebuildQueue();
}

void UICanvasRebuild::Update() {
  LogRebuilds(m_LayoutRebuildQueue);
  LogRebuilds(m_GraphicRebuildQueue);
}
