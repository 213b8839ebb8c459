#pragma once
// What the reminders ask of the shop. While the shop is not in the game it has no refresh and no free energy.
#include <optional>
#include <vector>

class Shop {
 public:
  class Absent;
  virtual ~Shop() = default;

  // Asked by the reminders.
  // Seconds until the free refresh.
  virtual int FreeRefreshDelay() = 0;
  // A free big or scratch energy pack is held.
  virtual bool HoldsFreeEnergyPack() = 0;
  // The first energy row's free slot times (seconds after local midnight); none when there is no row.
  virtual std::optional<std::vector<int>> FreeEnergySlots() = 0;
  // Slot `index`'s reward was taken today.
  virtual bool IsSlotTaken(int index) = 0;
  // The shop's own delay to the next free energy slot, in seconds.
  virtual double EnergySlotDelay() = 0;
};

class Shop::Absent : public Shop {
 public:
  int FreeRefreshDelay() override { return 0; }
  bool HoldsFreeEnergyPack() override { return false; }
  std::optional<std::vector<int>> FreeEnergySlots() override { return std::nullopt; }
  bool IsSlotTaken(int) override { return false; }
  double EnergySlotDelay() override { return 0; }
};
