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
#include "app/script/Monkey.h"
#include "bench/common/HeadlessBoot.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/templates/EngineTemplates.h"
#include "game/board/DataMap.h"
#include "game/boot/Init.h"
#include "game/panels/PanelContentTypes.h"
#include "game/services/ads/WatchDog.h"

int main() {
  constexpr int kFrames = 20000, kWidth = 1080, kHeight = 1920;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_monkey";
  bench::SetUpHeadless(data);
  bench::ResetDataFolder(data);
  auto read = [](const char* name) {
    std::ifstream in(std::filesystem::path(APP_TESTDATA_DIR) / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string board = read("EveryKindBoard.json"), records = read("EveryKindRecords.json");
  script::MonkeyOptions monkey;
  monkey.seed = 7;
  monkey.frames = kFrames;
  monkey.width = kWidth;
  monkey.height = kHeight;
  for (int y = 6; y <= 11; ++y)
    for (int x = y >= 9 ? 0 : 2; x <= 7; ++x) monkey.tiles.emplace_back(x, y);
  monkey.ignoring = {"module load fail "};
  monkey.watchEvery = 30;
  std::string error;
  auto steps = script::Parse(script::MonkeyScript(monkey), &error);
  if (board.empty() || records.empty() || !steps) {
    std::printf("monkey: cannot set up: %s\n", steps ? "no every-kind board or records" : error.c_str());
    return 1;
  }
  int rc = 0;
  {
    engine::App app;
    // As the app starts a session the tests play: the panels' own part types, and no ads (the first start's
    // consent dialog would cover the board).
    engine::RegisterEngineTemplates();
    RegisterPanelContentTypes();
    ZenkorSDK::AdLogicManager::SetAdsOn(false);
    bench::PrepareBootRun(data);
    engine::PlayerPrefs::SetString(DataMap::kKey, script::BoardSaveAt(board, static_cast<int>(std::time(nullptr))));
    const engine::json::Json seeded = engine::json::ParseTree(records);
    for (const auto& [key, record] : seeded.items()) engine::PlayerPrefs::SetString(key, record.dump());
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
