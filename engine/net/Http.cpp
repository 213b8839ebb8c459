#include "engine/net/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace fs = std::filesystem;

class HttpWorker;

// One request as the worker runs it. The worker alone touches everything above `mutex`; the main thread and
// the worker meet in `shared`.
struct HttpTransfer {
  // Fixed when made.
  std::string url;
  HttpOptions::Method method = HttpOptions::Method::Get;
  HttpHeaders requestHeaders;
  std::string requestBody;
  double timeoutSeconds = 0;
  int64_t maxBytes = 0;
  int maxRedirects = 0;
  bool httpsOnly = false;
  fs::path caFile;
  fs::path file;
  bool resume = false;
  bool streaming = false;
  std::weak_ptr<HttpWorker> worker;  // the main thread's way to abort it, gone with the run

  // The worker's.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  int fd = -1;
  fs::path partial;
  int64_t resumeFrom = 0;  // bytes already in the partial file, asked for past with a Range request
  bool rangeAsked = false;    // a Range request went out (a resumed download, or the caller's own header)
  bool resumedTotal = false;  // a resumed body's declared total is known: nothing past it is taken
  std::string statusLine;
  long status = 0;
  HttpHeaders headers;
  int64_t headerBytes = 0;  // of every answer so far, redirects' too
  int64_t contentLength = -1;
  int64_t rangeStart = -1;
  int64_t rangeTotal = -1;
  bool inBody = false;  // the final answer's headers are in: what follows is its body
  bool toFile = false;  // and that body goes to the partial file (a 2xx answer)
  int64_t received = 0;
  int64_t expected = -1;
  std::vector<uint8_t> body;
  std::string failure;  // why we stopped the transfer ourselves

  std::mutex mutex;
  struct {
    int64_t received = 0;
    int64_t expected = -1;
    long status = 0;
    std::vector<uint8_t> pieces;  // streamed bytes not yet handed over
    bool aborted = false;         // the main thread has given up on it
    bool committed = false;       // the worker is publishing its end: too late to abort
    bool finished = false;        // the end below is final
    std::string error;
    HttpHeaders headers;
    std::vector<uint8_t> body;
  } shared;
};

