#include "game/foundation/ZenkorUtils.h"

#include <algorithm>
#include <filesystem>
#include <ios>
#include <stdexcept>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/hash/Hash.h"
#include "engine/io/AtomicFile.h"
#include "engine/text/DateTime.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/TextParse.h"

namespace ZenkorSDK {
namespace {

// What the platform layer registered for this run, and what it answered.
struct InstalledPackages final : engine::Module {
  std::vector<std::string> packages;
  std::function<std::vector<std::string>()> query;
};

std::vector<std::string>& Packages() { return engine::Use<InstalledPackages>().packages; }
std::function<std::vector<std::string>()>& PackageQuery() { return engine::Use<InstalledPackages>().query; }

}  // namespace

void ZenkorUtils::Log(std::string_view text) { engine::Log::Info("[ZenkorSDK]:" + std::string(text)); }

int64_t ZenkorUtils::GetTimeStamp(bool isUtc) {
  int64_t ms = DeviceClock().NowUnixMs();
  int64_t seconds = ms / 1000;
  return isUtc ? seconds : seconds + engine::DateTime::LocalOffsetSeconds(seconds);
}

std::string ZenkorUtils::Md5Sum(std::string_view text) { return engine::Md5Hex(text); }

void ZenkorUtils::CreateFile(const std::string& path, std::span<const uint8_t> bytes) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) throw std::invalid_argument("CreateFile needs a folder in its path: " + path);
  std::filesystem::path folder = path.substr(0, slash);
  if (!folder.empty() && !std::filesystem::exists(folder)) std::filesystem::create_directories(folder);
  std::string error;
  if (!engine::AtomicFile::Write(path, bytes, &error)) throw std::ios_base::failure(error);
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
  PackageQuery() = std::move(query);
}

std::vector<std::string> ZenkorUtils::QueryInstalledPackages() {
  const auto& query = PackageQuery();
  return query ? query() : std::vector<std::string>{};
}

}  // namespace ZenkorSDK
