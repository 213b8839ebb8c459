// Power cuts during play: a scripted series of saves like the first hour's (the start writing every record and its
// last good copy, then a flush a second of the board, the player and one other record, a damaged record set
// aside and restored from its copy on the way) is cut at chosen moments, and the folder the disk was left with is
// opened as the next start opens it. Every time the file passes its integrity check, nothing is set aside, and
// the store reads as one whole flush, never older than the last flush that ended before the cut.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/testing/PowerCutFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::PowerCutFiles;

// The records of the first hour, by size: the board's is the large one, as in play.
struct CutRecord {
  const char* key;
  int bytes;
};
constexpr CutRecord kCutRecords[] = {{"DataUserSave", 900},     {"DataMapSave", 48000},   {"DataMapTileSave", 16000},
                                     {"QuestDataSave", 2500},   {"GameOrderDataSave", 1800}, {"DataGuideSave", 300},
                                     {"ShipDataSave", 1200},    {"DataStorageSave", 3000}};
constexpr int kCutSteps = 120;
constexpr int kRestoreStep = 30;  // QuestDataSave turns out damaged: set aside, restored from its copy
constexpr const char* kStepKey = "step";

std::string CutRecordText(int record, int step) {
  std::string text = "{\"step\":" + std::to_string(step) + ",\"key\":\"" + kCutRecords[record].key + "\",\"body\":\"";
  // Runs of one letter, each step's different, so a page from another step never reads as this one's.
  for (int i = 0; static_cast<int>(text.size()) < kCutRecords[record].bytes; ++i)
    text.append(61, static_cast<char>('a' + (step * 7 + record * 3 + i) % 26));
  return text + "\"}";
}

using CutValues = std::map<std::string, std::string>;

// One second of play: the keys it changes.
CutValues CutStep(int step, const CutValues& before) {
  CutValues changes;
  auto set = [&](int record) { changes[kCutRecords[record].key] = CutRecordText(record, step); };
  if (step == 0) {
    for (int r = 0; r < static_cast<int>(std::size(kCutRecords)); ++r) {
      set(r);
      changes[std::string(kCutRecords[r].key) + ".previous"] = CutRecordText(r, 0);
    }
  } else if (step == kRestoreStep) {
    changes["QuestDataSave.corrupt"] = "{\"step\":" + std::to_string(step) + ",\"ke";
    changes["QuestDataSave"] = before.at("QuestDataSave.previous");
  } else {
    set(0);
    set(1);
    set(2 + step % 6);
  }
  changes[kStepKey] = std::to_string(step);
  return changes;
}

struct CutOutcome {
  bool cut = false;
  int lastSaved = -1;    // the last step whose flush ended before the cut
  int inFlight = -1;     // the step being written when the cut came
  std::vector<CutValues> afterStep;
};

class PrefsPowerCut : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("prefs-powercut-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Play() const { return dir_ / "play" / PlayerPrefs::kFileName; }

  // Plays the script until `files` cuts the power; `step_` tells the cut rule where play is.
  CutOutcome PlayUntilCut(PowerCutFiles& files) {
    fs::remove_all(dir_);
    fs::create_directories(Play().parent_path());
    CutOutcome out;
    CutValues values;
    auto store = PrefsStore::Open(Play());
    EXPECT_TRUE(store->persistent());
    for (step_ = 0; step_ < kCutSteps && !files.cut(); ++step_) {
      for (auto& [key, text] : CutStep(step_, values)) {
        values[key] = text;
        store->SetString(key, text);
      }
      out.afterStep.push_back(values);
      out.inFlight = step_;
      const bool saved = store->Flush();
      if (!files.cut()) {
        EXPECT_TRUE(saved) << "step " << step_;
        out.lastSaved = step_;
      }
    }
    store.reset();  // closing checkpoints the log: a cut may come there too
    out.cut = files.cut();
    return out;
  }

  // Opens the folder the cut left as the next start does and checks it against what was saved.
  void CheckNextStart(const PowerCutFiles& files, const CutOutcome& played) {
    const fs::path next = dir_ / "next";
    PowerCutFiles::Restore(files.diskAtCut(), next);
    const fs::path file = next / PlayerPrefs::kFileName;
    if (fs::exists(file)) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      std::string verdict;
      sqlite3_exec(
          db, "PRAGMA integrity_check",
          [](void* out, int, char** row, char**) {
            *static_cast<std::string*>(out) += row[0] ? row[0] : "";
            return 0;
          },
          &verdict, nullptr);
      sqlite3_close(db);
      EXPECT_EQ(verdict, "ok");
    }
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(store->persistent());
    for (auto& entry : fs::directory_iterator(next))
      EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
          << "a whole store was set aside: " << entry.path();
    if (!store->HasKey(kStepKey)) {
      EXPECT_EQ(played.lastSaved, -1) << "saved steps were lost";
      return;
    }
    const int step = std::stoi(store->GetString(kStepKey));
    EXPECT_GE(step, played.lastSaved) << "a flush that had ended was lost";
    ASSERT_LE(step, played.inFlight);
    for (auto& [key, text] : played.afterStep[static_cast<size_t>(step)])
      EXPECT_EQ(store->GetString(key), text) << key << " is not as step " << step << " saved it";
  }

  fs::path dir_;
  int step_ = 0;
};