namespace {

constexpr const char* kAborted = "Request aborted";

std::string Reason(int err) { return std::generic_category().message(err); }

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

int64_t ParseInt(std::string_view s) {
  int64_t v = 0;
  if (s.empty()) return -1;
  for (char c : s) {
    if (c < '0' || c > '9' || v > (INT64_MAX - 9) / 10) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// libcurl's process-wide set-up, before any transfer on any thread; never undone, as other users may share it.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// No caller needs more headers than this; a server sending more is refused before they fill memory.
constexpr int64_t kHeaderBytes = int64_t{64} << 10;

bool IsHttps(std::string_view url) {
  return url.size() > 8 && SameName(url.substr(0, 8), "https://");
}

std::string TooLarge(int64_t cap) {
  return "The response is larger than the limit of " + std::to_string(cap) + " bytes";
}

// ---- The worker's side of a transfer (libcurl callbacks run on the worker thread) ----

void Publish(HttpTransfer& t) {
  std::lock_guard lock(t.mutex);
  t.shared.received = t.received;
  t.shared.expected = t.expected;
  t.shared.status = t.status;
}

// The final answer's headers are complete: decide where its body goes. False stops the transfer.
bool BeginBody(HttpTransfer& t) {
  t.inBody = true;
  t.received = 0;
  t.expected = t.contentLength;
  // A redirect that names no place to go, and part of a body that nobody asked for, are answers no caller can use.
  if (t.status >= 300 && t.status < 400) {
    t.failure = "The server answered \"" + t.statusLine + "\" without a Location to go to";
    return false;
  }
  if (t.status == 206 && !t.rangeAsked) {
    t.failure = "The server answered part of a body (\"" + t.statusLine + "\") to a request for all of it";
    return false;
  }
  t.toFile = t.fd >= 0 && t.status >= 200 && t.status < 300;
  if (t.toFile) {
    if (t.status == 206 && t.resumeFrom > 0 && t.rangeStart == t.resumeFrom) {
      t.received = t.resumeFrom;
      t.expected = t.rangeTotal >= 0 ? t.rangeTotal : (t.contentLength >= 0 ? t.resumeFrom + t.contentLength : -1);
      t.resumedTotal = t.expected >= 0;
    } else if (t.status == 206 && t.resumeFrom > 0) {
      t.failure = "The server answered a range other than the one asked for (from byte " +
                  std::to_string(t.resumeFrom) + ")";
      return false;
    } else if (::ftruncate(t.fd, 0) != 0 || ::lseek(t.fd, 0, SEEK_SET) < 0) {
      // The whole body comes (the server ignored the range, or none was asked for): start the file again.
      t.failure = "Cannot write " + t.partial.string() + ": " + Reason(errno);
      return false;
    }
  }
  Publish(t);
  if (t.method == HttpOptions::Method::Head) return true;  // the length is the resource's, and no body comes
  if (t.expected > t.maxBytes) {
    t.failure = TooLarge(t.maxBytes);
    return false;
  }
  if (!t.toFile && !t.streaming && t.contentLength > 0) t.body.reserve(static_cast<size_t>(t.contentLength));
  return true;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<HttpTransfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  t.headerBytes += static_cast<int64_t>(n);
  if (t.headerBytes > kHeaderBytes) {
    t.failure = "The response's headers are larger than the limit of " + std::to_string(kHeaderBytes) + " bytes";
    return 0;
  }
  if (line.starts_with("HTTP/")) {  // a new answer: a redirect's, an interim 1xx or the final one
    t.statusLine = std::string(Trim(line));
    const size_t space = t.statusLine.find(' ');
    t.status = space == std::string::npos ? 0 : std::atol(t.statusLine.c_str() + space + 1);
    t.headers.clear();
    t.contentLength = t.rangeStart = t.rangeTotal = -1;
    return n;
  }
  if (Trim(line).empty()) {
    if (t.inBody) return n;  // the end of a chunked body's trailers
    const bool interim = t.status >= 100 && t.status < 200;
    bool followed = false;
    if (t.status >= 300 && t.status < 400)
      for (const auto& [key, value] : t.headers) {
        if (!SameName(key, "Location")) continue;
        followed = true;
        // A relative Location keeps the scheme; a whole address must stay on https.
        if (t.httpsOnly && value.find("://") != std::string::npos && !IsHttps(value)) {
          t.failure = "Refused a redirect to " + value + ": only https is allowed here";
          return 0;
        }
      }
    if (!interim && !followed && !BeginBody(t)) return 0;
    return n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  std::string_view name = Trim(line.substr(0, colon));
  std::string_view value = Trim(line.substr(colon + 1));
  t.headers.emplace_back(std::string(name), std::string(value));
  if (SameName(name, "Content-Length")) t.contentLength = ParseInt(value);
  if (SameName(name, "Content-Range") && value.starts_with("bytes ")) {  // "bytes 100-199/200"
    value.remove_prefix(6);
    const size_t dash = value.find('-'), slash = value.find('/');
    if (dash != std::string_view::npos) t.rangeStart = ParseInt(value.substr(0, dash));
    if (slash != std::string_view::npos) t.rangeTotal = ParseInt(value.substr(slash + 1));
  }
  return n;
}

// One copy: inserting a char range into a byte vector would go byte by byte.
void Append(std::vector<uint8_t>& to, const char* data, size_t n) {
  const size_t at = to.size();
  to.resize(at + n);
  std::memcpy(to.data() + at, data, n);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<HttpTransfer*>(user);
  const size_t n = size * count;
  if (!t.inBody) return n;  // the body of an answer being moved past (a redirect)
  if (t.received + static_cast<int64_t>(n) > t.maxBytes) {
    t.failure = TooLarge(t.maxBytes);
    return 0;
  }
  if (t.resumedTotal && t.received + static_cast<int64_t>(n) > t.expected) {
    t.failure = "The server sent more than the " + std::to_string(t.expected) + " bytes it declared in all";
    return 0;
  }
  if (t.toFile) {
    for (size_t done = 0; done < n;) {
      ssize_t w = ::write(t.fd, data + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        t.failure = "Cannot write " + t.partial.string() + ": " + Reason(w < 0 ? errno : ENOSPC);
        return 0;
      }
      done += static_cast<size_t>(w);
    }
  } else if (t.streaming) {
    std::lock_guard lock(t.mutex);
    Append(t.shared.pieces, data, n);
  } else {
    Append(t.body, data, n);
  }
  t.received += static_cast<int64_t>(n);
  Publish(t);
  return n;
}

// Makes the rename durable; not every file system can sync a folder.
void SyncFolder(const fs::path& file) {
  const fs::path folder = file.parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Outside the anonymous namespace, as the transfers and the run's access that hold it are.
class HttpWorker {
 public:
  HttpWorker() : multi_(curl_multi_init()) {}
  ~HttpWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    if (thread_.joinable()) {
      curl_multi_wakeup(multi_);
      thread_.join();
    }
    curl_multi_cleanup(multi_);
  }
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(std::shared_ptr<HttpTransfer> t, bool abort) {
    {
      std::lock_guard lock(mutex_);
      commands_.push_back({std::move(t), abort});
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    curl_multi_wakeup(multi_);
  }

 private:
  struct Command {
    std::shared_ptr<HttpTransfer> transfer;
    bool abort;
  };

  void Run() {
    for (;;) {
      std::vector<Command> commands;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        commands.swap(commands_);
      }
      // In order, so an abort always finds the transfer it follows.
      for (auto& c : commands) {
        if (!c.abort) {
          Start(c.transfer);
          continue;
        }
        auto it = std::find(active_.begin(), active_.end(), c.transfer);
        if (it == active_.end()) continue;  // ended already
        Drop(**it);
        active_.erase(it);
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active_.begin(), active_.end(), [m](const auto& t) { return t->easy == m->easy_handle; });
        if (it == active_.end()) continue;
        std::shared_ptr<HttpTransfer> t = *it;
        active_.erase(it);
        Finish(*t, m->data.result);
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);  // libcurl's own timers shorten it; Submit wakes it
    }
    for (auto& t : active_) Drop(*t);
    active_.clear();
  }

  void Start(const std::shared_ptr<HttpTransfer>& ptr) {
    HttpTransfer& t = *ptr;
    if (!t.file.empty()) {
      t.partial = Http::PartialPath(t.file);
      t.fd = ::open(t.partial.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (t.resume ? 0 : O_TRUNC), 0666);
      if (t.fd < 0) return End(t, "Cannot write " + t.partial.string() + ": " + Reason(errno));
      if (t.resume) {
        off_t size = ::lseek(t.fd, 0, SEEK_END);
        t.resumeFrom = size > 0 ? size : 0;
      }
    }
    t.easy = curl_easy_init();
    if (!t.easy) return End(t, "Cannot start a transfer");
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, t.httpsOnly ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, t.httpsOnly ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, t.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The system's folder of authorities stays trusted: only the bundle file is this request's own.
    if (!t.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    if (t.timeoutSeconds > 0)
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, t.timeoutSeconds * 1000.0)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (t.resumeFrom > 0) curl_easy_setopt(e, CURLOPT_RANGE, (std::to_string(t.resumeFrom) + "-").c_str());
    t.rangeAsked = t.resumeFrom > 0;
    for (const auto& [key, value] : t.requestHeaders) t.rangeAsked = t.rangeAsked || SameName(key, "Range");
    if (t.method == HttpOptions::Method::Post || t.method == HttpOptions::Method::Put) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.requestBody.data());
      if (t.method == HttpOptions::Method::Put) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
    } else if (t.method == HttpOptions::Method::Head) {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    }
    for (const auto& [name, value] : t.requestHeaders)
      t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) return End(t, "Cannot start a transfer");
    active_.push_back(ptr);
  }

