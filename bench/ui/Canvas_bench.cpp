// One frame of a canvas with 500 images and 100 labels: layout pass, draw list, sorting and the back end.
// Target: under 2 ms of CPU a frame with the software renderer. Measured at the size of the desktop window
// (540 × 960, what the game draws on a 1080-line desktop) and at the phone's full 1080 × 1920, where clearing
// the 8 MB picture alone takes about 0.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

void BuildCanvas() {
  auto tex = Texture::Create(32, 32, "icon");
  tex->Fill(Color(1, 1, 1, 1));
  auto sprite = Sprite::Create(tex);
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  root->AddComponent<GraphicRaycaster>();
  // 20 panels of 25 icons and 5 labels each, as a shop or codex page would hold.
  for (int p = 0; p < 20; ++p) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel " + std::to_string(p), root->transform());
    auto* prt = panel->transformAs<RectTransform>();
    prt->SetSizeDelta({500, 180});
    prt->SetAnchoredPosition({(p % 2) * 520.0f - 260, (p / 2) * 190.0f - 860});
    for (int i = 0; i < 25; ++i) {
      GameObject* g = GameObject::CreateWith<RectTransform>("Icon", prt);
      auto* rt = g->transformAs<RectTransform>();
      rt->SetSizeDelta({36, 36});
      rt->SetAnchoredPosition({(i % 12) * 40.0f - 220, (i / 12) * 40.0f - 60});
      auto* img = g->AddComponent<Image>();
      img->SetSprite(sprite);
      img->SetColor(Color::FromBytes(static_cast<uint8_t>(40 + i * 8), static_cast<uint8_t>(100 + p * 7), 200));
    }
    for (int i = 0; i < 5; ++i) {
      GameObject* g = GameObject::CreateWith<RectTransform>("Label", prt);
      auto* rt = g->transformAs<RectTransform>();
      rt->SetSizeDelta({240, 30});
      rt->SetAnchoredPosition({(i % 2) * 250.0f - 120, 60.0f - (i / 2) * 30});
      auto* t = g->AddComponent<Text>();
      t->SetFontSize(24);
      t->SetText("Item " + std::to_string(p * 5 + i) + " x" + std::to_string(i + 1));
    }
  }
}

void BM_CanvasFrame_SoftwareRenderer(benchmark::State& state) {
  App app;
  auto display = Display::CreateOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RenderPipeline::SetRenderer(&display->renderer());
  BuildCanvas();
  app.RunFrames(3);  // uploads and text images are made once
  for (auto _ : state) app.Step();
  state.counters["drawn"] = RenderPipeline::lastFrame().drawn;
  RenderPipeline::SetRenderer(nullptr);
}
BENCHMARK(BM_CanvasFrame_SoftwareRenderer)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The engine's share alone: layout, the canvas walk, the draw list and its sort, into a back end that
// draws nothing.
void BM_CanvasFrame_NullRenderer(benchmark::State& state) {
  App app;
  Screen::SetResolution(1080, 1920);
  NullRenderer null;
  RenderPipeline::SetRenderer(&null);
  BuildCanvas();
  app.RunFrames(3);
  for (auto _ : state) app.Step();
  RenderPipeline::SetRenderer(nullptr);
}
BENCHMARK(BM_CanvasFrame_NullRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
