#pragma once
// HTTP and HTTPS requests for game code that never sees another thread. Transfers run on the run's network
// worker; what they bring (progress, streamed pieces, the end) is handed to the main thread in the Update slot,
// after the behaviours' Update and before routines resume, so a routine polling `isDone()` sees an end in the
// frame it arrives. Every request ends exactly once — done, failed, timed out or aborted — and its callback runs
// then, in that frame step (never inside the call that made or aborted it). When the App ends, transfers still
// running are dropped unfinished and their callbacks do not run: the objects they would reach are gone.
//
//   Http::Get(url, [](HttpRequest& r) { if (r.error().empty()) Use(r.text()); });
//   Http::Download(url, bundlePath, /*resume=*/true, done);   // "<bundlePath>.part" until complete
//
// Only http:// and https:// addresses are fetched; any other is refused with a logged error. TLS always checks
// the peer's certificate and host name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpTransfer;

// Byte limits callers give their requests, so a transfer stops at what its kind can need.
inline constexpr int64_t kHttpDocumentBytes = int64_t{256} << 10;  // configuration, answers, catalogues
inline constexpr int64_t kHttpPictureBytes = int64_t{4} << 20;     // one picture

struct HttpOptions {
  // Head asks for the headers alone; Put sends `body` as Post does.
  enum class Method { Get, Post, Put, Head };
  Method method = Method::Get;
  HttpHeaders headers;  // sent as given, after the library's own
  std::string body;     // a POST's or PUT's body
  // The whole request, from connecting to the last byte; 0 or less: no limit.
  double timeoutSeconds = 20.0;
  // A body longer than this (or announced longer) ends the request with an error. Each caller sets the limit of
  // what it fetches; a request that sets none is held to a document's.
  int64_t maxBytes = kHttpDocumentBytes;
  int maxRedirects = 10;
  // Only https, for the request and every redirect: a plain http address or a redirect to one is an error.
  bool httpsOnly = false;
  // Not empty: a PEM file of one more certificate authority this request trusts, beside the system's folder of
  // authorities. It widens the trust of this request only, never of others to the same server.
  std::filesystem::path caFile;
  // Not empty: a successful body goes to this file. It is written as `PartialPath(file)` and takes the file's
  // name only when complete; a failure leaves the file as it was. The file's folder must exist.
  std::filesystem::path file;
  // With `file`: carry on from the bytes an earlier attempt left in the partial file (a Range request; a server
  // that ignores it sends the whole body again), and keep them when this attempt fails too. Without it, any
  // partial file is started afresh and removed on failure.
  bool resume = false;
  // Requests into memory: the body's pieces as they arrive, on the main thread each frame, instead of keeping
  // them in `body()`.
  std::function<void(std::span<const uint8_t>)> onData;
};

class HttpRequest {
 public:
  using Callback = std::function<void(HttpRequest&)>;

  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Body bytes so far (a resumed download counts what it resumed from), and the whole length when the server
  // gave one, else -1. Both change only between frames.
  int64_t bytesReceived() const { return received_; }
  int64_t expectedBytes() const { return expected_; }
  // 0 to 1; 0 while the length is unknown, 1 once done.
  float progress() const;
  // The last response's status code; 0 when none arrived.
  long status() const { return status_; }
  // Empty when the request succeeded: a network failure, a time-out, an abort, the size limit, a refused
  // address, a file that cannot be written, a status of 400 and up ("HTTP/1.1 404 Not Found"), a redirect
  // without a Location, part of a body (206) to a request without a range, or a resumed body running past the
  // total it declared.
  const std::string& error() const { return error_; }
  // The last response's headers, in order.
  const HttpHeaders& responseHeaders() const { return headers_; }
  // The first header of that name, ignoring case; empty when absent.
  std::string_view Header(std::string_view name) const;
  // The body of a request into memory (an error page too); empty for a file download and with `onData`.
  const std::vector<uint8_t>& body() const { return body_; }
  // The body as UTF-8, each ill-formed sequence read as U+FFFD.
  std::string text() const;

  // Ends a running request with the error "Request aborted": done at once, its callback in the next frame
  // step. Nothing once done, nor when its own end has already arrived from the worker: that end stands and is
  // delivered as usual.
  void Abort();

 private:
  friend struct HttpAccess;
  HttpRequest(std::string url, HttpOptions options, Callback done);

  std::string url_;
  HttpOptions options_;
  Callback callback_;
  bool done_ = false;
  bool called_ = false;
  long status_ = 0;
  int64_t received_ = 0;
  int64_t expected_ = -1;
  std::string error_;
  HttpHeaders headers_;
  std::vector<uint8_t> body_;
  std::shared_ptr<HttpTransfer> transfer_;  // shared with the worker until the end
};

class Http {
 public:
  Http() = delete;

  // The request is running (or, refused, already done) when this returns; keeping the handle is optional.
  static std::shared_ptr<HttpRequest> Send(std::string url, HttpOptions options, HttpRequest::Callback done = {});
  // With a document's byte limit, or the one given.
  static std::shared_ptr<HttpRequest> Get(std::string url, HttpRequest::Callback done = {});
  static std::shared_ptr<HttpRequest> Get(std::string url, int64_t maxBytes, HttpRequest::Callback done);
  static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, HttpHeaders headers,
                                           HttpRequest::Callback done = {});
  static std::shared_ptr<HttpRequest> Download(std::string url, std::filesystem::path file, bool resume,
                                               HttpRequest::Callback done = {});

  // "http://" or "https://", in any case.
  // Requests sent whose callbacks have not run yet (in this run's App).
  static int InFlight();
  static bool IsWebAddress(std::string_view url);
  // Where a download to `file` collects its bytes until complete.
  static std::filesystem::path PartialPath(const std::filesystem::path& file);
};

}  // namespace engine
