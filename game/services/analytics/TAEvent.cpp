/*
 * Filters events and user properties by name, logs what passes and hands it to AnalyticsService.
 * Init signs the device in, starts the whitelist check and registers the dynamic properties. The
 * check runs through callbacks: LoadEventConfig fetches the version file or the keys,
 * VersionArrived either confirms the saved list or asks for the keys, and KeysArrived stores a new
 * list. Both callbacks and the send methods share one TAEventState, whose isReady flag switches
 * the filter on.
 */
#include "game/services/analytics/TAEvent.h"

#include <algorithm>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/services/analytics/AFInAppEvents.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/TADynamicData.h"
#include "game/services/downloads/AssetDownloader.h"

namespace {

constexpr const char* kConfigKey = "thinking_data_save";
constexpr const char* kDomainKey = "thinking_domain_save";

// Downloaded and saved in the same form, for example {"version":"3","keys":["coin_get"]}.
struct TAEventConfig {
  std::string version;
  std::vector<std::string> keys;
  JSON_RECORD(TAEventConfig, version, keys)
};

// Lives with the running App: a new App starts unconfigured and unfiltered, and reads the saved
// whitelist again.
struct TAEventState final : engine::Module {
  TAEvent::Settings settings;
  std::optional<TAEventConfig> eventConfig;
  bool isReady = false;  // never cleared during a run
  bool initialised = false;
  std::function<AnalyticsProps()> dynamicData;
};

TAEventState& State() { return engine::Use<TAEventState>(); }

const char* TypeName(TAEventType type) {
  switch (type) {
    case TAEventType::ONCE:
      return "ONCE";
    case TAEventType::ADD:
      return "ADD";
    case TAEventType::SET:
      return "SET";
  }
  // Reached by a number cast to the enum, such as 7.
  return "?";
}

// Writes one line per property, so an empty list logs nothing. In the line, eventName is the
// event's key and key is the property's name.
void LogProps(std::string_view operation, std::string_view key, const AnalyticsProps& prop) {
  for (const auto& [name, value] : prop)
    Utils::DebugLog(engine::Format("TAEvent {0} eventName = {1}; key = {2}; value = {3}", operation, key, name,
                                   AnalyticsValueText(value)));
}

// Returns without calling arrived when there is no host or no downloader; isReady then stays as it
// was, which at start means that no name is filtered.
void Fetch(const std::string& file, std::function<void(const std::string&)> arrived) {
  const TAEventState& s = State();
  std::string host = engine::PlayerPrefs::GetString(kDomainKey);
  if (host.empty()) host = s.settings.defaultDomain;
  if (host.empty()) {
    engine::Log::Warning("TAEvent: no whitelist server is set; every event passes");
    return;
  }
  std::string url = "http://" + host + "/";
  if (!s.settings.appFolder.empty()) url += s.settings.appFolder + "/";
  auto* downloader = ZenkorSDK::AssetDownloader::Instance();
  if (!downloader) {
    engine::Log::Warning("TAEvent: no downloader at this point of the run; every event passes");
    return;
  }
  downloader->DownloadContent(url + file, 0, 3, std::move(arrived));
}

// Reads into a local first, so a broken text leaves the shared state and the saved list untouched.
void KeysArrived(const std::string& text) {
  Utils::DebugLog("TAEvent CDN config = " + text);
  TAEventConfig config;
  if (auto result = engine::json::TryFromText(text, config); !result.ok) {
    // Left unconfirmed, so nothing is filtered by a list that was never read.
    engine::Log::Error("TAEvent: the whitelist does not read (" + result.error + "); every event passes");
    return;
  }
  TAEventState& s = State();
  s.eventConfig = config;
  // The version saved is the one inside the keys file. The next run compares it with the version
  // file, so the two must agree or the keys are fetched again on each start.
  GameSaveData::Instance()->Save(kConfigKey, config);
  // Comes after the list is in place, because IsEventEnabled reads the list as soon as this is
  // true.
  s.isReady = true;
}

// Compares the whole text, so "3" followed by a line break differs from "3". A mismatch cannot
// loop: LoadEventConfig(true) goes straight to the keys, whose handler does not ask for the
// version.
void VersionArrived(const std::string& text) {
  Utils::DebugLog("TAEvent CDN version = " + text);
  TAEventState& s = State();
  if (!s.eventConfig || text != s.eventConfig->version)
    TAEvent::LoadEventConfig(true);
  else
    s.isReady = true;
}

}  // namespace

void TAEvent::Configure(Settings settings) { State().settings = std::move(settings); }

// SetUserId runs before the dynamic properties are registered, so its "new_device" event goes out
// without them.
void TAEvent::Init() {
  SetUserId();
  LoadEventConfig(false);
  AnalyticsService& service = AnalyticsService::Get();
  service.EnableAutoTrack();
  TAEventState& s = State();
  s.initialised = true;
  // The player's situation, unless a provider of its own was given.
  if (!s.dynamicData) s.dynamicData = [] { return TADynamicData().GetDynamicSuperProperties(); };
  service.SetDynamicSuperProperties(s.dynamicData);
}

