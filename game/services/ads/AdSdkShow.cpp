// The show rules of the facade: pacing, the weighted pick, the rewarded cap and the menu video.
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/text/DateTime.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/SdkGameSaveData.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/WatchDog.h"

namespace ZenkorSDK {

// The show methods return nothing, so this message is how a caller learns of a refusal.
void AdSdk::Cancel() { PubSub::Broadcast(MESSAGE_ADSDK_CANCEL_EVENT); }

// More than a query: apart from a pacing miss, a false answer also broadcasts the cancel event, so
// calling it just to look has an effect.
bool AdSdk::CanShowInterstitial(int times) {
  if (WatchDog::Instance()->isDog()) {
    ZenkorUtils::Log("AdSdk WatchDog is bad");
    ZenkorUtils::Log("WatchDog is bad state: True");
    Cancel();
    return false;
  }
  if (!OptionsComplete() || !adConfig_->showInterstitial()) {
    ZenkorUtils::Log("AdSdk IsAdConfInited false");
    Cancel();
    return false;
  }
  const int interval = adConfig_->showInterval();
  // Testing for less than 1 first also prevents a modulo by zero. With an interval of 3, requests
  // 3, 6 and 9 pass, and so does 0.
  if (interval < 1 || times % interval != 0) {
    ZenkorUtils::Log("AdSdk times not match");
    return false;  // a pacing miss is no refusal: the caller simply counts on
  }
  if (!RateAllows()) {
    ZenkorUtils::Log("AdSdk RateController false");
    Cancel();
    return false;
  }
  if (adList_.empty()) {
    ZenkorUtils::Log("AdSdk adList.Count is zero");
    Cancel();
    return false;
  }
  return true;
}

void AdSdk::ShowSmartInterstitial(int times) {
  ZenkorUtils::Log("AdSdk ShowSmartInterstitial");
  if (!CanShowInterstitial(times)) {
    // A pacing miss has sent nothing so far, so this is its one cancel event; other refusals have
    // already sent theirs and are heard twice.
    Cancel();
    return;
  }
  ZenkorUtils::Log("AdSdk CanShowInterstitial");
  ShowInterstitial();
}

AdBase* AdSdk::WeightedPick(bool video) {
  std::vector<std::pair<int, AdBase*>> pairs;
  int total = 0;
  for (auto& ad : adList_) {
    const bool loaded = video ? ad->IsVideoLoaded() : ad->IsInterstitalLoaded();
    const int priority = video ? ad->priorityVideo : ad->priorityInterstitial;
    if (loaded) {
      // Unloaded networks add nothing. Loaded priorities 1 and 3 give the cumulative values 1 and
      // 4, so r = 0 picks the first and r = 1 to 3 the second.
      total += priority;
      pairs.emplace_back(total, ad.get());
    }
    if (video)
      engine::Log::Info("AdSdk ad = " + ad->ToString() + ", IsVideoLoaded = " + (loaded ? "True" : "False") +
                        ", priority = " + std::to_string(priority) + ", total = " + std::to_string(total));
    else
      ZenkorUtils::Log("AdSdk ad = " + ad->ToString() + ", IsInterstitalLoaded = " + (loaded ? "True" : "False") +
                       ", InterstitalPriority = " + std::to_string(priority) + ", total = " + std::to_string(total));
  }
  const int r = total > 0 ? GameRandom::Range(0, total) : 0;
  // The pair with the smallest cumulative value above r: each loaded network wins priority / total of the time.
  AdBase* picked = nullptr;
  // Walking from the back ends on the earliest entry above r. A priority of 0 repeats the previous
  // total, so it loses to the entry before it or, when first, is never above r. If all are 0,
  // nothing is picked.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    if (it->first <= r) break;
    picked = it->second;
  }
  return picked;
}

