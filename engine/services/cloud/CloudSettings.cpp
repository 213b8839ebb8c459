/*
 * Keeps one program-wide settings value, fills a settings value from an optional JSON file, and
 * judges whether an address may be used. LoadFile changes only the value it is handed, so what it
 * read takes effect for the run once that value is passed to Set.
 */
#include "engine/services/cloud/CloudSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
CloudSettings& Stored() {
  static CloudSettings settings;
  return settings;
}
}  // namespace

const CloudSettings& CloudSettings::Current() { return Stored(); }

void CloudSettings::Set(CloudSettings settings) { Stored() = std::move(settings); }

bool CloudSettings::LoadFile(const std::filesystem::path& file, CloudSettings& into, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || !json.is_object()) {
    if (error) *error = "The cloud settings " + file.string() + " are not a JSON object";
    return false;
  }
  // A member that is absent or not a string keeps the value `into` already had.
  CloudSettings read = into;
  auto take = [&](const char* key, auto& field) {
    if (json.contains(key) && json[key].is_string()) field = json[key].get<std::string>();
  };
  take("cloudUrl", read.cloudUrl);
  take("giftUrl", read.giftUrl);
  std::string authority = read.authorityFile.string();
  take("cloudCa", authority);
  read.authorityFile = authority;
  take("socialUser", read.socialUser);
  into = std::move(read);
  return true;
}

std::string CloudSettings::CheckAddress(std::string_view url) {
  constexpr std::string_view kHttps = "https://";
  // An address of only the scheme stops here, so the host test below can read the character after
  // it.
  if (url.size() <= kHttps.size()) return "is not an https address";
  for (size_t i = 0; i < kHttps.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kHttps[i]) return "is not an https address";
  if (url[kHttps.size()] == '/') return "names no host";
  return {};
}

std::string CloudSettings::Explained(const std::string& error) {
  // Tested first because a host mismatch may also mention the certificate, which the next test
  // would claim.
  if (error.find("host name") != std::string::npos) return error + " (the cloud's certificate is made out to another host)";
  if (error.find("certificate") == std::string::npos) return error;
  return error + " (the cloud's certificate is not trusted: its authority is not the system's, nor the cloudCa setting's)";
}

std::string CloudSettings::LoginUrl() const {
  if (!CheckAddress(cloudUrl).empty()) return {};
  // With the scheme's 8 characters skipped, the first slash ends the host and port; without one,
  // npos makes substr keep the whole address.
  const size_t path = cloudUrl.find('/', std::string_view("https://").size());
  return cloudUrl.substr(0, path) + "/login";
}

}  // namespace engine
