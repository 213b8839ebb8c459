/*
 * Serves a folder's files to GET and echoes POST bodies over loopback HTTP or HTTPS, bending its
 * answers per path when a test asks. Each handler first records the request, then looks for a
 * redirect, then takes the path's fault, and only then builds a body. Handlers run on the
 * library's threads while the test calls the public methods, so both sides meet in `Impl` under
 * one mutex. Delays and stalls sleep on its condition variable until time passes, `Release` is
 * called or the destructor begins.
 */
#include "engine/net/testing/HttpTestServer.h"

#include "engine/net/testing/LoopbackListener.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine::testing {
namespace {

// Header names match without regard to case. The casts matter because `std::tolower` is undefined
// for a negative `char`.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                std::tolower(static_cast<unsigned char>(y)); });
}

// The extension is compared with its case, so "a.TXT" goes out as application/octet-stream.
std::string ContentTypeOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".txt") return "text/plain";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// The library listens with a backlog of 5; parallel connects past it wait a second for a SYN retry. Linux takes
// a second listen() on the bound socket as a new backlog.
template <class Base>
struct DeepBacklog : Base {
  using Base::Base;
  // Needs a socket that is already bound, so it is handed to the listener as a callback and not
  // called during construction.
  void DeepenBacklog() { ::listen(this->svr_sock_, 512); }
};

// A P-256 key and a certificate for 127.0.0.1 signed by that key, valid for a day.
struct SelfSigned {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  SelfSigned() {
    if (!key || !cert) throw std::runtime_error("HttpTestServer: cannot make a certificate");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject is what makes the certificate self-signed. Signing comes last
    // because the signature covers every field set above.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

}  // namespace

// Returns the first match; a header that is absent and one that is empty both give an empty
// string.
std::string HttpTestServer::Received::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameName(key, name)) return value;
  return {};
}

struct HttpTestServer::Impl {
  std::filesystem::path root;
  std::unique_ptr<httplib::Server> server;
  // Keeps the call to the concrete server type, which `server` loses by pointing at the base
  // class.
  std::function<void()> deepenBacklog;
  std::string scheme = "http";
  LoopbackListener listener;
  int port = 0;

  // Guards the flags, maps and request list below.
  mutable std::mutex mutex;
  std::condition_variable wake;  // stalls and delays wait on it
  bool released = false;
  bool stopping = false;
  std::map<std::string, Fault> faults;
  std::map<std::string, std::string> redirects;
  std::vector<Received> received;

  // Waits until `seconds` pass, or without limit when negative; false when the server is ending.
  bool Wait(double seconds, bool untilReleased) {
    std::unique_lock lock(mutex);
    auto done = [&] { return stopping || (untilReleased && released); };
    if (seconds < 0)
      wake.wait(lock, done);
    else
      wake.wait_for(lock, std::chrono::duration<double>(seconds), done);
    // A timeout and a release both count as success; only shutdown tells the caller to give up.
    return !stopping;
  }

  // The fault of a path for this answer, counting it off.
  Fault TakeFault(const std::string& path) {
    std::lock_guard lock(mutex);
    auto it = faults.find(path);
    if (it == faults.end()) return {};
    Fault fault = it->second;
    // With `times` at 2, the first answer lowers it to 1 and the second to 0, which erases the
    // entry. Zero or a negative count is never lowered, so that fault stays. The copy above is
    // taken first because erasing ends the entry's life.
    if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
    return fault;
  }

  void Record(const httplib::Request& req) {
    Received r{req.method, req.path, {}, req.body};
    for (const auto& [key, value] : req.headers) r.headers.emplace_back(key, value);
    std::lock_guard lock(mutex);
    received.push_back(std::move(r));
  }

  bool Redirected(const httplib::Request& req, httplib::Response& res) {
    std::string to;
    {
      std::lock_guard lock(mutex);
      auto it = redirects.find(req.path);
      if (it == redirects.end()) return false;
      to = it->second;
    }
    // A target such as "/b" becomes an absolute address on this server; anything else is sent
    // unchanged. Since this runs before `TakeFault`, a redirected request uses up no fault.
    res.set_redirect(to.starts_with("/") ? scheme + "://127.0.0.1:" + std::to_string(port) + to : to);
    return true;
  }

