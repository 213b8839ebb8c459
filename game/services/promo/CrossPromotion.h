#pragma once
// Connects the cross-promotion to the ad layer's facade: its readiness tests, and the reward board's merge once
// the catalogue has read its document. Called once per run, before the ads start.
namespace ZenkorSDK {

class CrossPromotion {
 public:
  CrossPromotion() = delete;
  static void Init();
};

}  // namespace ZenkorSDK
