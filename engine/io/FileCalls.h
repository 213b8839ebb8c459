#pragma once
// The system calls AtomicFile makes, in one table, so a test can put a file layer of its own in front of them (a
// power cut that drops what was not synced: engine/io/testing/PowerCutDisk.h). The game never changes them.
#include <sys/stat.h>
#include <sys/types.h>

namespace engine {

struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*lstat)(const char* path, struct stat* out);
};

// The table in use; the system's own unless a test set another.
FileCalls& fileCalls();
// The system's own calls.
const FileCalls& systemFileCalls();

}  // namespace engine
