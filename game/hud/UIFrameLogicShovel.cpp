// The shovel: dragged off its button, a picture follows the finger over the board with the tiles it may clear lit;
// released, the board decides what it clears. A plain tap on the button is the click table's.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/hud/UIFrameLogic.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

namespace {
// The board's own canvas, which holds its layers; null without a board.
engine::Transform* BoardHolder() {
  UIControl* control = BoardScene::Get().control.get();
  return control ? control->uiGameCanvas.get() : nullptr;
}
}  // namespace

bool UIFrameLogic::ShovelPoint(const engine::PointerEventData& eventData, engine::Vector3& local) const {
  engine::Transform* holder = BoardHolder();
  UIControl* control = BoardScene::Get().control.get();
  engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
  if (!holder || !camera) return false;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(holder)) {
    engine::Vector2 point;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position, camera, point))
      return false;
    local = {point.x, point.y, 0};
    return true;
  }
  const engine::Vector3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
  local = holder->InverseTransformPoint(world);
  local.z = 0;
  return true;
}

void UIFrameLogic::ShovelBegin(engine::PointerEventData& eventData) {
  Tutorial& guide = ports::Use<Tutorial>();
  engine::Vector3 at;
  if (!shovel && ShovelPoint(eventData, at)) {
    engine::GameObject* picture = CopyTemplate(kShovelTemplate, BoardHolder());
    picture->transform()->SetLocalPosition(at);
    shovel = engine::Ref<engine::GameObject>(picture);
    guide.ShowShoveLight();
  }
  guide.ClearWaitTime();
}

void UIFrameLogic::ShovelDrag(engine::PointerEventData& eventData) {
  engine::GameObject* picture = shovel.get();
  engine::Vector3 at;
  if (picture && ShovelPoint(eventData, at)) picture->transform()->SetLocalPosition(at);
}

void UIFrameLogic::ShovelEnd(engine::PointerEventData&) {
  if (engine::GameObject* picture = shovel.get()) {
    const engine::Vector3 released = picture->transform()->position();
    engine::Object::Destroy(picture);
    shovel = {};
    if (UIMap* map = BoardScene::Get().map.get()) map->ShovelPiece(released);
  }
  Tutorial& guide = ports::Use<Tutorial>();
  guide.ClearLightList();
  guide.StartUpdateTimer();
}
