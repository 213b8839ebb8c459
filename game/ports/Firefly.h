#pragma once
// What the economy asks of the fireflies. While they are not in the game there is nothing to reset.
class Firefly {
 public:
  class Absent;
  virtual ~Firefly() = default;

  // Asked by the economy: the daily reset's step, the firefly record's day.
  virtual void DailyReset() = 0;
};

class Firefly::Absent : public Firefly {
 public:
  void DailyReset() override {}
};