  void Finish(HttpTransfer& t, CURLcode result) {
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code) t.status = code;
    std::string error;
    if (!t.failure.empty())
      error = t.failure;
    else if (result == CURLE_OUT_OF_MEMORY && !t.inBody)  // what libcurl says of one header line past its own cap
      error = "The response's headers are larger than the limit of " + std::to_string(kHeaderBytes) + " bytes";
    else if (result != CURLE_OK)
      error = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(result);
    else if (t.status >= 400)
      error = t.statusLine.empty() ? "HTTP status " + std::to_string(t.status) : t.statusLine;
    else if (t.fd >= 0 && !t.toFile)
      error = "Unexpected answer: " + t.statusLine;
    if (t.fd >= 0 && error.empty() && ::fsync(t.fd) != 0) error = "Cannot write " + t.partial.string() + ": " + Reason(errno);
    End(t, std::move(error));
  }

  // Publishes the end, unless the main thread aborted first; the file takes its name only on success.
  void End(HttpTransfer& t, std::string error) {
    {
      std::lock_guard lock(t.mutex);
      if (t.shared.aborted) return Drop(t);
      t.shared.committed = true;
    }
    Release(t);
    if (!t.partial.empty()) {
      if (error.empty()) {
        if (::rename(t.partial.c_str(), t.file.c_str()) != 0)
          error = "Cannot rename " + t.partial.string() + " to " + t.file.string() + ": " + Reason(errno);
        else
          SyncFolder(t.file);
      }
      // A range past the end means the partial file cannot be resumed: the next attempt starts afresh.
      if (!error.empty() && (!t.resume || t.status == 416)) ::unlink(t.partial.c_str());
    }
    std::lock_guard lock(t.mutex);
    t.shared.received = t.received;
    t.shared.expected = t.expected;
    t.shared.status = t.status;
    t.shared.error = std::move(error);
    t.shared.headers = std::move(t.headers);
    t.shared.body = std::move(t.body);
    t.shared.finished = true;
  }

  // Ends a transfer nobody waits for; a partial file stays only for a resumable download.
  void Drop(HttpTransfer& t) {
    Release(t);
    if (!t.partial.empty() && !t.resume) ::unlink(t.partial.c_str());
  }

  void Release(HttpTransfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi_, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
    if (t.fd >= 0) ::close(t.fd);
    t.fd = -1;
  }

  CURLM* multi_;
  std::mutex mutex_;
  std::vector<Command> commands_;
  bool stopping_ = false;
  std::thread thread_;
  std::vector<std::shared_ptr<HttpTransfer>> active_;  // the worker's
};

