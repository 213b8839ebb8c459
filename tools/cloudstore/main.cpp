// The local cloud store for play: objects, logins and the operators' files over HTTPS on 127.0.0.1, until told to
// stop (SIGINT or SIGTERM). It writes its authority's certificate to <root>/authority.pem and its port to
// <root>/port once it listens, for the game's --cloud-ca and --cloud-url.
//
//   cloudstore --root /tmp/cloud [--port 8443] [--files DIR] [--bucket NAME]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/testing/CloudStoreServer.h"

namespace {

volatile std::sig_atomic_t stop = 0;

void Stop(int) { stop = 1; }

int Usage() {
  std::fprintf(stderr, "usage: cloudstore --root DIR [--port N] [--files DIR] [--bucket NAME]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::testing::CloudStoreServer::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) return Usage();
    ++i;
    if (a == "--root") options.root = v;
    else if (a == "--files") options.staticFolder = v;
    else if (a == "--bucket") options.bucket = v;
    else if (a == "--port") options.port = static_cast<uint16_t>(std::stoi(v));
    else return Usage();
  }
  if (options.root.empty()) return Usage();
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  try {
    engine::testing::CloudStoreServer server(options);
    const std::filesystem::path portFile = options.root / "port";
    std::ofstream(portFile) << server.port() << "\n";
    std::printf("cloudstore: bucket %s\ncloudstore: files %s\ncloudstore: authority %s\n", server.BucketUrl().c_str(),
                server.FilesUrl().c_str(), server.authorityFile().c_str());
    std::fflush(stdout);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::filesystem::remove(portFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cloudstore: %s\n", e.what());
    return 1;
  }
  return 0;
}
