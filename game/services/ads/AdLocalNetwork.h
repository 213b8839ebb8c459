#pragma once
// The adapter of the desktop's local test network (engine/services/TestAdNetwork.h), named "local": it follows
// the common adapter rules (three tries per load, then a single try per later request; the next ad loads once
// one has closed; "ad_will_open" before a show) and the network's own per-show flags. The outside networks'
// adapters on the desktop derive from it and answer their own names; every adapter's units belong to the local
// network of its name, so each name has its own behaviour settings (TestAdNetwork::Configure(name, ...)).
#include <memory>
#include <string>

#include "engine/services/TestAdNetwork.h"
#include "game/services/ads/AdBase.h"

namespace ZenkorSDK {

class AdLocalNetwork : public AdBase {
 public:
  AdLocalNetwork();
  ~AdLocalNetwork() override;

  std::string ToString() const override { return "local"; }
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  bool IsBannerLoaded() override;
  bool IsInterstitalLoaded() override;
  bool IsVideoLoaded() override;
  void SetMute() override { muteNext_ = true; }
  void LoadBannerAgain() override;

  // Failed loads counted since the last success, per type (for tests and the debug panel).
  int failedLoads(AdEvent failedEvent) const;

 protected:
  void RequestBanner() override;
  void RequestInterstitial() override;
  void RequestVideo() override;
  // After a rewarded video's close has been reported (its next load is already asked for).
  virtual void OnVideoClosed() {}
  // Whether the network's openings are reported ("interstitial_opened", "rewardvideo_opened").
  virtual bool ReportsOpenings() const { return false; }
  // The revenue of a shown ad, in currency units; `adType` is "banner", "interstitial" or "rewardedAd".
  virtual void OnRevenue(const std::string& adType, double value);

 private:
  void LoadBanner();
  void LoadInterstitial();
  void LoadVideo();
  bool TakeMute();
  // A full-screen unit's load results: the loaded flag and failure count of its type, retried while tries remain.
  engine::TestAdEvents LoadEvents(bool& loaded, int& failedTimes, AdEvent loadedEvent, AdEvent failedEvent,
                                  void (AdLocalNetwork::*reload)());

  std::unique_ptr<engine::TestAdUnit> banner_;
  std::unique_ptr<engine::TestAdUnit> interstitial_;
  std::unique_ptr<engine::TestAdUnit> video_;
  bool videoLoaded_ = false;
  void FinishReward();

  // Per show: the network reports the reward and the close apart; the reward counts once both have come.
  bool rewardEarned_ = false;
  bool rewardClosed_ = false;
  bool muteNext_ = false;
};

}  // namespace ZenkorSDK
