#pragma once
// The advertisement layer's own toolbox: its log prefix, a device-clock timestamp, MD5 names for cached
// downloads, file writing, an integer parse and the installed-package list of the cross-promotion ads.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZenkorSDK {

class ZenkorUtils {
 public:
  ZenkorUtils() = delete;

  // "[ZenkorSDK]:text" as an information line.
  static void Log(std::string_view text);
  // Seconds since 1970-01-01 of the device clock: UTC with the flag, local wall-clock time (the zone's current
  // offset, daylight saving included) without it.
  static int64_t GetTimeStamp(bool isUtc);
  // MD5 of the UTF-8 bytes as 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view text);
  // Creates the folder part (before the last "/") when missing, then replaces the file whole with the bytes
  // (engine::AtomicFile). std::invalid_argument for a path without "/", std::ios_base::failure with the error
  // text when the write fails, the old file untouched.
  static void CreateFile(const std::string& path, std::span<const uint8_t> bytes);
  static int ParserInt(std::string_view text, int defaultValue);

  // Refills the list from the platform (a phone's package manager; nothing on the desktop).
  static const std::vector<std::string>& GetAllPackages();
  // Only as fresh as the last GetAllPackages.
  static bool IsPackageInstalled(std::string_view packageName);

  // Where the installed-package names come from: the platform layer of a phone build installs its query, tests
  // install a list. Without one there are none.
  static void SetPackageQuery(std::function<std::vector<std::string>()> query);
  static std::vector<std::string> QueryInstalledPackages();
};

}  // namespace ZenkorSDK