// The run's requests, on the main thread. Hand-over happens in the Update slot (after the behaviours' Update,
// before routines resume).
struct HttpAccess {
  struct State final : Module {
    explicit State(App& app) {
      app.AddStep(Slot::Update, [this] { Deliver(); });
    }
    // A callback may hold what holds its request (a cloud operation keeps itself alive through its own request until
    // the answer): the callbacks still waiting at the end are let go first, so nothing in flight outlives the module.
    ~State() {
      std::vector<HttpRequest::Callback> waiting;
      for (const auto& r : live) waiting.push_back(std::move(r->callback_));
      waiting.clear();
    }
    const std::shared_ptr<HttpWorker>& worker() {
      if (!worker_) {
        InitCurlOnce();
        worker_ = std::make_shared<HttpWorker>();
      }
      return worker_;
    }
    // Until their callbacks have run. Declared before the worker, so the worker (joined) goes first.
    std::vector<std::shared_ptr<HttpRequest>> live;
    std::shared_ptr<HttpWorker> worker_;

    void Deliver() {
      // By index: a callback may start new requests.
      for (size_t i = 0; i < live.size(); ++i) {
        std::shared_ptr<HttpRequest> r = live[i];
        Pull(*r);
        if (!r->done_ || r->called_) continue;
        r->called_ = true;
        if (r->callback_) Contained([&] { return "the completion of the request for " + r->url_; }, [&] { r->callback_(*r); });
      }
      std::erase_if(live, [](const auto& r) { return r->called_; });
    }
  };

  static void Pull(HttpRequest& r) {
    if (r.done_ || !r.transfer_) return;
    HttpTransfer& t = *r.transfer_;
    std::vector<uint8_t> pieces;
    {
      std::lock_guard lock(t.mutex);
      r.received_ = t.shared.received;
      r.expected_ = t.shared.expected;
      r.status_ = t.shared.status;
      pieces.swap(t.shared.pieces);
      if (t.shared.finished) {
        r.done_ = true;
        r.error_ = std::move(t.shared.error);
        r.headers_ = std::move(t.shared.headers);
        r.body_ = std::move(t.shared.body);
      }
    }
    if (!pieces.empty() && r.options_.onData)
      Contained([&] { return "the data receiver of the request for " + r.url_; }, [&] { r.options_.onData(pieces); });
    if (r.done_) r.transfer_.reset();
  }

