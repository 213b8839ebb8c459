#pragma once
// What the reminders ask of the festival. While the festival is not in the game energy refills at its usual pace.
class Festival {
 public:
  class Absent;
  virtual ~Festival() = default;

  // Asked by the reminders.
  // The factor on the energy refill interval.
  virtual float EnergyRefillFactor() = 0;
};

class Festival::Absent : public Festival {
 public:
  float EnergyRefillFactor() override { return 1.0f; }
};
