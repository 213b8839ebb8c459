#pragma once
// What lower libraries ask of the quests, the daily quests and the greetings. While they are not in the game
// there is nothing to reset.
class Quests {
 public:
  class Absent;
  virtual ~Quests() = default;

  // Asked by the economy: the daily reset's steps, a new set of daily quests and the greetings' day.
  virtual void DailyReset() = 0;
  virtual void GreetingDailyReset() = 0;
};

class Quests::Absent : public Quests {
 public:
  void DailyReset() override {}
  void GreetingDailyReset() override {}
};
