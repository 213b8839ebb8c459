#pragma once
// File and directory shortcuts on path texts. Paths use "/"; input-output failures are
// std::filesystem::filesystem_error.
#include <string>
#include <string_view>

class SystemIOExtension {
 public:
  SystemIOExtension() = delete;

  // Creates it with any missing parents; returns the path.
  static std::string CreateDirIfNotExists(const std::string& path);
  static void DeleteDirIfExists(const std::string& path);
  // Afterwards the directory exists and is empty.
  static void EmptyDirIfExists(const std::string& path);
  // True when a file was deleted.
  static bool DeleteFileIfExists(const std::string& path);
  // The second path alone when it is rooted.
  static std::string CombinePath(std::string_view path, std::string_view second);
  // "a/b/c.txt": "c.txt", "c", ".txt" and "a/b".
  static std::string GetFileName(std::string_view path);
  static std::string GetFileNameWithoutExtend(std::string_view path);
  // With its "."; empty when the name has none (or ends in ".").
  static std::string GetFileExtendName(std::string_view path);
  // Empty for an empty path, for a bare name and for the root.
  static std::string GetFolderPath(std::string_view path);
};
