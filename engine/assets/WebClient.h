#pragma once
// The HTTP facility the asset loaders need: GET requests polled from the main thread. The app installs
// HttpWebClient, which reaches http(s) servers too; until then (and in tests that install none) the local client
// serves files by path or file:// address and has no request to give for any other address.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Http.h"  // the byte limits callers give

namespace engine {

class WebRequest {
 public:
  virtual ~WebRequest() = default;
  virtual bool isDone() const = 0;
  // 0 to 1 while the body arrives.
  virtual float downloadProgress() const = 0;
  // Empty unless the transfer failed.
  virtual const std::string& error() const = 0;
  virtual const std::vector<uint8_t>& data() const = 0;
  // The HTTP status of a web request; 0 for a local file and before an answer.
  virtual long responseCode() const { return 0; }
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  // Starts a GET. Null when this client cannot make a request for the address.
  virtual std::unique_ptr<WebRequest> Get(std::string_view url) = 0;
  // As Get, ending with an error once the body passes `maxBytes`. Clients that fetch nothing over a network
  // (local files, tests' fakes) need no limit and answer as Get.
  virtual std::unique_ptr<WebRequest> GetAtMost(std::string_view url, int64_t maxBytes) {
    (void)maxBytes;
    return Get(url);
  }

  // The installed client (the local client when none was installed). Reset with the app.
  static WebClient& Current();
  static void Install(std::shared_ptr<WebClient> client);
};

// Files by plain path, "file://" + path or "file:///" + drive path; finished when made.
class LocalFileClient final : public WebClient {
 public:
  std::unique_ptr<WebRequest> Get(std::string_view url) override;
  // The file path of a local address, or empty text for any other scheme.
  static std::string PathOf(std::string_view url);
};

// http:// and https:// through engine::Http (a request dropped before its end aborts the transfer), local
// addresses through LocalFileClient, and any other scheme refused: logged, never fetched, and answered with a
// request that has already failed with the reason.
class HttpWebClient final : public WebClient {
 public:
  // With a document's limit (engine::kHttpDocumentBytes).
  std::unique_ptr<WebRequest> Get(std::string_view url) override;
  std::unique_ptr<WebRequest> GetAtMost(std::string_view url, int64_t maxBytes) override;

 private:
  LocalFileClient local_;
};

}  // namespace engine
