/*
 * Carries the ad layer's events to analytics, attribution and the revenue service, and brings the
 * ad layer up in the right order. Awake loads the options and subscribes before StartAds runs, so
 * whatever is announced during the start finds its listeners; Start covers the case of a root that
 * was set late and adds a second listener to the shared ad event. An announced network passes
 * through OnAdInit into the facade's list, while a paid impression runs from OnAdValueGet through
 * SendAdValue to RevenueBody. Settings and developer switches sit in a module outside the
 * component, so the static accessors need no AdInit instance. The listeners capture the bare
 * component pointer and have to be removed in OnDestroy.
 */
#include "game/services/ads/AdInit.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/Utils.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/ports/Port.h"
#include "game/ports/Reminders.h"
#include "game/services/ads/AdNetworks.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/AdServer.h"
#include "game/services/ads/InterstitalController.h"
#include "game/services/ads/WatchDog.h"
#include "game/services/analytics/AFInAppEvents.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/GAEvent.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/analytics/UmengEvent.h"

using ZenkorSDK::AdEvent;

namespace {
// Kept apart from AdInit so that a setting can be stored before the component is created and
// changed after it.
struct AdInitState final : engine::Module {
  bool firebaseIsReady = false;
  bool forTest = false;
  bool testAdmobBiding = false;
  std::string revenueAddress;
  std::string revenueToken;
  std::string attributionKey;
};
AdInitState& InitRun() { return engine::Use<AdInitState>(); }

// A value set in code wins over the environment. An empty one counts as not set, so clearing a
// setting brings the environment variable back into force. The lookup happens on each call, which
// lets a later change apply to the next use.
std::string Setting(const std::string& set, const char* env) {
  if (!set.empty()) return set;
  const char* value = std::getenv(env);
  // getenv gives null for an unknown variable, and building a std::string from null is undefined,
  // hence the empty text.
  return value ? value : "";
}

// The ad activity both the second analytics service and the log wrapper report: design key, log key.
struct ActivityKeys {
  const char* design;
  const char* log;
};
// Events outside the table, such as ad_will_open or interstitial_closed, give nullopt, and the
// caller then reports no activity for them.
std::optional<ActivityKeys> Activity(AdEvent e) {
  switch (e) {
// One key names a constant in both GAEvent and UmengConst, so the two services can't drift apart
// in a row. For example (banner_failed, AD_BANNER_FAIL) becomes a case returning
// GAEvent::AD_BANNER_FAIL and UmengConst::AD_BANNER_FAIL; a key absent from either class stops the
// build.
#define AD_ACTIVITY(event, key) \
  case AdEvent::event: return ActivityKeys{GAEvent::key, UmengConst::key};
    AD_ACTIVITY(banner_loaded, AD_BANNER_LOADED)
    AD_ACTIVITY(banner_failed, AD_BANNER_FAIL)
    AD_ACTIVITY(banner_request, AD_BANNER_REQUEST)
    AD_ACTIVITY(interstitial_loaded, AD_INTERSTITIAL_LOADED)
    AD_ACTIVITY(interstitial_failed, AD_INTERSTITIAL_FAIL)
    AD_ACTIVITY(interstitial_opened, AD_INTERSTITIAL_OPEN)
    AD_ACTIVITY(interstitial_request, AD_INTERSTITIAL_REQUEST)
    AD_ACTIVITY(rewardvideo_loaded, AD_REWARDVIDEO_LOADED)
    AD_ACTIVITY(rewardvideo_failed, AD_REWARDVIDEO_FAIL)
    AD_ACTIVITY(rewardvideo_opened, AD_REWARDVIDEO_OPEN)
    AD_ACTIVITY(rewardvideo_finished, AD_REWARDVIDEO_FINISH)
    AD_ACTIVITY(rewardvideo_request, AD_REWARDVIDEO_REQUEST)
#undef AD_ACTIVITY
    default: return std::nullopt;
  }
}
}  // namespace

