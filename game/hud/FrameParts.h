#pragma once
// Small reads the main screen's sources share.
#include "engine/core/GameObject.h"
#include "game/startup/GameManager.h"

namespace frame_parts {

inline void Show(const auto& control, bool show) {
  if (auto* c = control.get()) c->gameObject()->SetActive(show);
}

// Without a game controller (a panel's own test run) the main island is assumed.
inline bool OnMainIsland() {
  const GameManager* game = GameManager::Instance();
  return !game || game->currentLandName == "Main";
}

inline constexpr const char* kGlow = "effects_UIbtnbgglow";
inline constexpr const char* kOpenChestQuest = "21_OpenChest";

}  // namespace frame_parts
