#pragma once
// What the benches that boot the game share: the process's CPU time, and a headless run set up as the app sets
// one up (packed content, platform hooks, the boot scene), with no clock request so no wait is counted.
#include <sys/resource.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/boot/Init.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/PlatformHooks.h"
#include "game/startup/TimeManager.h"

namespace bench {

inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Once per process: headless, the built content, the data folder, a quiet console.
inline void SetUpHeadless(const std::filesystem::path& data) {
  engine::Application::SetHeadless(true);
  engine::Application::SetStreamingAssetsPath(kStreamingAssetsPath);
  engine::Application::SetPersistentDataPath(data);
  engine::Log::SetConsoleEnabled(false);
}

// Once per run, inside its App: an empty data folder with its store open, then what the app installs before its
// first scene. The boot scene is then ready to load.
inline void PrepareBootRun(const std::filesystem::path& data) {
  engine::PlayerPrefs::Open(data / "prefs.sqlite");
  engine::Resources::AddPackedContent(std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile);
  InstallPlatformHooks();
  TimeManager::SetServerAddress("");
  RegisterBootScene();
}

// Empties the data folder before a run's App is made (the store opens there).
inline void ResetDataFolder(const std::filesystem::path& data) {
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
}

}  // namespace bench
