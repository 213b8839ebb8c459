// One frame of 300 icons drawn with a material, as a shop or codex page of greyed rows would hold: the draw list,
// the recolour cache lookups and the back end. Variants: no material (the baseline), one shared grey material,
// an HSV material of each icon's own with equal settings (they share their copies), and a hue changed every frame
// on a shared material (every frame makes a new copy: the cost of an animated property).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
using namespace engine;

enum class Look { None, SharedGrey, OwnHsv, AnimatedHue };

// 300 icons of 64 × 64 texels in 15 rows of 20; the materials they use.
std::vector<std::shared_ptr<Material>> BuildIcons(Look look) {
  auto tex = Texture::Create(64, 64, "icon");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, Color(x / 63.0f, y / 63.0f, 0.5f, (x + y) % 7 ? 1.0f : 0.5f));
  tex->Apply();
  auto sprite = Sprite::Create(tex);
  // Laid out for the phone's 1080 pixels across, scaled to the screen.
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>()->SetScaleFactor(static_cast<float>(Screen::width()) / 1080.0f);
  std::vector<std::shared_ptr<Material>> materials;
  if (look == Look::SharedGrey) materials.push_back(Material::Create(Shader::Find("UI/Gray"), "Gray"));
  if (look == Look::AnimatedHue) materials.push_back(Material::Create(Shader::Find("UI/ColorGradation_HSV")));
  auto hsv = Material::Create(Shader::Find("UI/ColorGradation_HSV"), "ColorGradation_HSV");
  for (int i = 0; i < 300; ++i) {
    GameObject* g = GameObject::CreateWith<RectTransform>("Icon", root->transform());
    auto* rt = g->transformAs<RectTransform>();
    rt->SetSizeDelta({48, 48});
    rt->SetAnchoredPosition({(i % 20) * 52.0f - 500, (i / 20) * 110.0f - 800});
    auto* img = g->AddComponent<Image>();
    img->SetSprite(sprite);
    if (look == Look::OwnHsv) {
      materials.push_back(Material::Instantiate(*hsv));
      materials.back()->SetFloat("_Saturation", 0);
    }
    if (!materials.empty()) img->SetMaterial(materials.back());
  }
  return materials;
}

void Run(benchmark::State& state, Renderer& renderer, App& app) {
  const Look look = static_cast<Look>(state.range(0));
  RenderPipeline::SetRenderer(&renderer);
  auto materials = BuildIcons(look);
  app.RunFrames(3);  // uploads and copies are made once
  float hue = 0;
  for (auto _ : state) {
    if (look == Look::AnimatedHue) materials[0]->SetFloat("_Hue", hue += 1);
    app.Step();
  }
  state.counters["drawn"] = RenderPipeline::lastFrame().drawn;
  state.counters["copies/frame"] = RenderPipeline::lastFrame().recoloured;
  RenderPipeline::SetRenderer(nullptr);
}

void BM_MaterialIcons_SoftwareRenderer(benchmark::State& state) {
  App app;
  auto display = Display::CreateOffscreen(540, 960);
  Run(state, display->renderer(), app);
}
BENCHMARK(BM_MaterialIcons_SoftwareRenderer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The engine's share alone, into a back end that draws nothing.
void BM_MaterialIcons_NullRenderer(benchmark::State& state) {
  App app;
  Screen::SetResolution(1080, 1920);
  NullRenderer null;
  Run(state, null, app);
}
BENCHMARK(BM_MaterialIcons_NullRenderer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
