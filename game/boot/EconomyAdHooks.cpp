// Apart from BootHooks.cpp: the economy's record types and the game controller's may not meet in one unit.
#include "game/boot/Init.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/services/ads/ADManager.h"

void InstallEconomyAdHooks() {
  AdPolicyHooks& ads = AdPolicyHooks::Get();
  ads.playerLevel = [] {
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->GetUserLevel() : 0;
  };
  ads.setCrashVideoRewards = [](bool on) {
    if (DataUser* user = DataUser::Instance()) user->OnSetCrashVideoRewards(on);
  };
  ads.countRewardedAd = [] {
    if (DataUser* user = DataUser::Instance()) user->UpdateRewardAD(1, false);
  };
}
