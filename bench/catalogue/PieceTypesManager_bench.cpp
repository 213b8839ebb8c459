// The piece type catalogue: building it in the first loading step (target: under 5 ms) and the lookups the
// event islands and the main board make per piece.
#include <benchmark/benchmark.h>

#include "game/catalogue/PieceTypesManager.h"

namespace {

void BM_Init(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh manager each iteration, so every pass times a full build, with construction and
    // destruction included.
    PieceTypesManager manager;
    manager.Init();
    benchmark::DoNotOptimize(manager.pieceTypes().get());
  }
}
BENCHMARK(BM_Init)->Unit(benchmark::kMicrosecond);

const PieceTypesManager& Built() {
  static PieceTypesManager manager;
  // The comma expression runs Init once, on the first call, and yields true; later calls return
  // the same built manager, so the lookup benchmarks share one catalogue.
  static const bool built = (manager.Init(), true);
  (void)built;
  return manager;
}

void BM_GetPieceTypeByObid(benchmark::State& state) {
  const PieceTypesManager& manager = Built();
  const char* names[] = {"H4_OB10_B", "MN_A", "CR_A1", "LM", "no such piece"};
  size_t i = 0;
  // The index cycles through the five names, so the reported time is an average over them, the
  // unknown name included.
  for (auto _ : state) benchmark::DoNotOptimize(manager.GetPieceTypeByObid(names[i++ % 5]));
}
BENCHMARK(BM_GetPieceTypeByObid);

void BM_GetPieceTypeByLevel(benchmark::State& state) {
  const PieceTypesManager& manager = Built();
  PieceTypePtr entry = manager.GetPieceTypeByObid("L3Fake");
  int32_t level = 0;
  // Levels run 0 to 99 and start again: the 101st call asks for level 0. The entry is fetched
  // before the loop, so its lookup by name is not timed.
  for (auto _ : state) benchmark::DoNotOptimize(manager.GetPieceTypeByLevel(*entry, level++ % 100));
}
BENCHMARK(BM_GetPieceTypeByLevel);

void BM_GetPieceTypeMaxLevel(benchmark::State& state) {
  const PieceTypesManager& manager = Built();
  PieceTypePtr entry = manager.GetPieceTypeByObid("H4_OB10_B");
  for (auto _ : state) benchmark::DoNotOptimize(manager.GetPieceTypeMaxLevel(*entry));
}
BENCHMARK(BM_GetPieceTypeMaxLevel);

}  // namespace
