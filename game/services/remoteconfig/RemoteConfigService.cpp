/*
 * Holds the configuration in three layers: defaults, fetched and active. A fetch fills only the
 * fetched layer from a file or a web address, an activation moves that layer to active, and
 * GetString looks in active before defaults. Completions are queued for the app's Update step,
 * except that a web fetch completes in the HTTP client's callback. A fetch followed by an
 * activation from a file therefore takes two frames.
 */
#include "game/services/remoteconfig/RemoteConfigService.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include "engine/json/JsonRecord.h"
#include <optional>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/net/Http.h"
#include "game/foundation/GameClock.h"

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct RemoteConfigState final : engine::Module {
  explicit RemoteConfigState(engine::App& app) {
    app.AddStep(engine::Slot::Update, [this] {
      // The list is taken out first because a step may queue another; that one waits for the next
      // frame and does not disturb this loop.
      auto due = std::move(later);
      later.clear();
      for (auto& step : due) engine::Contained("a remote configuration completion", step);
    });
  }
  std::optional<std::string> source;
  Values defaults, active;
  std::optional<Values> fetched;  // not yet activated
  // A count and not a flag, since fetches may overlap.
  int fetching = 0;
  RemoteConfigService::FetchInfo info;
  std::vector<std::function<void()>> later;  // completions of the next frame
};

RemoteConfigState& State() { return engine::Use<RemoteConfigState>(); }

// The values of a published document, or the reason it is not one.
bool ParseValues(const std::string& text, Values& out, std::string& error) {
  engine::json::Json doc;
  try {
    doc = engine::json::ParseTree(text);
  } catch (const engine::json::ReadError& e) {
    error = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = "not a JSON object of keys and values";
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    // A null counts as absent, so the key's default shows through. Other values that are not text
    // become compact JSON: {"cap": 3} reads as {"cap":3} and 1 as "1".
    if (value.is_null()) continue;
    out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return true;
}

void Finish(bool ok, const std::string& error, Values values, const RemoteConfigService::FetchDone& done) {
  auto& s = State();
  // Lowered before done runs, so info() inside the callback no longer counts this fetch as
  // pending.
  --s.fetching;
  if (ok) {
    s.fetched = std::move(values);
    s.info.lastFetchStatus = RemoteConfigService::LastFetchStatus::Success;
    s.info.fetchTimeMs = GameClock::NowUnixMs();
    s.info.error.clear();
  } else {
    // fetched and fetchTimeMs keep what the last successful fetch left.
    s.info.lastFetchStatus = RemoteConfigService::LastFetchStatus::Failure;
    s.info.error = error;
  }
  if (done) engine::Contained("a remote configuration fetch callback", [&] { done(ok, error); });
}

void Complete(const std::string& from, const std::string& text, const RemoteConfigService::FetchDone& done) {
  Values values;
  std::string error;
  bool ok = ParseValues(text, values, error);
  Finish(ok, ok ? std::string() : "Remote configuration " + from + ": " + error, std::move(values), done);
}

}  // namespace

void RemoteConfigService::CheckDependenciesAsync(
    std::function<void(bool available, const std::string& status)> done) {
  State().later.push_back([done = std::move(done)] {
    if (done) done(true, "Available");
  });
}

void RemoteConfigService::SetSource(std::string fileOrAddress) { State().source = std::move(fileOrAddress); }

std::string RemoteConfigService::source() {
  auto& s = State();
  // A source that was set wins even when empty; the environment is asked only when none was set.
  if (s.source) return *s.source;
  const char* env = std::getenv("MERGE_ISLANDS_REMOTE_CONFIG");
  return env ? env : "";
}

void RemoteConfigService::SetDefaultsAsync(std::vector<std::pair<std::string, std::string>> defaults, Done done) {
  auto& s = State();
  // The new set replaces the old one whole and is in force at once; only done waits for the next
  // frame. For a key given twice the last value wins.
  s.defaults.clear();
  for (auto& [key, value] : defaults) s.defaults[key] = std::move(value);
  s.later.push_back([done = std::move(done)] {
    if (done) done();
  });
}

void RemoteConfigService::FetchAsync(FetchDone done) {
  auto& s = State();
  ++s.fetching;
  s.info.lastFetchStatus = LastFetchStatus::Pending;
  // Settled now, so a SetSource before the completion affects the next fetch, not this one. A
  // file's content is still read a frame later.
  const std::string from = source();
  if (from.empty()) {
    s.later.push_back([done = std::move(done)] {
      Finish(false, "Remote configuration: no source is set", {}, done);
    });
  } else if (engine::Http::IsWebAddress(from)) {
    engine::Http::Get(from, engine::kHttpDocumentBytes, [from, done = std::move(done)](engine::HttpRequest& r) {
      if (!r.error().empty()) return Finish(false, "Remote configuration " + from + ": " + r.error(), {}, done);
      Complete(from, r.text(), done);
    });
  } else {
    s.later.push_back([from, done = std::move(done)] {
      std::ifstream in(from, std::ios::binary);
      if (!in) return Finish(false, "Remote configuration " + from + ": cannot be read", {}, done);
      std::stringstream text;
      text << in.rdbuf();
      Complete(from, text.str(), done);
    });
  }
}

void RemoteConfigService::ActivateAsync(std::function<void(bool changed)> done) {
  State().later.push_back([done = std::move(done)] {
    auto& s = State();
    bool changed = s.fetched.has_value();
    if (changed) {
      // The whole layer is replaced, so a key missing from the new document falls back to its
      // default. changed tells that a fetched set was waiting, not that a value differs.
      s.active = std::move(*s.fetched);
      s.fetched.reset();
    }
    if (done) done(changed);
  });
}

void RemoteConfigService::FetchAndActivateAsync(FetchDone done) {
  FetchAsync([done = std::move(done)](bool ok, const std::string& error) {
    // A failure is passed on without an activation, so the active values stay; success is reported
    // only once the new ones can be read.
    if (!ok) {
      if (done) done(false, error);
      return;
    }
    ActivateAsync([done](bool) {
      if (done) done(true, {});
    });
  });
}

RemoteConfigService::FetchInfo RemoteConfigService::info() {
  auto& s = State();
  FetchInfo info = s.info;
  // Changed in the returned copy only; the stored status of the last finished fetch stays.
  if (s.fetching > 0) info.lastFetchStatus = LastFetchStatus::Pending;
  return info;
}

std::string RemoteConfigService::GetString(std::string_view key) {
  auto& s = State();
  // An empty text in the active layer still hides the default: a published "" reads as empty.
  if (auto it = s.active.find(key); it != s.active.end()) return it->second;
  if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
  return {};
}
