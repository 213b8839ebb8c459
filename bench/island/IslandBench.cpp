// The main island as a player meets it: the whole boot of the game process, from its start to the first playable
// frame of the island (the game run headless, ending when a script finds the board built and shown), the CPU time
// of a drawn island frame in the software renderer at 1080 × 1920 (as played, drawing what changed; drawn whole;
// unchanged), on a new player's island and on the board an hour of play leaves, and the resident memory with the
// island drawn.
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/common/HeadlessBoot.h"
#include "engine/core/App.h"
#include "engine/json/JsonRecord.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/startup/TimeManager.h"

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

// One headless run to the island, with `records` in the store: the CPU time of the frames drawn in software at
// 1080 × 1920 as the island plays (only what changed is drawn again), drawn whole, and not changed at all.
bool DrawnFrames(const std::filesystem::path& data, const char* what,
                 const std::vector<std::pair<std::string, std::string>>& records, std::optional<int64_t> clockStart,
                 bool memory) {
  bench::ResetDataFolder(data);
  engine::App app;
  bench::PrepareBootRun(data);
  for (const auto& [key, record] : records) engine::PlayerPrefs::SetString(key, record);
  TimeManager::SetFallbackTime(clockStart);
  engine::SceneManager::LoadScene(kBootScene);
  auto shown = [] {
    UIMap* map = BoardScene::Get().map.get();
    return map && map->built();
  };
  for (int frames = 0; !shown() && frames < 1200; ++frames) app.Step(1.0f / 60.0f);
  if (!shown()) {
    std::printf("%s was not built\n", what);
    return false;
  }
  for (int i = 0; i < 180; ++i) app.Step(1.0f / 60.0f);  // the loading cover goes, the first glides end

  auto display = engine::Display::CreateOffscreen(1080, 1920);
  if (!display) return false;
  engine::RenderPipeline::SetRenderer(&display->renderer());
  for (int i = 0; i < 30; ++i) app.Step(1.0f / 60.0f);  // first uploads and caches
  auto timed = [](auto&& frame) {
    const double start = CpuMs();
    frame();
    return CpuMs() - start;
  };
  std::vector<double> played, stillSteps, whole, unchanged;
  for (int i = 0; i < 300; ++i) {
    played.push_back(timed([&] { app.Step(1.0f / 60.0f); }));
    if (engine::RenderPipeline::lastFrame().unchanged) stillSteps.push_back(played.back());
  }
  for (int i = 0; i < 100; ++i)
    whole.push_back(timed([&] {
      engine::RenderPipeline::Invalidate();
      app.Step(1.0f / 60.0f);
    }));
  app.Step(1.0f / 60.0f);
  for (int i = 0; i < 100; ++i) unchanged.push_back(timed([&] { engine::RenderPipeline::RenderTo(display->renderer()); }));
  const double resident = ResidentMb();
  // What the surface kept, drawn in parts frame after frame, against the frame drawn whole on a fresh one.
  app.Step(1.0f / 60.0f);
  auto fresh = engine::Display::CreateOffscreen(1080, 1920);
  if (!fresh) return false;
  engine::RenderPipeline::RenderTo(fresh->renderer());
  engine::RenderPipeline::RenderTo(fresh->renderer());
  int differ = 0;
  for (int y = 0; y < 1920; ++y)
    for (int x = 0; x < 1080; ++x) differ += display->ReadPixel(x, y) != fresh->ReadPixel(x, y);
  if (const char* keep = std::getenv("BENCH_ISLAND_PICTURES"); keep && *keep) {
    display->SavePng(std::filesystem::path(keep) / (std::string(what) + " kept.png"));
    fresh->SavePng(std::filesystem::path(keep) / (std::string(what) + " whole.png"));
  }
  double sum = 0;
  for (double f : played) sum += f;
  std::printf("%s, drawn frame at 1080x1920 (software, what changed), CPU ms: median %.2f, mean %.2f (budget 4)\n",
              what, Median(played), sum / static_cast<double>(played.size()));
  std::printf("%s, %zu of %zu played frames unchanged", what, stillSteps.size(), played.size());
  if (!stillSteps.empty()) std::printf(" (their whole step: median %.2f ms)", Median(stillSteps));
  std::printf("\n");
  std::printf("%s, frame drawn whole, CPU ms: median %.2f\n", what, Median(whole));
  std::printf("%s, unchanged frame (drawn nowhere), CPU ms: median %.2f (budget 1)\n", what, Median(unchanged));
  std::printf("%s, the kept picture against the frame drawn whole: %d pixels differ\n", what, differ);
  if (memory) std::printf("resident memory with the island drawn: %.0f MB (budget 150)\n", resident);
  engine::RenderPipeline::SetRenderer(nullptr);
  return true;
}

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
  if (!DrawnFrames(data, "a new player's island", {}, std::nullopt, true)) return 1;
  engine::PlayerPrefs::Close();
  std::ifstream in(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::pair<std::string, std::string>> hourIn;
  const engine::json::Json records = engine::json::ParseTree(text.str());
  for (const auto& [key, record] : records.items())
    hourIn.emplace_back(key, record.get<std::string>());
  // The clock where the hour left its save, so its timers read as they were left.
  if (hourIn.empty() || !DrawnFrames(data, "the island an hour in", hourIn, 1798811400, false)) return 1;
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(data);
  return 0;
}
