#pragma once
// Connects the cross-promotion to the ad layer: the reward board's merge once the catalogue has read its
// document, and the two readiness tests the facade asks through the `CrossPromotion` port (answered by the SDK's
// dialogs, which also make the "own" adapter and the quit dialog). Called once per run, before the ads start.

namespace ZenkorSDK {

class CrossPromotion {
 public:
  CrossPromotion() = delete;
  static void Init();
  // The catalogue has an ad to show; it has started up; the install-reward board has merged its document.
  static bool SelfAdShowable();
  static bool SelfAdInitialised();
  static bool RewardBoardReady();
};

}  // namespace ZenkorSDK