bool AdInit::firebaseIsReady() { return InitRun().firebaseIsReady; }
void AdInit::SetFirebaseIsReady(bool ready) { InitRun().firebaseIsReady = ready; }
bool AdInit::forTest() { return InitRun().forTest; }
bool AdInit::testAdmobBiding() { return InitRun().testAdmobBiding; }
void AdInit::SetRevenueService(std::string address, std::string token) {
  InitRun().revenueAddress = std::move(address);
  InitRun().revenueToken = std::move(token);
}
void AdInit::SetAttributionKey(std::string key) { InitRun().attributionKey = std::move(key); }

// The order matters: switches first, because OnAdConfigReady asks for the bidding switch; then
// listeners, options and analytics; the ad layer last, because its start can already raise the
// events handled here.
void AdInit::Awake() {
  AdInitState& s = InitRun();
  // Just the value 1 turns a switch on; an absent preference or any other number leaves it off.
  s.forTest = engine::PlayerPrefs::GetInt("testAd", 0) == 1;
  s.testAdmobBiding = engine::PlayerPrefs::GetInt("testAdmobBidding", 0) == 1;
  // The second network takes test devices from the device list of its own settings on the desktop.
  if (const std::string device = engine::PlayerPrefs::GetString("testDeviceHash", "");
      (s.forTest || s.testAdmobBiding) && !device.empty())
    ZenkorSDK::ZenkorUtils::Log("AdSdk test device " + device);
  // The tokens are kept because the lambdas hold a bare this: a listener left on the bus would
  // call into a destroyed component.
  eventToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.AddListener(
      [this](ZenkorSDK::AdBase* ad, AdEvent e) { OnAdSdkEventFire(ad, e); });
  initToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_INIT.AddListener(
      [this](const ZenkorSDK::AdInitObject& o) { OnAdInit(o); });
  openToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_OPEN_ADS_LOADED.AddListener([this](int t) { OnOpenAdsLoaded(t); });
  configToken_ = ZenkorSDK::SdkEvent::AD_CONFIG_INITED.AddListener(
      [this](ZenkorSDK::AdConfig* c) { OnAdConfigReady(c); });
  valueToken_ = ZenkorSDK::SdkEvent::AD_VALUE_GET.AddListener(
      [this](const std::string& type, float value) { OnAdValueGet(type, value); });
  // The desktop's stand-in for the phone's settings service: the ad options of <data>/remote_settings.json
  // and any already delivered, with the shipped defaults for the rest.
  if (auto defaults = engine::Resources::Load<engine::TextAsset>(kDefaultAdOptions)) {
    std::string error;
    // A failed read is logged and the start goes on. The defaults are loaded before the file, so
    // that the file's values are laid over them.
    if (!engine::RemoteSettings::LoadDefaults(defaults->text(), &error))
      engine::Log::Error(std::string("AdInit: the shipped ad options \"") + kDefaultAdOptions + "\" not read: " + error);
  }
  // The existence test keeps a missing file silent, since it is optional; one that is there but
  // can't be read is logged.
  if (const auto file = engine::Application::persistentDataPath() / "remote_settings.json"; std::filesystem::exists(file)) {
    std::string error;
    if (!engine::RemoteSettings::LoadFile(file, &error)) engine::Log::Error("AdInit: ad options not read: " + error);
  }
  UmengEvent::Instance()->Init();
  GAEvent::Instance();  // the second analytics service starts with its singleton
  // The root may be set only after the component is added; then the ad layer starts at Start.
  if (uiRoot) StartAds();
}

// Reached from Awake when the root is known and again from Start. The flag makes the second call
// do nothing, and as it is set before InitAds, a nested call would return at once too.
void AdInit::StartAds() {
  if (adsStarted_) return;
  adsStarted_ = true;
  // When Start makes the call the root may still be unset, as nothing there checks it.
  ZenkorSDK::AdLogicManager::Instance()->InitAds(uiRoot.get());
}

