// The main island as a player meets it: the whole boot of the game process, from its start to the first playable
// frame of the island (the game run headless, ending when a script finds the board built and shown), the CPU time
// of a drawn island frame in the software renderer at 1080 × 1920, and the resident memory with the island drawn.
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/HeadlessBoot.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"

namespace {

// This process's CPU time in ms, to the nanosecond (getrusage counts in scheduler ticks).
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Resident memory of this process, in MB.
double ResidentMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

#ifdef GAME_BINARY
// One run of the game process to the first playable frame; its CPU seconds (user and system), or -1.
double WholeBoot(const std::filesystem::path& data, const std::filesystem::path& script) {
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::fflush(stdout);  // the child must not write what this process has buffered
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(GAME_BINARY, GAME_BINARY, "--headless", "--data", data.c_str(), "--clock-server", "", "--frames", "3000",
          "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
#endif

}  // namespace

int main() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_island";
#ifdef GAME_BINARY
  {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "bench_island_script.json";
    std::ofstream(script) << R"([{"do": "wait", "for": "board"}])";
    std::vector<double> runs;
    std::printf("whole boot of the game process to the island's first playable frame, CPU ms per run:");
    for (int run = 0; run < 7; ++run) {
      const double cpu = WholeBoot(data / "process", script);
      if (cpu < 0) {
        std::printf("\nthe game did not reach the island\n");
        return 1;
      }
      runs.push_back(cpu * 1000);
      std::printf(" %.0f", cpu * 1000);
    }
    std::printf("; median %.0f (budget 300, aim 150)\n", Median(runs));
    std::filesystem::remove(script);
  }
#endif

  // The frame a returning player sees: a first start's consent dialog would be measured over the island.
  setenv("MERGE_ISLANDS_ADS", "off", 1);
  bench::SetUpHeadless(data);
  bench::ResetDataFolder(data);
  engine::App app;
  bench::PrepareBootRun(data);
  engine::SceneManager::LoadScene(kBootScene);
  auto shown = [] {
    UIMap* map = BoardScene::Get().map.get();
    return map && map->built();
  };
  for (int frames = 0; !shown() && frames < 1200; ++frames) app.Step(1.0f / 60.0f);
  if (!shown()) {
    std::printf("the island was not built\n");
    return 1;
  }
  for (int i = 0; i < 180; ++i) app.Step(1.0f / 60.0f);  // the loading cover goes, the first glides end

  auto display = engine::Display::CreateOffscreen(1080, 1920);
  if (!display) return 1;
  engine::RenderPipeline::SetRenderer(&display->renderer());
  for (int i = 0; i < 30; ++i) app.Step(1.0f / 60.0f);  // first uploads and caches
  std::vector<double> frames;
  for (int i = 0; i < 300; ++i) {
    const double start = CpuMs();
    app.Step(1.0f / 60.0f);
    frames.push_back(CpuMs() - start);
  }
  double sum = 0;
  for (double f : frames) sum += f;
  std::printf("drawn island frame at 1080x1920 (software), CPU ms: median %.2f, mean %.2f (budget 4)\n",
              Median(frames), sum / frames.size());
  std::printf("resident memory with the island drawn: %.0f MB (budget 150)\n", ResidentMb());
  engine::RenderPipeline::SetRenderer(nullptr);
  std::filesystem::remove_all(data);
  return 0;
}
