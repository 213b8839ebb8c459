/*
 * Control mostly runs in coroutines on this object. InitAds starts ConfigurationWait, which polls
 * adConfig_ until the options are complete and then, unless this app version is to skip ads,
 * starts AnnounceNetworks. Adapters end up in adList_, and the banner and show code takes raw
 * pointers from it, even across waits, so the list must keep them alive. showBanner_ and
 * currentBanner_ carry the banner state between show, hide, pause and resume, while pauseDT_ and
 * lastDT_ time the videos. Until InitAds has created adConfig_, whatever depends on options
 * returns early.
 */
#include "game/services/ads/AdSdk.h"

#include <chrono>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/SdkGameSaveData.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/Port.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/AdServer.h"
#include "game/services/ads/WatchDog.h"

namespace ZenkorSDK {

namespace {

::CrossPromotion& Promotion() { return ports::Use<::CrossPromotion>(); }

const char* FlagText(bool on) { return on ? "True" : "False"; }

}  // namespace

AdSdk::AdSdk()
    : nowMs_([] {
        // Wall-clock rather than monotonic time, because lastDT_ is saved as a calendar date and
        // compared again in a later run.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
      }) {}

AdSdk::~AdSdk() = default;

void AdSdk::OnDestroy() {
  currentBanner_ = nullptr;
  Singleton<AdSdk>::OnDestroy();
}

void AdSdk::SetClock(std::function<int64_t()> nowMs) { nowMs_ = std::move(nowMs); }
int64_t AdSdk::Now() const { return nowMs_(); }

// ---- start-up

void AdSdk::InitWidgets(engine::GameObject* go) {
  canvasGo_ = go;
  ZenkorUtils::GetAllPackages();
}

void AdSdk::InitAds(engine::GameObject* go) {
  canvasGo_ = go;
  // A repeated call moves the existing adapters to the new canvas and starts no second wait.
  // canvasGo_ is already replaced at this point, so networks announced later get the new canvas
  // too.
  if (isAdInited_) {
    engine::Log::Info("AdSdk Already init ads!");
    for (auto& ad : adList_) ad->ChangeParent(go);
    return;
  }
  isAdInited_ = true;
  // Both times start at now, not at 0: measured from 1970, the first interval would be millions of
  // minutes and would pass at once.
  pauseDT_ = lastDT_ = Now();
  if (!engine::Platform::HasPhoneServices()) return;  // no options: every query answers no
  adConfig_ = std::make_unique<AdConfig>();
  StartCoroutine(ConfigurationWait(), {.name = "AdSdk options"});
}

engine::Routine AdSdk::ConfigurationWait() {
  // The number of tries has no limit. While the options stay incomplete, no network is announced
  // and the app options keep their defaults.
  for (;;) {
    co_await engine::WaitForSeconds{0.1f};
    adConfig_->Init();
    if (adConfig_->isInit()) break;
  }
  if (IsForceRedirect() && !GetRedirectUrl().empty()) {
    // Leaving the app by itself is not done: remote addresses open only on a player's action.
    ZenkorUtils::Log("AdSdk force_redirect is set; its address is not opened without the player");
  }
  if (!IsSkipAd()) {
    if (AdConfig::hasAdmobBidding()) {
      // Bidding gets about 50 rounds of 0.1 s; after that the networks are announced whether it is
      // ready or not.
      float waited = 0.0f;
      while (!AdConfig::admobBiddingReady() && waited < 5.0f) {
        waited += 0.1f;
        co_await engine::WaitForSeconds{0.1f};
      }
    }
    if (!announced_) {
      announced_ = true;
      StartCoroutine(AnnounceNetworks(), {.name = "AdSdk announcement"});
    }
  }
  // Runs for a skipped version as well, so the menu switch, the rate gate and the contact address
  // still follow the options.
  ReadAppOptions();
}

void AdSdk::ReadAppOptions() {
  // With duplicate keys the last pair wins: switch_menu 0 followed by switch_menu 1 leaves 1. The
  // queries built on First take the first pair instead.
  for (const auto& [key, value] : adConfig_->GetAppOpts()) {
    if (key == "switch_menu") switchMenu_ = ZenkorUtils::ParserInt(value, switchMenu_);
    if (key == "ad_after_rate") adAfterRate_ = ZenkorUtils::ParserInt(value, adAfterRate_);
    if (key == "contact_email") email_ = value;
  }
}

engine::Routine AdSdk::AnnounceNetworks() {
  // Read once for the whole round, so a change of consent between two frames does not reach the
  // networks still to be announced.
  const bool consent = DataGDPRConfirm::Instance()->GetGDPRAgreeState();
  // A copy, because the loop suspends between names and must not depend on the config's own list
  // staying unchanged meanwhile.
  const std::vector<std::string> names = adConfig_->providers;
  for (const std::string& name : names) {
    engine::Log::Info("AdSdk InitAds ad = " + name);
    AdBase::EventCallback relay = AdEventEntry();
    PubSub::Broadcast(MESSAGE_ADSDK_INIT, AdInitObject{name, canvasGo_, adConfig_.get(), consent, relay});
    if (name == "own") {
      // Set from the name alone, before there is an adapter; ShowQuit uses it to ask for the
      // promotion.
      showSelfAd_ = true;
      std::unique_ptr<AdBase> own;
      // If the maker fails, anything it already put into `own` is dropped, so a half-made adapter
      // is neither initialised nor listed.
      if (!engine::Contained("the cross-promotion adapter's maker", [&] { Promotion().MakeOwnAdapter(own); }))
        own.reset();
      if (own) {
        // Init comes before SetAdList, so the banner and show loops do not meet this adapter
        // uninitialised.
        own->Init(canvasGo_.get(), adConfig_.get(), consent, relay);
        SetAdList(std::move(own));
      }
    }
    co_await engine::NextFrame{};
  }
}

void AdSdk::SetAdList(std::unique_ptr<AdBase> ad) {
  // Null is dropped here, which lets the loops over adList_ dereference their entries without a
  // test.
  if (ad) adList_.push_back(std::move(ad));
}

// True also means adConfig_ is not null; callers rely on this when they dereference it right after
// the test.
bool AdSdk::IsAdConfInited() const { return adConfig_ && adConfig_->isInit(); }

bool AdSdk::IsShowProvider(const std::string& provider) const {
  if (!IsAdConfInited()) return false;
  for (const auto& name : adConfig_->providers)
    if (name == provider) return true;
  return false;
}

// ---- events

AdBase::EventCallback AdSdk::AdEventEntry() {
  // Adapters may keep the callback longer than the facade lives. The Ref then yields null and the
  // event is dropped.
  engine::Ref<AdSdk> self(this);
  return [self](AdBase* ad, AdEvent e) {
    if (AdSdk* sdk = self.get()) sdk->OnAdEvent(ad, e);
  };
}

void AdSdk::OnAdEvent(AdBase* ad, AdEvent adEvent) {
  StartCoroutine(Relay(ad, adEvent), {.name = "AdSdk event relay"});
}

engine::Routine AdSdk::Relay(AdBase* ad, AdEvent adEvent) {
  // The wait takes the handlers out of the adapter's own call, so they can show or hide ads
  // without re-entering it.
  co_await engine::NextFrame{};
  PubSub::Broadcast(MESSAGE_ADSDK_EVENT, ad, adEvent);
  if (adEvent != AdEvent::rewardvideo_finished) co_return;
  if (rewardedVideoFinishCallback_) {
    auto callback = std::move(rewardedVideoFinishCallback_);
    rewardedVideoFinishCallback_ = nullptr;  // cleared before it runs: it runs once, even if it starts a video
    engine::Contained("a rewarded video's finish callback", callback);
  } else {
    // Reached when the video was started without a callback, as ShowSwitchMenuVideo does.
    PubSub::Broadcast(MESSAGE_REWARDED_VIDEO_COMPLETE);
  }
}

// ---- banner, pause, resume

bool AdSdk::WatchDogBad(bool logIt) {
  bool bad = WatchDog::Instance()->isDog();
  if (bad && logIt) ZenkorUtils::Log("WatchDog is bad state: True");
  return bad;
}

bool AdSdk::OptionsComplete() const { return IsAdConfInited(); }

// The rating matters only while ad_after_rate is 1; with any other value ads are allowed at once.
bool AdSdk::RateAllows() { return adAfterRate_ != 1 || RateController::Instance()->rated(); }

void AdSdk::ShowBanner() {
  // Remembered even if no banner can be shown now, so that a later OnResume can still bring one
  // up.
  showBanner_ = true;
  ChooseBanner();
}

void AdSdk::ChooseBanner() {
  if (WatchDogBad(true)) return;
  // OptionsComplete has to stay ahead of showBanner(), since adConfig_ may still be null.
  if (!OptionsComplete() || !adConfig_->showBanner() || !RateAllows() || !showBanner_) return;
  AdBase* best = nullptr;
  for (auto& ad : adList_) {
    if (ad->IsBannerLoaded()) {
      // The strict comparison keeps the earlier of equals: loaded priorities 2, 5, 5 end with the
      // second adapter.
      if (!best || ad->priorityBanner > best->priorityBanner) best = ad.get();
      ZenkorUtils::Log("AdSdk ad = " + ad->ToString() + ", IsBannerLoaded = True, priority = " +
                       std::to_string(ad->priorityBanner));
    } else {
      ZenkorUtils::Log("AdSdk ad = " + ad->ToString() + ", IsBannerLoaded = False, LoadBannerAgain!");
    }
  }
  // With nothing loaded, a banner already on screen stays as it is.
  if (!best) return;
  ZenkorUtils::Log("AdSdk Refresh banner!");
  // Compared by name. If the same network wins again, it is not hidden first, just asked to show
  // once more.
  if (best->ToString() != (currentBanner_ ? currentBanner_->ToString() : std::string())) {
    ZenkorUtils::Log("AdSdk Hide Current banner!");
    if (currentBanner_) currentBanner_->HideBanner();
    currentBanner_ = nullptr;
  }
  currentBanner_ = best;
  best->ShowBanner();
}

void AdSdk::HideBanner() {
  showBanner_ = false;
  if (currentBanner_) currentBanner_->HideBanner();
  currentBanner_ = nullptr;
}

void AdSdk::OnPause() {
  pauseDT_ = Now();
  // Unlike HideBanner, this leaves showBanner_ alone, so OnResume can choose a banner again.
  if (currentBanner_) currentBanner_->HideBanner();
  currentBanner_ = nullptr;
}

void AdSdk::OnResume() {
  ChooseBanner();
  if (!adConfig_) return;
  // A pause of 90000 ms gives 1.5 minutes: with an interval of 2 the method ends here, with 1 it
  // goes on.
  double minutes = static_cast<double>(Now() - pauseDT_) / 60000.0;
  if (minutes < adConfig_->menuVideoInterval()) return;
  ZenkorUtils::Log("AdSdk OnResume ts.TotalMinutes: " + std::to_string(minutes) + ", ready to play video!");
  if (adConfig_->resumeVideo() == 1 && IsVideoReady()) {
    lastDT_ = Now();
    SaveLastDT();
  }
  // No video is started here. The message carries the option's value and goes out even when no
  // video is ready; only the restart of the menu interval depends on that.
  PubSub::Broadcast(MESSAGE_ADSDK_OPEN_ADS_LOADED, adConfig_->resumeVideo());
}

void AdSdk::SaveLastDT() {
  // Local time in whole seconds, so milliseconds are lost. ShowSwitchMenuVideo parses this text
  // back as local time, so format and time zone must change in both places together.
  engine::DateTime local = engine::DateTime::LocalFromUnixMs(lastDT_);
  GameSaveData::Instance()->Save("lastDT", engine::Format("{0:yyyy-MM-dd HH:mm:ss}", local));
}

// ---- cross-promotion, quit, rate

void AdSdk::ShowSelfAd(const SelfAdIconData& iconData, bool) {
  if (WatchDogBad(false)) return;
  for (auto& ad : adList_)
    if (ad->ToString() == "own") {
      engine::Contained("the cross-promotion show", [&] { Promotion().ShowSelfAd(*ad, iconData); });
      return;
    }
}

bool AdSdk::IsShowSelfAd() {
  return !WatchDogBad(false) && OptionsComplete() &&
         engine::ContainedOr(false, "the cross-promotion readiness test", [] { return Promotion().SelfAdShowable(); }) &&
         IsShowProvider("own");
}

// The board needs the catalogue started, not an ad of it to show: it lists the catalogue's apps itself.
bool AdSdk::IsShowRewardBoard() {
  // Needs no options test of its own, because IsShowProvider answers false until they are
  // complete.
  return !WatchDogBad(false) &&
         engine::ContainedOr(false, "the cross-promotion start test", [] { return Promotion().SelfAdInitialised(); }) &&
         IsShowProvider("own") &&
         engine::ContainedOr(false, "the reward board readiness test", [] { return Promotion().RewardBoardReady(); });
}

void AdSdk::ShowQuit() {
  // A bad watchdog state removes the promotion from the dialog, not the dialog itself.
  const bool promotion = !WatchDogBad(false) && showSelfAd_;
  bool opened = engine::ContainedOr(false, "the quit dialog opener",
                                    [&] { return Promotion().OpenQuitDialog(canvasGo_.get(), promotion); });
  // Also covers an opener that fails, so a quit request still sends the app to the back.
  if (!opened) SentToBack();
}

void AdSdk::SentToBack() { engine::Platform::MoveToBack(); }

void AdSdk::ShowRate() {
  // The store page as a web address: the platform opens only http and https.
  engine::Platform::OpenURL("https://play.google.com/store/apps/details?id=" + AdServer::packageId());
}

void AdSdk::DebugFunction() {
  for (auto& ad : adList_)
    ZenkorUtils::Log("AdSdk ad = " + ad->ToString() + ", IsInterstitalLoaded = " + FlagText(ad->IsInterstitalLoaded()) +
                     ", IsVideoLoaded = " + FlagText(ad->IsVideoLoaded()) + ", IsBannerLoaded = " +
                     FlagText(ad->IsBannerLoaded()));
}

}  // namespace ZenkorSDK
