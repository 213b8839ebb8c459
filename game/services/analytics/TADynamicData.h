#pragma once
// The properties the main analytics service adds to every event: where the player stands and what the player
// holds at that moment, built anew for each event. TAEvent::Init registers it.
//
// The player record, the board, the timed events and the event island answer through their ports (absent: zero
// or empty); the map's resource tallies are the run's gameplay record.

#include "game/services/analytics/AnalyticsValue.h"

class TADynamicData {
 public:
  AnalyticsProps GetDynamicSuperProperties() const;
};
