#pragma once
// Keeps the root canvas fitted to the screen, every frame: a screen relatively wider than 1920 × 1080 matches
// height (all 1080 units of height show, extra width is revealed), a taller one matches width. `windowRate()` is
// the factor from reference units to screen pixels on the limiting axis; the boards read it for their
// on-screen tests.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasScaler;
}

class ScreenRatio : public engine::Cloneable<ScreenRatio, engine::MonoBehaviour> {
 public:
  // Of the run: 1 until a ScreenRatio has measured a screen.
  static float windowRate();
  static float screenRate();

  float rateW = 1;
  float rateH = 1;
  float width = 1920;
  float height = 1080;
  engine::Ref<engine::CanvasScaler> canvasScaler;

  void Awake() override;
  void Update() override;
  // A screen side of zero pixels (a window being made or minimised) leaves every ratio as it was.
  void Scale();
};
