/*
 * Turns the slot delays into clock times from local midnight and walks them in order, noting the
 * open slot and stopping at the first one in a later hour. The delays must therefore ascend.
 */
#include "game/foundation/FreeEnergySlots.h"

#include "game/foundation/Utils.h"

namespace {
int LocalHourOf(engine::DateTime day, int hour, int dayOffset) {
  day.day += dayOffset;
  day.hour = hour;
  day.minute = day.second = day.millisecond = 0;
  return Utils::DateTimeToTimeStamp(day);
}
}  // namespace

FreeEnergyTimes FreeEnergySlotTimes(int now, const std::vector<int>& delays, const std::function<bool(int)>& taken) {
  const engine::DateTime local = Utils::TimeStampToDateTime(now);
  const int midnight = LocalHourOf(local, 0, 0);
  FreeEnergyTimes times;
  bool upcoming = false;
  for (size_t i = 0; i < delays.size(); ++i) {
    const int slot = midnight + delays[i];
    // Compares hours, not seconds: at 09:30 a 12:00 slot gives 12 - 9 = 3, so nextOpening becomes
    // 9000.
    if (Utils::TimeStampToDateTime(slot).hour - local.hour >= 1) {
      times.nextOpening = slot - now;
      upcoming = true;
      break;
    }
    const int elapsed = now - slot;
    if (elapsed >= 0 && elapsed <= FreeEnergyTimes::kClaimWindow && !taken(static_cast<int>(i))) {
      times.claimWindow = FreeEnergyTimes::kClaimWindow - elapsed;
      times.claimSlot = static_cast<int>(i);
    }
  }
  if (!upcoming || times.nextOpening == 0) times.nextOpening = LocalHourOf(local, 8, 1) - now;
  return times;
}
