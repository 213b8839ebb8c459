/*
 * Answers a piece view's questions about the board and passes its requests on to the map, the game
 * object or the control held by BoardScene. Nothing is cached here: the scene objects are fetched
 * again at each call and tested for null. Without its target a read falls back to null, an empty
 * optional, false or the unchanged input, and a request is dropped, though RemovePiece logs an
 * error.
 */
#include "game/pieceviews/BoardReads.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MapTile.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/ViewParts.h"

namespace pieceviews {

namespace {
UIControl* Control() { return BoardScene::Get().control.get(); }
using view_parts::Map;
}  // namespace

UIGrass* TileOf(const UIPiece& view) {
  const UIMap* map = Map();
  UIGrass* grass = map ? map->GetGrassByPiece(&view) : nullptr;
  return grass ? grass : view.homeGrass.get();
}

std::optional<PieceCell> CellOf(const UIPiece& view) {
  const UIGrass* grass = TileOf(view);
  if (!grass) return std::nullopt;
  // A tile without data still makes a cell, with fog status 0; nullopt is kept for a view with no
  // tile at all.
  return PieceCell{grass->data ? grass->data->fogStatus() : 0, grass->IsAvailable(), grass->transform()->position()};
}

void SavePiece(UIPiece& view) {
  if (UIMap* map = Map()) map->SavePiece(view);
}

engine::Camera* GameCamera() { return Control() ? Control()->gameCamera.get() : nullptr; }
engine::Transform* GameCanvas() { return Control() ? Control()->uiGameCanvas.get() : nullptr; }
engine::Transform* EffectLayer() { return Control() ? Control()->uiEffect.get() : nullptr; }

engine::Vector3 FixGrassPosForPiece(engine::Vector3 grassPos) {
  const UIGame* game = BoardScene::Get().game.get();
  return game ? game->FixGrassPosForPiece(grassPos) : grassPos;
}

engine::Vector3 GameToUiPosition(engine::Vector3 world) {
  return Control() ? Control()->GameToUiPosition(world) : world;
}

bool GrassIsFull() {
  const UIMap* map = Map();
  return map && map->GrassIsFull();
}

void CameraMoveToPiece(UIPiece& view) {
  if (UIGame* game = BoardScene::Get().game.get()) game->CameraMoveToPiece(&view);
}

void MakeRoomForPanel(engine::Transform& panel) {
  UIGame* game = BoardScene::Get().game.get();
  auto* rect = dynamic_cast<engine::RectTransform*>(&panel);
  if (!game || !rect) return;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const engine::Vector3 at = panel.position();
  // Corners 0 and 2 are opposite, so their differences give the size: (100, 50) and (300, 170)
  // make 200 by 120. fabs keeps both positive for a mirrored panel.
  game->CalCameraPosWithUI({std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)},
                           {at.x, at.y});
}

void RemovePiece(UIPiece& view) {
  UIMap* map = Map();
  // Asks the map alone, not TileOf, whose fallback to homeGrass could name a tile this view no
  // longer stands on.
  if (UIGrass* grass = map ? map->GetGrassByPiece(&view) : nullptr)
    grass->RemovePiece(true);
  else
    engine::Log::Error("A collected piece '" + view.gameObject()->name() + "' stands on no tile of the board");
}

}  // namespace pieceviews
