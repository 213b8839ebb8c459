/*
 * Runs metadata reads, uploads and downloads as HTTPS requests that are retried, cancelled and
 * reported in later frames. A CloudObject method checks its address and input, then fills a
 * CloudOperation with two functions: one builds the request for each try, the other turns a good
 * answer into a result. Start leads to Attempt, and Answered either ends the operation or queues
 * another Attempt through CloudLater. The waiting calls and the retry limits sit in CloudState,
 * whose Update step has to run for retries and early failures to arrive.
 */
#include "engine/services/cloud/CloudStorage.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/hash/Hash.h"
#include "engine/net/Http.h"
#include "engine/services/cloud/CloudLater.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/LoginService.h"
#include "engine/time/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMetaPrefix = "x-meta-";
constexpr const char* kNotConfigured = "no cloud store configured";

// The run's retry limits and the calls waiting for a later frame (completions that must not run inside the call
// that caused them, and retries after their pause).
struct CloudState final : Module {
  explicit CloudState(App& app) {
    app.AddStep(Slot::Update, [this] { RunDue(); });
  }
  double downloadRetry = 30, operationRetry = 30, uploadRetry = 30;

  void Later(double seconds, std::function<void()> call) {
    waiting.push_back({Time::unscaledTime() + seconds, std::move(call)});
  }

 private:
  struct Waiting {
    double due;
    std::function<void()> call;
  };
  std::vector<Waiting> waiting;

  void RunDue() {
    const double now = Time::unscaledTime();
    // Due calls are moved out of the list before any of them runs, because a call may itself use
    // Later, and growing `waiting` would invalidate the iterator. Such a new call waits for the
    // next RunDue even with a pause of 0.
    std::vector<Waiting> due;
    for (auto it = waiting.begin(); it != waiting.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = waiting.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& w : due) Contained([] { return std::string("a cloud store completion"); }, w.call);
  }
};

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A failure that another try may not meet: the network, the server's own trouble, or its asking to wait.
bool Transient(const HttpRequest& r) {
  if (r.status() >= 500 || r.status() == 429) return true;
  if (r.status() >= 400) return false;
  const std::string& e = r.error();  // no answer, or a body cut short
  // The first letter is left out so that both "Connection" and "connect" match.
  return Has(e, "onnect") || Has(e, "closed") || Has(e, "Recv failure") || Has(e, "Send failure") ||
         Has(e, "Empty reply") || Has(e, "timed out") || Has(e, "reset");
}

int CodeOf(const HttpRequest& r) {
  switch (r.status()) {
    case 401: return cloud_error::kNotAuthenticated;
    case 403: return cloud_error::kNotAuthorized;
    case 404: return cloud_error::kObjectNotFound;
    case 412: return cloud_error::kGenerationMismatch;
    case 413: return cloud_error::kObjectTooLarge;
    default: return cloud_error::kUnknown;
  }
}

// A decimal generation as the store writes it; none for anything else.
std::optional<int64_t> Generation(std::string_view text) {
  // At most 18 digits keep the value below 10^18, so it cannot overflow an int64_t. "42" gives 4,
  // then 4 * 10 + 2 = 42; "12abc" gives none rather than 12. Content-Length is read with this too.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string LocalPath(const std::string& file) {
  return file.starts_with("file://") ? file.substr(7) : file;
}

// Keys are limited to lower case because MetadataOf lowers the names it reads, so a key comes back
// as it was sent. Control bytes are refused in values since a line break would end the header;
// bytes from 0x80 up pass.
bool SafeMetadata(std::string_view key, std::string_view value) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key)
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_' && c != '-')
      return false;
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return value.size() <= 1024;
}

}  // namespace

void CloudLater(double seconds, std::function<void()> call) { Use<CloudState>().Later(seconds, std::move(call)); }

// One cloud operation across its tries; ends exactly once.
struct CloudOperation : std::enable_shared_from_this<CloudOperation> {
  std::string what;  // "read the metadata of", "upload", "download" — for error texts
  std::string url;
  double retrySeconds = 30;
  double deadline = 0;
  double pause = 0.25;
  std::shared_ptr<CloudCancellation> cancel;
  int watch = -1;
  // Called anew for each try, because Attempt moves the options into the request.
  std::function<HttpOptions()> makeOptions;
  // Turns a successful answer into the result (it may still fail: a bad answer).
  std::function<CloudResult(HttpRequest&)> accept;
  std::function<void(const CloudResult&)> done;
  std::shared_ptr<HttpRequest> running;
  bool ended = false;
  bool retried = false;
  bool asDevice = false;  // the device sign-in's token in place of the social login's

