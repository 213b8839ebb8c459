#pragma once
// What the lower libraries ask of the timed events' schedule and their rushes (the main land's and the event
// island's). While they are not in the game no rush runs: no sprites, no names, no end time, chests wear no crown
// and landed tokens go nowhere.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

class Rush {
 public:
  class Absent;
  virtual ~Rush() = default;

  // Asked by the board.
  // The event's saved board sprites, made again on entering the island.
  virtual void RefreshSprites() = 0;
  // Asked by the chest view.
  // The chest rush runs with steps left.
  virtual bool IsChestRushActive() = 0;
  // Its token sprite, flying from a board point.
  virtual void CreateChestActivitySprite(const std::string& token, engine::Vector3 pos) = 0;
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
  void RefreshSprites() override {}
  bool IsChestRushActive() override { return false; }
  void CreateChestActivitySprite(const std::string&, engine::Vector3) override {}
  Names CurrentRushNames() override { return {}; }
  void SetRushTutorialState(bool) override {}
  void DailyReset() override {}
  int64_t MainEventEndTime() override { return 0; }
  void CreditRushToken(int) override {}
  void CreditEventRushToken(int) override {}
};
