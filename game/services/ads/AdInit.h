#pragma once
// The game's ad start-up component, one per run, present from start-up on. At creation it reads the developer
// switches and the desktop's ad options (the shipped defaults,
// overlaid by <data>/remote_settings.json when there is one), subscribes to the ad
// layer's events, starts the log wrapper and the second analytics service and starts the ad layer; at start it readies the interstitial controller, the notifications, the consent dialog
// and the attribution service and asks for the advertising id. It makes the adapter of
// every announced network, turns adapter events into analytics and attribution, and posts ad revenue to the
// ingestion address from settings (none set: nothing is sent). On pause it pauses the facade (the reminders
// schedule themselves then); on resume it resumes the facade and dismisses the shown reminders.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/SdkEventDefine.h"

namespace ZenkorSDK {
class AdBase;
class AdConfig;
struct AdInitObject;
enum class AdEvent : int;
}  // namespace ZenkorSDK

class AdInit : public engine::MonoBehaviour {
 public:
  static constexpr const char* AD_VALUE_GET = ZenkorSDK::SdkEventDefine::AD_VALUE_GET;
  // The desktop's default ad options: the local network's rewarded videos, no banner and no interstitial.
  static constexpr const char* kDefaultAdOptions = "ZenkorSDKConfig/ad_options";

  // The ad-revenue ingestion service: its base address and API token are settings (SetRevenueService, else the
  // environment's MERGE_ISLANDS_AD_REVENUE_URL and MERGE_ISLANDS_AD_REVENUE_TOKEN). Without an address no
  // report is sent; without a token the report carries none.
  static void SetRevenueService(std::string address, std::string token);
  // The attribution service's developer key, a setting (else MERGE_ISLANDS_ATTRIBUTION_KEY); none built in.
  static void SetAttributionKey(std::string key);

  // The mobile backend's dependency check passed (true) or failed (false); false until it reports. Per run.
  static bool firebaseIsReady();
  static void SetFirebaseIsReady(bool ready);
  // Developer switches ("testAd", "testAdmobBidding" preferences), read at creation. Per run.
  static bool forTest();
  static bool testAdmobBiding();

  engine::Ref<engine::Transform> uiRoot;
  std::string aaid;

  // The revenue report's body, as JSON text.
  std::string RevenueBody(double amount) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnAdSdkEventFire(ZenkorSDK::AdBase* ad, ZenkorSDK::AdEvent e);
  void OnAdView(ZenkorSDK::AdBase* ad, ZenkorSDK::AdEvent e);
  void OnAdInit(const ZenkorSDK::AdInitObject& obj);
  void OnOpenAdsLoaded(int type);
  void OnAdConfigReady(ZenkorSDK::AdConfig* config);
  void OnAdValueGet(const std::string& adType, float adValue);
  void SendAdValue(const std::string& adType, double value);
  void StartAds();
  void StartAttribution();

  bool adsStarted_ = false;

  PubSub::Token eventToken_, viewToken_, initToken_, openToken_, configToken_, valueToken_;
};
