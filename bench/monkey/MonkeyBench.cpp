// The long monkey run: 20,000 frames of seeded random fingers on the main island restored from the every-kind
// board, headless on a manual clock, after a full boot. Prints the script's outcome (the same checks as the CI's
// shorter run: no error logged, no figure below zero) and the CPU time per frame of the played part.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/GameWorld.h"
#include "app/script/Monkey.h"
#include "bench/common/HeadlessBoot.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/board/DataMap.h"
#include "game/boot/Init.h"

int main() {
  constexpr int kFrames = 20000, kWidth = 1080, kHeight = 1920;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_monkey";
  bench::SetUpHeadless(data);
  bench::ResetDataFolder(data);
  std::ifstream in(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json", std::ios::binary);
  std::stringstream board;
  board << in.rdbuf();
  std::string error;
  auto steps = script::Parse(script::MonkeyScript(7, kFrames, kWidth, kHeight, {"module load fail "}), &error);
  if (!in || !steps) {
    std::printf("monkey: cannot set up: %s\n", in ? error.c_str() : "no every-kind board");
    return 1;
  }
  int rc = 0;
  {
    engine::App app;
    bench::PrepareBootRun(data);
    engine::PlayerPrefs::SetString(DataMap::kKey, board.str());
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
