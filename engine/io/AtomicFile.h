#pragma once
// Whole-file writes that a crash, a kill or a full disk never leave half done. The bytes go to
// "<path>.tmp-<random>" in the target's own folder (a rename is atomic only within one file system), are synced
// to disk, and only then take the target's name in one step; the folder is synced after, where the file system
// allows it, so the new name survives a power cut too. On failure the target is as it was, the temporary is
// gone, false comes back and `error` (when given) names the path, the step and the cause. The target's folder
// must exist: creating folders is the caller's decision.
//
//   std::string error;
//   if (!engine::AtomicFile::Write(file, bytes, &error)) Log::Error(error);
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  AtomicFile() = delete;

  // Replaces `path` whole, or creates it.
  [[nodiscard]] static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                  std::string* error = nullptr);
  [[nodiscard]] static bool Write(const std::filesystem::path& path, std::string_view text,
                                  std::string* error = nullptr);
  // As Write, but never replaces anything: fails, leaving it alone, when `path` already exists.
  [[nodiscard]] static bool Create(const std::filesystem::path& path, std::string_view text,
                                   std::string* error = nullptr);
  // `from` read whole, then written to `to` as Write does (`replace`) or as Create does.
  [[nodiscard]] static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, bool replace,
                                 std::string* error = nullptr);
};

}  // namespace engine
