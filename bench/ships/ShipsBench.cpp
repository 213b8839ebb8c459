// Reward ships over the main island, in-process after a headless boot on a manual clock:
//   saved ships: N ships stored before the boot (never placed, one kind of loot each); the CPU time from the boot
//   to 600 frames past the board's build. The record keeps DataShip::kMaxShips when read, so 2,000 cost what 20
//   do (2,000 took 8.6 s when every saved ship became a view).
//   ship views: N ships stored, then made as views on the built board (past the read bound, as a long session
//   can gather them); the CPU time of making the views and the next 600 frames, in all and per ship over the same
//   frames without ships (flat when linear).
// Figures (this machine, shared with other builds): 2,000 saved ships boot and play 600 frames in 152 ms, as 20 do;
// made views cost 1.7 ms a ship at 250 and 500, 2.6 ms at 1,000 and 3.3 ms at 2,000 (each view's behaviours are
// walked every frame, so the count is linear but the cost a ship grows at that scale).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/HeadlessBoot.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/UIMap.h"
#include "game/boot/Init.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"

namespace {

constexpr int kFrames = 600;

LootTable OneKind(int i) {
  LootTable loot;
  loot[i % 2 ? "A1" : "B1"] = 1 + i % 3;
  return loot;
}

std::string SavedShips(int count) {
  DataShip::ShipDataSave save;
  for (int i = 1; i <= count; ++i) {
    DataShip::ShipData ship;
    ship.shipIndex = i;
    ship.loots = OneKind(i);
    save.shipList[i] = ship;
  }
  save.shipIndex = count;
  return engine::json::ToText(save);
}

// Boots with `saved` ships stored and steps until the board is built; false when it is not.
bool BootToBoard(engine::App& app, const std::filesystem::path& data, int saved) {
  bench::PrepareBootRun(data);
  if (saved > 0) engine::PlayerPrefs::SetString(DataShip::kKey, SavedShips(saved));
  bool built = false;
  auto token = GameEvent::GAME_START.AddListener([&] { built = true; });
  engine::SceneManager::LoadScene(kBootScene);
  for (int frames = 0; !built && frames < 1200; ++frames) app.Step(1.0f / 60.0f);
  GameEvent::GAME_START.RemoveListener(token);
  return built;
}

}  // namespace

int main() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_ships";
  bench::SetUpHeadless(data);
  for (const int saved : {0, 20, 200, 2000}) {
    bench::ResetDataFolder(data);
    engine::App app;
    const double start = bench::CpuSeconds();
    if (!BootToBoard(app, data, saved)) {
      std::printf("the island was not built\n");
      return 1;
    }
    app.RunFrames(kFrames);
    std::printf("saved ships %5d: boot and %d frames %.0f ms CPU, %zu ships kept\n", saved, kFrames,
                (bench::CpuSeconds() - start) * 1000, DataShip::Instance()->GetShipList().size());
  }
  double idle = 0;  // the same frames with no ship made
  for (const int views : {0, 250, 500, 1000, 2000}) {
    bench::ResetDataFolder(data);
    engine::App app;
    if (!BootToBoard(app, data, 0)) {
      std::printf("the island was not built\n");
      return 1;
    }
    app.RunFrames(180);  // the loading screen closes and the board settles
    // Stored first: each store writes the whole record, as every record owner does, and is not the views' cost.
    std::vector<int32_t> ships;
    for (int i = 1; i <= views; ++i) ships.push_back(DataShip::Instance()->UpdateShip(OneKind(i)));
    const double start = bench::CpuSeconds();
    for (int32_t index : ships) ports::Use<PieceViews>().CreateShip(index);
    app.RunFrames(kFrames);
    const double ms = (bench::CpuSeconds() - start) * 1000;
    if (views == 0) {
      idle = ms;
      std::printf("ship views %4d: %d frames %.0f ms CPU\n", views, kFrames, ms);
    } else {
      std::printf("ship views %4d: made and %d frames %.0f ms CPU, %.2f ms a ship over the idle frames\n", views,
                  kFrames, ms, (ms - idle) / views);
    }
  }
  std::filesystem::remove_all(data);
  return 0;
}
