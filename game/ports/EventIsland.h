#pragma once
// What the reminders and the analytics ask of the event island. While it is not in the game there is none.
#include <string>

class EventIsland {
 public:
  class Absent;
  virtual ~EventIsland() = default;

  // Asked by the reminders.
  virtual std::string CurrentName() = 0;

  // Asked by the analytics.
  // The island's own energy and its cleared areas.
  struct Land {
    int curEnergy = 0;
    int clearedAreaCount = 0;
  };
  virtual Land CurrentLand() = 0;
};

class EventIsland::Absent : public EventIsland {
 public:
  std::string CurrentName() override { return ""; }
  Land CurrentLand() override { return {}; }
};
