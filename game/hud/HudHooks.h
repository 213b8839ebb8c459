#pragma once
// What the main screen reads of subsystems above it or not in the game yet: the extra-worker record (rewards)
// and the event island's energy (islands). Each is filled by its owner's Init; an empty slot reads as "none":
// no add-worker button, no event energy.
#include <functional>

#include "engine/core/App.h"
#include "engine/core/Module.h"

struct HudHooks final : engine::Module {
  // The add-worker button is on offer (the extra-worker record's flag).
  std::function<bool()> addWorkerBtnActive;
  // The extra-worker record: the free trial was taken; the start of the running period (below 1: none).
  std::function<bool()> extraWorkerFreeUsed;
  std::function<int()> extraWorkerStartTime;
  // The event island's energy, its capacity and the seconds until its next point (negative when none is due).
  std::function<int()> eventEnergy;
  std::function<int()> eventEnergyCapacity;
  std::function<int()> eventEnergyTime;

  static HudHooks& Get() { return engine::Use<HudHooks>(); }
};
