#pragma once
// Tests: the main island's scene built over a small all-ground land, with real tile and piece views, the board
// camera looking at the land's middle at one world unit per screen pixel, and fingers through the engine's
// scripted input. Pieces are made by id through the piece manager, as the game makes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/input/PointerSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/BoardCamera.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/DataUser.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"

struct FingerBoard {
  // An all-ground land of `cols` × `rows` cells.
  explicit FingerBoard(int cols = 6, int rows = 6) {
    std::string grass;
    for (int i = 0; i < cols * rows; ++i) grass += (i ? ",1" : "1");
    const std::string land = "{\"landId\":1,\"row\":" + std::to_string(rows) + ",\"col\":" + std::to_string(cols) +
                             ",\"offsetX\":0,\"offsetY\":0,\"grass\":[" + grass + "]}";
    MapManager::Instance()->Init(board::testing::MapTables({{"Land_00001", land}, {"Areas", "[]"}, {"SnAreas", "[]"}}));
    DataMap::Instance()->Init();
    engine::Gestures::SetOverGuiTest([](engine::Vector2) { return false; });
    RegisterMainScene();
    engine::SceneManager::LoadScene(kMainScene, engine::LoadSceneMode::Additive);
    for (int i = 0; i < 20 && !(map() && map()->built()); ++i) views.run.app.Step();
    EXPECT_TRUE(map() && map()->built()) << "the board did not build";
    LookAtMiddle();
  }

  UIMap* map() const { return BoardScene::Get().map.get(); }
  engine::Camera* camera() const { return map() ? map()->gameCamera.get() : nullptr; }
  UIGrass* tile(int x, int y) const { return map()->GetGrassByXY(x, y); }

  void LookAtMiddle() {
    engine::Vector3 sum;
    for (const auto& g : map()->grassList) sum += g->transform()->position();
    const engine::Vector3 mid = sum / static_cast<float>(map()->grassList.size());
    camera()->transform()->SetPosition({mid.x, mid.y, board_camera::kZ});
    camera()->SetOrthographicSize(static_cast<float>(engine::Screen::height()) * 0.5f);
  }

  // A piece made by id on a tile, as the board makes it, and saved.
  UIPiece* Put(const std::string& obid, int x, int y, const MergeObject* fields = nullptr) {
    auto* view = dynamic_cast<UIPiece*>(PieceManager::Instance()->CreatePieceById(
        obid, tile(x, y)->tile, nullptr, CreatePieceSource::Normal, fields, false));
    EXPECT_NE(view, nullptr) << obid;
    if (view) map()->SavePiece(*view);
    return view;
  }

  // The screen point at the middle of a tile.
  engine::Vector2 At(int x, int y) const {
    const engine::Vector3 s = camera()->WorldToScreenPoint(tile(x, y)->transform()->position());
    return {s.x, s.y};
  }
  UIPiece* PieceOn(int x, int y) const { return dynamic_cast<UIPiece*>(map()->GetPieceByGrass(tile(x, y))); }
  UIGrass* TileOf(BoardPiece* piece) const { return map()->GetGrassByPiece(piece); }
  const PieceSaveData* Saved(BoardPiece* piece) const {
    MergeObject* m = BoardPiece::DataOf(piece);
    return m ? DataMap::Instance()->GetPieceByIndex(m->objectIndex) : nullptr;
  }

  // Fingers: each call is followed by one frame.
  void Press(engine::Vector2 at, long long id = 1) {
    engine::ScriptedInput::Press(id, at);
    Step();
  }
  void MoveTo(engine::Vector2 at, long long id = 1) {
    engine::ScriptedInput::Move(id, at);
    Step();
  }
  void Release(long long id = 1) {
    engine::ScriptedInput::Release(id);
    Step();
  }
  // A drag in `steps` frames from one point to another, where the finger rests until the piece has caught up
  // and twitches once (the piece's tile is looked up as it moves), then lifts.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 6) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Wait(0.1f);
    MoveTo(to + engine::Vector2{1, 0});
    Release();
  }
  void Step(float dt = 1.0f / 60) { views.run.app.Step(dt); }
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) Step();
  }

  TestDataFolder folder;  // outlives the run, which saves into it as it ends
  PieceViewRun views;
};