  static std::shared_ptr<HttpRequest> Make(std::string url, HttpOptions options, HttpRequest::Callback done) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), std::move(options), std::move(done)));
  }

  static void Refuse(HttpRequest& r, std::string error) {
    Log::Error("Http: " + error);
    r.error_ = std::move(error);
    r.done_ = true;
  }

  static std::shared_ptr<HttpRequest> Send(std::string url, HttpOptions options, HttpRequest::Callback done) {
    State& state = Use<State>();
    auto r = Make(std::move(url), std::move(options), std::move(done));
    state.live.push_back(r);
    const HttpOptions& o = r->options_;
    if (!Http::IsWebAddress(r->url_)) {
      Refuse(*r, "Refused address (only http and https are fetched): " + r->url_);
      return r;
    }
    if (o.httpsOnly && !IsHttps(r->url_)) {
      Refuse(*r, "Refused address (only https is allowed here): " + r->url_);
      return r;
    }
    if (!o.file.empty()) {
      for (const auto& other : state.live)
        if (other != r && !other->done_ && other->options_.file == o.file) {
          Refuse(*r, "Another download is writing " + o.file.string());
          return r;
        }
    }
    auto t = std::make_shared<HttpTransfer>();
    t->url = r->url_;
    t->method = o.method;
    t->requestHeaders = o.headers;
    t->requestBody = o.body;
    t->timeoutSeconds = o.timeoutSeconds;
    t->maxBytes = o.maxBytes;
    t->maxRedirects = o.maxRedirects;
    t->httpsOnly = o.httpsOnly;
    t->caFile = o.caFile;
    t->file = o.file;
    t->resume = o.resume;
    t->streaming = o.file.empty() && static_cast<bool>(o.onData);
    t->worker = state.worker();
    r->transfer_ = t;
    state.worker()->Submit(std::move(t), /*abort=*/false);
    return r;
  }

  static int InFlight() {
    int n = 0;
    for (const auto& r : Use<State>().live) n += r->called_ ? 0 : 1;
    return n;
  }

  static void Abort(HttpRequest& r) {
    if (r.done_) return;
    if (r.transfer_) {
      {
        std::lock_guard lock(r.transfer_->mutex);
        if (r.transfer_->shared.committed) return;  // its end is on the way and stands
        r.transfer_->shared.aborted = true;
      }
      if (auto worker = r.transfer_->worker.lock()) worker->Submit(r.transfer_, /*abort=*/true);
      r.transfer_.reset();
    }
    r.done_ = true;
    r.error_ = kAborted;
  }
};

HttpRequest::HttpRequest(std::string url, HttpOptions options, Callback done)
    : url_(std::move(url)), options_(std::move(options)), callback_(std::move(done)) {}

HttpRequest::~HttpRequest() = default;

float HttpRequest::progress() const {
  if (done_) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  return std::clamp(static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)), 0.0f, 1.0f);
}

std::string_view HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers_)
    if (SameName(key, name)) return value;
  return {};
}

std::string HttpRequest::text() const { return utf8::Sanitize(std::span<const uint8_t>(body_)); }

void HttpRequest::Abort() { HttpAccess::Abort(*this); }

std::shared_ptr<HttpRequest> Http::Send(std::string url, HttpOptions options, HttpRequest::Callback done) {
  return HttpAccess::Send(std::move(url), std::move(options), std::move(done));
}

int Http::InFlight() { return HttpAccess::InFlight(); }

std::shared_ptr<HttpRequest> Http::Get(std::string url, HttpRequest::Callback done) {
  return Send(std::move(url), HttpOptions{}, std::move(done));
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, int64_t maxBytes, HttpRequest::Callback done) {
  HttpOptions options;
  options.maxBytes = maxBytes;
  return Send(std::move(url), std::move(options), std::move(done));
}

std::shared_ptr<HttpRequest> Http::Post(std::string url, std::string body, HttpHeaders headers,
                                        HttpRequest::Callback done) {
  HttpOptions options;
  options.method = HttpOptions::Method::Post;
  options.body = std::move(body);
  options.headers = std::move(headers);
  return Send(std::move(url), std::move(options), std::move(done));
}

std::shared_ptr<HttpRequest> Http::Download(std::string url, fs::path file, bool resume, HttpRequest::Callback done) {
  HttpOptions options;
  options.file = std::move(file);
  options.resume = resume;
  return Send(std::move(url), std::move(options), std::move(done));
}

bool Http::IsWebAddress(std::string_view url) {
  auto starts = [url](std::string_view prefix) { return url.size() > prefix.size() && SameName(url.substr(0, prefix.size()), prefix); };
  return starts("http://") || starts("https://");
}

fs::path Http::PartialPath(const fs::path& file) {
  fs::path partial = file;
  partial += ".part";
  return partial;
}

}  // namespace engine
