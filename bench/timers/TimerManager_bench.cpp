// The wheel's costs: filing and cancelling touch one slot; a frame costs its jiffies, whatever is pending.
#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "game/startup/TimerManager.h"

namespace {

void BM_AddThenDelete(benchmark::State& state) {
  engine::App app;
  TimerManager::Init();
  for (auto _ : state) {
    int id = TimerManager::Add(static_cast<float>(state.iterations() % 600), [](int) {});
    TimerManager::Delete(id);
  }
}
BENCHMARK(BM_AddThenDelete);

// One 1/60 s frame with `range(0)` timers pending over the next hours, a hundred of them repeating each second.
void BM_FrameWithPendingTimers(benchmark::State& state) {
  engine::App app;
  TimerManager::Init();
  const int pending = static_cast<int>(state.range(0));
  for (int i = 0; i < pending; ++i) TimerManager::Add(10.0f + static_cast<float>(i % 7200), [](int) {});
  for (int i = 0; i < 100; ++i) TimerManager::Add(0.01f * static_cast<float>(i), 1.0f, [](int) { return true; });
  for (auto _ : state) TimerManager::tick(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithPendingTimers)->Arg(1000)->Arg(100000);

}  // namespace
