#include "game/board/BoardCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"

namespace board {

// The camera keeps its z: only the board plane position moves.
void CameraMoveToPos(engine::Vector3 pos) {
  UIControl* control = BoardScene::Get().control.get();
  engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
  if (!camera) return;
  const float z = camera->transform()->position().z;
  camera->transform()->SetPosition({pos.x, pos.y, z});
}

void CameraMoveToPiece(UIPiece* piece) {
  UIMap* map = BoardScene::Get().map.get();
  UIGrass* grass = map && piece ? map->GetGrassByIndex(map->GetGrassIndexByPiece(piece)) : nullptr;
  if (grass) CameraMoveToPos(grass->transform()->position());
}

}  // namespace board
