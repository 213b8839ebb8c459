#pragma once
// What the economy and the developer panel ask of the fireflies. While they are not in the game there is nothing
// to reset and no test batch.
class Firefly {
 public:
  class Absent;
  virtual ~Firefly() = default;

  // Asked by the economy: the daily reset's step, the firefly record's day.
  virtual void DailyReset() = 0;
  // Asked by the developer panel: a test batch now, ad fireflies on the main island and a wave on an island.
  virtual void SpawnTestBatch() = 0;
};

class Firefly::Absent : public Firefly {
 public:
  void DailyReset() override {}
  void SpawnTestBatch() override {}
};
