#pragma once
// The properties the main analytics service adds to every event: where the player stands and what the player
// holds at that moment, built anew for each event. TAEvent::Init registers it.
//
// What it reads from the player record, the maps, the codex, the timed events and the run's counters comes
// through `TADynamicData::hooks()`, filled by those subsystems in their Init; an empty slot reads as zero or
// empty.
#include <functional>
#include <string>

#include "game/services/analytics/AnalyticsValue.h"

struct TADynamicDataHooks {
  struct Player {
    int curEnergy = 0;
    int level = 0;  // from experience
    int crystal = 0;
    int coin = 0;
    int mana = 0;
    int worker = 0;
    int clearedAreaCount = 0;  // of the main island
  };
  // The timed-event record's main activity and event entries: their current rush and the number of reached
  // steps (empty and 0 for an absent entry or record).
  struct Rush {
    std::string activityRush;
    int activitySteps = 0;
    std::string eventRush;
    int eventSteps = 0;
  };
  // The current run's map resource counters.
  struct MapResources {
    AnalyticsCounts worker;
    int64_t potion = 0;
    int64_t coins = 0;
    AnalyticsCounts magic;
    int64_t crystal = 0;
    AnalyticsCounts rushChest;
  };
  struct EventLand {
    int curEnergy = 0;
    int clearedAreaCount = 0;
  };

  std::function<Player()> player;
  std::function<Rush()> rush;
  std::function<int()> workersWorking;     // busy workers
  std::function<int()> remainTimeWorking;  // their remaining time
  std::function<int()> redWorkers;
  std::function<int()> redWorkersRemainTime;
  std::function<MapResources()> mapResources;
  std::function<EventLand()> eventLand;
};

class TADynamicData {
 public:
  static TADynamicDataHooks& hooks();
  AnalyticsProps GetDynamicSuperProperties() const;
};
