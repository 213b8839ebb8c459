#pragma once
// The adapters of the three outside networks, by the names the options use. On the desktop each runs over the
// local test network and keeps its own network's rules:
//   "admob", "admob2", "admobbid": a rewarded readiness test asks for a new load once 180 s have passed since
//     the last request with nothing loaded; every rewarded close also reports "rewardvideo_request"; openings
//     are reported, and the revenue of a shown interstitial or rewarded video goes on the bus as "ad_value_get"
//     (in micros); in test mode the published test units replace the configured ones.
//   "fb", "fb2": an empty unit id skips its type; hiding the banner disposes it and starts a new load.
//   "nw3": no banner; both units load once the network has started, which reports both types loaded; a failed
//     load is only logged (no retry, no event); a loaded flag is never cleared, and a show's completion
//     reloads its unit (not after a skipped interstitial) and always ends in "ad_closed".
// Make(name) is the start-up component's table from announced name to adapter; any other name makes none.
#include <memory>
#include <string>
#include <string_view>

#include "game/services/ads/AdLocalNetwork.h"

namespace ZenkorSDK {

class AdAdmob : public AdLocalNetwork {
 public:
  static constexpr double kRequestThrottleSeconds = 180.0;
  static constexpr const char* kTestBanner = "local-test-banner";
  static constexpr const char* kTestInterstitial = "local-test-interstitial";
  static constexpr const char* kTestVideo = "local-test-video";

  std::string ToString() const override { return "admob"; }
  bool IsVideoLoaded() override;
  void AddTestDevice(const std::string& deviceId) override { testDeviceId = deviceId; }

 protected:
  void RequestBanner() override;
  void RequestInterstitial() override;
  void RequestVideo() override;
  void OnVideoClosed() override;
  bool ReportsOpenings() const override { return true; }
  void OnRevenue(const std::string& adType, double value) override;

 private:
  void StartRequestVideoTimer();

  std::string testDeviceId;
  bool requestRewardVideo = false;  // a rewarded load was asked for less than 180 s ago
  double requestedAt_ = 0;
};

class AdAdmob2 final : public AdAdmob {
 public:
  std::string ToString() const override { return "admob2"; }
};

class AdAdmobBid final : public AdAdmob {
 public:
  std::string ToString() const override { return "admobbid"; }
};

class AdFacebook : public AdLocalNetwork {
 public:
  std::string ToString() const override { return "fb"; }
  void HideBanner() override;

 protected:
  void RequestBanner() override;
  void RequestInterstitial() override;
  void RequestVideo() override;
};

class AdFacebook2 final : public AdFacebook {
 public:
  std::string ToString() const override { return "fb2"; }
};

class AdEngineNetwork final : public AdBase {
 public:
  AdEngineNetwork();
  ~AdEngineNetwork() override;

  std::string ToString() const override { return "nw3"; }
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  // Set by the first load and never cleared: after it the type counts as loaded from then on.
  bool IsInterstitalLoaded() override { return interstitailLoaded; }
  bool IsVideoLoaded() override { return rewardVideoLoaded; }
  void SetMute() override { mute = true; }

 protected:
  void OnInit() override;

 private:
  // The network's listener operations.
  void OnAdLoaded(engine::TestAdUnit& unit);
  void OnShowFailure(engine::TestAdUnit& unit, const std::string& error);
  void OnShowComplete(engine::TestAdUnit& unit);
  void OnStartComplete();
  engine::TestAdUnit* Unit(bool rewarded) const { return (rewarded ? video_ : interstitial_).get(); }
  void Show(engine::TestAdUnit* unit, bool muted);

  bool mute = false;
  bool interstitailLoaded = false;
  bool rewardVideoLoaded = false;
  bool started_ = false;
  std::unique_ptr<engine::TestAdUnit> interstitial_;
  std::unique_ptr<engine::TestAdUnit> video_;
};

// The adapter for an announced name, or null. "admobbid" only with bidding on, "admob" and "admob2" only with
// it off.
std::unique_ptr<AdBase> MakeAdapter(std::string_view name, bool bidding);

}  // namespace ZenkorSDK
