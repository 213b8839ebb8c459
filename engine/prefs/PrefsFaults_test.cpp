// The store against files that fail: a disk that fills, a file that turns read-only, reads that fail, a file
// another process holds, and one that is damaged. Faults come from a file layer put in front of SQLite's own,
// so every case runs on any machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/testing/SmallFileSystem.h"
#include "engine/prefs/testing/SqliteFileLayer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// SQLite's default file layer with faults switched on and off by the test.
class FaultyFiles final : public testing::SqliteFileLayer {
 public:
  enum class Fault { None, Full, ReadOnly, ReadError };

  FaultyFiles() : SqliteFileLayer("faulty") {}

  void Set(Fault fault) { fault_ = fault; }

 private:
  int OpenFlags(int flags) override {
    // What the default layer does when the file refuses writing: it opens for reading and says so.
    if (fault_ == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE))
      return (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    return flags;
  }
  int Read(File& f, void* out, int n, sqlite3_int64 at) override {
    if (fault_ == Fault::ReadError) return SQLITE_IOERR_READ;
    return SqliteFileLayer::Read(f, out, n, at);
  }
  int Write(File& f, const void* data, int n, sqlite3_int64 at) override {
    if (fault_ == Fault::Full) return SQLITE_FULL;
    return SqliteFileLayer::Write(f, data, n, at);
  }
  int ShmMap(File& f, int page, int size, int extend, void volatile** out) override {
    // A full disk cannot grow the shared index either.
    if (fault_ == Fault::Full && extend) return SQLITE_IOERR_SHMSIZE;
    return SqliteFileLayer::ShmMap(f, page, size, extend, out);
  }

  Fault fault_ = Fault::None;
};

class PrefsFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("prefs-faults-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
    logId_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override {
    Log::RemoveListener(logId_);
    fs::remove_all(dir_);
  }

  // A store file holding a player's progress, closed cleanly.
  void WriteProgress() {
    auto store = PrefsStore::Open(file_);
    store->SetInt("level", 12);
    store->SetString("DataMapSave", "{\"pieces\":[1,2,3]}");
    ASSERT_TRUE(store->Flush());
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Aside() const {
    std::vector<std::string> found;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path().string());
    return found;
  }

  FaultyFiles files_;  // made before any store, gone after the last
  fs::path dir_, file_;
  int logId_ = 0;
  std::vector<std::string> errors_;
};

// A second connection holding the file as another process would.
struct Holder {
  explicit Holder(const fs::path& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    held = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  void Release() {
    if (db) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }
  ~Holder() { Release(); }
  sqlite3* db = nullptr;
  bool held = false;
};

struct OpenCase {
  const char* name;
  FaultyFiles::Fault fault;
  bool held;             // another process holds the file while the session starts
  bool damaged;          // the file is no database
  bool setAside;         // the file is renamed aside
  int levelInSession;    // what the session reads for the player's level
  PrefsNotice notice;    // what the player hears
  int levelAfter;        // the level stored once the trouble is gone and the session flushed
};

TEST_F(PrefsFaults, OnlyDamageSetsAFileAsideAndEveryOtherFailureKeepsItAndSavesLater) {
  using F = FaultyFiles::Fault;
  const OpenCase cases[] = {
      {"full disk", F::Full, false, false, false, 12, PrefsNotice::OutOfSpace, 13},
      {"read-only file", F::ReadOnly, false, false, false, 12, PrefsNotice::CannotWrite, 13},
      {"read errors", F::ReadError, false, false, false, 0, PrefsNotice::CannotWrite, 12},
      {"held by another process", F::None, true, false, false, 0, PrefsNotice::InUse, 12},
      {"not a database", F::None, false, true, true, 0, PrefsNotice::None, 1},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.damaged) {
      std::ofstream(file_, std::ios::binary) << "a save another program wrote" << std::string(3000, 'x');
    } else {
      WriteProgress();
    }
    std::optional<Holder> holder;
    if (c.held) {
      holder.emplace(file_);
      ASSERT_TRUE(holder->held);
    }
    const std::string before = Bytes(file_);
    errors_.clear();

    std::unique_ptr<PrefsStore> store;
    {
      files_.Set(c.fault);
      store = PrefsStore::Open(file_, 20);
      EXPECT_EQ(store->GetInt("level"), c.levelInSession);
      // The session plays on: its change waits while the trouble lasts.
      store->SetInt("level", store->GetInt("level") + 1);
      store->SetInt("session", 1);
      const bool saved = store->Flush();
      EXPECT_EQ(saved, c.damaged) << "only the fresh store of a damaged file saves at once";
      EXPECT_EQ(store->TakeNotice(), c.notice);
      EXPECT_EQ(store->TakeNotice(), PrefsNotice::None) << "told once";
      EXPECT_EQ(store->Flush(), c.damaged);
      EXPECT_EQ(store->TakeNotice(), PrefsNotice::None) << "a second failed save says nothing new";

      EXPECT_EQ(Aside().size(), c.setAside ? 1u : 0u);
      if (!c.setAside) {
        EXPECT_EQ(Bytes(file_), before) << "the file is left as it was";
        EXPECT_FALSE(errors_.empty());
      }
    }
    files_.Set(FaultyFiles::Fault::None);
    holder.reset();

    // The trouble is over: the next save point writes what waited.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->TakeNotice(), c.notice == PrefsNotice::None ? PrefsNotice::None : PrefsNotice::SavedAgain);
    store.reset();
    auto again = PrefsStore::Open(file_);
    EXPECT_EQ(again->GetInt("level"), c.levelAfter);
    EXPECT_EQ(again->GetInt("session"), 1) << "the session's own keys are written";
    if (!c.damaged) {
      EXPECT_EQ(again->GetString("DataMapSave"), "{\"pieces\":[1,2,3]}");
    }
  }
}

