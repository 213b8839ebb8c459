#pragma once
// The ad options: remote option strings (the engine's remote settings, or the CSV file on the maker's file
// server once the settings never delivered a network list), their grammar, and the local configuration.
//
// Grammar of a list option: "key=value;key=value". Split at every ";", then each piece at every "="; a piece of
// exactly two parts is a pair, any other piece (no "=", two "=", empty) is dropped. Nothing is trimmed and pairs
// keep their order, repeats included. Booleans are on only for exactly "1".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/SdkEventDefine.h"

namespace ZenkorSDK {

using OptionPairs = std::vector<std::pair<std::string, std::string>>;

// One row of the fallback CSV file (header: key,type,value,segment,priority); only key and value are used.
struct RemoteConfigObject {
  std::string key;
  std::string type;
  std::string value;
  std::string segment;
  std::string priority;
  JSON_RECORD(RemoteConfigObject, key, type, value, segment, priority)
};

class RemoteConfigProvider {
 public:
  virtual ~RemoteConfigProvider() = default;
  virtual void Init() {}
  virtual std::string GetValue(const std::string& /*key*/) { return {}; }

  bool ready = false;
  // The fallback file has been loaded: from then on every option comes from it.
  static bool isFromCDN();
  static const std::vector<RemoteConfigObject>& configs();

 protected:
  // The value of the first row with this key, else "".
  static std::string GetValueFromCache(const std::string& key);
  // Asks for "<file server>/zenkor/engine_remote_config/<package id>.csv" unless a request is running.
  static void FetchFromCDN();
};

// The value source over the engine's remote settings. Empty network lists are counted about 3 s apart; after
// the fifth the fallback file is asked for.
class EngineRemoteConfig final : public RemoteConfigProvider {
 public:
  void Init() override;
  std::string GetValue(const std::string& key) override;
  void Check(const std::string& value);

  float retryDelay = 3.0f;
  int maxRetryTimes = 5;
  bool isAvailable = false;

  static int retryTimes();
};

class AdConfig {
 public:
  AdConfig();
  ~AdConfig();
  AdConfig(const AdConfig&) = delete;
  AdConfig& operator=(const AdConfig&) = delete;

  // One complete read of the options, then "ad_config_inited" with this object, whatever it found.
  void Init();

  std::string GetValue(const std::string& key);
  OptionPairs GetOpts(const std::string& key);
  static OptionPairs ParserParams(std::string_view paramStr);

  OptionPairs GetBannerOpts();
  OptionPairs GetInterstitialOpts();
  OptionPairs GetVideoOpts();
  OptionPairs GetAdConfiguration(const std::string& provider) { return GetOpts(provider); }
  OptionPairs GetBiddingOpts() { return GetOpts("bidding_opts"); }
  OptionPairs GetAppOpts() { return GetOpts("app_opts"); }
  OptionPairs GetIpFilterOpts() { return GetOpts("ip_filter"); }
  OptionPairs GetNotification() { return GetOpts("notification"); }
  OptionPairs GetFBShareOpts() { return GetOpts("fb_share"); }
  OptionPairs GetOwnOpts() { return GetOpts("own_opts"); }
  OptionPairs GetPlacementOpts() { return GetOpts("own_n_opts"); }
  OptionPairs GetAdBuildOpts() { return GetOpts("ad_build"); }
  OptionPairs GetGameOpts() { return GetOpts("in_game_opts"); }

  static void OnAdmobBiddingReady();
  static bool hasAdmobBidding();
  static void SetAdmobBidding(bool on);  // the developer switch forcing bidding
  static bool admobBiddingReady();
  static constexpr const char* AD_CONFIG_INITED = SdkEventDefine::AD_CONFIG_INITED;

  std::vector<std::string> providers;  // in option order; filled once, never cleared by a re-read
  bool showBanner() const { return showBanner_; }
  bool showInterstitial() const { return showInterstitial_; }
  bool showRewardedVideo() const { return showRewardedVideo_; }
  int showInterval() const { return showInterval_; }
  int showVideoTimes() const { return showVideoTimes_; }
  int menuVideoInterval() const { return menuVideoInterval_; }
  int resumeVideo() const { return resumeVideo_; }
  int delay() const { return delay_; }
  bool isInit() const { return isInit_; }
  RemoteConfigProvider* remoteConfig() const { return remoteConfig_.get(); }

 private:
  bool showBanner_ = false, showInterstitial_ = false, showRewardedVideo_ = false;
  int showInterval_ = 0, showVideoTimes_ = 0, menuVideoInterval_ = 0, resumeVideo_ = 0, delay_ = 0;
  bool isInit_ = false;
  std::unique_ptr<RemoteConfigProvider> remoteConfig_;
};

// The local configuration, read from the text resource "ZenkorSDKConfig/config" ({"BannerPosition": 1, ...}).
struct ConfigObject {
  int BannerPosition = 0;
  int AdOrientation = 0;
  JSON_RECORD(ConfigObject, BannerPosition, AdOrientation)
};

class Config {
 public:
  Config() = delete;
  static constexpr const char* VERSION = "1.3.0";
  // Throws std::runtime_error with the reason when the resource is missing or not valid JSON.
  static void Init();
  static int BANNER_POSITION();  // 1: banners at the top; any other value: at the bottom
  static int AD_ORIENTATION();   // 1: landscape cross-promotion pictures
};

}  // namespace ZenkorSDK
