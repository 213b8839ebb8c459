// Play on a small main board with real tile and piece views, headless with the null renderer: a merge of 15
// equal pieces, from the group search at the drop to the frame its results stand in (0.2 s of flight at 60
// frames a second, then one frame).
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

}  // namespace

BENCHMARK(BM_MergeOf15Pieces)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
