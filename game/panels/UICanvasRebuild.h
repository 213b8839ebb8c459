#pragma once
// A diagnostic: every frame it logs which canvas elements are waiting for a rebuild and which canvas each one's
// graphic will rebuild. It only reads the run's pending lists, which it shares with the UI (never copies).
#include "engine/core/MonoBehaviour.h"

namespace engine {
class CanvasElementQueue;
}

class UICanvasRebuild : public engine::Cloneable<UICanvasRebuild, engine::MonoBehaviour> {
 public:
  void Awake() override;
  void Update() override;

  const engine::CanvasElementQueue* m_LayoutRebuildQueue = nullptr;
  const engine::CanvasElementQueue* m_GraphicRebuildQueue = nullptr;
};
