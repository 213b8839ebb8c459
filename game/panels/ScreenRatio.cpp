/*
 * Measures the screen against 1920 × 1080 on every update, sets the canvas scaler to match and
 * publishes the smaller ratio through a module that the static getters read.
 */
#include "game/panels/ScreenRatio.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace {
struct ScreenRatioState final : engine::Module {
  float windowRate = 1;
  float screenRate = 1;
};
}  // namespace

float ScreenRatio::windowRate() { return engine::Use<ScreenRatioState>().windowRate; }
float ScreenRatio::screenRate() { return engine::Use<ScreenRatioState>().screenRate; }

void ScreenRatio::Awake() {
  canvasScaler = gameObject()->GetComponent<engine::CanvasScaler>();
  // Comes from the width and height fields, not the measured screen: about 1.78 with their
  // defaults.
  engine::Use<ScreenRatioState>().screenRate = width / height;
  Scale();
}

void ScreenRatio::Update() { Scale(); }

void ScreenRatio::Scale() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w <= 0 || h <= 0) return;
  rateW = static_cast<float>(w) / 1920.0f;
  rateH = static_cast<float>(h) / 1080.0f;
  const bool wider = rateW > rateH;
  // A 2400 × 1080 screen gives 1.25 and 1, so the rate is 1 and height is matched.
  engine::Use<ScreenRatioState>().windowRate = wider ? rateH : rateW;
  if (canvasScaler) canvasScaler->SetMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}
