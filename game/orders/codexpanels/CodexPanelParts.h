#pragma once
// Small control steps of the codex panel that tolerate a missing control: the layouts may leave a part out.
#include <deque>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/panels/MaterialLooks.h"

namespace codex_panels {

// An entry's gift box and its two states.
inline constexpr const char* kGiftBox = "Gift/effects_UIbtngift2";
inline constexpr const char* kGiftIdle = "effects_UIbtngift_idle";
inline constexpr const char* kGiftOpen = "effects_UIbtngift_open";

inline engine::Transform* ChildOf(engine::Transform* t, std::string_view path) { return t ? t->Find(path) : nullptr; }
inline engine::Transform* ChildOf(engine::Component* c, std::string_view path) {
  return c ? ChildOf(c->transform(), path) : nullptr;
}
inline engine::Transform* ChildOf(engine::GameObject* g, std::string_view path) {
  return g ? ChildOf(g->transform(), path) : nullptr;
}

inline void Show(engine::Transform* t, std::string_view path, bool on) {
  if (engine::Transform* child = ChildOf(t, path)) child->gameObject()->SetActive(on);
}

// The grey look of a picture (its `UIMaterialEffect`). Pooled copies are made by copying a template object,
// which leaves that behaviour out, so a copy gets its own on first use.
inline void SetGray(engine::Transform* t, std::string_view path, bool gray) {
  engine::Transform* child = ChildOf(t, path);
  if (!child) return;
  auto* look = child->gameObject()->GetComponent<UIMaterialEffect>();
  if (!look) look = child->gameObject()->AddComponent<UIMaterialEffect>();
  look->SetHSV(gray);
}

// Plays `state` where the control's animator has it; a layout without the animation shows the still picture.
inline void PlayState(engine::Transform* t, std::string_view state) {
  auto* animator = t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
  if (animator && animator->HasState(state)) animator->Play(state);
}

// The first object named `name` below `root`, breadth first.
inline engine::Transform* FindByName(engine::Transform* root, std::string_view name) {
  std::deque<engine::Transform*> open{root};
  while (!open.empty()) {
    engine::Transform* t = open.front();
    open.pop_front();
    for (int i = 0; i < t->childCount(); ++i) {
      engine::Transform* child = t->GetChild(i);
      if (child->gameObject()->name() == name) return child;
      open.push_back(child);
    }
  }
  return nullptr;
}

}  // namespace codex_panels