  void ServeFile(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    if (Redirected(req, res)) return;
    Fault fault = TakeFault(req.path);
    if (fault.delaySeconds > 0 && !Wait(fault.delaySeconds, false)) return;
    if (fault.status) {
      res.status = fault.status;
      res.set_content("status " + std::to_string(fault.status), "text/plain");
      return;
    }
    const std::filesystem::path file = root / req.path.substr(1);
    std::error_code ec;
    if (req.path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    // The content providers run after this handler has returned, so they share ownership of the
    // bytes.
    auto bytes = std::make_shared<std::string>(std::filesystem::file_size(file, ec), '\0');
    std::ifstream(file, std::ios::binary).read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // A chunked answer announces no length and leaves here, so the drop, stall and corruption
    // faults below do not touch it.
    if (fault.chunked) {
      res.set_chunked_content_provider(ContentTypeOf(file), [bytes](size_t offset, httplib::DataSink& sink) {
        if (offset >= bytes->size()) {
          sink.done();
          return true;
        }
        return sink.write(bytes->data() + offset, std::min<size_t>(bytes->size() - offset, 16384));
      });
      return;
    }
    // The library answers Range requests itself (206, Content-Range) and asks the provider for the slice.
    if (fault.ignoreRange) const_cast<httplib::Request&>(req).ranges.clear();
    // For a file of 100 bytes, "bytes=100-" gets 416 while "bytes=99-" gets the last byte. A
    // suffix range has a first position of -1 and passes.
    if (req.ranges.size() == 1 && req.ranges[0].first >= static_cast<ssize_t>(bytes->size())) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(bytes->size()));
      return;
    }
    // Counts bytes of this answer, not positions in the file: for a range starting at 1000,
    // `dropAfter` 500 ends the body before file byte 1500. It is shared because the provider is
    // called once per piece.
    struct Progress {
      int64_t sent = 0;
      bool stalled = false;
    };
    auto progress = std::make_shared<Progress>();
    res.set_content_provider(
        bytes->size(), ContentTypeOf(file),
        [this, bytes, progress, fault](size_t offset, size_t length, httplib::DataSink& sink) {
          Progress& p = *progress;
          // Returning false makes the library abandon the body. With `dropAfter` 20000 the pieces
          // are 16384 and 3616 bytes, and the third call ends here.
          if (fault.dropAfter >= 0 && p.sent >= fault.dropAfter) return false;
          if (fault.stallAfter >= 0 && !p.stalled && p.sent >= fault.stallAfter) {
            // Set before waiting so that an answer stalls only once, and so the limit on `n` below
            // no longer applies afterwards.
            p.stalled = true;
            if (!Wait(-1, true)) return false;
          }
          // Never past the next fault point, so each one falls on its exact byte.
          int64_t n = std::min<int64_t>(static_cast<int64_t>(length), 16384);
          if (fault.dropAfter >= 0) n = std::min(n, fault.dropAfter - p.sent);
          if (fault.stallAfter >= 0 && !p.stalled) n = std::min(n, fault.stallAfter - p.sent);
          std::string chunk = bytes->substr(offset, static_cast<size_t>(n));
          // `corruptAt` is a position in the file, so a range that leaves it out arrives intact.
          // At 20000, the piece starting at 16384 has its byte 3616 inverted.
          if (fault.corruptAt >= static_cast<int64_t>(offset) && fault.corruptAt < static_cast<int64_t>(offset) + n)
            chunk[static_cast<size_t>(fault.corruptAt) - offset] ^= '\xff';
          p.sent += n;
          return sink.write(chunk.data(), chunk.size());
        });
  }

  void Echo(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    if (Redirected(req, res)) return;
    Fault fault = TakeFault(req.path);
    if (fault.delaySeconds > 0 && !Wait(fault.delaySeconds, false)) return;
    // Unlike in `ServeFile`, a fault's status does not replace the body: the echo is still sent.
    if (fault.status) res.status = fault.status;
    const std::string type = req.get_header_value("Content-Type");
    res.set_content(req.body, type.empty() ? "application/octet-stream" : type);
  }
};

HttpTestServer::HttpTestServer(std::filesystem::path root, Options options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.root = std::move(root);
  if (options.tls) {
    SelfSigned identity;  // the server keeps its own references
    auto server = std::make_unique<DeepBacklog<httplib::SSLServer>>(identity.cert, identity.key);
    // The raw pointer owns nothing; it stays good because `s.server` takes over the same object on
    // the next line.
    s.deepenBacklog = [raw = server.get()] { raw->DeepenBacklog(); };
    s.server = std::move(server);
    s.scheme = "https";
  } else {
    auto server = std::make_unique<DeepBacklog<httplib::Server>>();
    s.deepenBacklog = [raw = server.get()] { raw->DeepenBacklog(); };
    s.server = std::move(server);
  }
  httplib::Server& server = *s.server;
  server.Get(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.ServeFile(req, res); });
  server.Post(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.Echo(req, res); });
  // Starts only after both handlers are registered, since requests may arrive from then on.
  s.port = s.listener.Start(server, options.threads, 0, "HttpTestServer", s.deepenBacklog);
}

HttpTestServer::~HttpTestServer() {
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the lock so a handler about to sleep cannot miss the wake-up. This comes before
    // stopping the listener, so that handlers held in `Wait` can return.
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->listener.Stop();
}

uint16_t HttpTestServer::port() const { return static_cast<uint16_t>(impl_->port); }

std::string HttpTestServer::Url(std::string_view path) const {
  return impl_->scheme + "://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void HttpTestServer::SetFault(const std::string& path, Fault fault) {
  std::lock_guard lock(impl_->mutex);
  // Replaces any earlier fault of the path together with its remaining count. Answers already
  // under way keep the copy they took.
  impl_->faults[path] = fault;
}

void HttpTestServer::Redirect(const std::string& from, const std::string& to) {
  std::lock_guard lock(impl_->mutex);
  impl_->redirects[from] = to;
}

void HttpTestServer::Release() {
  {
    std::lock_guard lock(impl_->mutex);
    // Nothing resets this flag, so stalls reached after a release pass straight through.
    impl_->released = true;
  }
  impl_->wake.notify_all();
}

std::vector<HttpTestServer::Received> HttpTestServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

int HttpTestServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  // Redirected and faulted requests count too, as recording comes before either is decided.
  return static_cast<int>(std::count_if(impl_->received.begin(), impl_->received.end(),
                                        [&](const Received& r) { return r.path == path; }));
}

}  // namespace engine::testing
