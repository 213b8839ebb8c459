#include "game/services/ads/AdNetworks.h"

#include "engine/time/Time.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdInit.h"

namespace ZenkorSDK {

namespace {
void UseTestUnit(std::string& unit, const char* testUnit) {
  if (AdInit::forTest()) unit = testUnit;
}
}  // namespace

// ---- first network

void AdAdmob::RequestBanner() {
  UseTestUnit(idBanner, kTestBanner);
  AdLocalNetwork::RequestBanner();
}

void AdAdmob::RequestInterstitial() {
  UseTestUnit(idInterstitail, kTestInterstitial);
  AdLocalNetwork::RequestInterstitial();
}

void AdAdmob::RequestVideo() {
  UseTestUnit(idVideo, kTestVideo);
  if (idVideo.empty()) return;
  AdLocalNetwork::RequestVideo();
  StartRequestVideoTimer();
}

void AdAdmob::StartRequestVideoTimer() {
  requestRewardVideo = true;
  requestedAt_ = engine::Time::realtimeSinceStartup();
  ZenkorUtils::Log("AdSdk " + ToString() + " rewarded request, next one in 180 s at the earliest");
}

void AdAdmob::OnVideoClosed() {
  SafeCallback(AdEvent::rewardvideo_request);
  StartRequestVideoTimer();
}

bool AdAdmob::IsVideoLoaded() {
  if (AdLocalNetwork::IsVideoLoaded()) return true;
  // Readiness is polled often (shop, HUD): a new request at most once per 180 s.
  if (requestRewardVideo && engine::Time::realtimeSinceStartup() - requestedAt_ >= kRequestThrottleSeconds)
    requestRewardVideo = false;
  if (!requestRewardVideo) RequestVideo();
  return false;
}

// ---- second network

void AdFacebook::RequestBanner() {
  if (idBanner.empty()) {
    ZenkorUtils::Log("AdSdk " + ToString() + " banner id is empty");
    return;
  }
  AdLocalNetwork::RequestBanner();
}

void AdFacebook::RequestInterstitial() {
  if (idInterstitail.empty()) {
    ZenkorUtils::Log("AdSdk " + ToString() + " interstitial id is empty");
    return;
  }
  AdLocalNetwork::RequestInterstitial();
}

void AdFacebook::RequestVideo() {
  if (!idVideo.empty()) AdLocalNetwork::RequestVideo();
}

void AdFacebook::HideBanner() {
  if (!IsBannerLoaded() && !bannerRequesting) return;
  // A hidden banner is replaced by a fresh load.
  bannerLoaded = false;
  RequestBanner();
}

// ---- by name

std::unique_ptr<AdBase> MakeAdapter(std::string_view name, bool bidding) {
  if (name == "admobbid") return bidding ? std::make_unique<AdAdmobBid>() : nullptr;
  if (name == "admob") return bidding ? nullptr : std::make_unique<AdAdmob>();
  if (name == "fb") return std::make_unique<AdFacebook>();
  if (name == "admob2") return bidding ? nullptr : std::make_unique<AdAdmob2>();
  if (name == "fb2") return std::make_unique<AdFacebook2>();
  if (name == "nw3") return std::make_unique<AdEngineNetwork>();
  return nullptr;
}

}  // namespace ZenkorSDK
