#include "game/foundation/ZenkorUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/hash/Hash.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/Utils.h"

namespace ZenkorSDK {
namespace {

std::vector<std::string>& Packages() {
  static std::vector<std::string> packages;
  return packages;
}

std::function<std::vector<std::string>()>& PackageQuery() {
  static std::function<std::vector<std::string>()> query;
  return query;
}

}  // namespace

void ZenkorUtils::Log(std::string_view text) { engine::Log::Info("[ZenkorSDK]:" + std::string(text)); }

int64_t ZenkorUtils::GetTimeStamp(bool isUtc) {
  int64_t ms = DeviceClock().NowUnixMs();
  int64_t seconds = ms / 1000;
  return isUtc ? seconds : seconds + Utils::LocalOffsetSeconds(seconds);
}

std::string ZenkorUtils::Md5Sum(std::string_view text) { return engine::Md5Hex(text); }

void ZenkorUtils::CreateFile(const std::string& path, std::span<const uint8_t> bytes) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) throw std::invalid_argument("CreateFile needs a folder in its path: " + path);
  std::filesystem::path folder = path.substr(0, slash);
  if (!folder.empty() && !std::filesystem::exists(folder)) std::filesystem::create_directories(folder);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.exceptions(std::ios::failbit | std::ios::badbit);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
}

int ZenkorUtils::ParserInt(std::string_view text, int defaultValue) {
  return textparse::TryParseInt32(text).value_or(defaultValue);
}

const std::vector<std::string>& ZenkorUtils::GetAllPackages() {
  auto& packages = Packages();
  packages.clear();
  for (auto& name : QueryInstalledPackages()) packages.push_back(std::move(name));
  return packages;
}

bool ZenkorUtils::IsPackageInstalled(std::string_view packageName) {
  const auto& packages = Packages();
  return std::find(packages.begin(), packages.end(), packageName) != packages.end();
}

void ZenkorUtils::SetPackageQuery(std::function<std::vector<std::string>()> query) {
  bool hook = !PackageQuery() && query && engine::App::Current();
  PackageQuery() = std::move(query);
  if (hook) {
    engine::App::AddResetHook([] {
      PackageQuery() = nullptr;
      Packages().clear();
    });
  }
}

std::vector<std::string> ZenkorUtils::QueryInstalledPackages() {
  const auto& query = PackageQuery();
  return query ? query() : std::vector<std::string>{};
}

}  // namespace ZenkorSDK
