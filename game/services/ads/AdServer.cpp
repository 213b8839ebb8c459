/*
 * Works out the ad server's address and the app's package id, and fetches small texts. Values set
 * in code come before environment variables, and all of them live in one engine module together
 * with the optional download hook. DownloadText takes one of three ways: a failure a frame later
 * for an empty URL, the hook, or its own HTTP attempts.
 */
#include "game/services/ads/AdServer.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/net/Http.h"
#include "engine/routines/Routine.h"

namespace ZenkorSDK {

namespace {

constexpr const char* kDefaultPackageId = "com.mergeislands.game";

// The optionals tell "never set" from "set to empty": an address set to "" is used as it is and
// keeps the environment from being read.
struct AdServerState final : engine::Module {
  std::optional<std::string> address;
  std::optional<std::string> packageId;
  AdServer::TextDownloader downloader;
};

AdServerState& ServerRun() { return engine::Use<AdServerState>(); }

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void Finish(const AdServer::TextCallback& done, const AdServer::TextResult& result) {
  if (done) engine::Contained("an ad server download callback", [&] { done(result); });
}

// A failure that must still arrive in a frame step, as a download's end would.
engine::Routine FailLater(AdServer::TextCallback done, std::string error) {
  co_await engine::NextFrame{};
  Finish(done, {false, {}, std::move(error)});
}

// Each failure starts the next try from the completion handler, with one try fewer and the
// callback moved along. With retry 3 there are at most four requests, and `done` gets only the
// last one's error.
void Attempt(std::string url, int triesLeft, AdServer::TextCallback done) {
  engine::Http::Get(url, engine::kHttpDocumentBytes, [url, triesLeft, done = std::move(done)](engine::HttpRequest& request) mutable {
    if (request.error().empty()) return Finish(done, {true, request.text(), {}});
    if (triesLeft > 0) return Attempt(std::move(url), triesLeft - 1, std::move(done));
    Finish(done, {false, {}, url + ": " + request.error()});
  });
}

}  // namespace

void AdServer::SetAddress(std::string address) { ServerRun().address = std::move(address); }

std::string AdServer::address() {
  auto& s = ServerRun();
  return s.address ? *s.address : FromEnvironment("MERGE_ISLANDS_AD_SERVER");
}

std::string AdServer::Url(std::string_view path) {
  std::string base = address();
  return base.empty() ? std::string() : base + std::string(path);
}

void AdServer::SetPackageId(std::string id) { ServerRun().packageId = std::move(id); }

std::string AdServer::packageId() {
  auto& s = ServerRun();
  if (s.packageId) return *s.packageId;
  std::string env = FromEnvironment("MERGE_ISLANDS_PACKAGE_ID");
  // An unset and an empty variable are treated alike; both give the built-in id.
  return env.empty() ? kDefaultPackageId : env;
}

void AdServer::SetTextDownloader(TextDownloader downloader) { ServerRun().downloader = std::move(downloader); }

void AdServer::DownloadText(const std::string& url, int retry, TextCallback done) {
  if (url.empty()) {
    engine::Routines::Start(FailLater(std::move(done), "no ad file server address is set"));
    return;
  }
  // The hook takes over the whole job, including the retries and calling `done`.
  if (auto& hook = ServerRun().downloader) return hook(url, retry, std::move(done));
  Attempt(url, retry, std::move(done));
}

}  // namespace ZenkorSDK
