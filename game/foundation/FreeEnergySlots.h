#pragma once
// The day's free energy slots: rewards that open at given seconds after local midnight and stay claimable for
// two hours. The main screen's shop marker and the reminders read them the same way.
//
//   FreeEnergyTimes t = FreeEnergySlotTimes(Utils::GetTimeStamp(), {28800, 43200}, [](int i) { return taken(i); });
#include <functional>
#include <vector>

struct FreeEnergyTimes {
  static constexpr int kClaimWindow = 7200;
  // Seconds left to claim an open slot not yet taken today (a later open slot wins); 0 when none is open.
  int claimWindow = 0;
  // The index of that open slot; -1 when none is open.
  int claimSlot = -1;
  // Seconds until the first slot that opens in a later hour of the day; when none does, until 08:00 of the next
  // local day. A slot later in the current hour counts as neither open nor upcoming.
  int nextOpening = 0;
};

// `now` in clock seconds, read in the device's time zone; `taken(i)`: slot i was claimed today.
FreeEnergyTimes FreeEnergySlotTimes(int now, const std::vector<int>& delays, const std::function<bool(int)>& taken);
