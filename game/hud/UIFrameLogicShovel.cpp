// The shovel: dragged off its button, a picture follows the finger over the board with the tiles it may clear lit;
// released, the board decides what it clears. A plain tap on the button is the click table's.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/hud/UIFrameLogic.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

namespace {
// The rectangle that holds the board view, or null without a board.
engine::RectTransform* BoardHolder() {
  UIControl* control = BoardScene::Get().control.get();
  UIGame* game = control ? control->uiGame.get() : nullptr;
  engine::Transform* parent = game ? game->transform()->parent() : nullptr;
  return dynamic_cast<engine::RectTransform*>(parent);
}
}  // namespace

bool UIFrameLogic::ShovelPoint(const engine::PointerEventData& eventData, engine::Vector3& local) const {
  engine::RectTransform* holder = BoardHolder();
  UIControl* control = BoardScene::Get().control.get();
  if (!holder || !control) return false;
  engine::Vector2 point;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(holder, eventData.position,
                                                                        control->gameCamera.get(), point))
    return false;
  local = {point.x, point.y, 0};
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
