#include "engine/io/AtomicFile.h"
#include "engine/io/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <vector>

namespace engine {

const FileCalls& systemFileCalls() {
  static const FileCalls calls = {
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      &::write, &::fsync, &::close, &::rename, &::link, &::unlink, &::lstat};
  return calls;
}

FileCalls& fileCalls() {
  static FileCalls calls = systemFileCalls();
  return calls;
}

namespace {

namespace fs = std::filesystem;

std::string Reason(int err) { return std::generic_category().message(err); }

bool Fail(std::string* error, const fs::path& path, std::string_view step, int err) {
  if (error) *error = "Cannot write " + path.string() + ": " + std::string(step) + ": " + Reason(err);
  return false;
}

// Random, so that two writers of one target (two processes, or a writer killed half way and its successor)
// never share a temporary; O_EXCL settles the rare collision.
fs::path TemporaryBeside(const fs::path& path) {
  std::random_device random;
  char tag[17];
  std::snprintf(tag, sizeof tag, "%08x%08x", random(), random());
  fs::path temp = path;
  temp += ".tmp-";
  temp += tag;
  return temp;
}

// 0 or the errno of the failed write.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = fileCalls().write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return 0;
}

// Puts the finished temporary under the target's name; 0 or the errno.
int Publish(const fs::path& temp, const fs::path& path, bool replace) {
  const FileCalls& calls = fileCalls();
  if (replace) return calls.rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
  // link() never replaces: it fails with EEXIST, atomically, when the name is taken.
  if (calls.link(temp.c_str(), path.c_str()) == 0) {
    calls.unlink(temp.c_str());
    return 0;
  }
  int err = errno;
  if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS) return err;
  // A file system without hard links (FAT on a memory card): checked, then renamed, which a concurrent writer
  // could slip between.
  struct stat existing;
  if (calls.lstat(path.c_str(), &existing) == 0) return EEXIST;
  return calls.rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
}

// Makes the rename itself durable. Not every file system can sync a folder; the data is safe either way.
void SyncFolder(const fs::path& path) {
  fs::path folder = path.parent_path();
  const FileCalls& calls = fileCalls();
  int fd = calls.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  calls.fsync(fd);
  calls.close(fd);
}

bool WriteWhole(const fs::path& path, std::span<const uint8_t> bytes, bool replace, std::string* error) {
  const FileCalls& calls = fileCalls();
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
    temp = TemporaryBeside(path);
    fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(error, path, "cannot create a temporary file beside it", errno);
  std::string_view step = "writing";
  int err = WriteAll(fd, bytes);
  if (!err && calls.fsync(fd) != 0) err = errno, step = "syncing";
  if (calls.close(fd) != 0 && !err) err = errno, step = "closing";
  if (!err && (err = Publish(temp, path, replace))) step = replace ? "replacing it" : "creating it";
  if (err) {
    calls.unlink(temp.c_str());
    return Fail(error, path, step, err);
  }
  SyncFolder(path);
  return true;
}

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool AtomicFile::Write(const fs::path& path, std::span<const uint8_t> bytes, std::string* error) {
  return WriteWhole(path, bytes, /*replace=*/true, error);
}

bool AtomicFile::Write(const fs::path& path, std::string_view text, std::string* error) {
  return WriteWhole(path, Bytes(text), /*replace=*/true, error);
}

bool AtomicFile::Create(const fs::path& path, std::string_view text, std::string* error) {
  return WriteWhole(path, Bytes(text), /*replace=*/false, error);
}

bool AtomicFile::Copy(const fs::path& from, const fs::path& to, bool replace, std::string* error) {
  int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "Cannot copy " + from.string() + " to " + to.string() + ": " + Reason(errno);
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  int err = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  if (err) {
    if (error) *error = "Cannot copy " + from.string() + " to " + to.string() + ": reading: " + Reason(err);
    return false;
  }
  return WriteWhole(to, bytes, replace, error);
}

}  // namespace engine
