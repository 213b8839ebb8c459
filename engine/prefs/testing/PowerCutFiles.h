#pragma once
// A power cut for tests: a file layer in front of SQLite's own that keeps, for every file it opens, what the disk
// holds for sure (the bytes as of the file's last sync) and the writes and truncations made since. At the chosen
// operation it takes the disk as a cut would leave it: each file as last synced, then each later change kept or
// dropped at random (seeded), the last kept write of a file possibly torn at a sector. Until then files are
// written as usual, without real syncs, so a run costs no disk time.
//
//   PowerCutFiles files;                                    // the default file layer while it lives
//   files.CutWhen([](const PowerCutFiles::Op& op) { return op.kind == PowerCutFiles::Kind::Sync; }, seed);
//   ... save until files.cut() ...; close every store
//   PowerCutFiles::Restore(files.diskAtCut(), folder);      // the folder as the next start finds it
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/testing/SqliteFileLayer.h"

namespace engine::testing {

class PowerCutFiles final : public SqliteFileLayer {
 public:
  enum class Kind { Write, Truncate, Sync };
  struct Op {
    long index = 0;   // 1 for the first write, truncation or sync of any file
    Kind kind = Kind::Write;
    std::string file;  // the file's full path
  };
  // The bytes of each file the layer saw, by full path, as the disk held them at the cut.
  using Disk = std::map<std::string, std::string>;
  static constexpr int kSector = 512;

  PowerCutFiles() : SqliteFileLayer("powercut") {}

  // The cut comes just before the first operation `when` picks; a write picked is under way and may be torn.
  void CutWhen(std::function<bool(const Op&)> when, uint32_t seed) {
    std::lock_guard lock(mutex_);
    when_ = std::move(when);
    rng_.seed(seed);
  }
  // Holds the first sync made on another thread than `frame` until ReleaseSync, and notes a sync made on `frame`.
  void HoldSyncOffThread(std::thread::id frame) {
    std::lock_guard lock(holdMutex_);
    frame_ = frame;
    holding_ = true;
  }
  // Returns once the held sync has begun, with the thread it runs on; at once, with none, after `frame` synced.
  std::thread::id WaitForHeldSync() {
    std::unique_lock lock(holdMutex_);
    holdChanged_.wait(lock, [&] { return held_ != std::thread::id() || frameSynced_; });
    return held_;
  }
  void ReleaseSync() {
    std::lock_guard lock(holdMutex_);
    holding_ = false;
    holdChanged_.notify_all();
  }
  bool frameSynced() const {
    std::lock_guard lock(holdMutex_);
    return frameSynced_;
  }

  bool cut() const {
    std::lock_guard lock(mutex_);
    return cut_;
  }
  long ops() const {
    std::lock_guard lock(mutex_);
    return ops_;
  }
  Disk diskAtCut() const {
    std::lock_guard lock(mutex_);
    return atCut_;
  }

  // Writes `disk`'s files into `folder` under their own names, replacing what is there.
  static void Restore(const Disk& disk, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (auto& [path, bytes] : disk) {
      std::ofstream out(folder / std::filesystem::path(path).filename(), std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }

 private:
  struct Change {
    Kind kind;
    int64_t at;  // offset, or the new size
    std::string bytes;
  };
  struct Tracked {
    std::string synced;
    std::vector<Change> since;
  };
  static void Apply(std::string& bytes, const Change& c) {
    if (c.kind == Kind::Truncate) {
      bytes.resize(static_cast<size_t>(c.at));
      return;
    }
    const size_t end = static_cast<size_t>(c.at) + c.bytes.size();
    if (bytes.size() < end) bytes.resize(end, '\0');
    std::memcpy(bytes.data() + c.at, c.bytes.data(), c.bytes.size());
  }

  // With the lock held: the disk as a cut now leaves it.
  void TakeCut() {
    cut_ = true;
    for (auto& [path, file] : files_) {
      std::string bytes = file.synced;
      std::vector<Change> kept;
      for (const Change& c : file.since)
        if (rng_() % 2) kept.push_back(c);
      for (size_t i = 0; i < kept.size(); ++i) {
        Change c = kept[i];
        if (i + 1 == kept.size() && c.kind == Kind::Write && rng_() % 2) {
          const size_t sectors = c.bytes.size() / kSector;
          c.bytes.resize(sectors ? (rng_() % sectors) * kSector : 0);
        }
        Apply(bytes, c);
      }
      atCut_[path] = std::move(bytes);
    }
  }

  // True when the operation is made after the cut was taken (or is the cut itself, `change` then taken along).
  bool Record(const std::string& path, Kind kind, Change* change) {
    std::lock_guard lock(mutex_);
    if (cut_) return true;
    Tracked& file = files_[path];
    ++ops_;
    const bool cutNow = when_ && when_(Op{ops_, kind, path});
    if (change) file.since.push_back(*change);
    if (cutNow) {
      TakeCut();
      return true;
    }
    if (kind == Kind::Sync) {
      for (const Change& c : file.since) Apply(file.synced, c);
      file.since.clear();
    }
    return false;
  }

  void Opened(const std::string& name) override {
    std::lock_guard lock(mutex_);
    if (cut_ || files_.contains(name)) return;
    // What the file held before this layer saw it is on the disk for sure.
    std::string& bytes = files_[name].synced;
    std::ifstream in(name, std::ios::binary | std::ios::ate);
    if (in) {
      bytes.resize(static_cast<size_t>(in.tellg()));
      in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
  // A removed file is taken as gone for sure (SQLite removes only journals it no longer needs).
  void Deleting(const std::string& name) override {
    std::lock_guard lock(mutex_);
    if (!cut_) files_.erase(name);
  }
  int Write(File& f, const void* data, int n, sqlite3_int64 at) override {
    if (f.path) {
      Change c{Kind::Write, at, std::string(static_cast<const char*>(data), static_cast<size_t>(n))};
      Record(*f.path, Kind::Write, &c);
    }
    return SqliteFileLayer::Write(f, data, n, at);
  }
  int Truncate(File& f, sqlite3_int64 size) override {
    if (f.path) {
      Change c{Kind::Truncate, size, {}};
      Record(*f.path, Kind::Truncate, &c);
    }
    return SqliteFileLayer::Truncate(f, size);
  }
  // The layer's record is the disk: the real file needs no sync.
  int Sync(File& f, int) override {
    if (!f.path) return SQLITE_OK;
    {
      std::unique_lock lock(holdMutex_);
      if (holding_ && std::this_thread::get_id() == frame_) {
        frameSynced_ = true;
        holdChanged_.notify_all();
      } else if (holding_ && held_ == std::thread::id()) {
        held_ = std::this_thread::get_id();
        holdChanged_.notify_all();
        holdChanged_.wait(lock, [&] { return !holding_; });
      }
    }
    Record(*f.path, Kind::Sync, nullptr);
    return SQLITE_OK;
  }

  mutable std::mutex mutex_;
  std::map<std::string, Tracked> files_;
  std::function<bool(const Op&)> when_;
  mutable std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  std::thread::id frame_, held_;
  bool holding_ = false;
  bool frameSynced_ = false;
  std::mt19937 rng_;
  long ops_ = 0;
  bool cut_ = false;
  Disk atCut_;
};

}  // namespace engine::testing
