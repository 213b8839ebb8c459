/*
 * Small path and directory helpers over std::filesystem. The calls that touch the disk use the
 * throwing overloads, so a failure surfaces as filesystem_error; the path functions only cut and
 * join text at '/'.
 */
#include "game/foundation/SystemIOExtension.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::string SystemIOExtension::CreateDirIfNotExists(const std::string& path) {
  if (!fs::exists(path)) fs::create_directories(path);
  return path;
}

void SystemIOExtension::DeleteDirIfExists(const std::string& path) {
  // False for a missing path and for a plain file, so both are left alone.
  if (fs::is_directory(path)) fs::remove_all(path);
}

// A directory that was missing is created as well.
void SystemIOExtension::EmptyDirIfExists(const std::string& path) {
  DeleteDirIfExists(path);
  fs::create_directories(path);
}

bool SystemIOExtension::DeleteFileIfExists(const std::string& path) {
  if (!fs::is_regular_file(path)) return false;
  return fs::remove(path);
}

std::string SystemIOExtension::CombinePath(std::string_view path, std::string_view second) {
  // A rooted second part replaces the first: "a" with "/b" gives "/b".
  if (second.starts_with('/') || path.empty()) return std::string(second);
  if (second.empty()) return std::string(path);
  std::string out(path);
  if (!out.ends_with('/')) out += '/';
  out += second;
  return out;
}

std::string SystemIOExtension::GetFileName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string SystemIOExtension::GetFileNameWithoutExtend(std::string_view path) {
  std::string name = GetFileName(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SystemIOExtension::GetFileExtendName(std::string_view path) {
  std::string name = GetFileName(path);
  size_t dot = name.rfind('.');
  // "a.tar.gz" gives ".gz", dot included; a name ending in a dot has no extension.
  if (dot == std::string::npos || dot + 1 == name.size()) return {};
  return name.substr(dot);
}

std::string SystemIOExtension::GetFolderPath(std::string_view path) {
  size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string_view::npos) return {};
  size_t root = path.starts_with('/') ? 1 : 0;
  if (path.size() == root) return {};  // the root has no folder
  size_t end = slash;
  while (end > root && path[end - 1] == '/') --end;
  // "/a//b" gives "/a" because repeated slashes are trimmed, and max keeps the leading slash, so
  // "/a" gives "/".
  return std::string(path.substr(0, std::max(end, root)));
}