// Before Init the provider is only stored, and Init then prefers it to the default one.
void TAEvent::SetDynamicDataProvider(std::function<AnalyticsProps()> provider) {
  TAEventState& s = State();
  s.dynamicData = std::move(provider);
  if (s.initialised) AnalyticsService::Get().SetDynamicSuperProperties(s.dynamicData);
}

// Time calibration and login come ahead of the first tracked event. "new_device" passes the
// whitelist like other events, so a call made while filtering is on drops it unless it is listed.
void TAEvent::SetUserId() {
  AnalyticsService& service = AnalyticsService::Get();
  service.CalibrateTime(State().settings.ntpServer);
  // The device id is the account id, so it reaches the service (and the file) in clear; nothing else secret does.
  const std::string deviceId = service.deviceId();
  service.Login(deviceId);
  AFInAppEvents::SetCustomUser(service.distinctId(), deviceId);
  SendDevdiceOnceEvent("new_device", {{"device_id", deviceId}});
  Utils::DebugLog("TAEvent uuid = " + deviceId);
  AFInAppEvents::TrackEvent(AFInAppEvents::af_real_user, {{"real_user", "1"}});
  if (auto* backend = FirebaseEvent::Instance()) backend->OnEvent(FirebaseEvent::fa_real_user);
}

// The saved list is loaded in both cases but does not filter until a callback sets isReady.
void TAEvent::LoadEventConfig(bool isUpdate) {
  TAEventState& s = State();
  s.eventConfig = GameSaveData::Instance()->Load<TAEventConfig>(kConfigKey);
  if (isUpdate || !s.eventConfig)
    Fetch("ta_keys.json", KeysArrived);
  else
    Fetch("ta_version.txt", VersionArrived);
}

bool TAEvent::isReady() { return State().isReady; }

bool TAEvent::IsEventEnabled(std::string_view key) {
  const TAEventState& s = State();
  // Must come first: until the list is confirmed, eventConfig may be empty. Afterwards the match
  // is exact and case-sensitive, and an empty list blocks all names.
  if (!s.isReady) return true;
  const auto& keys = s.eventConfig->keys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void TAEvent::SendEvent(std::string_view key, const AnalyticsProps& prop, std::string_view appId) {
  if (!IsEventEnabled(key)) return;
  Utils::DebugLog(engine::Format("TAEvent SendEvent eventName = {0};", key));
  LogProps("SendEvent", key, prop);
  AnalyticsService::Get().Track(key, prop, appId);
}

void TAEvent::SendSimpleEvent(std::string_view key, std::string_view appId) {
  if (!IsEventEnabled(key)) return;
  Utils::DebugLog(engine::Format("TAEvent SendSimpleEvent eventName = {0};", key));
  AnalyticsService::Get().Track(key, {}, appId);
}

// A type outside the enum is logged with "?" and matches no case, so nothing is sent.
void TAEvent::SendGlobalEvent(TAEventType type, std::string_view key, const AnalyticsProps& prop,
                              std::string_view appId) {
  if (!IsEventEnabled(key)) return;
  Utils::DebugLog(engine::Format("TAEvent SendGlobalEvent eventName = {0}; type = {1}", key, TypeName(type)));
  LogProps("SendGlobalEvent", key, prop);
  AnalyticsService& service = AnalyticsService::Get();
  switch (type) {
    case TAEventType::ONCE:
      service.TrackFirst(key, prop, appId);
      break;
    case TAEventType::ADD:
      // The event's name doubles as its id, so repeated updates of "festival" refer to the same
      // event.
      service.TrackUpdatable(key, prop, key, appId);
      break;
    case TAEventType::SET:
      service.TrackOverwritable(key, prop, key, appId);
      break;
  }
}

void TAEvent::SendDevdiceOnceEvent(std::string_view key, const AnalyticsProps& prop, std::string_view appId) {
  SendGlobalEvent(TAEventType::ONCE, key, prop, appId);
}

// Leaves the whitelist check to SendEvent.
void TAEvent::SendAdEvent(std::string_view key, std::string_view adType, std::string_view adName,
                          std::string_view situation) {
  AnalyticsProps prop{{"ad_type", adType}, {"ad_source", adName}};
  if (!situation.empty()) prop.emplace_back("ad_situation", situation);
  SendEvent(key, prop, {});
}

// Property names are looked up in the same whitelist as event names, so "user_level" has to be
// listed there to get through.
void TAEvent::SendUserProps(TAEventType type, std::string_view key, const AnalyticsValue& val, std::string_view appId) {
  if (!IsEventEnabled(key)) return;
  Utils::DebugLog(engine::Format("TAEvent SendUserProps type = {0}; key = {1}; value = {2}", TypeName(type), key,
                                 AnalyticsValueText(val)));
  AnalyticsService& service = AnalyticsService::Get();
  switch (type) {
    case TAEventType::ONCE:
      service.UserSetOnce(key, val, appId);
      break;
    case TAEventType::ADD:
      service.UserAdd(key, val, appId);
      break;
    case TAEventType::SET:
      service.UserSet(key, val, appId);
      break;
  }
}
