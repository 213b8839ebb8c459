#pragma once
// A few megabytes of ext4 of a test's own, loop-mounted, which the test can fill to the last byte. Mounting needs
// root and loop devices; where the machine has neither, `whyNot()` says so and the test skips with that text.
//
//   SmallFileSystem disk("my-test");
//   if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
//   ... write under disk.root() ...; disk.Fill(); ...; disk.Free();
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string& name, int megabytes = 8) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("smallfs-" + std::to_string(::getpid()) + "-" + name);
    image_ = base.string() + ".img";
    root_ = base.string() + ".mnt";
    if (::geteuid() != 0) {
      whyNot_ = "mounting a small file system needs root";
      return;
    }
    Unmount();
    std::error_code ec;
    fs::create_directories(root_, ec);
    // No blocks kept back for root, so a root test fills it like a player's disk.
    const std::string make = "truncate -s " + std::to_string(megabytes) + "M '" + image_ + "' && mkfs.ext4 -q -F -m 0 '" +
                             image_ + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
      whyNot_ = "mkfs.ext4 cannot make a file system image here";
      return;
    }
    if (std::system(("mount -o loop '" + image_ + "' '" + root_.string() + "' >/dev/null 2>&1").c_str()) != 0) {
      whyNot_ = "this machine does not allow loop-mounting a file system image";
    }
  }
  ~SmallFileSystem() {
    Unmount();
    std::error_code ec;
    std::filesystem::remove(image_, ec);
    std::filesystem::remove(root_, ec);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  const std::string& whyNot() const { return whyNot_; }
  const std::filesystem::path& root() const { return root_; }

  // Writes a filler file until not one more byte fits.
  void Fill() {
    const std::string filler = (root_ / "filler").string();
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::vector<char> block(64 << 10, 'f');
    for (size_t size = block.size(); size > 0; size /= 2)
      while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    ::fsync(fd);
    ::close(fd);
    ::sync();
  }
  // Gives the filler's space back.
  void Free() {
    std::error_code ec;
    std::filesystem::remove(root_ / "filler", ec);
    ::sync();
  }

 private:
  void Unmount() {
    std::system(("mountpoint -q '" + root_.string() + "' && umount -l '" + root_.string() + "'").c_str());
  }

  std::string image_;
  std::filesystem::path root_;
  std::string whyNot_;
};

}  // namespace engine::testing
