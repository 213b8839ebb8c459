/*
 * Runs banner, interstitial and rewarded video on engine test ad units and turns the units'
 * callbacks into AdEvents. A request builds a unit with its callbacks and loads it; failed loads
 * are retried up to a limit, and a show needs a loaded unit. Interstitials and videos are used up
 * by a show and load again on closing, whereas the banner stays until it is requested anew. The
 * callbacks capture this object, which owns the units, so the two must go together.
 */
#include "game/services/ads/AdLocalNetwork.h"

#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdConfig.h"

namespace ZenkorSDK {

AdLocalNetwork::AdLocalNetwork() = default;
AdLocalNetwork::~AdLocalNetwork() = default;

// Failures in a row for the format of the given event; a successful load sets the count back to
// zero. Events other than the three failures give 0.
int AdLocalNetwork::failedLoads(AdEvent failedEvent) const {
  switch (failedEvent) {
    case AdEvent::banner_failed: return bannerFailedTimes;
    case AdEvent::interstitial_failed: return interstitialFailedTimes;
    case AdEvent::rewardvideo_failed: return rewardVideoFailedTimes;
    default: return 0;
  }
}

// The three formats come here as "banner", "interstitial" and "rewardedAd"; this version just logs
// the amount.
void AdLocalNetwork::OnRevenue(const std::string& adType, double value) {
  ZenkorUtils::Log("AdSdk " + ToString() + " " + adType + " revenue " + std::to_string(value));
}

// Reading clears the flag, so a mute covers a single show. The show methods call it after their
// loaded check, so a refused show doesn't use it up.
bool AdLocalNetwork::TakeMute() {
  bool muted = muteNext_;
  muteNext_ = false;
  return muted;
}

// ---- banner

void AdLocalNetwork::RequestBanner() {
  banner_.reset();  // drops the view of any earlier banner
  bannerRequesting = true;
  bannerLoaded = false;
  banner_ = std::make_unique<engine::TestAdUnit>(
      engine::TestAdFormat::Banner, idBanner,
      engine::TestAdEvents{.loaded =
                               [this] {
                                 bannerLoaded = true;
                                 bannerFailedTimes = 0;
                                 bannerRequesting = false;
                                 SafeCallback(AdEvent::banner_loaded);
                               },
                           .loadFailed =
                               [this](const std::string&) {
                                 ++bannerFailedTimes;
                                 // With a limit of 3, failures 1 and 2 load again and the third
                                 // ends the request. banner_failed is reported for each of them,
                                 // retried or not.
                                 if (bannerFailedTimes < maxRetryTimes) LoadBanner();
                                 else bannerRequesting = false;
                                 SafeCallback(AdEvent::banner_failed);
                               },
                           .revenue = [this](double value, const std::string&) { OnRevenue("banner", value); }},
      ToString());
  banner_->SetBannerAtTop(Config::BANNER_POSITION() == 1);
  LoadBanner();
}

void AdLocalNetwork::LoadBanner() {
  if (banner_) banner_->Load(gdprAgreeState);
}

// bannerRequesting stays true through the retries, so a call during them doesn't replace the unit
// that is loading.
void AdLocalNetwork::LoadBannerAgain() {
  if (!bannerRequesting) RequestBanner();
}

void AdLocalNetwork::ShowBanner() {
  if (banner_ && bannerLoaded) banner_->Show();
}

void AdLocalNetwork::HideBanner() {
  if (banner_) banner_->Hide();
}

bool AdLocalNetwork::IsBannerLoaded() { return bannerLoaded && banner_ && banner_->isLoaded(); }

// ---- interstitial

engine::TestAdEvents AdLocalNetwork::LoadEvents(bool& loaded, int& failedTimes, AdEvent loadedEvent,
                                                AdEvent failedEvent, void (AdLocalNetwork::*reload)()) {
  // Fills in the load callbacks alone; the caller adds the others. The flag and the counter are
  // captured by reference, so they must be members that live as long as the unit.
  return {.loaded =
              [this, &loaded, &failedTimes, loadedEvent] {
                loaded = true;
                failedTimes = 0;
                SafeCallback(loadedEvent);
              },
          .loadFailed =
              [this, &loaded, &failedTimes, failedEvent, reload](const std::string& error) {
                loaded = false;
                ZenkorUtils::Log("AdSdk " + ToString() + " load failed: " + error);
                // Counts first, then compares: with a limit of 3 there are two reloads. The reload
                // is asked for before the failure is reported.
                if (++failedTimes < maxRetryTimes) (this->*reload)();
                SafeCallback(failedEvent);
              }};
}

void AdLocalNetwork::RequestInterstitial() {
  interstitialLoaded = false;
  engine::TestAdEvents events = LoadEvents(interstitialLoaded, interstitialFailedTimes, AdEvent::interstitial_loaded,
                                           AdEvent::interstitial_failed, &AdLocalNetwork::LoadInterstitial);
  events.opened = [this] {
    // A network can keep this event to itself; ad_will_open is still reported by ShowInterstitial.
    if (ReportsOpenings()) SafeCallback(AdEvent::interstitial_opened);
  };
  events.revenue = [this](double value, const std::string&) { OnRevenue("interstitial", value); };
  events.closed = [this] {
    // Listeners hear of the close before the same unit loads the next ad.
    SafeCallback(AdEvent::interstitial_closed);
    SafeCallback(AdEvent::ad_closed);
    LoadInterstitial();
  };
  interstitial_ = std::make_unique<engine::TestAdUnit>(engine::TestAdFormat::Interstitial, idInterstitail,
                                                       std::move(events), ToString());
  LoadInterstitial();
}

void AdLocalNetwork::LoadInterstitial() {
  if (interstitial_) interstitial_->Load(gdprAgreeState);
}

void AdLocalNetwork::ShowInterstitial() {
  // A second call before the next load has finished returns here, as the show clears the flag.
  if (!IsInterstitalLoaded()) return;
  SafeCallback(AdEvent::ad_will_open);
  interstitialLoaded = false;  // used up by this show, whatever it reports
  interstitial_->Show(TakeMute());
}

bool AdLocalNetwork::IsInterstitalLoaded() { return interstitialLoaded && interstitial_ && interstitial_->isLoaded(); }

// ---- rewarded video

void AdLocalNetwork::RequestVideo() {
  videoLoaded_ = false;
  engine::TestAdEvents events = LoadEvents(videoLoaded_, rewardVideoFailedTimes, AdEvent::rewardvideo_loaded,
                                           AdEvent::rewardvideo_failed, &AdLocalNetwork::LoadVideo);
  events.opened = [this] {
    rewardEarned_ = false;
    if (ReportsOpenings()) SafeCallback(AdEvent::rewardvideo_opened);
  };
  events.revenue = [this](double value, const std::string&) { OnRevenue("rewardedAd", value); };
  // The reward and the close may come in either order; the finish is reported once both have.
  events.rewarded = [this] {
    // Reward first: nothing is reported until the close finds it earned, and the finish then
    // precedes rewardvideo_closed. Close first: the finish follows when the reward arrives, after
    // the closed events.
    rewardEarned_ = true;
    if (rewardClosed_) FinishReward();
  };
  events.closed = [this] {
    rewardClosed_ = true;
    if (rewardEarned_) FinishReward();
    SafeCallback(AdEvent::rewardvideo_closed);
    SafeCallback(AdEvent::ad_closed);
    LoadVideo();
    OnVideoClosed();
  };
  video_ = std::make_unique<engine::TestAdUnit>(engine::TestAdFormat::Rewarded, idVideo, std::move(events), ToString());
  LoadVideo();
}

void AdLocalNetwork::LoadVideo() {
  if (video_) video_->Load(gdprAgreeState);
}

void AdLocalNetwork::ShowRewardedVideo() {
  if (!IsVideoLoaded()) return;
  SafeCallback(AdEvent::ad_will_open);
  videoLoaded_ = false;
  rewardEarned_ = rewardClosed_ = false;  // a new show: nothing earned or closed yet
  video_->Show(TakeMute());
}

// Both flags are cleared before the report, so a repeated reward or close callback alone can't
// report a second finish.
void AdLocalNetwork::FinishReward() {
  rewardEarned_ = rewardClosed_ = false;
  SafeCallback(AdEvent::rewardvideo_finished);
}

// Needs both the flag kept here and the unit's own state; the flag drops as soon as a show begins.
bool AdLocalNetwork::IsVideoLoaded() { return videoLoaded_ && video_ && video_->isLoaded(); }

}  // namespace ZenkorSDK
