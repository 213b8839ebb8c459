#pragma once
// What the reminders read from the board, the piece views, quests, orders, the shop, the events and the player
// record. Those subsystems sit above the services and fill these slots in their Init; an empty slot means the
// subsystem is absent and reads as nothing in progress. Per run: `NotificationHooks::Get()`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct NotificationHooks {
  // Saved building pieces of the main board; `delay` is their piece configuration's (none when not found).
  struct BuildingPiece {
    bool isBuildingActive = false;
    int startBuildingTime = 0;
    std::optional<int> delay;
  };
  // Saved plant pieces; `reproductionDelay` is their reproduction row's (none when not found).
  struct PlantPiece {
    int level = 0;
    int startCollectTime = 0;
    int curLimit = 0;
    std::optional<int> reproductionDelay;
  };
  // Saved orders; `delay` is the order definition's, in seconds (none when not found).
  struct Order {
    int startTime = 0;
    std::optional<float> delay;
  };
  struct Energy {
    int current = 0;
    int cap = 0;
    int countdown = 0;              // seconds to the next point (the player record's energyTime)
    float refillRateFactor = 1.0f;  // the festival's factor on the refill interval
  };
  // Castle views of the main board in board order, views that are gone left out.
  struct Castle {
    bool isBase = false;
    int startBuildingTime = 0;
    int buildingCastTime = 0;
  };
  struct Mine {
    int startMineBuildingTime = 0;
    int remaining = 0;  // the view's remaining building time
  };
  // Obstacle views only; `stepDelay` is the configuration of clearing step `cutTimes` (none when not found).
  struct Obstacle {
    int lastActiveTime = 0;
    int cutTimes = 0;
    int level = 0;
    std::optional<int> stepDelay;
    int remaining = 0;  // the view's remaining clearing time
  };

  std::function<bool()> isGuideFinish;
  std::function<std::vector<BuildingPiece>()> buildingPieces;
  std::function<std::vector<PlantPiece>()> plantPieces;
  std::function<std::vector<Order>()> orders;
  // A daily quest in status 1 or 2 that is not yet rewarded.
  std::function<bool()> hasUnrewardedDailyQuest;
  // Seconds until the shop's free refresh.
  std::function<int()> shopFreeRefreshDelay;
  std::function<Energy()> energy;
  std::function<std::vector<Castle>()> castles;
  std::function<std::vector<Mine>()> mines;
  std::function<std::vector<Obstacle>()> obstacles;
  // The free energy slots: a free big or scratch energy pack is held; the first shop energy row's slot times
  // (seconds after local midnight; none when there is no row); whether slot i's reward was taken.
  std::function<bool()> holdsFreeEnergyPack;
  std::function<std::optional<std::vector<int>>()> freeEnergySlots;
  std::function<bool(int index)> isSlotTaken;

  // For the scheduler: the shop's own delay to the next free energy slot; the player's free workers; the main
  // screen's travel-button tip; the last reached rush step of the current land; the current event island.
  std::function<double()> shopEnergyDelay;
  std::function<int()> freeWorkers;
  std::function<void(const std::string& text)> showLandTips;
  std::function<int()> lastRushStep;
  std::function<std::string()> eventIslandName;

  static NotificationHooks& Get();
};