// Repeats the tests of CanShowInterstitial except the pacing, since it can also be called
// directly.
void AdSdk::ShowInterstitial() {
  if (WatchDog::Instance()->isDog()) {
    ZenkorUtils::Log("AdSdk WatchDog is bad");
    ZenkorUtils::Log("WatchDog is bad state: True");
    return Cancel();
  }
  if (!OptionsComplete() || !adConfig_->showInterstitial()) {
    ZenkorUtils::Log("AdSdk IsAdConfInited false");
    return Cancel();
  }
  if (!RateAllows()) {
    ZenkorUtils::Log("AdSdk RateController false");
    return Cancel();
  }
  if (adList_.empty()) {
    ZenkorUtils::Log("AdSdk adList.Count is zero");
    return Cancel();
  }
  AdBase* ad = WeightedPick(false);
  if (!ad) return Cancel();
  ZenkorUtils::Log("AdSdk ShowInterstitial");
  const int delay = adConfig_->delay();
  // A negative wait means no delay is configured; the interstitial then opens on the next frame.
  StartCoroutine(DelayedInterstitial(ad, delay >= 1 ? GameRandom::Range(0.0f, static_cast<float>(delay)) : -1.0f),
                 {.name = "AdSdk interstitial"});
}

engine::Routine AdSdk::DelayedInterstitial(AdBase* ad, float seconds) {
  if (seconds >= 0) {
    co_await engine::WaitForSeconds{seconds};
  } else {
    co_await engine::NextFrame{};
  }
  // Read after the wait, so a SetMute during the delay still applies.
  if (mute_) ad->SetMute();
  PubSub::Broadcast(MESSAGE_ADSDK_EVENT, ad, AdEvent::interstitial_opened);
  ad->ShowInterstitial();
}

bool AdSdk::VideoConditions() {
  // The count is compared before it is raised: with a cap of 2, counts 0, 1 and 2 pass, which
  // makes three videos in a run.
  return !WatchDog::Instance()->isDog() && OptionsComplete() && adConfig_->showRewardedVideo() &&
         popVideoTimes_ <= adConfig_->showVideoTimes();
}

void AdSdk::ShowRewardedVideo(std::function<void()> videoFinishCallback) {
  if (WatchDogBad(true)) return Cancel();
  if (!VideoConditions()) return Cancel();
  if (adList_.empty()) return Cancel();
  AdBase* ad = WeightedPick(true);
  if (!ad) return Cancel();
  if (mute_) ad->SetMute();
  // Stored after the last refusal, so a refused call leaves an earlier pending callback in place,
  // while an accepted one replaces it, even with none.
  rewardedVideoFinishCallback_ = std::move(videoFinishCallback);
  ad->ShowRewardedVideo();
  // Counts videos started, whether or not they are watched to the end.
  ++popVideoTimes_;
  PubSub::Broadcast(MESSAGE_ADSDK_EVENT, ad, AdEvent::rewardvideo_opened);
}

bool AdSdk::IsVideoReady() {
  for (auto& ad : adList_)
    if (ad->IsVideoLoaded()) return true;
  return false;
}

// Sends no cancel event, so it can be asked repeatedly, for instance to enable a button.
bool AdSdk::canWatchVideo() { return VideoConditions() && IsVideoReady(); }

void AdSdk::ShowSwitchMenuVideo() {
  if (WatchDogBad(true)) return;
  if (!OptionsComplete() || !adConfig_->showRewardedVideo() || !RateAllows()) return;
  std::string saved = GameSaveData::Instance()->Load<std::string>("lastDT").value_or("");
  if (!saved.empty()) {
    // The saved time carries the interval over from an earlier run. Text that does not parse
    // leaves the value in memory.
    if (auto when = textparse::TryParseDateTime(saved)) lastDT_ = engine::DateTime::LocalToUnixMs(*when);
  }
  const double minutes = static_cast<double>(Now() - lastDT_) / 60000.0;
  // Strictly more than the interval, whereas OnResume already goes on when the two are equal.
  if (minutes > adConfig_->menuVideoInterval() && IsVideoReady()) {
    lastDT_ = Now();
    SaveLastDT();
    ShowRewardedVideo();
  }
}

}  // namespace ZenkorSDK
