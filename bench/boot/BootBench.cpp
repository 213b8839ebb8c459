// The boot from the first scene to the end of the loading steps, headless on a manual clock: the CPU time of
// each run (no clock request: the device's time is taken on the next frame, so no wait is counted).
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/boot/Init.h"
#include "game/boot/LoadingSteps.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/PlatformHooks.h"
#include "game/startup/TimeManager.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_boot";
  engine::Application::SetHeadless(true);
  engine::Application::SetStreamingAssetsPath(kStreamingAssetsPath);
  engine::Application::SetPersistentDataPath(data);
  engine::Log::SetConsoleEnabled(false);
  std::printf("boot to the end of loading, CPU ms per run:");
  for (int run = 0; run < 5; ++run) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::App app;
    engine::PlayerPrefs::Open(data / "prefs.sqlite");
    engine::Resources::AddPackedContent(std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile);
    InstallPlatformHooks();
    TimeManager::SetServerAddress("");
    RegisterBootScene();
    const double start = CpuSeconds();
    engine::SceneManager::LoadScene(kBootScene);
    int frames = 0;
    BootRecord& record = app.Use<BootRecord>();
    while (!record.finished && record.error.empty() && frames < 600) {
      app.Step(1.0f / 60.0f);
      ++frames;
    }
    const double cpu = CpuSeconds() - start;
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
