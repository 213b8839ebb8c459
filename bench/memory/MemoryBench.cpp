// Resident memory over a long session: the main island restored from the every-kind board and its records, after a
// full boot, played by seeded random fingers for ten minutes of game time (36,000 frames at 1/60 s on a manual
// clock), every frame drawn at 1080 × 1920. Prints the resident memory with the island first drawn, each minute and
// at the end, with the highest figure sampled every second. Drawn off screen by the software back end unless
// `--window` is given; then into a window (SDL's video driver as the environment chooses: Xvfb, or
// SDL_VIDEODRIVER=dummy). `--minutes N` plays N minutes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/script/GameWorld.h"
#include "bench/common/EveryKindMonkey.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/boot/Init.h"

namespace {

// Resident memory of this process, in MiB.
double ResidentMib() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kWidth = 1080, kHeight = 1920, kFramesPerMinute = 3600;
  bool window = false;
  int minutes = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
      minutes = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_memory [--window] [--minutes N]\n");
      return 2;
    }
  }
  const int frames = minutes * kFramesPerMinute;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_memory";
  bench::SetUpHeadless(data);
  if (window) engine::Application::SetHeadless(false);
  bench::ResetDataFolder(data);
  const bench::EveryKind everyKind = bench::ReadEveryKind();
  std::string error;
  auto steps = bench::EveryKindMonkey(11, frames, kWidth, kHeight, 600, &error);
  if (!everyKind.read() || !steps) {
    std::printf("memory: cannot set up: %s\n", steps ? "no every-kind board or records" : error.c_str());
    return 1;
  }
  int rc = 0;
  {
    engine::App app;
    bench::PrepareEveryKindRun(everyKind, data);
    std::unique_ptr<engine::Display> display;
    if (window) {
      engine::Display::WindowOptions options;
      options.referenceWidth = kWidth;
      options.referenceHeight = kHeight;
      display = engine::Display::OpenWindow(options);
    } else {
      display = engine::Display::CreateOffscreen(kWidth, kHeight);
    }
    if (!display) {
      std::printf("memory: no %s to draw into\n", window ? "window" : "off-screen surface");
      return 1;
    }
    engine::RenderPipeline::SetRenderer(&display->renderer());
    script::Session session(std::move(*steps));
    engine::SceneManager::LoadScene(kBootScene);
    auto step = [&] {
      display->PumpEvents(app);
      session.Frame();
      app.Step(1.0f / 60.0f);
      display->Present();
    };
    // The session's fingers start once the board is built; its first frames drawn are the start.
    auto shown = [] {
      UIMap* map = BoardScene::Get().map.get();
      return map && map->built();
    };
    int played = 0;
    for (; !shown() && played < 3600 && !session.finished(); ++played) step();
    for (int i = 0; i < 60 && !session.finished(); ++i, ++played) step();
    const double start = ResidentMib();
    std::printf("memory (%s, %dx%d): resident at the island's start %.0f MiB\n",
                window ? "window" : "off-screen software", display->width(), display->height(), start);
    std::fflush(stdout);
    double peak = start;
    for (; played < frames * 2 && !session.finished(); ++played) {
      step();
      if (played % 60 == 0) peak = std::max(peak, ResidentMib());
      if (played % kFramesPerMinute == 0) {
        const double now = ResidentMib();
        std::printf("  minute %d: %.0f MiB\n", played / kFramesPerMinute, now);
        std::fflush(stdout);
      }
    }
    rc = session.Finish();
    const double end = ResidentMib();
    std::printf("memory: resident after %d frames (%.1f minutes of play) %.0f MiB, peak %.0f, start %.0f "
                "(budget 150, flat); the session %s\n",
                played, played / double(kFramesPerMinute), end, std::max(peak, end), start,
                rc == 0 ? "passed every check" : "failed a check");
    engine::RenderPipeline::SetRenderer(nullptr);
  }
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(data);
  return rc;
}
