#pragma once
// What the lower libraries ask of the timed events' schedule and their rushes (the main land's and the event
// island's). While they are not in the game no rush runs: no sprites, no names, no steps, no end time, chests and
// dishes wear no crown and landed tokens go nowhere.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
  // Asked by the dish view.
  // The order rush runs: dishes a character made wear its crown.
  virtual bool IsActiveOrder() = 0;
  // Its token for a served dish of `obid`, flying from a board point.
  virtual void CreateOrderActivitySprite(const std::string& obid, engine::Vector3 pos) = 0;
  // Asked by the building and special views.
  // The builder rush runs: unbuilt buildings wear its crown.
  virtual bool IsActiveGnome() = 0;
  // A build that ended while the game was closed, by its piece's index, for the token it is owed.
  virtual void AddBuildingIndex(int objectIndex) = 0;
  // The builder rush's token for a finished build of `obid` (shown only when the rush rewards it).
  virtual void CreateGnomeActivitySprite(const std::string& obid, engine::Vector3 pos) = 0;
  // Asked by the economy.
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
  // Asked by the reminders.
  // The last reached step of the current land's rush.
  virtual int LastRushStep() = 0;

  // Asked by the economy and the analytics.
  // The main activity's and the event's entries: their current rush and the number of reached steps (empty and 0
  // for an absent entry).
  struct Progress {
    std::string activityRush;
    int activitySteps = 0;
    std::string eventRush;
    int eventSteps = 0;
  };
  virtual Progress CurrentProgress() = 0;

  // Asked by the remote configuration.
  // The tutorial event island's remote switch (non-zero "fa_tutorial_on_config"); the events save it.
  virtual void SetRemoteTutorialEvent(bool on) = 0;

  // Asked by the reward panels: pieces for the main board kept by the running event until the player is back
  // on the main island. False, and nothing kept, while no event runs.
  virtual bool UpdateEventLooks(const std::string& obid, int amount) = 0;
  // Asked by the main screen on the main island: the kept pieces, handed over and cleared (object id and count,
  // in order).
  virtual std::vector<std::pair<std::string, int>> TakeEventLooks() = 0;

  // Asked by the main screen's token buttons: the main land's and the event island's slot, brought up to date
  // first. Timestamps in seconds, 0 when the phase is not scheduled.
  struct Slot {
    std::string currentRush;  // empty: no rush in the slot
    std::string eventType;
    int64_t delayPrepareTime = 0;
    int64_t delayActivityEndTime = 0;
    int lastStep = 0;  // the last reached step, 0 without one
    // For the token buttons and the island's progress.
    int token = 0;                   // tokens gathered
    int stepRewards = 0;             // step records held (one per step reached)
    std::vector<int> stepCosts{};    // the current activity's steps: the tokens each costs; empty when none
    bool superChestRewardCompleted = false;
    std::vector<std::string> specialChestsCompleted{};  // item ids of the island's special chests already taken
    bool showedChangeArrow = false;  // the island's exchange arrow was shown once
    int eventLooks = 0;              // kinds of island loot kept for the main board
  };
  virtual Slot ActivitySlot() = 0;
  virtual Slot EventSlot() = 0;
  // A reached step of that slot ("Main", or an island's event type) still has a reward to collect.
  virtual bool CheckStepRewardState(const std::string& type) = 0;
  // A slot's countdown reached its end: the schedule moves both slots on (and tells the main screen).
  virtual void DataProcess() = 0;

  // Asked by the island manager: a new event's opening flight over its island has ended.
  virtual void SetOpenAnimationEnd(bool ended) = 0;
};

class Rush::Absent : public Rush {
 public:
  void RefreshSprites() override {}
  bool IsChestRushActive() override { return false; }
  void CreateChestActivitySprite(const std::string&, engine::Vector3) override {}
  bool IsActiveOrder() override { return false; }
  void CreateOrderActivitySprite(const std::string&, engine::Vector3) override {}
  bool IsActiveGnome() override { return false; }
  void AddBuildingIndex(int) override {}
  void CreateGnomeActivitySprite(const std::string&, engine::Vector3) override {}
  void SetRushTutorialState(bool) override {}
  void DailyReset() override {}
  int64_t MainEventEndTime() override { return 0; }
  void CreditRushToken(int) override {}
  void CreditEventRushToken(int) override {}
  int LastRushStep() override { return 0; }
  Progress CurrentProgress() override { return {}; }
  void SetRemoteTutorialEvent(bool) override {}
  bool UpdateEventLooks(const std::string&, int) override { return false; }
  std::vector<std::pair<std::string, int>> TakeEventLooks() override { return {}; }
  Slot ActivitySlot() override { return {}; }
  Slot EventSlot() override { return {}; }
  bool CheckStepRewardState(const std::string&) override { return false; }
  void DataProcess() override {}
  void SetOpenAnimationEnd(bool) override {}
};
