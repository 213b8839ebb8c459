#pragma once
// Tests: the main island's scene built in-process from a fixture land and areas over the panel framework's run
// (built content, layers, panel manager), on a data folder of its own, so the board's save records start fresh
// whatever other tests have stored. Piece views come from whatever the run installs as the piece views' port
// (nothing in the board's own tests).
//
//   BoardBuildRun fx(board::testing::LandJson(4, {1, 1, 1, 1}));
//   ASSERT_TRUE(fx.Build());
//   fx.map()->GetGrassByXY(0, 0)->SetPurple(true);
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/board/testing/MapTables.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"

namespace board::testing {

// A land table of `col` columns from its cell codes, row after row (0 water, 1..4 ground kinds).
inline std::string LandJson(int col, const std::vector<int>& codes) {
  std::string grass;
  for (int c : codes) grass += (grass.empty() ? "" : ",") + std::to_string(c);
  const size_t rows = col > 0 ? codes.size() / static_cast<size_t>(col) : 0;
  return "{\"landId\":1,\"row\":" + std::to_string(rows) + ",\"col\":" + std::to_string(col) +
         ",\"offsetX\":0,\"offsetY\":0,\"grass\":[" + grass + "]}";
}

// A fresh data folder for one test, named after it, in use from construction to destruction.
struct ScopedDataFolder {
  ScopedDataFolder() : saved(engine::Application::persistentDataPath()) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "-" + test->name() : "run";
    path = std::filesystem::temp_directory_path() / ("board-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    engine::Application::SetPersistentDataPath(path);
  }
  ~ScopedDataFolder() {
    engine::Application::SetPersistentDataPath(saved);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  std::filesystem::path saved, path;
};

}  // namespace board::testing

struct BoardBuildRun {
  explicit BoardBuildRun(std::string land, std::string areas = "[]", std::string snAreas = "[]") {
    PieceTypesManager::Instance()->Init();
    SpritesManager::Instance()->Init();
    DataMap::Instance()->Init();
    DataMapFull::Instance()->Init();
    DataShip::Instance()->Init();
    MapManager::Instance()->Init(board::testing::MapTables(
        {{"Land_00001", std::move(land)}, {"Areas", std::move(areas)}, {"SnAreas", std::move(snAreas)}}));
  }

  // Loads the main scene beside the test's and runs frames until the board has broadcast "game_start".
  bool Build(int maxFrames = 30) {
    RegisterMainScene();
    engine::SceneManager::LoadScene(kMainScene, engine::LoadSceneMode::Additive);
    for (int i = 0; i < maxFrames; ++i) {
      run.app.Step();
      if (map() && map()->built()) return true;
    }
    return false;
  }

  UIMap* map() const { return BoardScene::Get().map.get(); }
  UIControl* control() const { return BoardScene::Get().control.get(); }

  board::testing::ScopedDataFolder folder;  // before the run, which opens the store in it
  PanelRun run;
};
