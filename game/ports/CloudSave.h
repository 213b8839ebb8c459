#pragma once
// What the ads and the start-up ask of the cloud save. While it is not in the game nothing is registered and the
// player has no social login.
#include <string>
#include <string_view>

class CloudSave {
 public:
  class Absent;
  virtual ~CloudSave() = default;

  // Asked by the ads.
  // A saved record's key goes up with the cloud save.
  virtual void RegisterKey(std::string_view key) = 0;

  // Asked by the support mail.
  // The player's social-login id; empty when there is none.
  virtual std::string SocialLoginId() = 0;
};

class CloudSave::Absent : public CloudSave {
 public:
  void RegisterKey(std::string_view) override {}
  std::string SocialLoginId() override { return ""; }
};
