#pragma once
// Where a finger drags a sprite on the board canvas: the pointer in its parent's rectangle, through the board
// canvas's own camera (the press's raycast may have come through the sprite's nested canvas). Shared by the token
// and firefly sprites.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace events {

inline std::optional<engine::Vector2> DragPointInParent(engine::Transform* sprite, const engine::PointerEventData& e) {
  auto* parent = dynamic_cast<engine::RectTransform*>(sprite->parent());
  if (!parent) return std::nullopt;
  auto* canvas = parent->gameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : e.pointerPressRaycast.camera;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, e.position, camera, local))
    return std::nullopt;
  return local;
}

}  // namespace events
