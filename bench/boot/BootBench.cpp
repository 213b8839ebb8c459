// The boot from the first scene to the end of the loading steps, headless on a manual clock: the CPU time of
// each run (no clock request: the device's time is taken on the next frame, so no wait is counted).
#include <cstdio>
#include <filesystem>

#include "bench/common/HeadlessBoot.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/boot/Init.h"
#include "game/boot/LoadingSteps.h"

int main() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_boot";
  bench::SetUpHeadless(data);
  std::printf("boot to the end of loading, CPU ms per run:");
  for (int run = 0; run < 5; ++run) {
    bench::ResetDataFolder(data);
    engine::App app;
    bench::PrepareBootRun(data);
    const double start = bench::CpuSeconds();
    engine::SceneManager::LoadScene(kBootScene);
    int frames = 0;
    BootRecord& record = app.Use<BootRecord>();
    while (!record.finished && record.error.empty() && frames < 600) {
      app.Step(1.0f / 60.0f);
      ++frames;
    }
    const double cpu = bench::CpuSeconds() - start;
    if (!record.finished) {
      std::printf("\nboot did not finish: %s\n", record.error.c_str());
      return 1;
    }
    std::printf(" %.1f (%d frames)", cpu * 1000, frames);
  }
  std::printf("\n");
  std::filesystem::remove_all(data);
  return 0;
}
