// The long monkey run in one process: 20,000 frames of seeded random fingers on the main island restored from the
// every-kind board and its records, headless on a manual clock, after a full boot. Prints the script's outcome (the
// same checks as the CI's shorter runs: no error logged, the invariants every 30 frames), what the fingers reached, and
// the CPU time per frame of the played frames.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/GameWorld.h"
#include "bench/common/EveryKindMonkey.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/boot/Init.h"

int main() {
  constexpr int kFrames = 20000, kWidth = 1080, kHeight = 1920;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_monkey";
  bench::SetUpHeadless(data);
  bench::ResetDataFolder(data);
  const bench::EveryKind everyKind = bench::ReadEveryKind();
  std::string error;
  auto steps = bench::EveryKindMonkey(7, kFrames, kWidth, kHeight, 30, &error);
  if (!everyKind.read() || !steps) {
    std::printf("monkey: cannot set up: %s\n", steps ? "no every-kind board or records" : error.c_str());
    return 1;
  }
  int rc = 0;
  {
    engine::App app;
    bench::PrepareEveryKindRun(everyKind, data);
    engine::Screen::SetResolution(kWidth, kHeight);
    script::Session session(std::move(*steps));
    engine::SceneManager::LoadScene(kBootScene);
    const double start = bench::CpuSeconds();
    int frames = 0;
    for (; frames < kFrames * 2 && !session.finished(); ++frames) {
      session.Frame();
      app.Step(1.0f / 60.0f);
    }
    const double cpu = bench::CpuSeconds() - start;
    rc = session.Finish();
    std::printf("monkey: %d frames, %.3f ms CPU per frame on average, %s\n", frames, cpu * 1000 / frames,
                rc == 0 ? "every check passed" : "a check failed");
  }
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(data);
  return rc;
}
