#pragma once
// What the ad layer asks of the cross-promotion and the SDK's dialogs. While they are not in the game there is no
// "own" network, no promotion to show, and no quit or consent dialog.
#include <memory>

namespace engine {
class GameObject;
class Transform;
}
namespace ZenkorSDK {
class AdBase;
struct SelfAdIconData;
}

class CrossPromotion {
 public:
  class Absent;
  virtual ~CrossPromotion() = default;

  // Asked by the ad facade.
  // Puts a new adapter of the "own" network in `adapter`; leaves it empty when none can be made. (Filled in
  // place: the adapter's type is not known here.)
  virtual void MakeOwnAdapter(std::unique_ptr<ZenkorSDK::AdBase>& adapter) = 0;
  // The catalogue has an ad to show; the catalogue has started up (with or without one); the install-reward board
  // is ready.
  virtual bool SelfAdShowable() = 0;
  virtual bool SelfAdInitialised() = 0;
  virtual bool RewardBoardReady() = 0;
  // Opens a quit dialog under the canvas; false when none could be made.
  virtual bool OpenQuitDialog(engine::GameObject* canvas, bool withCrossPromotion) = 0;
  // Shows the catalogue's unit for `icon` through `ownAdapter` (one made by MakeOwnAdapter); nothing when the
  // catalogue has none for it.
  virtual void ShowSelfAd(ZenkorSDK::AdBase& ownAdapter, const ZenkorSDK::SelfAdIconData& icon) = 0;

  // Asked by the ad start.
  // Opens the consent dialog under the canvas; false when none could be made.
  virtual bool OpenConsentDialog(engine::Transform* canvas) = 0;
};

class CrossPromotion::Absent : public CrossPromotion {
 public:
  void MakeOwnAdapter(std::unique_ptr<ZenkorSDK::AdBase>&) override {}
  bool SelfAdShowable() override { return false; }
  bool SelfAdInitialised() override { return false; }
  bool RewardBoardReady() override { return false; }
  bool OpenQuitDialog(engine::GameObject*, bool) override { return false; }
  void ShowSelfAd(ZenkorSDK::AdBase&, const ZenkorSDK::SelfAdIconData&) override {}
  bool OpenConsentDialog(engine::Transform*) override { return false; }
};