TEST_F(PrefsFaults, AFullDiskDuringPlayIsToldOnceAndEverythingPendingIsWrittenWhenSpaceReturns) {
  auto store = PrefsStore::Open(file_);
  store->SetInt("coins", 10);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(store->TakeNotice(), PrefsNotice::None);
  {
    files_.Set(FaultyFiles::Fault::Full);
    for (int save = 0; save < 3; ++save) {
      store->SetInt("coins", 11 + save);
      store->SetString("record" + std::to_string(save), "x");
      EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(store->TakeNotice(), PrefsNotice::OutOfSpace);
    EXPECT_EQ(store->TakeNotice(), PrefsNotice::None);
    EXPECT_THAT(errors_.back(), HasSubstr("failed"));
    files_.Set(FaultyFiles::Fault::None);
  }
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->TakeNotice(), PrefsNotice::SavedAgain);
  store.reset();
  auto again = PrefsStore::Open(file_);
  EXPECT_EQ(again->GetInt("coins"), 13);
  for (int save = 0; save < 3; ++save) EXPECT_EQ(again->GetString("record" + std::to_string(save)), "x");
}

// The frame's saves go through the writer thread: a failure there is told and kept pending exactly as a
// waited-for flush's.
TEST_F(PrefsFaults, ABackgroundFlushOnAFullDiskIsToldOnceAndWrittenWhenSpaceReturns) {
  auto store = PrefsStore::Open(file_);
  files_.Set(FaultyFiles::Fault::Full);
  store->SetInt("coins", 11);
  store->FlushInBackground();
  store->WaitForBackground();
  EXPECT_TRUE(store->WaitingToRetry());
  EXPECT_EQ(store->TakeNotice(), PrefsNotice::OutOfSpace);
  ASSERT_FALSE(errors_.empty());
  EXPECT_THAT(errors_.back(), HasSubstr("failed"));
  files_.Set(FaultyFiles::Fault::None);
  store->FlushInBackground();
  store->WaitForBackground();
  EXPECT_FALSE(store->WaitingToRetry());
  EXPECT_EQ(store->TakeNotice(), PrefsNotice::SavedAgain);
  store.reset();
  EXPECT_EQ(PrefsStore::Open(file_)->GetInt("coins"), 11);
}

TEST_F(PrefsFaults, AStoreThatCannotBeCreatedLeavesNoEmptyFile) {
  {
    files_.Set(FaultyFiles::Fault::Full);
    auto store = PrefsStore::Open(file_);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->TakeNotice(), PrefsNotice::OutOfSpace);
  }
  EXPECT_FALSE(fs::exists(file_)) << "an empty file would later stand for the player's store";
  EXPECT_TRUE(Aside().empty());
}

TEST_F(PrefsFaults, AValueLongerThanTheFileTakesFailsItsFlushByName) {
  auto store = PrefsStore::Open(file_);
  store->SetValueLimit(1000);
  EXPECT_EQ(store->valueLimit(), 1000u);
  store->SetString("DataMapSave", std::string(1001, 'p'));
  store->SetString(std::string(1001, 'k'), "v");
  store->SetInt("level", 3);
  errors_.clear();
  EXPECT_FALSE(store->Flush());
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_THAT(errors_, ::testing::Contains(HasSubstr("\"DataMapSave\" was not saved")));
  EXPECT_THAT(errors_, ::testing::Contains(HasSubstr("1001 bytes long")));
  store.reset();
  auto again = PrefsStore::Open(file_);
  EXPECT_EQ(again->GetInt("level"), 3) << "the rest was written";
  EXPECT_FALSE(again->HasKey("DataMapSave"));
}

