#pragma once
// Small reads and effect steps the piece views' sources share (not part of the views' interface).
#include <cstdint>
#include <string>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/board/UIControl.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/pieceviews/UIPiece.h"

namespace view_parts {

inline UIMap* Map() { return BoardScene::Get().map.get(); }
inline int32_t Now() { return Utils::GetTimeStamp(); }

inline void ShowChild(engine::Transform* parent, const char* path, bool on) {
  if (engine::Transform* child = parent ? parent->Find(path) : nullptr) child->gameObject()->SetActive(on);
}

// A looping effect, or none when its template cannot be played (logged).
inline engine::GameObject* LoopEffect(const char* key, engine::Vector3 at, engine::Transform* parent) {
  return engine::ContainedOr<engine::GameObject*>(
      nullptr, [key] { return std::string("the effect ") + key; },
      [&] { return EffectPool::Instance()->PlayLoopEffect(key, at, parent); });
}

// Closes a bubble or bar the view holds and forgets it.
template <class T>
inline void CloseHeld(engine::Ref<T>& held) {
  if (T* t = held.get()) t->OnClose();
  held = nullptr;
}

// Hands a looping effect back to its pool and forgets it.
inline void PushEffect(const char* key, engine::Ref<engine::GameObject>& effect) {
  EffectPool* pool = EffectPool::Instance();  // none while the run is being torn down
  if (engine::GameObject* e = effect.get(); e && pool) pool->PushLoopEffect(key, e);
  effect = nullptr;
}

// The celebration panels' fireworks, played behind their card.
inline constexpr const char* kFireworks[] = {"effects_bgfireworks1", "effects_bgfireworks2"};
inline void StartFireworks(engine::Transform* panel) {
  for (const char* key : kFireworks)
    engine::Contained([key] { return std::string("the effect ") + key; },
                      [&] { EffectPool::Instance()->PlayLoopEffect(key, {}, panel); });
}
inline void EndFireworks(engine::Transform* panel) {
  for (const char* key : kFireworks)
    if (engine::Transform* e = panel->Find(key)) EffectPool::Instance()->PushLoopEffect(key, e->gameObject());
}

}  // namespace view_parts
