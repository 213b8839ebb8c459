/*
 * Gives each test its own folder under the system's temporary directory, with helpers to write and
 * read files as raw bytes. The object owns the folder, so it must outlive whatever still uses the
 * files.
 */
#pragma once
// Tests' scratch folder: made fresh, removed with the object.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    // Tells apart folders made within one process, while the process id tells processes apart.
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("assets_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error code form does not throw on a failed removal, which would end the program from a
    // destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Pass a relative path: an absolute one would replace the folder.
  std::filesystem::path operator/(std::string_view rel) const { return path_ / std::string(rel); }

  std::filesystem::path Write(std::string_view rel, std::string_view content) const {
    auto file = path_ / std::string(rel);
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is written out before
    // its path is returned.
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
  }
  std::filesystem::path Write(std::string_view rel, const std::vector<uint8_t>& content) const {
    return Write(rel, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace engine::testing
