#pragma once
// Connects the cross-promotion to the ad layer's facade: its readiness tests, and the reward board's merge once
// the catalogue has read its document. Called once per run, before the ads start; the SDK's dialogs pass the
// hooks only they can fill (the "own" adapter, the quit dialog), and these are added to them.
#include "game/services/ads/AdSdk.h"

namespace ZenkorSDK {

class CrossPromotion {
 public:
  CrossPromotion() = delete;
  static void Init(AdSdk::CrossPromotionHooks hooks = {});
};

}  // namespace ZenkorSDK
