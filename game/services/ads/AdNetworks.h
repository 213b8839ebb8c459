#pragma once
// The adapters of the three outside networks, by the names the options use. On the desktop each runs over the
// local test network and keeps its own network's rules:
//   "admob", "admob2", "admobbid": a rewarded readiness test asks for a new load once 180 s have passed since
//     the last request with nothing loaded; every rewarded close also reports "rewardvideo_request"; in test
//     mode the published test units replace the configured ones.
//   "fb", "fb2": an empty unit id skips its type; hiding the banner disposes it and starts a new load.
//   "nw3": no banner; a failed load is only logged (no retry, no event).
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

class AdEngineNetwork final : public AdLocalNetwork {
 public:
  std::string ToString() const override { return "nw3"; }

 protected:
  void RequestBanner() override {}
  bool ReportsLoadFailures() const override { return false; }
};

// The adapter for an announced name, or null. "admobbid" only with bidding on, "admob" and "admob2" only with
// it off.
std::unique_ptr<AdBase> MakeAdapter(std::string_view name, bool bidding);

}  // namespace ZenkorSDK
