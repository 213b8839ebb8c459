#pragma once
// What the piece views ask of the rewards: a collected pile's currency flight and a new chest's contents.
// Without the rewards nothing flies (nothing is credited) and a chest holds nothing.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"

class Chest;

class Rewards {
 public:
  class Absent;
  virtual ~Rewards() = default;

  // The rewards library's entry (game/rewards/Rewards.cpp): once per run, from the boot's hooks, it registers the
  // crediting and the flights and installs this port; its panel types once per program, from the boot scene.
  // They sit on the port's class because the library and the port share the subsystem's name.
  static void Init();
  static void RegisterPanels();

  // Asked by the piece views.
  // The currency flight (and crediting) of a collected pile, from a point of the interface.
  virtual void PlayCurrencyAnimate(Define::Currency currency, int amount, engine::Vector3 uiStart,
                                   const std::string& obid) = 0;
  // The contents a chest holds when its first view is made, one id per piece.
  virtual std::vector<std::string> CalChestObjects(const Chest& chest) = 0;
};

class Rewards::Absent : public Rewards {
 public:
  void PlayCurrencyAnimate(Define::Currency, int, engine::Vector3, const std::string&) override {}
  std::vector<std::string> CalChestObjects(const Chest&) override { return {}; }
};
