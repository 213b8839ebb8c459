/*
 * Runs an interstitial request as two cooperating routines. WaitForInterstitial starts
 * ShowInterstitial and polls isFinished, while ShowInterstitial asks the facade and waits on
 * isWaitingForAd. Bus events and the return to the foreground change these flags from outside,
 * which is how a flow ends. Init has to come first, since it subscribes to those events.
 */
#include "game/services/ads/InterstitalController.h"

#include <cstdio>

#include "engine/core/App.h"
#include "game/foundation/SdkEventDefine.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/DataVideo.h"

namespace {
// Kept outside the controller, so the maker can be supplied before the controller exists; Init
// reads it.
struct InterstitialDialogState final : engine::Module {
  InterstitalController::DialogMaker maker;
};

std::string SecondsText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
  return text;
}
}  // namespace

void InterstitalController::SetDialogMaker(DialogMaker maker) {
  engine::Use<InterstitialDialogState>().maker = std::move(maker);
}

// The listeners capture `this`, so they must be gone before the object is.
InterstitalController::~InterstitalController() {
  if (eventToken_) ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.RemoveListener(eventToken_);
  if (cancelToken_) ZenkorSDK::SdkEvent::MESSAGE_ADSDK_CANCEL_EVENT.RemoveListener(cancelToken_);
}

void InterstitalController::Init(engine::Transform* parent, bool hasLoading) {
  // Going on a second time would subscribe again and overwrite the tokens needed to remove the
  // first listeners.
  if (isInited) return;
  isShowAdloading = hasLoading;
  isWaitingForAd = true;
  isInited = true;
  isFinished = false;
  if (!hasDialog_) {
    if (auto& maker = engine::Use<InterstitialDialogState>().maker) uiLoadingAds_ = maker(parent);
    hasDialog_ = true;
  }
  eventToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.AddListener(
      [this](ZenkorSDK::AdBase* ad, ZenkorSDK::AdEvent e) { OnAdEvent(ad, e); });
  cancelToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_CANCEL_EVENT.AddListener([this] { EndWait(); });
}

void InterstitalController::CloseDialog() {
  if (uiLoadingAds_.close) uiLoadingAds_.close();
}

// Releases both waiting routines: isWaitingForAd lets ShowInterstitial go on, isFinished lets
// WaitForInterstitial reach the continuation.
void InterstitalController::EndWait() {
  CloseDialog();
  isWaitingForAd = false;
  isFinished = true;
}

void InterstitalController::OnAdEvent(ZenkorSDK::AdBase* /*ad*/, ZenkorSDK::AdEvent e) {
  if (e == ZenkorSDK::AdEvent::ad_closed) {
    ZenkorSDK::ZenkorUtils::Log("AdSdk AdEvent ad_closed");
    EndWait();
  } else if (e == ZenkorSDK::AdEvent::ad_will_open) {
    ZenkorSDK::ZenkorUtils::Log("AdSdk AdEvent ad_will_open");
  }
}

void InterstitalController::OnApplicationPause(bool paused) {
  // Back from a full-screen ad that never reported its close.
  if (!paused) isWaitingForAd = false;
}

engine::Routine InterstitalController::WaitForInterstitial(std::string type, std::function<void()> cb) {
  ZenkorSDK::ZenkorUtils::Log("start interstitial");
  insertType = type;
  isFinished = false;  // the request below sets it again when its flow is over
  StartCoroutine(ShowInterstitial());
  while (!isFinished) co_await engine::WaitForSecondsRealtime{0.1f};
  CloseDialog();
  if (cb) cb();
}

engine::Routine InterstitalController::ShowInterstitial() {
  ZenkorSDK::ZenkorUtils::Log("request interstitial");
  isFinished = false;
  isWaitingForAd = true;
  ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance();
  const float duration = sdk ? sdk->GetAdLoadingDuration() : 0.0f;
  // Counted before the facade is asked, so refused requests move the pacing on as well. With a
  // pacing of 3, requests 1 and 2 are refused and the third may show.
  ++times;
  ZenkorSDK::ZenkorUtils::Log("request interstitial times " + std::to_string(times));
  if (!sdk || !sdk->CanShowInterstitial(times)) {
    ZenkorSDK::SdkEvent::MESSAGE_ADSDK_CANCEL_EVENT.Broadcast();
    co_await engine::NextFrame{};
    isFinished = true;
    engine::Routines::StopTag(kCancelTag);
    co_return;
  }
  if (DataVideo* video = DataVideo::Instance()) video->UpdateInsertADMaxLimit();
  ZenkorSDK::ZenkorUtils::Log("show interstitial duration " + SecondsText(duration));
  // A copy, because the delayed lambda runs after the loading time and must pass on this request's
  // number.
  const int shown = times;
  if (duration > 0 && isShowAdloading) {
    if (uiLoadingAds_.show) uiLoadingAds_.show();
    StartCoroutine(DoWaitFor(duration, [shown] {
      ZenkorSDK::ZenkorUtils::Log("show smart interstitial");
      if (ZenkorSDK::AdSdk* facade = ZenkorSDK::AdSdk::Instance()) facade->ShowSmartInterstitial(shown);
    }));
  } else {
    sdk->ShowSmartInterstitial(shown);
  }
  // The 5 s start together with the loading wait, not after it: a loading time of 1 s leaves about
  // 4 s for the ad.
  StartCoroutine(DoWaitFor(5.0f, [] { ZenkorSDK::SdkEvent::MESSAGE_ADSDK_CANCEL_EVENT.Broadcast(); }),
                 {.tag = kCancelTag});
  while (isWaitingForAd) co_await engine::NextFrame{};
  isFinished = true;
  // However the wait ended, the timer must go; left running, it would broadcast a cancel into a
  // later request.
  engine::Routines::StopTag(kCancelTag);
}

engine::Routine InterstitalController::DoWaitFor(float time, std::function<void()> cb) {
  // Real time: the ad may cover a paused game.
  co_await engine::WaitForSecondsRealtime{time};
  if (cb) cb();
}
