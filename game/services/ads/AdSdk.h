#pragma once
// The single entry of the ad layer. Once the server switch allows ads, it waits for the options, announces each
// configured network on the bus, one per frame ("MESSAGE_ADSDK_INIT"), keeps the adapters the start-up component
// hands back, relays every adapter event a frame later ("MESSAGE_ADSDK_EVENT"), keeps at most one banner up (the
// loaded one of highest priority, the first of equals), and decides and plays interstitials and rewarded videos:
// pacing by the caller's request count, a weighted pick among loaded networks, a per-run cap on rewarded videos.
//
//   AdSdk::Instance()->ShowRewardedVideo([] { GrantReward(); });   // runs once, a frame after the reward
//
// The desktop counts as a phone here (engine::Platform::HasPhoneServices): it runs the local test network.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/foundation/ZenkorSingleton.h"
#include "game/services/ads/AdBase.h"
#include "game/services/ads/AdConfig.h"

namespace ZenkorSDK {

struct SelfAdIconData;

// The argument of a network's announcement.
struct AdInitObject {
  std::string adName;
  engine::Ref<engine::GameObject> canvasGo;
  AdConfig* adConfig = nullptr;
  bool gdprConsent = false;
  AdBase::EventCallback OnAdEvent;
};

class AdSdk : public Singleton<AdSdk> {
 public:
  static constexpr const char* MESSAGE_ADSDK_EVENT = SdkEventDefine::MESSAGE_ADSDK_EVENT;
  static constexpr const char* MESSAGE_ADSDK_CANCEL_EVENT = SdkEventDefine::MESSAGE_ADSDK_CANCEL_EVENT;
  static constexpr const char* MESSAGE_ADSDK_INIT = SdkEventDefine::MESSAGE_ADSDK_INIT;
  static constexpr const char* MESSAGE_ADSDK_OPEN_ADS_LOADED = SdkEventDefine::MESSAGE_ADSDK_OPEN_ADS_LOADED;
  static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = SdkEventDefine::MESSAGE_REWARDED_VIDEO_COMPLETE;

  AdSdk();
  ~AdSdk() override;

  // ---- start-up and adapters
  void InitWidgets(engine::GameObject* go);
  void InitAds(engine::GameObject* go);
  // The list owns its adapters for the run; no check for duplicates.
  void SetAdList(std::unique_ptr<AdBase> ad);
  const std::vector<std::unique_ptr<AdBase>>& adList() const { return adList_; }
  // The event entry every adapter gets (AdInitObject::OnAdEvent): relays the event a frame later.
  AdBase::EventCallback AdEventEntry();
  bool IsAdConfInited() const;
  bool IsShowProvider(const std::string& provider) const;
  AdConfig* adConfig() const { return adConfig_.get(); }

  // ---- banner, pause and resume
  void ShowBanner();
  void HideBanner();
  void OnPause();
  void OnResume();
  AdBase* currentBanner() const { return currentBanner_; }

  // ---- show rules
  bool CanShowInterstitial(int times);
  void ShowSmartInterstitial(int times);
  void ShowInterstitial();
  // The callback runs once, a frame after the next reward any adapter reports; a refusal never runs it.
  void ShowRewardedVideo(std::function<void()> videoFinishCallback = {});
  bool IsVideoReady();
  bool canWatchVideo();
  void ShowSwitchMenuVideo();
  bool GetAdAfterRated() const { return adAfterRate_ == 1; }
  int PopVideoTimes() const { return popVideoTimes_; }

  // ---- option queries (each re-reads its option; before the options are complete, the default)
  std::string GetOnlineParam(const std::string& key);
  OptionPairs GetRemoteConfig(const std::string& key);
  int GetRatePopTimes();
  bool IsForceRedirect();
  int GetRedirectType();
  std::string GetRedirectUrl();
  bool IsSkipAd();
  float GetAdLoadingDuration();
  bool GetVideoSwitch() const { return switchMenu_ == 1; }
  std::string GetContactEmail() const { return email_; }
  bool IsFilterIp();
  std::string GetCheckUrl();
  std::string GetFbShareUrl();
  // Hours of the reminder delays: 24, 72, 120, 360, 480, 600 unless "notification" enables its own list.
  std::vector<int> GetNotificationContent();

  // ---- cross-promotion, quit and rate
  // Cross-promotion and the quit dialog live above this layer: the facade asks them through the
  // `CrossPromotion` port.
  // Offered to the host: the catalogue's ad for one promoted icon, through the "own" network. `portrait` is
  // not used.
  void ShowSelfAd(const SelfAdIconData& iconData, bool portrait);
  bool IsShowSelfAd();
  bool IsShowRewardBoard();
  void ShowQuit();
  void SentToBack();
  void ShowRate();
  void SetUIMoreState(bool isshow) { uiMoreDialogShow_ = isshow; }
  bool IsShowingMoreDialog() const { return uiMoreDialogShow_; }

  void SetMute() { mute_ = true; }
  void DebugFunction();

  // Local wall-clock now in ms since 1970 (UTC instant); tests move it.
  void SetClock(std::function<int64_t()> nowMs);

 protected:
  void OnDestroy() override;

 private:
  void OnAdEvent(AdBase* ad, AdEvent adEvent);
  engine::Routine ConfigurationWait();
  engine::Routine AnnounceNetworks();
  engine::Routine Relay(AdBase* ad, AdEvent adEvent);
  engine::Routine DelayedInterstitial(AdBase* ad, float seconds);
  void ReadAppOptions();
  void ChooseBanner();
  bool WatchDogBad(bool logIt);
  bool OptionsComplete() const;
  bool RateAllows();
  bool VideoConditions();
  AdBase* WeightedPick(bool video);
  void Cancel();
  int64_t Now() const;
  void SaveLastDT();
  // The last pair of `list` with this key, when there is one.
  std::optional<std::string> Last(const OptionPairs& list, const std::string& key);
  std::optional<std::string> First(const OptionPairs& list, const std::string& key);

  std::vector<std::unique_ptr<AdBase>> adList_;
  AdBase* currentBanner_ = nullptr;
  int popVideoTimes_ = 0;
  engine::Ref<engine::GameObject> canvasGo_;
  std::unique_ptr<AdConfig> adConfig_;
  bool showSelfAd_ = false;
  bool isAdInited_ = false;
  bool showBanner_ = true;
  int switchMenu_ = 1;
  int adAfterRate_ = 0;
  std::string email_;
  int redirectType_ = 0;
  int64_t pauseDT_ = 0;
  int64_t lastDT_ = 0;
  bool uiMoreDialogShow_ = false;
  bool mute_ = false;
  bool announced_ = false;
  std::function<void()> rewardedVideoFinishCallback_;
  std::function<int64_t()> nowMs_;
};

}  // namespace ZenkorSDK