  // Reports a refusal found before an operation exists, also through a later frame, so `done` does
  // not run inside the caller's own call.
  static void Fail(std::function<void(const CloudResult&)> done, int code, std::string error) {
    Log::Warning("CloudStorage: " + error);
    CloudLater(0, [done = std::move(done), code, error = std::move(error)] {
      if (done) done(CloudResult{code, error, 0});
    });
  }

  void Start() {
    deadline = Time::unscaledTime() + retrySeconds;
    if (cancel) {
      // Checked before watching: Cancel calls only the watchers it finds at that moment, so one
      // added to a cancelled handle would never hear of it.
      if (cancel->IsCancelled()) return EndLater({cloud_error::kCancelled, "cancelled before it started", 0});
      // A weak pointer, so that a long-lived handle does not keep the operation and its upload
      // body in memory.
      std::weak_ptr<CloudOperation> self = weak_from_this();
      watch = cancel->Watch([self] {
        if (auto op = self.lock()) op->Cancelled();
      });
    }
    Attempt();
  }

  void Attempt() {
    if (ended) return;
    HttpOptions options = makeOptions();
    options.httpsOnly = true;
    options.maxRedirects = 0;  // the store never moves an object; a redirect is an answer we refuse
    options.timeoutSeconds = std::max(1.0, retrySeconds);
    const CloudSettings& settings = CloudSettings::Current();
    // The emptiness test is needed because any text starts with an empty prefix, which would send
    // the token to every host. Settings and token are read again for each try, so a retry uses the
    // login of its own moment.
    const bool cloud = !settings.cloudUrl.empty() && url.starts_with(settings.cloudUrl);
    const bool ours = cloud || (!settings.giftUrl.empty() && url.starts_with(settings.giftUrl));
    if (ours && !settings.authorityFile.empty()) options.caFile = settings.authorityFile;
    // The login's token goes to the cloud's own address only.
    const std::string token = asDevice ? LoginService::DeviceToken() : LoginService::AccessToken();
    if (cloud && !token.empty())
      options.headers.emplace_back("Authorization", "Bearer " + token);
    auto keep = shared_from_this();  // alive until its request ends
    running = Http::Send(url, std::move(options), [keep](HttpRequest& r) { keep->Answered(r); });
  }

  void Answered(HttpRequest& r) {
    // Cleared so that Cancelled can tell a pause between tries from a request in progress.
    running.reset();
    if (ended) return;
    // Comes before the answer is looked at: a cancelled download does not take its target's name
    // even if the bytes arrived, while a cancelled upload may already be stored.
    if (cancel && cancel->IsCancelled()) return End({cloud_error::kCancelled, "cancelled", 0});
    if (r.error().empty()) return End(accept(r));
    // With a limit of 2 seconds and tries that fail at once, they run near 0, 0.25, 0.75 and 1.75
    // seconds; the next pause of 2 would pass the deadline, so the fourth failure ends the
    // operation.
    if (Transient(r) && Time::unscaledTime() + pause < deadline) {
      retried = true;
      auto keep = shared_from_this();
      CloudLater(pause, [keep] { keep->Attempt(); });
      pause = std::min(pause * 2, 4.0);
      return;
    }
    // kRetryLimitExceeded needs at least one retry: when the limit is too short for even the first
    // pause, the failure keeps the code of its own status.
    const int code = Transient(r) && retried ? cloud_error::kRetryLimitExceeded : CodeOf(r);
    End({code, "Cannot " + what + " " + url + ": " + CloudSettings::Explained(r.error()), 0});
  }

  void Cancelled() {
    if (ended) return;
    if (running) {
      running->Abort();  // its end comes in the next frame and reports the cancel
      return;
    }
    EndLater({cloud_error::kCancelled, "cancelled", 0});  // between tries
  }

  void EndLater(CloudResult result) {
    // The queued call owns the operation, which may have no request to keep it alive at this
    // point.
    auto keep = shared_from_this();
    CloudLater(0, [keep, result] { keep->End(result); });
  }

  void End(const CloudResult& result) {
    if (ended) return;
    // Set before `done` runs, so a `done` that cancels the handle finds this operation finished,
    // and an answer that comes later is dropped by Answered.
    ended = true;
    if (cancel && watch >= 0) cancel->Unwatch(watch);
    if (!result.ok()) Log::Warning("CloudStorage: " + result.error);
    if (done) done(result);
  }
};

