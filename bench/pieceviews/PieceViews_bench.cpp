// One frame of the main island's board with 300 piece views (budget: 1 ms of CPU on the desktop): culling in
// the fixed steps, the views' own updates, layout and the canvas walk, headless with the null renderer.
// Two thirds of the views stand on screen, the rest beyond its edge, as on a scrolled board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/common/PieceViewsHeadless.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/panels/LayerManager.h"
#include "game/pieceviews/UIPiece.h"

namespace {

void BM_BoardFrameWith300PieceViews(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::App app;
  engine::Transform* layer = bench::SetUpPieceViews();
  // The board's scene root: the UI camera culls, the views' layer is the board canvas. The views stand on no
  // cell, which reads as a clear one.
  auto* control = engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
  control->gameCamera = engine::Ref<engine::Camera>(LayerManager::Instance()->GetUICamera());
  control->uiGameCanvas = engine::Ref<engine::Transform>(layer);
  app.Step();

  engine::Camera* camera = LayerManager::Instance()->GetUICamera();
  std::vector<std::unique_ptr<MergeObject>> models;
  const Define::BuildingType types[] = {Define::BuildingType::A, Define::BuildingType::B, Define::BuildingType::C};
  for (int i = 0; i < 300; ++i) {
    models.push_back(std::make_unique<Building>(types[i % 3], 1 + i % 5));
    const float x = 60.0f + 90.0f * static_cast<float>(i % 18), y = 60.0f + 90.0f * static_cast<float>(i / 18);
    engine::Vector3 world = camera->ScreenToWorldPoint({x, y, 0});
    world.z = layer->position().z;
    UIPiece* view = UIPiece::Create(layer, models.back().get(), {});
    view->SetPosition(world);
    view->Init();
  }
  app.RunFrames(3);  // culling settled, layout done once

  for (auto _ : state) app.Step(1.0f / 60.0f);
  state.counters["views"] = 300;
}

}  // namespace

BENCHMARK(BM_BoardFrameWith300PieceViews)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