// On a real disk that is full, a store that opens never maps a shared index whose pages the disk cannot back.
TEST(PrefsFullDisk, AFullDiskKeepsTheStoreAndItsFileAndMapsNoSharedIndex) {
  testing::SmallFileSystem disk("prefs");
  if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
  const fs::path file = disk.root() / "prefs.sqlite";
  {
    auto store = PrefsStore::Open(file);
    store->SetInt("level", 12);
    ASSERT_TRUE(store->Flush());
  }
  disk.Fill();
  {
    auto store = PrefsStore::Open(file);
    EXPECT_FALSE(fs::exists(file.string() + "-shm")) << "no shared index on a full disk";
    EXPECT_EQ(store->GetInt("level"), 12);
    store->SetInt("level", 13);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->TakeNotice(), PrefsNotice::OutOfSpace);
    for (auto& e : fs::directory_iterator(disk.root()))
      EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << e.path();
    disk.Free();
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->TakeNotice(), PrefsNotice::SavedAgain);
  }
  EXPECT_EQ(PrefsStore::Open(file)->GetInt("level"), 13);
}

// What a player who frees space and then stops playing needs: the frame loop writes the waiting changes on its
// own, a few seconds after the space comes back, and stops trying once they are written.
void ExpectTimedRetryWrites(const fs::path& file, const std::function<void()>& fill, const std::function<void()>& free,
                            const std::vector<std::string>& errors) {
  {
    App app;
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("level", 12);
    ASSERT_TRUE(PlayerPrefs::Save());
    fill();
    PlayerPrefs::SetInt("level", 13);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::TakeNotice(), PrefsNotice::OutOfSpace);
    EXPECT_TRUE(PlayerPrefs::store().WaitingToRetry());
    const size_t told = errors.size();
    app.RunFor(PlayerPrefs::kRetrySeconds * 2.5);  // retried twice on the full disk
    PlayerPrefs::store().WaitForBackground();  // the retries are the writer thread's
    EXPECT_TRUE(PlayerPrefs::store().WaitingToRetry());
    EXPECT_EQ(errors.size(), told) << "a retry that fails for the same reason says nothing new";

    free();
    app.RunFor(PlayerPrefs::kRetrySeconds * 0.5);  // not yet due
    PlayerPrefs::store().WaitForBackground();
    EXPECT_TRUE(PlayerPrefs::store().WaitingToRetry());
    app.RunFor(PlayerPrefs::kRetrySeconds);
    PlayerPrefs::store().WaitForBackground();
    EXPECT_FALSE(PlayerPrefs::store().WaitingToRetry());
    EXPECT_EQ(PlayerPrefs::TakeNotice(), PrefsNotice::SavedAgain);
    // Read while the session still runs: what the retry wrote, not what closing would.
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("level"), 13);
    PlayerPrefs::Close();
  }
  EXPECT_EQ(PrefsStore::Open(file)->GetInt("level"), 13);
}

TEST_F(PrefsFaults, TheFrameLoopRetriesAFailedSaveUntilTheDiskTakesIt) {
  ExpectTimedRetryWrites(
      file_, [this] { files_.Set(FaultyFiles::Fault::Full); }, [this] { files_.Set(FaultyFiles::Fault::None); },
      errors_);
}

TEST_F(PrefsFaults, TheFrameLoopRetriesOnARealFullDiskOnceSpaceIsFreed) {
  testing::SmallFileSystem disk("prefs-retry");
  if (!disk.whyNot().empty()) GTEST_SKIP() << disk.whyNot();
  ExpectTimedRetryWrites(disk.root() / "prefs.sqlite", [&] { disk.Fill(); }, [&] { disk.Free(); }, errors_);
}

TEST_F(PrefsFaults, NothingIsRetriedWithoutAFailedSaveOrOnceNothingWaits) {
  App app;
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("level", 12);
  EXPECT_FALSE(PlayerPrefs::store().WaitingToRetry()) << "changes not yet flushed wait for the owner's save";
  app.RunFor(PlayerPrefs::kRetrySeconds * 2);
  EXPECT_FALSE(PrefsStore::Open(file_)->HasKey("level")) << "only the owner's save writes what never failed";
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::store().WaitingToRetry());
  PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine
