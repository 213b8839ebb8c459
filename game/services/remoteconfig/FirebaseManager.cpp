/*
 * Takes the remote configuration from start-up to broadcast. Init waits for the dependency check,
 * then registers the defaults and runs a first fetch with activation, whose end opens the gate
 * that RequestActivityOn tests. Each request that passes the gate fetches, logs the outcome,
 * starts an activation if the service reports success, and then broadcasts the values in force,
 * even after a failed fetch. The completions capture this and run later, so the manager must still
 * exist when they arrive.
 */
#include "game/services/remoteconfig/FirebaseManager.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/services/ads/AdInit.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/remoteconfig/FireBaseDefine.h"
#include "game/services/remoteconfig/RemoteConfigService.h"
#include "game/startup/GameManager.h"

namespace {

// Both numbers serve twice, as the registered default and as ReadInteger's fallback, so a missing
// value and an unusable one give the same result.
constexpr int64_t kActivityOnDefault = 0;
constexpr int64_t kTutorialOnDefault = 1;

// Keys 2 to 12 and the event each travels under, in broadcast order.
struct Broadcast {
  const char* key;
  const char* event;
};
// Row i pairs with values[i] in RemoteConfigABTest, and the rows also supply the empty defaults.
// The size must match the rows: one too many does not compile, one too few leaves a null key and
// event at the end.
constexpr std::array<Broadcast, 11> kBroadcasts{{
    {FireBaseDefine::RemoteConfigFestivalLimitAddition, EventDefine::FESTIVAL_LIMIT_ADDITION_ON},
    {FireBaseDefine::RemoteConfigVersion, EventDefine::VERSION_UPDATE},
    {FireBaseDefine::RemoteConfigADConfig, EventDefine::AD_CONFIG},
    {FireBaseDefine::RemoteConfigInsertADConfig, EventDefine::INSERT_AD_CONFIG},
    {FireBaseDefine::RemoteConfigNotificationConfig, EventDefine::NOTIFICATION_CONFIG},
    {FireBaseDefine::RemoteConfigOfferSwitch, EventDefine::OFFER_SWITCH},
    {FireBaseDefine::RemoteConfigCloudSaveSwitch, EventDefine::CLOUD_SAVE_SWITCH},
    {FireBaseDefine::RemoteConfigEventConfig, EventDefine::EVENT_CONFIG},
    {FireBaseDefine::RemoteConfigOpenUrlConfig, EventDefine::FIREBASE_REQUEST_DONE},
    {FireBaseDefine::RemoteConfigFireflyConfig, EventDefine::FIREFLY_CONFIG},
    {FireBaseDefine::RemoteConfigSeasonConfig, EventDefine::SEASON_EVENT_CONFIG},
}};

// A whole-number key; a value that is no whole number is reported and the built-in one stands.
int64_t ReadInteger(const char* key, int64_t builtIn) {
  const std::string text = RemoteConfigService::GetString(key);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "1x" yields 1 with end short of
  // the text's end and is refused. " 5", "+5", "1.0" and numbers beyond 64 bits are refused too,
  // while "-3" passes.
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  engine::Log::Warning(std::string(key) + ": not a whole number: \"" + text + "\"; keeping " +
                       std::to_string(builtIn));
  return builtIn;
}

}  // namespace

void FirebaseManager::Awake() {
  focusToken_ = GameEvent::APPLICATION_FOCUS.AddListener([this] { ApplicationFocus(); });
}

void FirebaseManager::OnDestroy() {
  Singleton::OnDestroy();
  // The listener captures this, so it has to be gone before the object is. An unset token means
  // none was registered.
  if (focusToken_) PubSub::RemoveListener(EventDefine::APPLICATION_FOCUS, focusToken_);
}

void FirebaseManager::Init() {
  // Set before the asynchronous check, so a second call during the wait does nothing. It is not
  // cleared when the check fails, so a later Init does not try again.
  if (started_) return;
  started_ = true;
  // Passed as a function because the flag is only settled in the callback below; each call reads
  // its state at that moment.
  FirebaseEvent::Instance()->SetReadyCheck([] { return AdInit::firebaseIsReady(); });
  RemoteConfigService::CheckDependenciesAsync([this](bool available, const std::string& status) {
    if (!available) {
      engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
      AdInit::SetFirebaseIsReady(false);
      // firebaseInitialized stays false on this path, so RequestActivityOn keeps refusing.
      return;
    }
    // Raised before OnEvent below, whose ready check reads this flag.
    AdInit::SetFirebaseIsReady(true);
    InitializeFirebaseComponents();
    FirebaseEvent::Instance()->OnEvent("fa_real_user");
    SignInAnonymously();
  });
}

void FirebaseManager::InitializeFirebaseComponents() { InitializeRemoteConfig(); }

void FirebaseManager::InitializeRemoteConfig() {
  // Keys 13 and 14 have no default: they read empty until a fetched value is active.
  std::vector<std::pair<std::string, std::string>> defaults{
      {FireBaseDefine::RemoteConfigActivityOn, std::to_string(kActivityOnDefault)}};
  // With the first and last key this makes thirteen defaults.
  for (const auto& b : kBroadcasts) defaults.emplace_back(b.key, "");
  defaults.emplace_back(FireBaseDefine::RemoteConfigTutorialEventConfig, std::to_string(kTutorialOnDefault));
  RemoteConfigService::SetDefaultsAsync(std::move(defaults), [this] {
    RemoteConfigService::FetchAndActivateAsync([this](bool ok, const std::string& error) {
      if (!ok) engine::Log::Warning("Remote configuration start-up fetch failed: " + error);
      // Set after a failed fetch as well, so a start without a network still gets its broadcasts,
      // made from the defaults.
      firebaseInitialized = true;
    });
  });
}

