#pragma once
// What the rewards need of the subsystems above them (the event islands' energy, the rush and season token
// records), filled by those in their Init. An empty hook means the subsystem is absent: its figure reads 0 and
// its credit goes nowhere.
#include <functional>

#include "engine/core/App.h"
#include "engine/core/Module.h"

struct RewardsHooks final : engine::Module {
  // The current event island's energy, and a change of it (`silent`: no HUD event).
  std::function<int()> eventEnergy;
  std::function<void(int amount, bool silent)> updateEventEnergy;
  // Landed tokens: the main land's rush, the event island's rush, the season.
  std::function<void(int share)> creditRushToken;
  std::function<void(int share)> creditEventRushToken;
  std::function<void(int share)> creditSeasonToken;

  static RewardsHooks& Get() { return engine::Use<RewardsHooks>(); }
};
