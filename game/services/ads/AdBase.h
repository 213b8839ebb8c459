#pragma once
// The base of every ad network adapter: the facade (AdSdk) sees a network only through these operations, its
// name and its three weights. Init reads the adapter's unit ids ("<name>_ids") and weights (the banner,
// interstitial and video lists) from the options, then asks for the first loads; events go to one callback.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/foundation/SdkEventDefine.h"

namespace ZenkorSDK {

// The values are fixed: they travel on the bus and into analytics.
enum class AdEvent : int {
  banner_loaded = 0,
  banner_failed = 1,
  interstitial_loaded = 2,
  interstitial_failed = 3,
  interstitial_opened = 4,
  interstitial_closed = 5,
  rewardvideo_loaded = 6,
  rewardvideo_failed = 7,
  rewardvideo_opened = 8,
  rewardvideo_finished = 9,
  rewardvideo_closed = 10,
  interstitial_request = 11,
  rewardvideo_request = 12,
  banner_request = 13,
  ad_will_open = 14,
  ad_closed = 15,
};
const char* AdEventName(AdEvent event);

class AdConfig;

class AdBase {
 public:
  using AdEvent = ZenkorSDK::AdEvent;
  using EventCallback = std::function<void(AdBase*, AdEvent)>;

  virtual ~AdBase() = default;

  EventCallback eventCallback;
  int priorityBanner = 0;        // 0: this adapter shows no banner
  int priorityInterstitial = 0;  // 0: no interstitial
  int priorityVideo = 0;         // 0: no rewarded video

  // The network's name as the option "ad_provider" writes it; "<name>_ids" names its id list.
  virtual std::string ToString() const { return "adbase"; }
  virtual void ChangeParent(engine::GameObject* go) { goParent = go; }
  virtual void Init(engine::GameObject* go, AdConfig* conf, bool gdprState, EventCallback callback);
  virtual void AddTestDevice(const std::string& /*deviceId*/) {}
  virtual void SplashScreen() {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowInterstitial() {}
  virtual void ShowRewardedVideo() {}
  virtual bool IsBannerLoaded() { return false; }
  virtual bool IsInterstitalLoaded() { return false; }
  virtual bool IsVideoLoaded() { return false; }
  virtual void OnPause(bool /*isPaused*/) {}
  virtual void SetMute() {}
  virtual void LoadBannerAgain() {}

  // Read by tests and the debug panel.
  const std::string& unitBanner() const { return idBanner; }
  const std::string& unitInterstitial() const { return idInterstitail; }
  const std::string& unitVideo() const { return idVideo; }
  const std::string& key() const { return appKey; }
  bool consent() const { return gdprAgreeState; }

  static constexpr int maxRetryTimes = 3;  // loads per ad type before an adapter gives up

 protected:
  virtual void OnInit();
  virtual void RequestBanner() {}
  virtual void RequestInterstitial() {}
  virtual void RequestVideo() {}

  // Hands the event to the callback, if there is one; without one it is dropped.
  void SafeCallback(AdEvent adEvent);
  void GetPriority(AdConfig* conf);

  engine::Ref<engine::GameObject> goParent;
  std::string appKey;
  std::string idBanner;
  std::string idInterstitail;
  std::string idVideo;
  AdConfig* adConf = nullptr;
  bool bannerLoaded = false;
  bool interstitialLoaded = false;
  int bannerFailedTimes = 0;
  int interstitialFailedTimes = 0;
  int rewardVideoFailedTimes = 0;
  // Personalised ads only with the player's consent, which is not given until the player answers.
  bool gdprAgreeState = false;
  bool bannerRequesting = false;
};

}  // namespace ZenkorSDK