// StartAds comes first so that the ad layer is up before the interstitial controller and the
// consent dialog use it.
void AdInit::Start() {
  StartAds();
  TAEvent::Init();
  TAEvent::SendUserProps(TAEventType::ONCE, "first_game_start_time",
                         AnalyticsValue(static_cast<int64_t>(Utils::GetTimeStamp())));
  if (InterstitalController* controller = InterstitalController::Instance())
    controller->Init(uiRoot.get(), true);
  ports::Use<Reminders>().Start();
  ZenkorSDK::AdLogicManager::Instance()->ShowGDPRDialog(nullptr);
  // The attribution start lines are written before the view listener is added and before
  // SetStartEvent, so the log reads start, start_tracking, then the start events. An ad opened
  // before this point isn't counted as a view.
  StartAttribution();
  viewToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.AddListener(
      [this](ZenkorSDK::AdBase* ad, AdEvent e) { OnAdView(ad, e); });
  AFInAppEvents::SetStartEvent();
  // The answer can come after the component is gone, so the callback holds a Ref and tests it
  // before writing the id.
  engine::Ref<AdInit> self(this);
  const bool asked = engine::Platform::RequestAdvertisingIdentifierAsync([self](const engine::AdvertisingId& id) {
    ZenkorSDK::ZenkorUtils::Log("advertising id " + id.id + " tracking " + (id.trackingEnabled ? "True" : "False") +
                     " error " + id.error);
    if (self) self->aaid = id.id;
  });
  // A false result means the request wasn't taken up, and the device identifier stands in.
  // Otherwise the id is filled in by the callback, so the log line below may still show an empty
  // one.
  if (!asked) aaid = engine::Platform::deviceUniqueIdentifier();
  ZenkorSDK::ZenkorUtils::Log("Get android advertising id :" + aaid);
}

// Both lines are written with or without a key; dev_key_set tells the two cases apart.
void AdInit::StartAttribution() {
  // The local attribution service writes its start and its tracking start as lines; the key itself stays out.
  const bool keyed = !Setting(InitRun().attributionKey, "MERGE_ISLANDS_ATTRIBUTION_KEY").empty();
  AnalyticsLog::Get().Write("AFInAppEvents", "start", {}, {}, {{"app_id", ""}, {"dev_key_set", keyed}});
  AnalyticsLog::Get().Write("AFInAppEvents", "start_tracking", {});
}

// Tokens are tested first because viewToken_ is assigned in Start and stays empty if the component
// is destroyed earlier. Resetting them at the end makes a repeated call harmless.
void AdInit::OnDestroy() {
  for (PubSub::Token* token : {&eventToken_, &viewToken_})
    if (*token) ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.RemoveListener(*token);
  if (initToken_) ZenkorSDK::SdkEvent::MESSAGE_ADSDK_INIT.RemoveListener(initToken_);
  if (openToken_) ZenkorSDK::SdkEvent::MESSAGE_ADSDK_OPEN_ADS_LOADED.RemoveListener(openToken_);
  if (configToken_) ZenkorSDK::SdkEvent::AD_CONFIG_INITED.RemoveListener(configToken_);
  if (valueToken_) ZenkorSDK::SdkEvent::AD_VALUE_GET.RemoveListener(valueToken_);
  eventToken_ = viewToken_ = initToken_ = openToken_ = configToken_ = valueToken_ = {};
}

// The facade may not exist yet, so it is checked; dismissing the reminders on resume doesn't
// depend on it.
void AdInit::OnApplicationPause(bool paused) {
  ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance();
  if (paused) {
    if (sdk) sdk->OnPause();
  } else {
    if (sdk) sdk->OnResume();
    ports::Use<Reminders>().DismissShown();
  }
}

// Counts a view when an ad is about to open, before the network confirms the opening. The network
// named "own" is left out of attribution altogether.
void AdInit::OnAdView(ZenkorSDK::AdBase* ad, AdEvent e) {
  if (e != AdEvent::ad_will_open || !ad) return;
  const std::string name = ad->ToString();
  if (name == "own") return;
  AFInAppEvents::TrackEvent("af_all_ad_view", {{"af_ad_view", "all"}});
  if (FirebaseEvent* backend = FirebaseEvent::Instance()) backend->OnEvent(FirebaseEvent::fa_ad_view);
  // Variants of a network are folded into one kind: "admob2" sends af_all_ad_view and then
  // af_admob_ad_view. A name outside the list sends just the general event.
  const char* kind = name == "fb" || name == "fb2"                           ? "fb"
                     : name == "admob" || name == "admob2" || name == "admobbid" ? "admob"
                     : name == "nw3"                                           ? "nw3"
                                                                               : nullptr;
  if (kind) AFInAppEvents::TrackEvent(std::string("af_") + kind + "_ad_view", {{"af_ad_view", kind}});
}

