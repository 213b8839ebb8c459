// Play on a main board with real tile and piece views, headless with the null renderer: a merge of 15 equal
// pieces, from the group search at the drop to the frame its results stand in (0.2 s of flight at 60 frames a
// second, then one frame); and one frame among 300 pieces while a piece is dragged (its hover check and the
// frame's work).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/PieceViewsHeadless.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/testing/BoardRows.h"

namespace {

constexpr int kSide = 8;

void BM_MergeOf15Pieces(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::App app;
  bench::SetUpPieceViews();
  board::testing::SeedBoard(board::testing::ParseRows(std::vector<std::string>(kSide, ". . . . . . . .")));
  UIMap* map = engine::GameObject::Create("UIMap")->AddComponent<UIMap>();
  for (int i = 0; i < 10 && !map->built(); ++i) app.Step();
  if (!map->built()) {
    state.SkipWithError("the board was not built");
    return;
  }
  const std::string obid = Plant(Define::PlantType::A, 2).obid;

  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < map->tileCount(); ++i) map->GetGrassByIndex(i)->RemovePiece(true);
    // A block of 5 by 3; the dragged piece stands at its corner, the drop is beside it.
    for (int y = 1; y <= 3; ++y)
      for (int x = 1; x <= 5; ++x)
        PieceManager::Instance()->CreatePieceById(obid, map->GetGrassByXY(x, y)->tile, nullptr, CreatePieceSource::Normal,
                                                  nullptr, false);
    app.Step(1.0f / 60.0f);
    state.ResumeTiming();

    UIGrass* drop = map->GetGrassByXY(2, 1);
    map->linkGrasses = map->FindPiecesForMerge(drop, map->GetGrassByXY(1, 1), map->GetPieceByGrass(drop));
    if (map->linkGrasses.size() != 15) {
      state.SkipWithError("the block did not form a group of 15");
      return;
    }
    map->MergePieceCon();
    for (int frame = 0; frame < 14; ++frame) app.Step(1.0f / 60.0f);
  }
  state.counters["group"] = 15;
}

void BM_FrameWhileDraggingAmong300Pieces(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::App app;
  bench::SetUpPieceViews();
  // 20 by 16 tiles, 300 of them holding producers of three lines and levels, the rest free.
  constexpr const char* kIds[] = {"PR_A1", "PR_A2", "PR_B1", "PR_B2", "PR_C1"};
  std::vector<std::string> rows;
  for (int y = 0, n = 0; y < 16; ++y) {
    std::string row;
    for (int x = 0; x < 20; ++x, ++n) row += (x ? " " : "") + std::string(n < 300 ? kIds[(n * 7) % 5] : ".");
    rows.push_back(row);
  }
  board::testing::SeedBoard(board::testing::ParseRows(rows));
  UIMap* map = engine::GameObject::Create("UIMap")->AddComponent<UIMap>();
  for (int i = 0; i < 10 && !map->built(); ++i) app.Step();
  if (!map->built() || map->grassPieceMap.size() < 300) {
    state.SkipWithError("the board of 300 pieces was not built");
    return;
  }
  map->currentPiece = map->GetPieceAt(0);
  map->IsDraging = true;
  int step = 0;
  for (auto _ : state) {
    // The finger sweeps over the board, a tile every frame.
    UIGrass* over = map->GetGrassByXY(step % 20, (step / 20) % 16);
    ++step;
    map->MovePieceByDrag(over->transform()->position());
    app.Step(1.0f / 60.0f);
  }
  state.counters["pieces"] = static_cast<double>(map->grassPieceMap.size());
}

}  // namespace

BENCHMARK(BM_FrameWhileDraggingAmong300Pieces)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MergeOf15Pieces)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
