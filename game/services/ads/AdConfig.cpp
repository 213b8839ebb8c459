/*
 * Turns remote option strings into the switches, numbers and network list that the ad code reads.
 * AdConfig::Init makes a new value source, reads the keys through it, parses them into pairs and
 * then broadcasts itself. Since the source is replaced on each read, the retry count, the fallback
 * rows and the bidding flag live in one shared module, AdOptionsState. Empty reads of
 * "ad_provider" advance that count until a CSV file is fetched, and once it is parsed its rows
 * answer all keys. Config::Init separately loads the local JSON into the same module.
 */
#include "game/services/ads/AdConfig.h"

#include <sstream>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"
#include "engine/time/Time.h"
#include "game/foundation/CsvParser.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdServer.h"

namespace ZenkorSDK {

namespace {

// What the options keep across the value sources each read makes, for one run.
struct AdOptionsState final : engine::Module {
  // Stays as it is when "bidding_opts" has no "admob" pair, so a value set through SetAdmobBidding
  // survives such a read.
  bool hasAdmobBidding = false;
  bool admobBiddingReady = false;
  // Set only after the file has been parsed; from then on the remote settings no longer decide any
  // value.
  bool isFromCDN = false;
  std::vector<RemoteConfigObject> configs;
  bool cdnRequestRunning = false;
  bool listening = false;
  int retryTimes = 0;
  // Zero means that no wait is running and the next empty read may be counted.
  double retryStartTime = 0;  // game time
  int bannerPosition = 0;
  int adOrientation = 0;
};

AdOptionsState& Opts() { return engine::Use<AdOptionsState>(); }

// Gives one part more than there are separators, empty ones included: "a=1;;b" at ';' gives "a=1",
// "" and "b", and empty text gives one empty part. The parts are views into the text, so they must
// not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// ---- value sources

bool RemoteConfigProvider::isFromCDN() { return Opts().isFromCDN; }
const std::vector<RemoteConfigObject>& RemoteConfigProvider::configs() { return Opts().configs; }

std::string RemoteConfigProvider::GetValueFromCache(const std::string& key) {
  // The first matching row wins, unlike the option pairs, where the last one does. A missing key
  // looks the same as an empty value.
  for (const auto& row : Opts().configs)
    if (row.key == key) return row.value;
  return {};
}

void RemoteConfigProvider::FetchFromCDN() {
  auto& s = Opts();
  if (s.cdnRequestRunning) return;  // one request at a time, as the download queue merges them
  s.cdnRequestRunning = true;
  std::string url = AdServer::Url("/zenkor/engine_remote_config/" + AdServer::packageId() + ".csv");
  ZenkorUtils::Log("AdConfig fallback options asked for: " + url);
  AdServer::DownloadText(url, 3, [](const AdServer::TextResult& result) {
    auto& state = Opts();
    // Lowered before the result is looked at, so after a failed download or an unreadable file a
    // later empty read can ask again.
    state.cdnRequestRunning = false;
    if (!result.ok) {
      engine::Log::Warning("AdConfig fallback options not loaded: " + result.error);
      return;
    }
    try {
      std::istringstream in(result.text);
      // If parsing throws, neither the rows nor the flag below change, and values keep coming from
      // the remote settings.
      state.configs = CsvParser::LoadObjects<RemoteConfigObject>(in, /*strict=*/true);
      state.isFromCDN = true;
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("AdConfig fallback options not readable: ") + e.what());
    }
  });
}

void EngineRemoteConfig::Init() {
  // The settings' update notice is only logged: the facade re-reads the options while it waits for them.
  if (auto& s = Opts(); !s.listening) {
    s.listening = true;  // once per run: every read makes a new source
    engine::RemoteSettings::AddUpdatedListener([] { ZenkorUtils::Log("EngineRemoteConfig updated"); });
  }
  ready = true;
}

int EngineRemoteConfig::retryTimes() { return Opts().retryTimes; }

// Gives "" until Init has run. Once the file is loaded its answer replaces the remote one even
// when it has no such row, and Check is no longer called. Only "ad_provider" feeds the retry
// count.
std::string EngineRemoteConfig::GetValue(const std::string& key) {
  std::string result;
  if (ready) {
    result = engine::RemoteSettings::GetString(key);
    if (Opts().isFromCDN)
      result = GetValueFromCache(key);
    else if (!isAvailable && key == "ad_provider")
      Check(result);
  }
  ZenkorUtils::Log("EngineRemoteConfig GetValue key = " + key + ", value = " + result +
                   ", ready = " + (ready ? "True" : "False"));
  return result;
}

// Counts empty network lists, at most one per waiting period. The first empty read counts 1 and
// starts the wait; reads within 3 s do nothing; the first read after that only clears the start
// time, and the one after it counts 2. With a read every 0.1 s the counts are thus about 3.1 s
// apart.
void EngineRemoteConfig::Check(const std::string& value) {
  if (isAvailable) return;
  if (!value.empty()) {
    isAvailable = true;
    return;
  }
  auto& s = Opts();
  // Tested before the timer, so the read right after the fifth count asks for the file without
  // another wait.
  if (s.retryTimes >= maxRetryTimes) {
    FetchFromCDN();
    return;
  }
  if (s.retryStartTime != 0) {
    if (engine::Time::time() - s.retryStartTime >= retryDelay) s.retryStartTime = 0;
    return;
  }
  ++s.retryTimes;
  s.retryStartTime = engine::Time::time();
}

// ---- the options

AdConfig::AdConfig() = default;
AdConfig::~AdConfig() = default;

OptionPairs AdConfig::ParserParams(std::string_view paramStr) {
  OptionPairs pairs;
  if (paramStr.empty()) return pairs;
  for (std::string_view piece : Split(paramStr, ';')) {
    auto parts = Split(piece, '=');
    if (parts.size() != 2) continue;
    ZenkorUtils::Log("ParserParams key " + std::string(parts[0]) + ", val = " + std::string(parts[1]));
    // Copies the views into strings, so the pairs don't depend on the caller's text.
    pairs.emplace_back(parts[0], parts[1]);
  }
  return pairs;
}

std::string AdConfig::GetValue(const std::string& key) {
  return remoteConfig_ ? remoteConfig_->GetValue(key) : std::string();
}

OptionPairs AdConfig::GetOpts(const std::string& key) { return ParserParams(GetValue(key)); }

namespace {
std::string Bidding(const char* list) { return Opts().hasAdmobBidding ? std::string(list) + "_abid" : list; }
}  // namespace

OptionPairs AdConfig::GetBannerOpts() { return GetOpts(Bidding("banner_opts")); }
OptionPairs AdConfig::GetInterstitialOpts() { return GetOpts(Bidding("full_opts")); }
OptionPairs AdConfig::GetVideoOpts() { return GetOpts(Bidding("video_opts")); }

void AdConfig::OnAdmobBiddingReady() { Opts().admobBiddingReady = true; }
bool AdConfig::hasAdmobBidding() { return Opts().hasAdmobBidding; }
void AdConfig::SetAdmobBidding(bool on) { Opts().hasAdmobBidding = on; }
bool AdConfig::admobBiddingReady() { return Opts().admobBiddingReady; }

void AdConfig::Init() {
  // An absent key therefore ends as 0, while an unreadable number takes the fallback given below:
  // no "times" gives 0, "times=x" gives 3.
  showInterval_ = showVideoTimes_ = menuVideoInterval_ = resumeVideo_ = delay_ = 0;
  showBanner_ = showInterstitial_ = showRewardedVideo_ = isInit_ = false;
  remoteConfig_ = std::make_unique<EngineRemoteConfig>();
  remoteConfig_->Init();

  auto& s = Opts();
  // Read before the network list because it selects which list key is used, and later which weight
  // lists.
  for (const auto& [key, value] : GetBiddingOpts())
    if (key == "admob") s.hasAdmobBidding = value == "1";

  std::string list = GetValue(s.hasAdmobBidding ? "ad_provider_abid" : "ad_provider");
  if (!list.empty()) {
    for (const auto& [name, value] : ParserParams(list))
      if (value == "1") providers.push_back(name);
    // Any nonempty list completes the read, even "a=0;b=0", which leaves no network switched on.
    isInit_ = true;
  }

  for (const auto& [key, value] : GetOpts("ad_opts")) {
    if (key == "banner_on") showBanner_ = value == "1";
    if (key == "full_on") showInterstitial_ = value == "1";
    if (key == "rewardedvideo_on") showRewardedVideo_ = value == "1";
  }

  for (const auto& [key, value] : GetOpts("full_opts_extra")) {
    if (key == "times") showInterval_ = ZenkorUtils::ParserInt(value, 3);
    if (key == "video_cap") showVideoTimes_ = ZenkorUtils::ParserInt(value, 100);
    if (key == "video_menu") menuVideoInterval_ = ZenkorUtils::ParserInt(value, 10);
    if (key == "delay") delay_ = ZenkorUtils::ParserInt(value, 0);
    if (key == "rewardedvideo") resumeVideo_ = ZenkorUtils::ParserInt(value, 0);
  }

  // Sent last, so listeners find the fields filled. It also goes out when no list arrived;
  // isInit() tells the two apart.
  PubSub::Broadcast(AD_CONFIG_INITED, this);
}

// ---- local configuration

void Config::Init() {
  ZenkorUtils::Log(std::string("ZenkorSDK Version:") + VERSION);
  auto asset = engine::Resources::Load<engine::TextAsset>("ZenkorSDKConfig/config");
  if (!asset) throw std::runtime_error("ZenkorSDK: the local configuration \"ZenkorSDKConfig/config\" is missing");
  ConfigObject config;
  try {
    engine::json::FromText(asset->text(), config);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("ZenkorSDK: the local configuration is not valid: ") + e.what());
  }
  ZenkorUtils::Log("ZenkorSDK configObject:" + std::to_string(config.BannerPosition) + "..." +
                   std::to_string(config.AdOrientation));
  // Stored only after a successful parse, so a failed load leaves the former values in place.
  Opts().bannerPosition = config.BannerPosition;
  Opts().adOrientation = config.AdOrientation;
}

int Config::BANNER_POSITION() { return Opts().bannerPosition; }
int Config::AD_ORIENTATION() { return Opts().adOrientation; }

}  // namespace ZenkorSDK
