#pragma once
// What the lower libraries ask of the event islands. While they are not in the game there is none: no name, no
// event energy and no island board to stop.
#include <string>
#include <utility>
#include <vector>

class EventIsland {
 public:
  class Absent;
  virtual ~EventIsland() = default;

  // Asked by the economy: the daily reset's last step, the event land's day.
  virtual void DailyReset() = 0;

  // Asked by the wallet, the reward flights and the main screen.
  // The current island's energy; a signed change of it (`silent`: no HUD event).
  virtual int EventEnergy() = 0;
  virtual void UpdateEventEnergy(int amount, bool silent) = 0;
  // Its capacity and the seconds until its next point (negative when none is due).
  virtual int EventEnergyCapacity() = 0;
  virtual int EventEnergyTime() = 0;

  // Asked by the panel manager: a panel opening over the island drops a held piece and closes its bubbles.
  virtual void EndIslandInteraction() = 0;
  // Asked by the reminders.
  virtual std::string CurrentName() = 0;

  // Asked by the analytics.
  // The island's own energy and its cleared areas.
  struct Land {
    int curEnergy = 0;
    int clearedAreaCount = 0;
  };
  virtual Land CurrentLand() = 0;

  // Asked by the reward panel.
  // The loot of the running island's stored ship (object id and count, in order); empty when it has none.
  virtual std::vector<std::pair<std::string, int>> ShipLoots(int shipIndex) = 0;
  // Launches that ship onto the island's board.
  virtual void CreateShip(int shipIndex) = 0;

  // Asked by the main screen's exchange button: whether the exchange of that tab can be completed now.
  virtual bool CanExchange(int tab) = 0;
};

class EventIsland::Absent : public EventIsland {
 public:
  void DailyReset() override {}
  int EventEnergy() override { return 0; }
  void UpdateEventEnergy(int, bool) override {}
  int EventEnergyCapacity() override { return 0; }
  int EventEnergyTime() override { return -1; }
  void EndIslandInteraction() override {}
  std::string CurrentName() override { return ""; }
  Land CurrentLand() override { return {}; }
  std::vector<std::pair<std::string, int>> ShipLoots(int) override { return {}; }
  void CreateShip(int) override {}
  bool CanExchange(int) override { return false; }
};
