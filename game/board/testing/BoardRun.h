#pragma once
// Tests: the main island's scene built over a small land from memory, in a run of its own data folder, with the
// packed content and pieces with no view (TestPiece.h).
// Cells are (x, y) board coordinates; the default land is 5 columns by 4 rows, all ground.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/templates/EngineTemplates.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/testing/MapTables.h"
#include "game/board/testing/TestPiece.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/panels/testing/BuiltContent.h"
#include "game/foundation/EventDefine.h"
#include "game/startup/TimerManager.h"

namespace board::testing {

// A land table: `codes` row by row (1 ground, 0 water), `col` to a row.
inline std::string LandTable(int col, const std::vector<int>& codes, int offsetX = 0, int offsetY = 0) {
  std::string grass;
  for (int c : codes) grass += (grass.empty() ? "" : ",") + std::to_string(c);
  return "{\"landId\":1,\"row\":" + std::to_string(codes.size() / col) + ",\"col\":" + std::to_string(col) +
         ",\"offsetX\":" + std::to_string(offsetX) + ",\"offsetY\":" + std::to_string(offsetY) + ",\"grass\":[" +
         grass + "]}";
}

class BoardRun {
 public:
  // `beforeBuild` runs with the board record read and the piece views installed, before the scene loads (where a
  // test seeds saved pieces).
  explicit BoardRun(std::string land = LandTable(5, std::vector<int>(20, 1)),
                    const std::function<void(BoardRun&)>& beforeBuild = {}) {
    engine::Screen::SetResolution(1080, 1920);
    engine::RegisterEngineTemplates();
    EXPECT_TRUE(AddBuiltContent());
    TimerManager::Init();
    PieceTypesManager::Instance()->Init();
    MapManager::Instance()->Init(MapTables({{"Land_00001", std::move(land)}, {"Areas", "[]"}, {"SnAreas", "[]"}}));
    DataMap::Instance()->Init();
    views = &TestPieceViews::Install(made);
    if (beforeBuild) beforeBuild(*this);
    RegisterMainScene();
    engine::SceneManager::LoadScene(kMainScene, engine::LoadSceneMode::Additive);
    auto token = GameEvent::GAME_START.AddListener([this] { built = true; });
    for (int i = 0; i < 20 && !built; ++i) run.app->Step(1.0f / 60);
    GameEvent::GAME_START.RemoveListener(token);
    EXPECT_TRUE(built) << "the board did not build";
    map = BoardScene::Get().map.get();
  }

  static TestPiece& Of(BoardPiece* v) { return *dynamic_cast<TestPiece*>(v); }
  static const std::string& Obid(BoardPiece* v) { return v->data->obid; }

  UIGrass* At(int x, int y) const { return map->GetGrassByXY(x, y); }
  MapTile* Cell(int x, int y) const { return MapManager::Instance()->GetTileByXY(x, y, false); }
  void SetFog(int x, int y, int status) const { Cell(x, y)->grass->SetFog(status); }

  // A piece of `obid` made through piece creation by id, standing on (x, y).
  BoardPiece* Put(const std::string& obid, int x, int y, const MergeObject* model = nullptr) {
    return PieceManager::Instance()->CreatePieceById(obid, Cell(x, y), nullptr, CreatePieceSource::Normal, model,
                                                     false);
  }
  std::vector<std::pair<int, int>> Coords(const std::vector<BoardPiece*>& pieces) const {
    std::vector<std::pair<int, int>> out;
    for (BoardPiece* p : pieces) {
      const UIGrass* g = map->GetGrassByIndex(map->GetGrassIndexByPiece(p));
      out.emplace_back(g ? g->x : -1, g ? g->y : -1);
    }
    return out;
  }
  static std::vector<std::pair<int, int>> Coords(const std::vector<UIGrass*>& tiles) {
    std::vector<std::pair<int, int>> out;
    for (const UIGrass* g : tiles) out.emplace_back(g->x, g->y);
    return out;
  }
  static std::vector<std::pair<int, int>> Coords(const std::vector<MapTile*>& cells) {
    std::vector<std::pair<int, int>> out;
    for (const MapTile* c : cells) out.emplace_back(c->x, c->y);
    return out;
  }

  std::deque<TestPiece*> made;  // every piece made, in order; a removed piece keeps its object
  economy_testing::EconomyRun run;
  TestPieceViews* views = nullptr;
  bool built = false;
  UIMap* map = nullptr;
};

}  // namespace board::testing
