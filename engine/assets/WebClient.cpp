/*
 * Fetches bytes by address behind one polled request interface, whether they come from disk or
 * from a web server. Callers take the client from Current, start a Get and poll isDone. Local
 * reads happen inside Get and come back finished, while web requests forward each query to the
 * HttpRequest they hold.
 */
#include "engine/assets/WebClient.h"

#include <fstream>
#include <iterator>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace engine {
namespace {

// An answer known at creation: file contents or a failure reason. responseCode stays at the base
// class's 0.
class FinishedRequest final : public WebRequest {
 public:
  FinishedRequest(std::vector<uint8_t> data, std::string error) : data_(std::move(data)), error_(std::move(error)) {}
  bool isDone() const override { return true; }
  float downloadProgress() const override { return 1.0f; }
  const std::string& error() const override { return error_; }
  const std::vector<uint8_t>& data() const override { return data_; }

 private:
  std::vector<uint8_t> data_;
  std::string error_;
};

class HttpWebRequest final : public WebRequest {
 public:
  explicit HttpWebRequest(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
  // Dropping the wrapper aborts the transfer, so callers must keep it until they have read the
  // data.
  ~HttpWebRequest() override { request_->Abort(); }
  bool isDone() const override { return request_->isDone(); }
  float downloadProgress() const override { return request_->progress(); }
  const std::string& error() const override { return request_->error(); }
  const std::vector<uint8_t>& data() const override { return request_->body(); }
  long responseCode() const override { return request_->status(); }

 private:
  std::shared_ptr<HttpRequest> request_;
};

struct Installed final : Module {
  std::shared_ptr<WebClient> client;
  LocalFileClient local;
};

Installed& Clients() { return Use<Installed>(); }

}  // namespace

WebClient& WebClient::Current() {
  auto& slot = Clients();
  // Installing null brings the local client back. The reference holds only until the next Install
  // releases that client.
  return slot.client ? *slot.client : slot.local;
}

void WebClient::Install(std::shared_ptr<WebClient> client) { Clients().client = std::move(client); }

std::string LocalFileClient::PathOf(std::string_view url) {
  if (url.starts_with("file:///") && url.size() > 10 && url[9] == ':') return std::string(url.substr(8));  // file:///C:/
  if (url.starts_with("file://")) return std::string(url.substr(7));
  if (url.find("://") != std::string_view::npos) return {};
  return std::string(url);
}

std::unique_ptr<WebRequest> LocalFileClient::Get(std::string_view url) {
  std::string path = PathOf(url);
  // Null means not a local address; a local file that cannot be opened gives a request with an
  // error instead.
  if (path.empty()) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::make_unique<FinishedRequest>(std::vector<uint8_t>{}, "Cannot read file: " + path);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::make_unique<FinishedRequest>(std::move(data), std::string());
}

std::unique_ptr<WebRequest> HttpWebClient::Get(std::string_view url) { return GetAtMost(url, kHttpDocumentBytes); }

std::unique_ptr<WebRequest> HttpWebClient::GetAtMost(std::string_view url, int64_t maxBytes) {
  if (Http::IsWebAddress(url)) return std::make_unique<HttpWebRequest>(Http::Get(std::string(url), maxBytes, {}));
  // maxBytes does not apply to local files.
  if (auto local = local_.Get(url)) return local;
  std::string error = "Refused address (only http, https and local files are fetched): " + std::string(url);
  Log::Error("WebClient: " + error);
  return std::make_unique<FinishedRequest>(std::vector<uint8_t>{}, std::move(error));
}

}  // namespace engine
