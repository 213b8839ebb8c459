#pragma once
// A power cut under AtomicFile: a file layer in front of its system calls (engine/io/FileCalls.h) that keeps, for
// one folder, what the disk holds for sure — each file's bytes as of its last sync, the folder's names as of its
// last sync — and the writes and renames made since. At the chosen call it takes the folder as a cut leaves it:
// each file's later writes kept or dropped at random (seeded), the last kept one possibly torn, and the folder's
// later name changes kept up to a random point (a file system's journal commits them in order). Calls still reach
// the real files, so the code under test runs as usual.
//
//   PowerCutDisk disk(folder);                               // in front of AtomicFile while it lives
//   disk.CutWhen([](const PowerCutDisk::Call& c) { return c.kind == PowerCutDisk::Kind::Rename; }, seed);
//   ... write until disk.cut() ...
//   PowerCutDisk::Restore(disk.folderAtCut(), next);        // the folder as the next start finds it
#include <fcntl.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileCalls.h"

namespace engine::testing {

class PowerCutDisk {
 public:
  enum class Kind { Create, Write, Sync, SyncFolder, Rename, Link, Unlink };
  struct Call {
    long index = 0;
    Kind kind = Kind::Write;
    std::string name;  // the file's name in the folder ("" for the folder itself)
  };
  using Folder = std::map<std::string, std::string>;  // name, bytes
  static constexpr int kSector = 512;

  explicit PowerCutDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
    Active() = this;
    saved_ = fileCalls();
    FileCalls& calls = fileCalls();
    calls.open = &Open;
    calls.write = &Write;
    calls.fsync = &Fsync;
    calls.close = &Close;
    calls.rename = &Rename;
    calls.link = &Link;
    calls.unlink = &Unlink;
  }
  ~PowerCutDisk() {
    fileCalls() = saved_;
    Active() = nullptr;
  }
  PowerCutDisk(const PowerCutDisk&) = delete;
  PowerCutDisk& operator=(const PowerCutDisk&) = delete;

  void CutWhen(std::function<bool(const Call&)> when, uint32_t seed) {
    std::lock_guard lock(mutex_);
    when_ = std::move(when);
    rng_.seed(seed);
  }
  bool cut() const {
    std::lock_guard lock(mutex_);
    return cut_;
  }
  long calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  Folder folderAtCut() const {
    std::lock_guard lock(mutex_);
    return atCut_;
  }

