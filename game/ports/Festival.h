#pragma once
// What the economy and the reminders ask of the weekly festival boosts. While they are not in the game energy
// refills, builds and growths take their plain time, speed-ups cost diamonds, there is no pass to reset and no festival runs.
#include <cstdint>
#include <optional>
#include <string>

class Festival {
 public:
  class Absent;
  virtual ~Festival() = default;

  // Asked by the economy and the reminders.
  // The factor of the energy refill period (1: no boost).
  virtual float EnergyRefillFactor() = 0;
  // Asked by the building views: the factor of a build's length (1: no boost).
  virtual float BuildingDelayModifier() = 0;
  // Asked by the plant views: the factor of a growth's length (1: no boost).
  virtual float ShortenHarvestTimeFactor() = 0;
  // Asked by the order panel when cooking starts: the factor of an order's cooking time (1: no boost).
  virtual float OrderDelayModifier() = 0;
  // Asked by the speed-up panel: the coin price factor of a building's or mine's speed-up while the coin speed-up
  // festival runs; 0 (the price stays in diamonds) otherwise.
  virtual float TimersPriceModifier() = 0;
  // The daily reset's step: the festival pass.
  virtual void DailyReset() = 0;
  // Asked by the main screen: the festival of the day ("FastGrow"; empty when none) and its end in clock seconds.
  struct Current {
    std::string name;
    int64_t endTime = 0;
  };
  virtual Current CurrentFestival() = 0;
  // Asked by the purchase success panel: the bonus energy a purchase pays while the energy shopping festival
  // runs; none otherwise.
  virtual std::optional<int> ShoppingEnergyReward() = 0;
};

class Festival::Absent : public Festival {
 public:
  float EnergyRefillFactor() override { return 1.0f; }
  float BuildingDelayModifier() override { return 1.0f; }
  float ShortenHarvestTimeFactor() override { return 1.0f; }
  float OrderDelayModifier() override { return 1.0f; }
  float TimersPriceModifier() override { return 0.0f; }
  void DailyReset() override {}
  Current CurrentFestival() override { return {}; }
  std::optional<int> ShoppingEnergyReward() override { return std::nullopt; }
};
