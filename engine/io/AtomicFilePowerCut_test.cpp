// Power cuts under AtomicFile: a file written again and again (as the kept notifications and the analytics state
// are) is cut at each step of a write and at a few hundred seeded moments; the folder the disk was left with holds
// the file as the last write that returned left it, or as the write under way wanted it, never torn or empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/io/AtomicFile.h"
#include "engine/io/testing/PowerCutDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::PowerCutDisk;

constexpr int kCutWrites = 12;
constexpr const char* kCutName = "notifications.json";

// Number, letter and length all change with i, so a mix of two versions equals neither. The body
// is 700 bytes at 0, 3034 at 6 and 823 at 7, so the file both grows and shrinks, and each version
// is longer than one 512-byte sector and can be torn.
std::string CutVersion(int i) {
  std::string text = "{\"version\":" + std::to_string(i) + ",\"body\":\"";
  text.append(700 + (i * 389) % 2600, static_cast<char>('a' + i % 26));
  return text + "\"}";
}

struct CutRun {
  int lastDone = -1;  // the last write that returned true before the cut
};

class AtomicFilePowerCut : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("atomic-powercut-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The disk layer still passes calls on after the cut, so the interrupted write returns true as
  // well; asking cut() again after it keeps that write out of lastDone. Write 0 goes through
  // Create and the rest through Write, which covers both ways of publishing a file.
  CutRun WriteUntilCut(PowerCutDisk& disk, const fs::path& play) {
    CutRun run;
    for (int i = 0; i < kCutWrites && !disk.cut(); ++i) {
      std::string error;
      const bool written = i == 0 ? AtomicFile::Create(play / kCutName, CutVersion(i), &error)
                                  : AtomicFile::Write(play / kCutName, CutVersion(i), &error);
      EXPECT_TRUE(written) << error;
      if (!disk.cut()) run.lastDone = i;
    }
    return run;
  }

  // After a cut during write 3, lastDone is 2 and the file must hold version 2 or 3. After a cut
  // during write 0 it may also be absent. Leftover temporaries are not looked at.
  void Check(const PowerCutDisk::Folder& folder, const CutRun& run) {
    auto it = folder.find(kCutName);
    if (run.lastDone < 0) {
      if (it != folder.end()) {
        EXPECT_EQ(it->second, CutVersion(0)) << "a file made on the way is torn";
      }
      return;
    }
    ASSERT_NE(it, folder.end()) << "a file that was written is gone";
    if (it->second != CutVersion(run.lastDone)) {
      EXPECT_EQ(it->second, CutVersion(run.lastDone + 1))
          << "the file is neither as the last write left it nor as the one under way wanted it";
    }
  }

  fs::path dir_;
};

TEST_F(AtomicFilePowerCut, EveryStepOfAWriteLeavesTheOldFileOrTheNewOne) {
  using Kind = PowerCutDisk::Kind;
  struct Point {
    const char* name;
    Kind kind;
  };
  const Point points[] = {
      {"as the temporary is made", Kind::Create},
      {"while the temporary is written", Kind::Write},
      {"before the temporary's sync", Kind::Sync},
      {"at the rename over the file", Kind::Rename},
      {"after the rename, before the folder's sync", Kind::SyncFolder},
      {"at the link of a new file", Kind::Link},
  };
  for (const Point& point : points) {
    // The second folder sync, for example, falls in write 1: its Create and Rename are still
    // pending, the seed keeps 0, 1 or 2 of them, and only 2 brings version 1 into view.
    for (int nth : {1, 2, 5}) {
      for (uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE(std::string(point.name) + ", the " + std::to_string(nth) + ". such call, seed " +
                     std::to_string(seed));
        const fs::path play = dir_ / "play";
        // Each pass needs an empty folder: Create fails over a file from the pass before, and the
        // disk records only names it saw being made.
        fs::remove_all(dir_);
        fs::create_directories(play);
        PowerCutDisk disk(play);
        int seen = 0;
        disk.CutWhen([&](const PowerCutDisk::Call& c) { return c.kind == point.kind && ++seen == nth; }, seed);
        CutRun run = WriteUntilCut(disk, play);
        if (point.kind == Kind::Link && nth > 1) {
          EXPECT_FALSE(disk.cut());  // only the first write makes the file
          continue;
        }
        ASSERT_TRUE(disk.cut()) << "the writes never reached the cut point";
        Check(disk.folderAtCut(), run);
      }
    }
  }
}

TEST_F(AtomicFilePowerCut, SeededCutsAnywhereLeaveTheOldFileOrTheNewOne) {
  const fs::path play = dir_ / "play";
  long total = 0;
  {
    fs::create_directories(play);
    // With no CutWhen this disk only counts calls. Its block must end before the loop makes its
    // own disks, since each one saves and restores the same shared call table.
    PowerCutDisk disk(play);
    WriteUntilCut(disk, play);
    total = disk.calls();
  }
  ASSERT_GT(total, kCutWrites);
  const uint32_t base = 20261229;
  std::mt19937 pick(base);
  for (uint32_t run = 0; run < 300 && !HasFailure(); ++run) {
    const uint32_t seed = base + run;
    // Call indexes start at 1, hence a range of 1 to total. Each run repeats the counted sequence
    // of calls, so the chosen one is reached.
    const long at = 1 + static_cast<long>(pick() % static_cast<uint32_t>(total));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", cut at call " + std::to_string(at));
    fs::remove_all(dir_);
    fs::create_directories(play);
    PowerCutDisk disk(play);
    disk.CutWhen([at](const PowerCutDisk::Call& c) { return c.index == at; }, seed);
    CutRun played = WriteUntilCut(disk, play);
    ASSERT_TRUE(disk.cut());
    Check(disk.folderAtCut(), played);
  }
}

}  // namespace
}  // namespace engine
