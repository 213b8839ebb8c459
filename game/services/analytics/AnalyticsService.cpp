/*
 * Adds shared properties and per-device memory to events and user properties, then hands each one
 * to AnalyticsLog as a line. The event methods meet in TrackKind and the user property methods in
 * UserKind, differing in the kind they pass. The memory is a Kept record, loaded by kept() on
 * first use and rewritten whole by Keep() after a change. TrackFirst and UserSetOnce consult it to
 * decide whether to send at all.
 */
#include "game/services/analytics/AnalyticsService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonRecord.h"
#include "engine/platform/Platform.h"
#include "game/services/analytics/AnalyticsLog.h"

namespace {

std::string RandomId() {
  std::random_device device;
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  // One draw per character, reduced to a hex digit, gives 32 digits.
  for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
  return id;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

struct AnalyticsService::Kept {
  std::string distinct_id;
  std::vector<std::string> first_events;
  std::vector<std::string> user_props;
  JSON_RECORD(Kept, distinct_id, first_events, user_props)
};

// Constructor and destructor are defined here because the header only declares Kept, and
// unique_ptr needs the complete type to delete it.
AnalyticsService::AnalyticsService() = default;
AnalyticsService::~AnalyticsService() = default;

AnalyticsService& AnalyticsService::Get() { return engine::Use<AnalyticsService>(); }

std::filesystem::path AnalyticsService::StateFilePath() {
  return engine::Application::persistentDataPath() / "Analytics" / "service_state.json";
}

AnalyticsService::Kept& AnalyticsService::kept() {
  if (kept_) return *kept_;
  // Set before anything else, because Keep() below calls kept() again and must find the record
  // there instead of recursing.
  kept_ = std::make_unique<Kept>();
  const std::filesystem::path file = StateFilePath();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (auto result = engine::json::TryFromText(text, *kept_); !result.ok) {
      // Start over: at worst a first-occurrence event is sent again, which the real service tolerates too.
      engine::Log::Error("Analytics: " + file.string() + " does not read (" + result.error + "); starting afresh");
      *kept_ = {};
    }
  }
  // Covers a first run, an unreadable file and a file without an id. In the last case the lists
  // that were read stay and are saved with the new id.
  if (kept_->distinct_id.empty()) {
    kept_->distinct_id = RandomId();
    Keep();
  }
  return *kept_;
}

void AnalyticsService::Keep() {
  const std::filesystem::path file = StateFilePath();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  // A failed write is only logged. The record in memory still holds for this run, but the next run
  // reads whatever the file had before.
  if (!engine::AtomicFile::Write(file, engine::json::ToText(kept()), &error))
    engine::Log::Error("Analytics: the service state is not kept: " + error);
}

std::string AnalyticsService::deviceId() const { return engine::Platform::deviceUniqueIdentifier(); }

const std::string& AnalyticsService::distinctId() { return kept().distinct_id; }

void AnalyticsService::CalibrateTime(std::string_view ntpServer) {
  AnalyticsLog::Get().Write(kServiceName, "calibrate_time", {}, {}, {{"ntp_server", ntpServer}});
}

void AnalyticsService::Login(std::string_view accountId) {
  // Asking for the distinct id can create it and write the state file before the login line is
  // written.
  AnalyticsLog::Get().Write(kServiceName, "login", {}, {}, {{"account_id", accountId}, {"distinct_id", distinctId()}});
}

void AnalyticsService::EnableAutoTrack() { AnalyticsLog::Get().Write(kServiceName, "enable_auto_track", {}); }

void AnalyticsService::TrackKind(std::string_view kind, std::string_view name, const AnalyticsProps& props,
                                 AnalyticsProps fields, std::string_view appId) {
  AnalyticsProps all;
  // Called anew for each event, so the values are those of the moment. The empty list is the
  // fallback handed to ContainedOr.
  if (dynamic_) all = engine::ContainedOr(AnalyticsProps{}, "the analytics dynamic properties", dynamic_);
  for (const auto& [key, value] : props) {
    // An own property replaces the shared one in its place, new names go to the end: shared {a:1,
    // b:2} with own {b:5, c:3} gives {a:1, b:5, c:3}. A name repeated within props keeps its last
    // value.
    auto same = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.first == key; });
    if (same != all.end())
      same->second = value;
    else
      all.emplace_back(key, value);
  }
  if (!appId.empty()) fields.emplace_back("app_id", appId);
  AnalyticsLog::Get().Write(kServiceName, kind, name, all, fields);
}

void AnalyticsService::Track(std::string_view name, const AnalyticsProps& props, std::string_view appId) {
  TrackKind("track", name, props, {}, appId);
}

void AnalyticsService::TrackFirst(std::string_view name, const AnalyticsProps& props, std::string_view appId) {
  Kept& k = kept();
  if (Contains(k.first_events, name)) return;
  // Recorded and saved before it is sent, so a run that ends in between loses the event rather
  // than sending it twice. The name alone is the key: the same name under another appId is dropped
  // too.
  k.first_events.emplace_back(name);
  Keep();
  TrackKind("track_first", name, props, {}, appId);
}

void AnalyticsService::TrackUpdatable(std::string_view name, const AnalyticsProps& props, std::string_view eventId,
                                      std::string_view appId) {
  TrackKind("track_update", name, props, {{"event_id", eventId}}, appId);
}

void AnalyticsService::TrackOverwritable(std::string_view name, const AnalyticsProps& props, std::string_view eventId,
                                         std::string_view appId) {
  TrackKind("track_overwrite", name, props, {{"event_id", eventId}}, appId);
}

// Returns true only the first time a key is seen, and only then is the state file rewritten.
bool AnalyticsService::MarkUserProp(std::string_view key) {
  Kept& k = kept();
  if (Contains(k.user_props, key)) return false;
  k.user_props.emplace_back(key);
  Keep();
  return true;
}

void AnalyticsService::UserKind(std::string_view kind, std::string_view key, const AnalyticsValue& value,
                                std::string_view appId) {
  AnalyticsProps fields;
  if (!appId.empty()) fields.emplace_back("app_id", appId);
  // The key serves both as the line's name and as its single property.
  AnalyticsLog::Get().Write(kServiceName, kind, key, {{std::string(key), value}}, fields);
}

void AnalyticsService::UserSetOnce(std::string_view key, const AnalyticsValue& value, std::string_view appId) {
  if (MarkUserProp(key)) UserKind("user_set_once", key, value, appId);
}

void AnalyticsService::UserAdd(std::string_view key, const AnalyticsValue& value, std::string_view appId) {
  // The result is ignored because an add is sent each time; marking matters for a later
  // UserSetOnce, which is then dropped.
  MarkUserProp(key);
  UserKind("user_add", key, value, appId);
}

void AnalyticsService::UserSet(std::string_view key, const AnalyticsValue& value, std::string_view appId) {
  MarkUserProp(key);
  UserKind("user_set", key, value, appId);
}
