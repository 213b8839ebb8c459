// A 200-object panel template: parsing its file, and building a copy of it (every object, component and field,
// references resolved, hooks run), as a panel open does.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/templates/EngineTemplates.h"

namespace {

// 22 rows of a shop list under a canvas, each a row with a priced button, a title, an icon, a toggle and a
// slider (9 objects a row): 200 objects.
std::string PanelJson() {
  std::string rows;
  for (int i = 0; i < 22; ++i) {
    // The literal is closed and reopened around `n`, `row` and the offset, so each row gets its
    // own values. Every row but the first starts with a comma, which keeps the array valid. Row 3
    // sits at y = -390: 130 a row, which is its height of 120 plus the layout group's spacing of
    // 10.
    std::string n = std::to_string(i);
    // References in the fields are written as paths from below the root, so row 3's button targets
    // "Rows/Row3/Buy". Renaming "Rows", a row or one of the referenced children means changing
    // these paths too.
    std::string row = "Rows/Row" + n;
    rows += std::string(i ? "," : "") + R"({"name": "Row)" + n + R"(", "transform": {"type": "RectTransform",
      "sizeDelta": [900, 120], "anchoredPosition": [0, )" + std::to_string(-130 * i) + R"(]},
      "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 0.5]}}, {"type": "LayoutElement",
        "fields": {"preferredHeight": 120}}],
      "children": [
        {"name": "Buy", "transform": {"type": "RectTransform", "sizeDelta": [200, 80]},
         "components": [{"type": "Image"}, {"type": "Button", "fields": {"targetGraphic": ")" + row + R"(/Buy"}}],
         "children": [{"name": "Price", "transform": {"type": "RectTransform"},
                       "components": [{"type": "Text", "fields": {"text": "120", "fontSize": 40}}]}]},
        {"name": "Title", "transform": {"type": "RectTransform"},
         "components": [{"type": "Text", "fields": {"text": "Item )" + n + R"(", "alignment": "MiddleLeft"}}]},
        {"name": "Icon", "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
         "components": [{"type": "Image", "fields": {"preserveAspect": true}}]},
        {"name": "Pick", "transform": {"type": "RectTransform"},
         "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"graphic": ")" + row + R"(/Pick/Mark"}}],
         "children": [{"name": "Mark", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]},
        {"name": "Amount", "transform": {"type": "RectTransform"},
         "components": [{"type": "Image"}, {"type": "Slider", "fields": {"fillRect": ")" + row + R"(/Amount/Fill",
           "maxValue": 10, "wholeNumbers": true, "value": 3}}],
         "children": [{"name": "Fill", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]}
      ]})";
  }
  // The root and "Rows" add two objects to the 22 × 9 in the rows, which makes the 200.
  return R"({"name": "UIShopBench", "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
    "children": [{"name": "Rows", "transform": {"type": "RectTransform"},
      "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 10}}], "children": [)" +
         rows + "]}]}";
}

// Counts the object itself plus its whole subtree, depth first: a leaf gives 1, a shop row gives
// 9.
int CountObjects(const engine::GameObject* g) {
  int n = 1;
  for (const engine::Transform* child : g->transform()->children()) n += CountObjects(child->gameObject());
  return n;
}

void BM_ParsePanelTemplate(benchmark::State& state) {
  // Built once before the loop, so joining the strings is not part of the measured parse.
  const std::string text = PanelJson();
  for (auto _ : state) benchmark::DoNotOptimize(engine::GameObjectTemplate::Parse("UIShopBench", text));
}
BENCHMARK(BM_ParsePanelTemplate)->Unit(benchmark::kMicrosecond);

void BM_InstantiatePanelTemplate(benchmark::State& state) {
  engine::RegisterEngineTemplates();
  engine::App app;
  // Parsed once; the loop measures only the copies made from this one template.
  auto panel = engine::GameObjectTemplate::Parse("UIShopBench", PanelJson());
  int objects = 0;
  for (auto _ : state) {
    engine::GameObject* root = panel->Instantiate();
    // Counting and destroying are kept off the clock. Each copy goes before the next is made, so
    // the scene does not grow with the number of iterations.
    state.PauseTiming();
    objects = CountObjects(root);
    engine::Object::DestroyImmediate(root);
    state.ResumeTiming();
  }
  // The count of the last copy, reported so that a change in the panel's size shows beside the
  // time.
  state.counters["objects"] = objects;
}
BENCHMARK(BM_InstantiatePanelTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