void CloudCancellation::Cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  // The watchers move to a local map first, because a call may lead to Unwatch, and erasing from
  // the map being walked would break the loop. They run in the order they were added.
  auto watchers = std::move(watchers_);
  watchers_.clear();
  for (auto& [id, call] : watchers) call();
}

int CloudCancellation::Watch(std::function<void()> onCancel) {
  watchers_[next_] = std::move(onCancel);
  return next_++;
}

void CloudCancellation::Unwatch(int id) { watchers_.erase(id); }

CloudObject CloudStorage::Bucket(std::string_view url) { return CloudObject(std::string(url)); }

void CloudStorage::SetMaxDownloadRetrySeconds(double seconds) { Use<CloudState>().downloadRetry = seconds; }
void CloudStorage::SetMaxOperationRetrySeconds(double seconds) { Use<CloudState>().operationRetry = seconds; }
void CloudStorage::SetMaxUploadRetrySeconds(double seconds) { Use<CloudState>().uploadRetry = seconds; }

CloudObject CloudObject::Child(std::string_view path) const {
  // An unset address stays empty so that CheckObject can report it as not configured; adding the
  // path would make it a bad address instead.
  if (url_.empty()) return CloudObject({});
  std::string base = url_;
  if (!base.ends_with('/')) base += '/';
  while (path.starts_with('/')) path.remove_prefix(1);
  // A base ending in "/o" and the path "/a/b.bin" give "/o/a/b.bin": one slash joins them
  // whichever side had it. The child starts without the device flag, so AsDevice is called on the
  // final object.
  return CloudObject(base + std::string(path));
}

namespace {

// Empty when the object's address may be used.
std::string CheckObject(const std::string& url) {
  if (url.empty()) return kNotConfigured;
  if (std::string why = CloudSettings::CheckAddress(url); !why.empty()) return "the cloud address " + url + " " + why;
  return {};
}

CloudMetadata MetadataOf(const HttpRequest& r) {
  CloudMetadata m;
  for (const auto& [name, value] : r.responseHeaders()) {
    if (name.size() <= kMetaPrefix.size()) continue;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Header names ignore case, so "X-Meta-Level: 6" is stored as custom["level"] = "6".
    if (lower.starts_with(kMetaPrefix)) m.custom[lower.substr(kMetaPrefix.size())] = value;
  }
  m.md5 = std::string(r.Header("x-content-md5"));
  if (auto length = Generation(r.Header("Content-Length"))) m.size = *length;
  return m;
}

// The answer's generation, or the failure of an answer without a usable one.
CloudResult WithGeneration(const HttpRequest& r) {
  const std::string_view text = r.Header("x-generation");
  if (auto g = Generation(text)) return {0, {}, *g};
  return {cloud_error::kUnknown, "The cloud store answered " + r.url() + " with a generation that is not a number: \"" +
                                     std::string(text.substr(0, 40)) + "\"", 0};
}

}  // namespace

void CloudObject::ReadMetadata(MetadataDone done) const {
  // CloudResult has no place for metadata, so `accept` fills this shared value and `report` hands
  // it on; a failure passes an empty one instead.
  auto metadata = std::make_shared<CloudMetadata>();
  auto report = [done = std::move(done), metadata](const CloudResult& r) {
    if (done) done(r, r.ok() ? *metadata : CloudMetadata{});
  };
  if (std::string why = CheckObject(url_); !why.empty()) return CloudOperation::Fail(report, cloud_error::kUnknown, why);
  auto op = std::make_shared<CloudOperation>();
  op->what = "read the metadata of";
  op->url = url_;
  op->asDevice = asDevice_;
  op->retrySeconds = Use<CloudState>().operationRetry;
  op->makeOptions = [] {
    HttpOptions o;
    o.method = HttpOptions::Method::Head;
    return o;
  };
  op->accept = [metadata](HttpRequest& r) {
    CloudResult result = WithGeneration(r);
    if (!result.ok()) return result;
    *metadata = MetadataOf(r);
    metadata->generation = result.generation;
    return result;
  };
  op->done = std::move(report);
  op->Start();
}

