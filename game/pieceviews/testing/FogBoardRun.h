#pragma once
// Tests: the main scene built for real over a small fixture land (every cell ground) and the fixture's areas,
// with the built content, the piece views, the shipped level table and a fresh data folder per test. Positions
// are given in board coordinates and written into the tables in the map editor's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/testing/MapTables.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/panels/PiecePanels.h"
#include "game/pieceviews/UIPiece.h"

struct FogBoardRun {
  static constexpr int kCols = 6, kRows = 4;

  // A map-editor position of board cell (x, y).
  static std::string Pos(int x, int y) {
    return "{\"X\": " + std::to_string(x + 1) + ", \"Y\": " + std::to_string(kCols - y) + "}";
  }

  struct DataFolder {
    DataFolder()
        : dir(std::filesystem::temp_directory_path() /
              ("fogboard-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      std::filesystem::remove_all(dir);
      engine::Application::SetPersistentDataPath(dir);
    }
    ~DataFolder() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
  };

  explicit FogBoardRun(std::string areas, std::string snAreas = "[]") {
    pieceviews::RegisterTemplateTypes();
    pieceview_panels::RegisterPanels();
    pieceviews::InstallPorts();
    PieceTypesManager::Instance()->Init();
    SpritesManager::Instance()->Init();
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    DataUser::Instance()->Init();
    SetLevel(1);
    DataMap::Instance()->Init();
    DataMapFull::Instance()->Init();
    std::string land = "{\"landId\":1,\"row\":" + std::to_string(kRows) + ",\"col\":" + std::to_string(kCols) +
                       ",\"offsetX\":0,\"offsetY\":0,\"grass\":[";
    for (int i = 0; i < kCols * kRows; ++i) land += i ? ",1" : "1";
    land += "]}";
    MapManager::Instance()->Init(board::testing::MapTables(
        {{"Land_00001", land}, {"Areas", std::move(areas)}, {"SnAreas", std::move(snAreas)}}));
    // The map model's own area rules stay out of these boards: each test unlocks, clears and makes bubbles itself.
    MapManager::Instance()->StopAreaEvents();
    RegisterMainScene();
    engine::SceneManager::LoadScene(kMainScene, engine::LoadSceneMode::Additive);
    for (int i = 0; i < 10 && !(map() && map()->built()); ++i) run.app.Step();
    EXPECT_TRUE(map() && map()->built()) << "the fixture board builds";
    run.app.Step();
  }

  UIMap* map() const { return BoardScene::Get().map.get(); }
  UIGrass* Grass(int x, int y) const { return map()->GetGrassByXY(x, y); }
  int FogAt(int x, int y) const { return Grass(x, y)->data->fogStatus(); }
  engine::Camera* camera() const { return BoardScene::Get().control->gameCamera.get(); }

  // The piece on cell (x, y) from its object id; null when none is made. Its saved index is `objectIndex`.
  UIPiece* Put(const std::string& obid, int x, int y, int objectIndex = 0) {
    auto* view = dynamic_cast<UIPiece*>(PieceManager::Instance()->CreatePieceById(
        obid, Grass(x, y)->tile, nullptr, CreatePieceSource::Normal, nullptr, false));
    if (view && objectIndex) Model(view)->objectIndex = objectIndex;
    return view;
  }
  static MergeObject* Model(BoardPiece* view) { return BoardPiece::DataOf(view); }
  UIPiece* PieceAt(int x, int y) const { return dynamic_cast<UIPiece*>(map()->GetPieceByGrass(Grass(x, y))); }

  // The player's level, through the experience the level table needs for it.
  static void SetLevel(int level) {
    int exp = 0;
    for (const LevelConfig& row : LevelManager::Instance()->levelConfig())
      if (row.level < level) exp += row.exp;
    LevelManager::Instance()->SetLevelData(level > 1 ? exp + 1 : 0);
  }
  static void SetMana(int mana) {
    DataUser::Instance()->UpdateMana(mana - DataUser::Instance()->GetDataUser().mana, false);
  }

  // Torn down in reverse: the run (its last writes), then the store is closed, then the folder goes.
  struct PrefsCloser {
    ~PrefsCloser() { engine::PlayerPrefs::Close(); }
  };
  DataFolder data;
  PrefsCloser closer;
  PanelRun run;
};
