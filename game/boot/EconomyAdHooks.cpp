// Apart from BootHooks.cpp: the economy's record types and the game controller's may not meet in one unit.
#include "game/boot/Init.h"
#include "game/economy/EconomyHooks.h"
#include "game/services/ads/DataVideo.h"

void InstallEconomyAdHooks() {
  EconomyHooks::Get().dailyReset[static_cast<size_t>(DailyReset::Video)] = [] {
    if (DataVideo* video = DataVideo::Instance()) video->ResetData();
  };
}
