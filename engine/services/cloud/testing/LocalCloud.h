#pragma once
// A test's own cloud: the local cloud store in a fresh folder, the run's cloud settings pointing at it (its
// authority trusted, `user` as the social-login identity), and a data folder for the login's kept token. The
// settings go back to none when it ends. Link engine_net_testing.
//
//   engine::testing::LocalCloud cloud("alice");
//   engine::App app;   // after the cloud: the data folder is set
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/net/testing/CloudStoreServer.h"
#include "engine/services/cloud/CloudSettings.h"

namespace engine::testing {

class LocalCloud {
 public:
  explicit LocalCloud(std::string user = "alice", CloudStoreServer::Options options = {}) {
    static std::atomic<int> serial{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("local_cloud_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data");
    if (options.root.empty()) options.root = folder_ / "store";
    server = std::make_unique<CloudStoreServer>(std::move(options));
    settings.cloudUrl = server->BucketUrl();
    settings.giftUrl = server->FilesUrl();
    settings.authorityFile = server->authorityFile();
    settings.socialUser = std::move(user);
    CloudSettings::Set(settings);
    Application::SetPersistentDataPath(folder_ / "data");
  }
  ~LocalCloud() {
    CloudSettings::Set({});
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  LocalCloud(const LocalCloud&) = delete;
  LocalCloud& operator=(const LocalCloud&) = delete;

  // Changes the run's settings from the ones it made.
  void Apply(const CloudSettings& changed) {
    settings = changed;
    CloudSettings::Set(settings);
  }
  std::filesystem::path data() const { return folder_ / "data"; }
  std::filesystem::path folder() const { return folder_; }

  CloudSettings settings;
  std::unique_ptr<CloudStoreServer> server;

 private:
  std::filesystem::path folder_;
};

}  // namespace engine::testing