// MakeAdapter may return nothing for a name, and the announcement is then dropped; the test
// expects this for "own" and "other".
void AdInit::OnAdInit(const ZenkorSDK::AdInitObject& obj) {
  if (obj.adName.empty()) return;
  std::unique_ptr<ZenkorSDK::AdBase> adapter =
      ZenkorSDK::MakeAdapter(obj.adName, ZenkorSDK::AdConfig::hasAdmobBidding());
  if (!adapter) return;
  // The adapter is initialised before it is handed over, so the facade never lists one that isn't
  // set up. Ownership moves to the facade; without a facade the adapter is destroyed on return.
  adapter->Init(obj.canvasGo.get(), obj.adConfig, obj.gdprConsent, obj.OnAdEvent);
  if (ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance()) sdk->SetAdList(std::move(adapter));
}

// An event without an ad is still reported, under an empty name. One event can feed three
// services: rewardvideo_finished from "admob2" goes to the log wrapper and the design events
// through the table, then to TAEvent as ad_finished with 1 added to rewardad_times.
void AdInit::OnAdSdkEventFire(ZenkorSDK::AdBase* ad, AdEvent e) {
  const std::string name = ad ? ad->ToString() : "";
  Utils::DebugLog(EventDefine::DebugType::STAT_INFO, "ad event stat name=" + name + ";event=" + ZenkorSDK::AdEventName(e));
  if (auto keys = Activity(e)) {
    UmengEvent::Instance()->UmengOnEvent(keys->log, name);
    GAEvent::Instance()->SendFlow(keys->design, name, "", "");
  }
  // Kept apart from the table because TAEvent takes three of these events and needs the format's
  // name as well.
  switch (e) {
    case AdEvent::interstitial_opened: TAEvent::SendAdEvent("ad_opened", "interstitial", name); break;
    case AdEvent::rewardvideo_opened: TAEvent::SendAdEvent("ad_opened", "rewardedVideo", name); break;
    case AdEvent::rewardvideo_finished:
      TAEvent::SendAdEvent("ad_finished", "rewardedVideo", name);
      TAEvent::SendUserProps(TAEventType::ADD, "rewardad_times", AnalyticsValue(1));
      break;
    default: break;
  }
}

// 0 stands for an interstitial and 1 for a rewarded video; another number is logged and ignored.
void AdInit::OnOpenAdsLoaded(int type) {
  Utils::DebugLog(EventDefine::DebugType::STAT_INFO, "open ads loaded:" + std::to_string(type));
  ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance();
  if (!sdk) return;
  if (type == 0) sdk->ShowInterstitial();
  else if (type == 1) sdk->ShowRewardedVideo();
}

// Edits the caller's config in place, so the caller sees the changed provider list. With the
// bidding switch on, "admobbid=1;fb=0;nw3=1" leaves admobbid and nw3.
void AdInit::OnAdConfigReady(ZenkorSDK::AdConfig* config) {
  if (!config || !config->isInit()) return;
  if (testAdmobBiding()) {
    ZenkorSDK::AdConfig::SetAdmobBidding(true);
    // Cleared before the bidding list is read, so ordinary providers don't mix with bidding ones.
    // An empty bidding list therefore leaves no providers.
    config->providers.clear();
    std::string list = config->GetValue("ad_provider_abid");
    if (!list.empty()) {
      for (const auto& [key, value] : ZenkorSDK::AdConfig::ParserParams(list)) {
        if (value != "1") continue;
        config->providers.push_back(key);
        ZenkorSDK::ZenkorUtils::Log("AdSdk bidding provider " + key);
      }
    }
  }
  // The desktop's first network starts at once; in bidding mode every mediated network reports ready.
  if (!ZenkorSDK::AdConfig::hasAdmobBidding()) return;
  // Bidding can also be on without the developer switch; the providers are then those the config
  // already held. Readiness is signalled after the loop, even when the list is empty.
  for (const std::string& name : config->providers) {
    ZenkorSDK::ZenkorUtils::Log("AdSdk bidding adapter " + name + " ready");
    GAEvent::Instance()->SendFlow(GAEvent::AD_BIDDING_READY, name);
  }
  ZenkorSDK::AdConfig::OnAdmobBiddingReady();
}

