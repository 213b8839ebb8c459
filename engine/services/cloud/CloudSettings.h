#pragma once
// Where the cloud lives, as the app is told: the cloud bucket's address, the operators' file server, one more
// certificate authority trusted for those two only, and the identity the social-login stand-in logs in as. They
// come from `<data>/cloud_settings.json` and the app's flags (--cloud-url, --gift-url, --cloud-ca, --social-user),
// the flags winning. Nothing here turns certificate checks off: an address must be https.
//
//   {"cloudUrl": "https://127.0.0.1:8443/b/merge-islands/o/", "giftUrl": "https://127.0.0.1:8443/files/",
//    "cloudCa": "/tmp/cloud/authority.pem", "socialUser": "player1"}
//
// The login key that seals the stand-in's kept token is never a file's: it comes from the environment
// (MERGE_ISLANDS_LOGIN_KEY, 64 hexadecimal digits), and without it the token lives only for the run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct CloudSettings {
  std::string cloudUrl;                // the bucket's address, ending in "/"; empty: no cloud store configured
  std::string giftUrl;                 // the file server's address, ending in "/"
  std::filesystem::path authorityFile; // PEM; trusted beside the system's authorities, for these addresses only
  std::string socialUser;              // empty: ask (in a window) or fail the login (headless)
  std::string loginKeyHex;             // from the environment, never from the settings file
  int64_t maxObjectBytes = int64_t{8} << 20;  // the largest cloud save file read or written

  // The settings of the run (program-wide: set once before the App starts, read by every run).
  static const CloudSettings& Current();
  static void Set(CloudSettings settings);

  // The file's members over `into`; false with the reason when it cannot be read or is no such object (a file
  // that does not exist is no error). Unknown members are ignored.
  static bool LoadFile(const std::filesystem::path& file, CloudSettings& into, std::string* error = nullptr);

  // Empty when the address may be used: https only, with a host.
  static std::string CheckAddress(std::string_view url);
  // A transfer's error, with what it means when the peer's certificate was the cause.
  static std::string Explained(const std::string& error);
  // The social-login stand-in's endpoint, beside the cloud store: the cloud address's origin + "/login".
  std::string LoginUrl() const;
};

}  // namespace engine
