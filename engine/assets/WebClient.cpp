#include "engine/assets/WebClient.h"

#include <fstream>
#include <iterator>

#include "engine/core/App.h"

namespace engine {
namespace {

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

struct Installed final : Module {
  std::shared_ptr<WebClient> client;
  LocalFileClient local;
};

Installed& Clients() { return Use<Installed>(); }

}  // namespace

WebClient& WebClient::Current() {
  auto& slot = Clients();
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
  if (path.empty()) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::make_unique<FinishedRequest>(std::vector<uint8_t>{}, "Cannot read file: " + path);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::make_unique<FinishedRequest>(std::move(data), std::string());
}

}  // namespace engine
