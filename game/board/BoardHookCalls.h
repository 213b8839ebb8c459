#pragma once
// Board code's calls through its hooks: a piece view's model, and a hook that runs only when it is filled.
#include <utility>

#include "engine/core/Component.h"
#include "game/board/BoardHooks.h"

namespace board {

inline MergeObject* DataOf(UIPiece* piece) {
  const auto& read = BoardHooks::Get().pieceData;
  return piece && read ? read(piece) : nullptr;
}

// The view's transform; null for what is not a piece view.
inline engine::Transform* TransformOf(UIPiece* piece) {
  const auto& component = BoardHooks::Get().pieceComponent;
  engine::Component* c = piece && component ? component(piece) : nullptr;
  return c ? c->transform() : nullptr;
}

template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace board
