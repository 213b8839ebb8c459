#pragma once
// The maker's file server, as the ad layer reaches it: the address is a setting (SetAddress, else the
// environment variable MERGE_ISLANDS_AD_SERVER; no built-in address), and small texts are fetched through one
// hook, so the SDK's download queue can take it over. Without a hook the text comes straight from engine::Http.
//
//   AdServer::DownloadText(AdServer::Url("/watch/cat.php?req=..."), 3, [](const AdServer::TextResult& r) { ... });
#include <functional>
#include <string>
#include <string_view>

namespace ZenkorSDK {

class AdServer {
 public:
  AdServer() = delete;

  struct TextResult {
    bool ok = false;
    std::string text;   // the body when ok
    std::string error;  // why not, when not ok
  };
  // Called exactly once per download, on the main thread, never inside the call that asked.
  using TextCallback = std::function<void(const TextResult&)>;
  // `retry` more tries after the first failure.
  using TextDownloader = std::function<void(const std::string& url, int retry, TextCallback done)>;

  static void SetAddress(std::string address);  // "http://host:port", no trailing "/"
  static std::string address();
  // The address + `path`; empty when no address is set.
  static std::string Url(std::string_view path);

  // The app's package id as the server knows it (SetPackageId, else MERGE_ISLANDS_PACKAGE_ID, else built in).
  static void SetPackageId(std::string id);
  static std::string packageId();

  static void SetTextDownloader(TextDownloader downloader);
  // An empty address fails at once (in the next frame step) with the reason.
  static void DownloadText(const std::string& url, int retry, TextCallback done);
};

}  // namespace ZenkorSDK
