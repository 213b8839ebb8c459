/*
 * Starts an ad adapter from the options and reports its events. Init stores the callback and
 * consent, reads weights through GetPriority and unit ids from the adapter's own list, and ends in
 * OnInit, which makes the first load requests. The virtual ToString supplies the key prefix, so a
 * derived adapter finds its options by its name. Events leave through SafeCallback, which passes
 * the adapter along with the event.
 */
#include "game/services/ads/AdBase.h"

#include "engine/core/Contain.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdConfig.h"

namespace ZenkorSDK {

namespace {
const char* Flag(bool on) { return on ? "True" : "False"; }
}  // namespace

const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::banner_loaded: return "banner_loaded";
    case AdEvent::banner_failed: return "banner_failed";
    case AdEvent::interstitial_loaded: return "interstitial_loaded";
    case AdEvent::interstitial_failed: return "interstitial_failed";
    case AdEvent::interstitial_opened: return "interstitial_opened";
    case AdEvent::interstitial_closed: return "interstitial_closed";
    case AdEvent::rewardvideo_loaded: return "rewardvideo_loaded";
    case AdEvent::rewardvideo_failed: return "rewardvideo_failed";
    case AdEvent::rewardvideo_opened: return "rewardvideo_opened";
    case AdEvent::rewardvideo_finished: return "rewardvideo_finished";
    case AdEvent::rewardvideo_closed: return "rewardvideo_closed";
    case AdEvent::interstitial_request: return "interstitial_request";
    case AdEvent::rewardvideo_request: return "rewardvideo_request";
    case AdEvent::banner_request: return "banner_request";
    case AdEvent::ad_will_open: return "ad_will_open";
    case AdEvent::ad_closed: return "ad_closed";
  }
  // Reached only for a number outside the enumerators, which a cast from int can produce.
  return "unknown";
}

// May run again on the same adapter: the failure counts start over, while ids and weights keep
// their former value if the options no longer name them. conf is kept as a plain pointer, so it
// must outlive its use here; with null nothing is read and the base OnInit requests nothing.
void AdBase::Init(engine::GameObject* go, AdConfig* conf, bool gdprState, EventCallback callback) {
  eventCallback = std::move(callback);
  gdprAgreeState = gdprState;
  bannerFailedTimes = interstitialFailedTimes = rewardVideoFailedTimes = 0;
  bannerLoaded = interstitialLoaded = false;
  goParent = go;
  adConf = conf;
  GetPriority(conf);
  const std::string name = ToString();
  if (conf) {
    for (const auto& [key, value] : conf->GetAdConfiguration(name + "_ids")) {
      // A blank entry must not wipe an id already found: "local_b=unit-b;local_b=" keeps "unit-b".
      if (value.empty()) continue;
      if (key == name + "_b") idBanner = value;
      else if (key == name + "_f") idInterstitail = value;
      else if (key == name + "_v") idVideo = value;
      else if (key == "app_key") appKey = value;
    }
  }
  ZenkorUtils::Log("AdSdk Init " + name + ", conf.showBanner: " + Flag(conf && conf->showBanner()) +
                   ", conf.showInterstitial: " + Flag(conf && conf->showInterstitial()) +
                   ", conf.showRewardedVideo: " + Flag(conf && conf->showRewardedVideo()));
  // Comes last because it relies on the weights, ids, consent and callback set above.
  OnInit();
}

void AdBase::GetPriority(AdConfig* conf) {
  const std::string name = ToString();
  if (conf) {
    auto pass = [&](const OptionPairs& list, const std::string& key, int& priority) {
      // There is no break on a match, so the last pair wins: "local_f=7;local_f=4" gives 4. Text
      // that is not a number gives 0, which turns that ad type off.
      for (const auto& [k, value] : list)
        if (k == key) priority = ZenkorUtils::ParserInt(value, 0);
    };
    pass(conf->GetBannerOpts(), name + "_b", priorityBanner);
    pass(conf->GetInterstitialOpts(), name + "_f", priorityInterstitial);
    pass(conf->GetVideoOpts(), name + "_v", priorityVideo);
  }
  ZenkorUtils::Log("AdSdk GetPriority " + name + " priorityBanner = " + std::to_string(priorityBanner) +
                   ", priorityInterstitial = " + std::to_string(priorityInterstitial) +
                   ", priorityVideo = " + std::to_string(priorityVideo));
}

void AdBase::OnInit() {
  ZenkorUtils::Log("AdSdk Init " + ToString() + ", appKey: " + appKey + ", idInterstitail: " + idInterstitail +
                   ", priorityInterstitial = " + std::to_string(priorityInterstitial) + ", idVideo: " + idVideo +
                   ", idBanner: " + idBanner + ", priorityVideo = " + std::to_string(priorityVideo));
  if (!adConf) return;
  // The switch and a positive weight are both needed. The request event goes out first, so a
  // listener hears it before any result of that load.
  if (adConf->showBanner() && priorityBanner > 0) {
    SafeCallback(AdEvent::banner_request);
    RequestBanner();
  }
  if (adConf->showInterstitial() && priorityInterstitial > 0) {
    SafeCallback(AdEvent::interstitial_request);
    RequestInterstitial();
  }
  if (adConf->showRewardedVideo() && priorityVideo > 0) {
    SafeCallback(AdEvent::rewardvideo_request);
    RequestVideo();
  }
}

void AdBase::SafeCallback(AdEvent adEvent) {
  if (!eventCallback) return;
  // An exception thrown by the callback stops here and is logged with the event's name, so OnInit
  // still goes on to its next request.
  engine::Contained([&] { return std::string("an ad event callback (") + AdEventName(adEvent) + ")"; },
                    [&] { eventCallback(this, adEvent); });
}

}  // namespace ZenkorSDK