void CloudObject::UploadFile(const std::string& localFile, std::map<std::string, std::string> metadata,
                             std::shared_ptr<CloudCancellation> cancel, Done done, CloudCondition condition) const {
  if (std::string why = CheckObject(url_); !why.empty()) return CloudOperation::Fail(done, cloud_error::kUnknown, why);
  const fs::path path = LocalPath(localFile);
  std::ifstream in(path, std::ios::binary);
  if (!in) return CloudOperation::Fail(done, cloud_error::kUnknown, "Cannot read " + path.string() + " to upload it");
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  const int64_t limit = CloudSettings::Current().maxObjectBytes;
  if (ec || static_cast<int64_t>(size) > limit)
    return CloudOperation::Fail(done, cloud_error::kObjectTooLarge,
                                path.string() + " is larger than the cloud limit of " + std::to_string(limit) + " bytes");
  std::stringstream bytes;
  // The bytes are taken during the call, so the caller may change or delete the file afterwards,
  // and each retry sends the same body.
  bytes << in.rdbuf();
  HttpHeaders headers = {{"Content-Type", "application/octet-stream"}};
  for (const auto& [key, value] : metadata) {
    if (!SafeMetadata(key, value))
      return CloudOperation::Fail(done, cloud_error::kUnknown, "Refused the upload's metadata \"" + key + "\"");
    headers.emplace_back(std::string(kMetaPrefix) + key, value);
  }
  // The store judges the condition; its 412 answer becomes kGenerationMismatch in CodeOf.
  // Generation 0 still counts as a condition, since the optional tells it from none.
  if (condition.generation) headers.emplace_back("If-Match", std::to_string(*condition.generation));
  if (condition.absent) headers.emplace_back("If-None-Match", "*");
  auto op = std::make_shared<CloudOperation>();
  op->what = "upload to";
  op->url = url_;
  op->asDevice = asDevice_;
  op->retrySeconds = Use<CloudState>().uploadRetry;
  op->cancel = std::move(cancel);
  op->makeOptions = [headers = std::move(headers), body = bytes.str()] {
    HttpOptions o;
    o.method = HttpOptions::Method::Put;
    o.headers = headers;
    o.body = body;
    return o;
  };
  op->accept = [](HttpRequest& r) { return WithGeneration(r); };
  op->done = std::move(done);
  op->Start();
}

void CloudObject::DownloadFile(const std::string& localFile, Done done, std::shared_ptr<CloudCancellation> cancel,
                               int64_t maxBytes) const {
  if (std::string why = CheckObject(url_); !why.empty()) return CloudOperation::Fail(done, cloud_error::kUnknown, why);
  const fs::path target = LocalPath(localFile);
  fs::path incoming = target;
  // Appended to the full name, so restore.bin collects in restore.bin.incoming in the same folder
  // and the later rename stays there. The name depends on the target alone, so a target takes one
  // download at a time.
  incoming += ".incoming";
  auto op = std::make_shared<CloudOperation>();
  op->what = "download";
  op->url = url_;
  op->asDevice = asDevice_;
  op->retrySeconds = Use<CloudState>().downloadRetry;
  op->cancel = std::move(cancel);
  op->makeOptions = [incoming, maxBytes] {
    HttpOptions o;
    o.file = incoming;
    // A `maxBytes` above the settings' limit cannot raise it. With the default of 8 MiB, 1000
    // gives 1000 and 0 gives 8388608.
    const int64_t largest = CloudSettings::Current().maxObjectBytes;
    o.maxBytes = maxBytes > 0 ? std::min(maxBytes, largest) : largest;
    return o;
  };
  // Only bytes that are what the store declared take the target's name.
  op->accept = [incoming, target](HttpRequest& r) {
    CloudResult result = WithGeneration(r);
    std::error_code ec;
    if (result.ok()) {
      std::ifstream in(incoming, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      const std::string data = bytes.str();
      const std::string_view declared = r.Header("x-content-md5");
      const auto length = Generation(r.Header("Content-Length"));
      // A missing MD5 counts as a mismatch, while a missing length is let through because the MD5
      // already covers the bytes. The digests are compared as text, so letter case matters.
      if (declared.empty() || Md5Hex(data) != declared || (length && *length != static_cast<int64_t>(data.size())))
        result = {cloud_error::kNonMatchingChecksum,
                  "The download of " + r.url() + " is not the object the cloud store declared (" +
                      std::to_string(data.size()) + " bytes, MD5 " + Md5Hex(data) + ")", 0};
    }
    if (result.ok()) {
      // The reading stream has closed with its block, which matters where an open file cannot be
      // renamed. A failed rename turns the result into an error, and the next step then removes
      // the incoming file.
      fs::rename(incoming, target, ec);
      if (ec) result = {cloud_error::kUnknown, "Cannot move the download to " + target.string() + ": " + ec.message(), 0};
    }
    if (!result.ok()) fs::remove(incoming, ec);
    return result;
  };
  op->done = std::move(done);
  op->Start();
}

}  // namespace engine
