#pragma once
// The testers' build's settings: the developer server the gift codes are redeemed against, and the accounts of
// the test saves. None of them is in a release build, which does not build this library.
//
//   dev_panels::SetServerAddress("https://dev.example.test/");   // app/main.cpp's --developer-url
#include <filesystem>
#include <string>

namespace dev_panels {

struct DevSettings {
  // The developer server's https base address; empty: no redeem is sent.
  std::string serverUrl;
  // The packaged test save taken when no account id is typed ("fb_" + id + ".bin.bytes").
  std::string testAccountId = "test_account";
  // The social id the switched-to test account carries; empty: none.
  std::string testSocialId = "test_social";
};

DevSettings& Settings();
// Only an https address is taken; anything else is refused with the reason (false), the address unchanged.
bool SetServerAddress(const std::string& url, std::string* error = nullptr);

}  // namespace dev_panels
