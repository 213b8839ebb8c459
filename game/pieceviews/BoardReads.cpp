#include "game/pieceviews/BoardReads.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/MapTile.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/pieceviews/UIPiece.h"

namespace pieceviews {

namespace {
UIControl* Control() { return BoardScene::Get().control.get(); }
UIMap* Map() { return BoardScene::Get().map.get(); }
}  // namespace

std::optional<PieceCell> CellOf(const UIPiece& view) {
  const UIGrass* grass = nullptr;
  if (UIMap* map = Map()) grass = map->GetGrassByIndex(map->GetGrassIndexByPiece(&view));
  if (!grass) grass = view.homeGrass.get();
  if (!grass) return std::nullopt;
  return PieceCell{grass->data ? grass->data->fogStatus() : 0, grass->IsAvailable(), grass->transform()->position()};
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

void RemovePiece(UIPiece& view) {
  UIMap* map = Map();
  if (UIGrass* grass = map ? map->GetGrassByPiece(&view) : nullptr)
    grass->RemovePiece(true);
  else
    engine::Log::Error("A collected piece '" + view.gameObject()->name() + "' stands on no tile of the board");
}

}  // namespace pieceviews