void FirebaseManager::SignInAnonymously() {
  // The desktop's backend signs the device in under its own id; nothing else uses the user.
  const std::string userId = engine::Platform::deviceUniqueIdentifier();
  engine::Log::Info("User signed in successfully: (" + userId + ")");
}

void FirebaseManager::RequestActivityOn() {
  // A refused request is dropped, not queued; the values go out with a later trigger.
  if (firebaseInitialized) FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
  engine::Log::Info("Fetching data...");
  RemoteConfigService::FetchAsync([this](bool ok, const std::string& error) { FetchComplete(ok, error); });
}

void FirebaseManager::FetchComplete(bool ok, const std::string& error) {
  if (ok) {
    engine::Log::Info("Fetch completed successfully!");
  } else {
    engine::Log::Info("Fetch encountered an error. " + error);
  }
  // The status covers the service as a whole. With two fetches under way, the first to finish
  // still sees Pending here: it starts no activation and broadcasts with success false, and the
  // second one activates.
  const auto info = RemoteConfigService::info();
  switch (info.lastFetchStatus) {
    case RemoteConfigService::LastFetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
    case RemoteConfigService::LastFetchStatus::Failure:
      engine::Log::Info("Fetch failed for unknown reason");
      break;
    case RemoteConfigService::LastFetchStatus::Success: {
      const int64_t fetchTime = info.fetchTimeMs;
      RemoteConfigService::ActivateAsync([fetchTime](bool) {
        engine::Log::Info("Remote data loaded and ready (last fetch time " + std::to_string(fetchTime) + ").");
      });
      break;
    }
  }
  // ok speaks for this fetch alone and the status for all of them, so both must agree before the
  // local copy is written.
  RemoteConfigABTest(ok && info.lastFetchStatus == RemoteConfigService::LastFetchStatus::Success);
}

void FirebaseManager::RemoteConfigABTest(bool success) {
  // The values in force now: the activation just started lands after this broadcast.
  const int64_t activityOn = ReadInteger(FireBaseDefine::RemoteConfigActivityOn, kActivityOnDefault);
  // Copied before the first event goes out, so nothing a listener does can change what later
  // listeners receive.
  std::array<std::string, kBroadcasts.size()> values;
  for (size_t i = 0; i < kBroadcasts.size(); ++i) values[i] = RemoteConfigService::GetString(kBroadcasts[i].key);
  // The two rush texts and activityOn are logged here but not broadcast; OnGetRemoteConfigBySign
  // gives the active text of a key on request.
  const std::string rushActivity = RemoteConfigService::GetString(FireBaseDefine::RemoteConfigRushActivityConfig);
  const std::string rushEvent = RemoteConfigService::GetString(FireBaseDefine::RemoteConfigRushEventConfig);
  const int64_t tutorialOn = ReadInteger(FireBaseDefine::RemoteConfigTutorialEventConfig, kTutorialOnDefault);

  // A failed fetch leaves the earlier copy alone, while a successful one writes even an empty
  // text. Since the new activation is still queued, a changed value reaches the copy one trigger
  // later.
  if (success) {
    const std::string& eventConfig = RemoteConfigService::GetString(FireBaseDefine::RemoteConfigEventConfig);
    engine::Contained("saving the local copy of rushEventTime", [&] {
      // Without the constants table the copy goes straight to the preference key that table reads.
      if (!ports::Use<PlayerRecord>().SaveConstantLocally("rushEventTime", eventConfig)) {
        engine::PlayerPrefs::SetString("constant_value_rushEventTime", eventConfig);
        engine::PlayerPrefs::Save();
      }
    });
  }

  engine::Log::Info("FirebaseManager RemoteConfigABTest");
  engine::Log::Info(std::to_string(activityOn));
  for (const auto& v : values) engine::Log::Info(v);
  engine::Log::Info("rushActivity config: " + rushActivity);
  engine::Log::Info("rushEventActivity config: " + rushEvent);
  engine::Log::Info(std::to_string(tutorialOn));

  // Any number but 0 switches it on. Contained, so a failure here does not cost the listeners
  // below their values.
  engine::Contained("the remote tutorial switch", [&] { ports::Use<Rush>().SetRemoteTutorialEvent(tutorialOn != 0); });

  // One listener that throws must not keep the others from their values.
  for (size_t i = 0; i < kBroadcasts.size(); ++i) {
    const char* event = kBroadcasts[i].event;
    engine::Contained([event] { return std::string("a listener of ") + event; },
                      [&] { PubSub::Broadcast(event, values[i]); });
  }
  // Sent after every broadcast, also one that follows a failed fetch.
  TAEvent::SendSimpleEvent("req_firebase_data_success");
}

std::string FirebaseManager::OnGetRemoteConfigBySign(std::string_view key) const {
  // This follows the dependency check, not firebaseInitialized: between the two, a key already
  // answers with its default.
  if (!AdInit::firebaseIsReady()) return {};
  return RemoteConfigService::GetString(key);
}

void FirebaseManager::ApplicationFocus() {
  GameManager* game = GameManager::Instance();
  if (game && game->enterGame) RequestActivityOn();
}
