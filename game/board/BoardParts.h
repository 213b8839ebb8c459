#pragma once
// Small pieces the board's own sources share (not part of the board's interface).
#include <string_view>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"

namespace board_parts {

// A component on the object at a path under root; empty when either is missing.
template <class T>
engine::Ref<T> Part(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root->Find(path);
  return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

// One of a piece's own steps, contained: a view that throws must not stop the board's step halfway. Nothing for
// no piece.
template <class Piece, class Step>
void PieceStep(const char* what, Piece* piece, Step step) {
  if (piece) engine::Contained(what, [&] { step(*piece); });
}

inline constexpr const char* kCloudUnlocking = "effects_cloudUnlocking";
inline constexpr StorageType kFogCleared = static_cast<StorageType>(2);  // the cloud save's "fog cleared" upload

inline void PlayCloudUnlocking(engine::Vector3 at) {
  engine::Contained("the cloud-unlocking effect", [&] { EffectPool::Instance()->PlayEffect(kCloudUnlocking, at); });
}

}  // namespace board_parts
