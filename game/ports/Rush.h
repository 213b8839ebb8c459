#pragma once
// What lower libraries ask of the timed events' schedule and their rushes (the main land's and the event
// island's). While it is not in the game no rush runs: no names, no end time, landed tokens go nowhere.
#include <cstdint>
#include <string>

class Rush {
 public:
  class Absent;
  virtual ~Rush() = default;

  // Asked by the economy.
  // The running rushes' names: the main land's slot and the event island's ("" when none).
  struct Names {
    std::string activity;
    std::string event;
  };
  virtual Names CurrentRushNames() = 0;
  // Reaching level 7 makes the tutorial event island due.
  virtual void SetRushTutorialState(bool due) = 0;
  // The daily reset's step: the passes of the event island's slot, then of the main land's.
  virtual void DailyReset() = 0;

  // Asked by the loading screen.
  // The end of the main island's running event, in Utils::GetTimeStamp seconds (0 when none).
  virtual int64_t MainEventEndTime() = 0;

  // Asked by the game controller's token flights: one landed share of the main land's or the event island's rush.
  virtual void CreditRushToken(int share) = 0;
  virtual void CreditEventRushToken(int share) = 0;
};

class Rush::Absent : public Rush {
 public:
  Names CurrentRushNames() override { return {}; }
  void SetRushTutorialState(bool) override {}
  void DailyReset() override {}
  int64_t MainEventEndTime() override { return 0; }
  void CreditRushToken(int) override {}
  void CreditEventRushToken(int) override {}
};