  static void Restore(const Folder& folder, const std::filesystem::path& into) {
    std::filesystem::create_directories(into);
    for (auto& [name, bytes] : folder) {
      std::ofstream out(into / name, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }

 private:
  struct Node {
    std::string synced;
    std::vector<std::pair<int64_t, std::string>> since;  // writes since the last sync
  };
  using NodeRef = std::shared_ptr<Node>;
  using Names = std::map<std::string, NodeRef>;
  struct NameChange {
    Kind kind;
    std::string from, to;
  };
  struct OpenFile {
    NodeRef node;  // none for the folder
    int64_t offset = 0;
  };

  static PowerCutDisk*& Active() {
    static PowerCutDisk* active = nullptr;
    return active;
  }

  static void ApplyWrite(std::string& bytes, int64_t at, const std::string& data) {
    const size_t end = static_cast<size_t>(at) + data.size();
    if (bytes.size() < end) bytes.resize(end, '\0');
    std::memcpy(bytes.data() + at, data.data(), data.size());
  }
  static void ApplyName(Names& names, const NameChange& c) {
    auto it = names.find(c.from);
    if (c.kind == Kind::Unlink) {
      if (it != names.end()) names.erase(it);
      return;
    }
    if (it == names.end()) return;
    NodeRef node = it->second;
    if (c.kind == Kind::Rename) names.erase(it);
    names[c.to] = std::move(node);
  }

  // The name within the folder, or "" when the path lies elsewhere.
  std::string NameOf(const char* path) const {
    std::filesystem::path p(path);
    return p.parent_path() == folder_ ? p.filename().string() : std::string();
  }

  // With the lock held; true when the cut comes at this call.
  bool Count(Kind kind, const std::string& name) {
    if (cut_) return false;
    ++calls_;
    if (!when_ || !when_(Call{calls_, kind, name})) return false;
    cut_ = true;
    Names names = durable_;
    size_t keep = pendingNames_.empty() ? 0 : rng_() % (pendingNames_.size() + 1);
    for (size_t i = 0; i < keep; ++i) {
      const NameChange& c = pendingNames_[i];
      if (c.kind == Kind::Create) names[c.from] = created_[c.from];
      else ApplyName(names, c);
    }
    std::map<Node*, std::string> image;
    for (auto& [name, node] : names) {
      auto [it, added] = image.try_emplace(node.get(), node->synced);
      if (!added) continue;
      std::vector<std::pair<int64_t, std::string>> kept;
      for (auto& w : node->since)
        if (rng_() % 2) kept.push_back(w);
      for (size_t i = 0; i < kept.size(); ++i) {
        auto w = kept[i];
        if (i + 1 == kept.size() && rng_() % 2) w.second.resize(w.second.size() / kSector / 2 * kSector);
        ApplyWrite(it->second, w.first, w.second);
      }
    }
    for (auto& [name, node] : names) atCut_[name] = image[node.get()];
    return true;
  }

  static int Open(const char* path, int flags, mode_t mode) {
    PowerCutDisk& self = *Active();
    const int fd = self.saved_.open(path, flags, mode);
    if (fd < 0) return fd;
    std::lock_guard lock(self.mutex_);
    if (std::filesystem::path(path) == self.folder_) {
      self.open_[fd] = {};
      return fd;
    }
    const std::string name = self.NameOf(path);
    if (name.empty()) return fd;
    auto it = self.current_.find(name);
    if (it == self.current_.end()) {
      // A new file: its name reaches the disk with the folder's next sync.
      self.Count(Kind::Create, name);
      it = self.current_.emplace(name, std::make_shared<Node>()).first;
      self.pendingNames_.push_back({Kind::Create, name, name});
      self.created_[name] = it->second;
    }
    self.open_[fd] = {it->second, 0};
    return fd;
  }
  static ssize_t Write(int fd, const void* data, size_t size) {
    PowerCutDisk& self = *Active();
    {
      std::lock_guard lock(self.mutex_);
      auto it = self.open_.find(fd);
      if (it != self.open_.end() && it->second.node) {
        self.Count(Kind::Write, "");
        it->second.node->since.emplace_back(it->second.offset, std::string(static_cast<const char*>(data), size));
        it->second.offset += static_cast<int64_t>(size);
      }
    }
    return self.saved_.write(fd, data, size);
  }
  static int Fsync(int fd) {
    PowerCutDisk& self = *Active();
    std::lock_guard lock(self.mutex_);
    auto it = self.open_.find(fd);
    if (it != self.open_.end() && !self.cut_) {
      if (it->second.node) {
        if (!self.Count(Kind::Sync, "")) {
          for (auto& w : it->second.node->since) ApplyWrite(it->second.node->synced, w.first, w.second);
          it->second.node->since.clear();
        }
      } else if (!self.Count(Kind::SyncFolder, "")) {
        for (auto& c : self.pendingNames_) {
          if (c.kind == Kind::Create) self.durable_[c.from] = self.created_[c.from];
          else ApplyName(self.durable_, c);
        }
        self.pendingNames_.clear();
      }
    }
    return 0;  // the layer's record is the disk: the real file needs no sync
  }
  static int Close(int fd) {
    PowerCutDisk& self = *Active();
    {
      std::lock_guard lock(self.mutex_);
      self.open_.erase(fd);
    }
    return self.saved_.close(fd);
  }
  static int NameCall(Kind kind, const char* from, const char* to) {
    PowerCutDisk& self = *Active();
    const FileCalls& real = self.saved_;
    const int rc = kind == Kind::Rename ? real.rename(from, to) : kind == Kind::Link ? real.link(from, to)
                                                                                      : real.unlink(from);
    if (rc != 0) return rc;
    std::lock_guard lock(self.mutex_);
    const std::string a = self.NameOf(from), b = to ? self.NameOf(to) : std::string();
    if (a.empty() || self.cut_) return rc;
    // The cut may come before the change (dropped with everything else unsynced) or after it.
    NameChange change{kind, a, b};
    self.Count(kind, a);
    ApplyName(self.current_, change);
    self.pendingNames_.push_back(change);
    return rc;
  }
  static int Rename(const char* from, const char* to) { return NameCall(Kind::Rename, from, to); }
  static int Link(const char* from, const char* to) { return NameCall(Kind::Link, from, to); }
  static int Unlink(const char* path) { return NameCall(Kind::Unlink, path, nullptr); }

  std::filesystem::path folder_;
  FileCalls saved_{};
  mutable std::mutex mutex_;
  Names durable_, current_;
  std::map<std::string, NodeRef> created_;
  std::vector<NameChange> pendingNames_;
  std::map<int, OpenFile> open_;
  std::function<bool(const Call&)> when_;
  std::mt19937 rng_;
  long calls_ = 0;
  bool cut_ = false;
  Folder atCut_;
};

}  // namespace engine::testing
