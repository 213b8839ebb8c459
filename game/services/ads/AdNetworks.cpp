/*
 * Puts each outside network's own rules on top of shared adapter code. The first two families
 * check or adjust a step and then hand it to AdLocalNetwork, which owns their units. The third
 * builds two units itself and routes their callbacks through OnAdLoaded, OnShowComplete and
 * OnShowFailure. Results reach the owner through SafeCallback, while the first family's revenue
 * goes out on the bus. MakeAdapter only picks the class; the caller owns the result and still has
 * to call Init.
 */
#include "game/services/ads/AdNetworks.h"

#include "engine/time/Time.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdInit.h"

namespace ZenkorSDK {

namespace {
// Overwrites the stored id itself, so in test mode the adapter's unit getters return the test unit
// as well.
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
  // The test unit goes in before the empty check, so a test run loads a video even when none is
  // configured.
  UseTestUnit(idVideo, kTestVideo);
  // Leaves before the timer starts: with no id the throttle never closes, and each readiness poll
  // ends here without a load.
  if (idVideo.empty()) return;
  AdLocalNetwork::RequestVideo();
  StartRequestVideoTimer();
}

void AdAdmob::StartRequestVideoTimer() {
  requestRewardVideo = true;
  requestedAt_ = engine::Time::realtimeSinceStartup();
  ZenkorUtils::Log("AdSdk " + ToString() + " rewarded request, next one in 180 s at the earliest");
}

// The load that follows a close counts as a request too. Restarting the window here keeps the next
// unready poll from sending a second one.
void AdAdmob::OnVideoClosed() {
  SafeCallback(AdEvent::rewardvideo_request);
  StartRequestVideoTimer();
}

void AdAdmob::OnRevenue(const std::string& adType, double value) {
  AdLocalNetwork::OnRevenue(adType, value);
  if (adType == "banner") return;  // only logged
  // The bus takes micros: 0.01 currency units go out as 10000.
  SdkEvent::AD_VALUE_GET.Broadcast(adType, static_cast<float>(value * 1'000'000.0));
}

bool AdAdmob::IsVideoLoaded() {
  if (AdLocalNetwork::IsVideoLoaded()) return true;
  // Readiness is polled often (shop, HUD): a new request at most once per 180 s.
  if (requestRewardVideo && engine::Time::realtimeSinceStartup() - requestedAt_ >= kRequestThrottleSeconds)
    requestRewardVideo = false;
  // RequestVideo restarts the window, so a second poll in the same frame asks for nothing. The new
  // load can only make a later poll true.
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
  // The flag is cleared first, so the banner counts as not loaded until the new load arrives.
  RequestBanner();
}

// ---- third network

AdEngineNetwork::AdEngineNetwork() = default;
AdEngineNetwork::~AdEngineNetwork() = default;

// The base step comes first because it reports the requests, which listeners see ahead of the
// loaded events. On a repeated call only the log differs: both units are built and loaded again.
void AdEngineNetwork::OnInit() {
  if (started_) {
    ZenkorUtils::Log("AdSdk nw3 already started");
  } else {
    ZenkorUtils::Log("AdSdk nw3 start, game id " + appKey);
    started_ = true;
  }
  AdBase::OnInit();
  // The local network starts at once.
  OnStartComplete();
}

void AdEngineNetwork::OnStartComplete() {
  ZenkorUtils::Log("AdSdk nw3 start complete");
  SafeCallback(AdEvent::rewardvideo_loaded);
  SafeCallback(AdEvent::interstitial_loaded);
  // Both units are in place before either Load, and the callbacks look theirs up through Unit()
  // when they run, since the pointer is not yet assigned while the events are being built. The id
  // is captured as a copy because the callbacks outlive the loop.
  for (const bool rewarded : {false, true}) {
    const std::string& id = rewarded ? idVideo : idInterstitail;
    engine::TestAdEvents events{
        .loaded = [this, rewarded] { OnAdLoaded(*Unit(rewarded)); },
        .loadFailed = [this, id](const std::string& error) {
          ZenkorUtils::Log("AdSdk nw3 " + id + " failed to load: " + error);
        },
        .closed = [this, rewarded] { OnShowComplete(*Unit(rewarded)); }};
    (rewarded ? video_ : interstitial_) = std::make_unique<engine::TestAdUnit>(
        rewarded ? engine::TestAdFormat::Rewarded : engine::TestAdFormat::Interstitial, id, std::move(events),
        ToString());
  }
  interstitial_->Load(gdprAgreeState);
  video_->Load(gdprAgreeState);
}

void AdEngineNetwork::OnAdLoaded(engine::TestAdUnit& unit) {
  if (&unit == interstitial_.get()) interstitailLoaded = true;
  else rewardVideoLoaded = true;
}

void AdEngineNetwork::ShowInterstitial() {
  if (!interstitailLoaded) return;
  SafeCallback(AdEvent::ad_will_open);
  // The mute setting reaches rewarded videos only; once set, it holds for every later one.
  Show(interstitial_.get(), false);
}

void AdEngineNetwork::ShowRewardedVideo() {
  if (!rewardVideoLoaded) return;
  SafeCallback(AdEvent::ad_will_open);
  Show(video_.get(), mute);
}

void AdEngineNetwork::Show(engine::TestAdUnit* unit, bool muted) {
  std::string error = "the network has not started";
  if (unit && unit->Show(muted, &error)) return;
  // A null unit ends without any event. The callers' loaded flags are set only by a unit's own
  // callback, so the unit exists by the time they let a show through.
  if (unit) OnShowFailure(*unit, error);
}

void AdEngineNetwork::OnShowFailure(engine::TestAdUnit& unit, const std::string& error) {
  ZenkorUtils::Log("AdSdk nw3 " + unit.unitId() + " show failed: " + error);
  unit.Load(gdprAgreeState);
  // The loaded flags stay set, so a show can find nothing to play: the close ends whatever waits for it.
  SafeCallback(AdEvent::ad_closed);
}

// The reloaded type is reported as loaded when the load is asked for, not when it arrives, so that
// event precedes "ad_closed". After a skipped interstitial nothing is loaded while the flag still
// says so; the next show is then refused, and OnShowFailure starts the load.
void AdEngineNetwork::OnShowComplete(engine::TestAdUnit& unit) {
  const bool rewarded = &unit == video_.get();
  const bool completed = unit.lastShowCompleted();
  if (rewarded) {
    if (completed) SafeCallback(AdEvent::rewardvideo_finished);
    ZenkorUtils::Log(std::string("AdSdk nw3 rewarded video ") + (completed ? "completed" : "skipped"));
    unit.Load(gdprAgreeState);
    SafeCallback(AdEvent::rewardvideo_loaded);
  } else if (completed) {
    ZenkorUtils::Log("AdSdk nw3 interstitial completed");
    unit.Load(gdprAgreeState);
    SafeCallback(AdEvent::interstitial_loaded);
  }
  SafeCallback(AdEvent::ad_closed);
}

// ---- by name

std::unique_ptr<AdBase> MakeAdapter(std::string_view name, bool bidding) {
  if (name == "admobbid") return bidding ? std::make_unique<AdAdmobBid>() : nullptr;
  if (name == "admob") return bidding ? nullptr : std::make_unique<AdAdmob>();
  if (name == "fb") return std::make_unique<AdFacebook>();
  if (name == "admob2") return bidding ? nullptr : std::make_unique<AdAdmob2>();
  if (name == "fb2") return std::make_unique<AdFacebook2>();
  if (name == "nw3") return std::make_unique<AdEngineNetwork>();
  // "local" ends here too: the table holds only the outside networks.
  return nullptr;
}

}  // namespace ZenkorSDK