// Amounts arrive in millionths of a dollar: 500 becomes 500 / 1,000,000 = 0.0005. The analytics
// event is sent even when no revenue address is set, while an empty type stops both reports.
void AdInit::OnAdValueGet(const std::string& adType, float adValue) {
  if (adType.empty()) return;
  const double value = static_cast<double>(adValue) / 1'000'000.0;
  SendAdValue(adType, value);
  TAEvent::SendEvent("ad_revenue", {{"ad_type", adType}, {"ad_value", value}});
}

// The clock is read once, so id and timestamp share the same instant. The id adds a random 0 to
// 999999 to the milliseconds: 1700000000000 and 42 give "1700000000042". It is therefore not a
// time to be read back.
std::string AdInit::RevenueBody(double amount) const {
  const double ms = Utils::GetMilliseconds();
  // The ordered type keeps the keys in the order written here. The ifa field takes aaid as it
  // stands now, which is empty until the id request is answered.
  nlohmann::ordered_json body = {
      {"id", std::to_string(static_cast<int64_t>(ms) + GameRandom::Range(0, 999999))},
      {"app", {{"id", ZenkorSDK::AdServer::packageId()}, {"ver", engine::Application::version()}}},
      {"device", {{"ip", Utils::GetLocalIPAddress()}, {"os", "ANDROID"}, {"ifa", aaid}}},
      {"timestamp", static_cast<int64_t>(ms)},
      {"event_name", "ad_impression"},
      {"event_type", "PURCHASE"},
      {"event_props", {{"revenue", {{"currency", "USD"}, {"amount", amount}}}}},
  };
  return body.dump();
}

// Address and token are looked up for each report, so a setting made after the component's
// creation applies to the next one.
void AdInit::SendAdValue(const std::string& adType, double value) {
  const AdInitState& s = InitRun();
  const std::string address = Setting(s.revenueAddress, "MERGE_ISLANDS_AD_REVENUE_URL");
  if (address.empty()) return;  // no service configured for this build
  const std::string body = RevenueBody(value);
  ZenkorSDK::ZenkorUtils::Log("ad revenue report " + body);
  engine::HttpOptions options;
  options.method = engine::HttpOptions::Method::Post;
  options.body = body;
  options.headers.emplace_back("Content-Type", "application/json");
  const std::string token = Setting(s.revenueToken, "MERGE_ISLANDS_AD_REVENUE_TOKEN");
  // Without a token the header is left out rather than sent empty.
  if (!token.empty()) options.headers.emplace_back("X-API-Key", token);
  options.timeoutSeconds = 20.0;
  options.maxBytes = engine::kHttpDocumentBytes;  // the answer is a short status
  // The path begins with a slash, so the address is expected without one at its end.
  const std::string url = address + "/app-event/v1/apps/" + ZenkorSDK::AdServer::packageId() + "/events";
  // The type and value are captured by copy because the reference may be gone when the answer
  // comes. The component isn't captured, so the answer can arrive after its destruction.
  engine::Http::Send(url, std::move(options), [adType, value](engine::HttpRequest& request) {
    // A transport error is checked before the status, and just 200 counts as sent; 202 would be
    // logged as an answer. A failed report is not sent again from here.
    if (!request.error().empty()) ZenkorSDK::ZenkorUtils::Log("ad revenue report failed: " + request.error());
    else if (request.status() != 200) ZenkorSDK::ZenkorUtils::Log("ad revenue report answered " + std::to_string(request.status()));
    else ZenkorSDK::ZenkorUtils::Log("ad revenue report sent: " + adType + " " + std::to_string(value));
  });
}