bool IsLog(const std::string& file) { return file.ends_with("-wal"); }
bool IsMain(const std::string& file) { return file.ends_with(PlayerPrefs::kFileName); }

struct CutPoint {
  const char* name;
  std::function<bool(const PowerCutFiles::Op&, int step, int nthOfStep)> when;
};

TEST_F(PrefsPowerCut, EveryCutPointLeavesAWholeStoreWithEveryFlushThatEnded) {
  using Kind = PowerCutFiles::Kind;
  const CutPoint points[] = {
      {"at the first start, while the file is made",
       [](auto& op, int step, int n) { return step == 0 && op.kind == Kind::Write && n == 3; }},
      {"during a flush, a few pages into the log",
       [](auto& op, int step, int n) { return step == 40 && op.kind == Kind::Write && IsLog(op.file) && n == 5; }},
      {"between a flush's writes and their sync",
       [](auto& op, int step, int) { return step == 41 && op.kind == Kind::Sync && IsLog(op.file); }},
      {"during a checkpoint, pages half copied into the file",
       [](auto& op, int step, int) { return step > 0 && op.kind == Kind::Write && IsMain(op.file); }},
      {"at a checkpoint's end, before the file's sync",
       [](auto& op, int step, int) { return step > 0 && op.kind == Kind::Sync && IsMain(op.file); }},
      {"in the flush after a checkpoint, the log started over",
       [](auto& op, int step, int n) { return step > 90 && op.kind == Kind::Write && IsLog(op.file) && n == 2; }},
      {"mid-restore of a set-aside record",
       [](auto& op, int step, int n) {
         return step == kRestoreStep && op.kind == Kind::Write && IsLog(op.file) && n == 2;
       }},
      {"just after a flush's sync, before the next",
       [](auto& op, int step, int n) { return step == 61 && op.kind == Kind::Write && n == 1; }},
  };
  for (const CutPoint& point : points) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(point.name) + ", seed " + std::to_string(seed));
      PowerCutFiles files;
      int stepSeen = -1, nth = 0;
      files.CutWhen(
          [&](const PowerCutFiles::Op& op) {
            if (step_ != stepSeen) stepSeen = step_, nth = 0;
            return point.when(op, step_, ++nth);
          },
          seed);
      CutOutcome played = PlayUntilCut(files);
      ASSERT_TRUE(played.cut) << "the script never reached the cut point";
      CheckNextStart(files, played);
    }
  }
}

// A few hundred cuts anywhere in the script, each change since the last sync kept or dropped at random.
TEST_F(PrefsPowerCut, SeededCutsAnywhereLeaveAWholeStore) {
  long total = 0;
  {
    PowerCutFiles files;
    PlayUntilCut(files);
    total = files.ops();
  }
  ASSERT_GT(total, kCutSteps);
  const uint32_t base = 20261229;
  std::mt19937 pick(base);
  for (uint32_t run = 0; run < 300; ++run) {
    const uint32_t seed = base + run;
    const long at = 1 + static_cast<long>(pick() % static_cast<uint32_t>(total));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", cut at operation " + std::to_string(at));
    PowerCutFiles files;
    files.CutWhen([at](const PowerCutFiles::Op& op) { return op.index == at; }, seed);
    CutOutcome played = PlayUntilCut(files);
    ASSERT_TRUE(played.cut);
    CheckNextStart(files, played);
    if (HasFailure()) break;
  }
}

// The frame's save returns while the writer thread is inside the sync, and everything the frame asks of the store
// meanwhile answers: a store that made the frame wait would never get here, the sync being held until the end.
TEST_F(PrefsPowerCut, TheFrameNeverWaitsForASync) {
  fs::create_directories(Play().parent_path());
  PowerCutFiles files;
  auto store = PrefsStore::Open(Play());
  store->SetString("DataMapSave", "{\"pieces\":[1]}");
  ASSERT_TRUE(store->Flush());

  files.HoldSyncOffThread(std::this_thread::get_id());
  store->SetString("DataMapSave", "{\"pieces\":[1,2]}");
  store->FlushInBackground();
  ASSERT_NE(files.WaitForHeldSync(), std::thread::id()) << "the frame waited for the disk's sync";
  EXPECT_FALSE(files.frameSynced());

  store->SetString("DataUserSave", "{\"exp\":5}");
  EXPECT_EQ(store->GetString("DataMapSave"), "{\"pieces\":[1,2]}");
  EXPECT_TRUE(store->HasKey("DataUserSave"));
  EXPECT_TRUE(store->persistent());
  EXPECT_FALSE(store->WaitingToRetry());
  EXPECT_EQ(store->TakeNotice(), PrefsNotice::None);
  store->FlushInBackground();  // taken by the writer once it is free
  files.ReleaseSync();
  store->WaitForBackground();
  store.reset();

  auto again = PrefsStore::Open(Play());
  EXPECT_EQ(again->GetString("DataMapSave"), "{\"pieces\":[1,2]}");
  EXPECT_EQ(again->GetString("DataUserSave"), "{\"exp\":5}");
}

}  // namespace
}  // namespace engine
