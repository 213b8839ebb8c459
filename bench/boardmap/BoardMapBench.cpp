// The main island built from a saved board (150 pieces, two areas) after a headless boot on a manual clock: the
// CPU time from the scene's load to "game_start", then the CPU time of one idle frame of the built island.
#include <cstdio>
#include <filesystem>
#include <utility>

#include "bench/common/HeadlessBoot.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/boot/Init.h"
#include "game/foundation/EventDefine.h"

namespace {

constexpr const char* kIds[] = {"B1", "A1", "A1"};

std::string SavedBoard() {
  DataMapSave save;
  for (int i = 1; i <= 150; ++i) {
    PieceSaveData p;
    p.obid = kIds[i % 3];
    p.objectIndex = i;
    p.grassIndex = i % 40 == 0 ? -1 : i % 100;  // repeats and strays for the repair
    p.dataType = Define::PieceType::BUILDING;
    p.level = 1;
    save.pieces.Set(i, std::move(p));
  }
  save.objectIndex = 150;
  save.areas = {{"Fog 1_1", 1}, {"Fog 2_1", 0}};
  return engine::json::ToText(save);
}

}  // namespace

int main() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_boardmap";
  bench::SetUpHeadless(data);
  for (int run = 0; run < 5; ++run) {
    bench::ResetDataFolder(data);
    engine::App app;
    bench::PrepareBootRun(data);
    engine::PlayerPrefs::SetString(DataMap::kKey, SavedBoard());
    double loadStart = 0;
    const int loaded = engine::SceneManager::AddSceneLoadedListener([&](engine::Scene s, engine::LoadSceneMode) {
      if (s.name() == kMainScene) loadStart = bench::CpuSeconds();
    });
    double built = 0;
    auto token = GameEvent::GAME_START.AddListener([&] { built = bench::CpuSeconds(); });
    engine::SceneManager::LoadScene(kBootScene);
    int frames = 0;
    while (built == 0 && frames < 1200) {
      app.Step(1.0f / 60.0f);
      ++frames;
    }
    engine::SceneManager::RemoveSceneLoadedListener(loaded);
    GameEvent::GAME_START.RemoveListener(token);
    if (built == 0) {
      std::printf("the island was not built\n");
      return 1;
    }
    app.RunFrames(180);  // the loading screen closes and the board settles
    constexpr int kIdle = 200;
    const double idleStart = bench::CpuSeconds();
    app.RunFrames(kIdle);
    const double idle = (bench::CpuSeconds() - idleStart) / kIdle;
    const UIMap* map = BoardScene::Get().map.get();
    std::printf("build from the save %.2f ms, idle frame %.3f ms (%d tiles, %zu fogs)\n", (built - loadStart) * 1000,
                idle * 1000, map ? map->tileCount() : 0, map ? map->fogList.size() : 0);
  }
  std::filesystem::remove_all(data);
  return 0;
}
