/*
 * Exercises the preference store against real SQLite files in a temporary folder. The usual path
 * is to write through one store, flush, destroy it and open a second one on the same file, because
 * only a fresh open shows what reached the disk rather than what memory still holds. Damage, locks
 * and foreign schemas are produced from outside, with plain file writes or a raw SQLite
 * connection. Results are then read from the store, from the files set aside and from the error
 * lines the fixture gathers. The process-wide store and the background writer are covered at the
 * end.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives each test an empty folder and a log listener. Tests that count errors clear errors_ just
// before the step they measure, since opening a store may already have logged something.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test processes running side by side out of
    // each other's folders.
    dir_ = fs::temp_directory_path() /
           ("prefs-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
    logId_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      // Lower levels are ignored, so a test expecting no errors still passes when the store logs
      // something milder.
      if (level >= LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override {
    // The listener captured this fixture, so it has to go before the fixture does.
    Log::RemoveListener(logId_);
    fs::remove_all(dir_);
  }

  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Matches by prefix, so a "-wal" or "-shm" companion renamed along with the database would be
  // found too; a test that needs the main file alone filters those out.
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) found.push_back(e.path());
    return found;
  }

  fs::path dir_;
  fs::path file_;
  int logId_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(PrefsTest, ValuesKeepTheirTypeAcrossReopen) {
  {
    auto store = PrefsStore::Open(file_);
    EXPECT_TRUE(store->persistent());
    store->SetString("name", "Zoë \"quoted\"\n");
    // An empty string is a stored value, not an absent key: after the reopen HasKey must be true
    // and the fallback must not be used.
    store->SetString("empty", "");
    store->SetInt("level", -42);
    store->SetFloat("volume", 0.1f);
    store->SetString("numberText", "12");
    ASSERT_TRUE(store->Flush());
  }
  auto store = PrefsStore::Open(file_);
  EXPECT_EQ(store->GetString("name"), "Zoë \"quoted\"\n");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "fallback"), "");
  EXPECT_EQ(store->GetInt("level"), -42);
  // Exact equality is meant: the float must come back bit for bit, which a trip through shortened
  // decimal text would not give.
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);
  // A key read as another type than it holds gives the default, not a conversion.
  EXPECT_EQ(store->GetInt("numberText", 7), 7);
  EXPECT_EQ(store->GetString("level", "none"), "none");
  // Even an int read as a float is not widened: the key holds -42 and the caller's 2.5 comes back.
  EXPECT_EQ(store->GetFloat("level", 2.5f), 2.5f);
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetString("missing", "d"), "d");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, ChangesReachStorageOnlyWhenFlushed) {
  {
    auto store = PrefsStore::Open(file_);
    store->SetInt("kept", 1);
    store->SetInt("gone", 2);
    store->SetInt("retyped", 3);
    ASSERT_TRUE(store->Flush());
    // Neither this nor the next change is flushed, and destroying the store does not write them:
    // the next open sees 1 for "kept", not 5.
    store->SetInt("unflushed", 4);
    store->SetInt("kept", 5);
  }
  {
    auto store = PrefsStore::Open(file_);
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("unflushed"));
    store->DeleteKey("gone");
    store->SetString("retyped", "text");
    ASSERT_TRUE(store->Flush());
  }
  auto store = PrefsStore::Open(file_);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetString("retyped"), "text");
  // The text replaced the int under the same key. Getting -1 rather than 3 shows that no old int
  // row survived beside it.
  EXPECT_EQ(store->GetInt("retyped", -1), -1);
}

TEST_F(PrefsTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
  {
    auto store = PrefsStore::Open(file_);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Flush());
    // The wipe and the sets after it go out in one flush, so their order counts: a wipe applied
    // last would take "b" and "c" with it.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("b", 2);  // same value as stored before the wipe: must still be written
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Flush());
  }
  auto store = PrefsStore::Open(file_);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 2);
  EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The text does not begin with SQLite's header string, so the file is rejected as no database at
  // all, unlike the corrupt pages of the next test.
  const std::string garbage = "this is not a database, but somebody's save\n" + std::string(5000, 'x');
  std::ofstream(file_, std::ios::binary) << garbage;

  auto store = PrefsStore::Open(file_);
  EXPECT_TRUE(store->persistent());
  EXPECT_FALSE(store->HasKey("anything"));
  ASSERT_THAT(errors_, ::testing::Not(::testing::IsEmpty()));
  EXPECT_THAT(errors_.front(), HasSubstr(file_.string()));

  auto aside = DamagedFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);

  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(PrefsStore::Open(file_)->GetInt("fresh"), 1);
}

TEST_F(PrefsTest, CorruptPagesAreCaughtAtOpen) {
  {
    auto store = PrefsStore::Open(file_);
    // 400 values of 200 bytes make about 80,000 bytes, enough to spread the table over many pages.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(store->Flush());
  }
  {
    // Fold the log into the main file so the damage lands in what the next open reads.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::string bytes = ReadFile(file_);
  // The overwrite below runs up to byte 12287, so the file must be longer than that for the
  // indexing to stay in range.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // With 4096-byte pages, page 1 stays whole, so the header and schema still read as a database
  // and only a check of the contents finds the damage. Bytes 4104 to 12287 are overwritten, which
  // is pages 2 and 3 except for the first 8 bytes of page 2.
  for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = '\x5a';  // scribble over b-tree pages
  std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;

  auto store = PrefsStore::Open(file_);
  EXPECT_FALSE(errors_.empty());
  EXPECT_EQ(DamagedFiles().size(), 1u);
  EXPECT_FALSE(store->HasKey("key1"));
  store->SetInt("fresh", 1);
  EXPECT_TRUE(store->Flush());
}

// A second connection to the store file, holding it as another process would.
struct OtherWriter {
  // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
  // cannot be used in a constructor.
  explicit OtherWriter(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
  ~OtherWriter() { sqlite3_close(db); }
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  sqlite3* db = nullptr;
};

// Held files are tested with a short wait: the outcome is the same as after the full one.
constexpr int kShortBusyTimeoutMs = 20;

TEST_F(PrefsTest, FileHeldByAnotherProcessIsLeftAlone) {
  {
    auto store = PrefsStore::Open(file_);
    store->SetInt("mine", 1);
    ASSERT_TRUE(store->Flush());
  }
  OtherWriter other(file_);
  // In write-ahead mode an exclusive transaction still lets others read. Going back to a rollback
  // journal makes the lock below shut out readers as well, so the store cannot even load its
  // values.
  other.Exec("PRAGMA journal_mode=DELETE");
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

  auto store = PrefsStore::Open(file_, kShortBusyTimeoutMs);
  EXPECT_FALSE(store->persistent());
  // A held file is not a damaged one; renaming it would pull it from under the process using it.
  EXPECT_TRUE(DamagedFiles().empty());
  ASSERT_FALSE(errors_.empty());
  EXPECT_THAT(errors_.front(), HasSubstr("is held by another process"));

  other.Exec("ROLLBACK");
  store.reset();
  EXPECT_EQ(PrefsStore::Open(file_)->GetInt("mine"), 1);
}

TEST_F(PrefsTest, AFlushWhileAnotherProcessWritesFailsAndKeepsItsChanges) {
  auto store = PrefsStore::Open(file_, kShortBusyTimeoutMs);
  ASSERT_TRUE(store->persistent());
  OtherWriter other(file_);
  // Takes the write lock only. The store is already open, so the lock is met first by its flush.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  store->SetInt("level", 4);
  EXPECT_FALSE(store->Flush());
  ASSERT_FALSE(errors_.empty());
  EXPECT_THAT(errors_.back(), HasSubstr("failed: database is locked"));

  other.Exec("ROLLBACK");
  EXPECT_TRUE(store->Flush()) << "the change stayed pending";
  store.reset();
  EXPECT_EQ(PrefsStore::Open(file_)->GetInt("level"), 4);
}

// Files another program made, or one that changed them: a foreign schema is set aside at open like damage.
TEST_F(PrefsTest, AForeignSchemaIsSetAsideAndTheStoreStartsFresh) {
  // Each schema would break the store in its own way: an integer key column, a column type that
  // turns numeric text into integers, a length check, a trigger that refuses inserts, and an extra
  // index.
  const char* foreign[] = {
      "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value)",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER) WITHOUT ROWID",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value CHECK(length(value) < 4)) WITHOUT ROWID",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; CREATE INDEX byValue ON prefs(value)",
  };
  for (const char* schema : foreign) {
    SCOPED_TRACE(schema);
    // Starting each round from an empty folder keeps the count of files set aside at one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      OtherWriter maker(file_);
      ASSERT_EQ(maker.Exec(schema), SQLITE_OK);
      // Where the key column is TEXT, SQLite stores this key as "1", the key looked up below to
      // show that no foreign row was taken over.
      maker.Exec("INSERT INTO prefs(key, value) VALUES(1, 2)");  // the trigger refuses it: the table stays empty
    }
    errors_.clear();
    auto store = PrefsStore::Open(file_);
    ASSERT_TRUE(store->persistent());
    ASSERT_FALSE(errors_.empty());
    EXPECT_THAT(errors_.front(), HasSubstr("cannot be used"));
    EXPECT_EQ(DamagedFiles().size(), 1u) << "the other program's file is kept";
    EXPECT_FALSE(store->HasKey("1"));

    store->SetString("name", "a text longer than four");
    store->SetInt("level", 7);
    EXPECT_TRUE(store->Flush()) << "every flush of the session works in the fresh file";
    store.reset();
    auto again = PrefsStore::Open(file_);
    EXPECT_EQ(again->GetString("name"), "a text longer than four");
    EXPECT_EQ(again->GetInt("level"), 7);
  }
}

TEST_F(PrefsTest, AnEntryTheFileRefusesIsDroppedByNameAndTheRestWritten) {
  auto store = PrefsStore::Open(file_);
  ASSERT_TRUE(store->persistent());
  {
    // Changed under the open store, past its check at open.
    OtherWriter other(file_);
    // RAISE(ABORT) undoes only the failing insert and leaves the transaction open, so the other
    // entries can still be committed.
    ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
  }
  store->SetInt("good", 1);
  store->SetInt("bad", 2);
  store->SetString("also good", "x");
  errors_.clear();
  EXPECT_FALSE(store->Flush()) << "it did not write everything";
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("\"bad\" was not saved"));
  EXPECT_THAT(errors_[0], HasSubstr("refused"));
  EXPECT_FALSE(store->Flush()) << "nor does a later flush while the key is unwritten";
  EXPECT_EQ(store->GetInt("bad"), 2) << "the game keeps the value for this session";
  store.reset();
  {
    auto onDisk = PrefsStore::Open(file_);  // the file now has a foreign trigger: it is set aside
    EXPECT_EQ(onDisk->GetInt("good"), 0);
  }
  auto aside = DamagedFiles();
  std::erase_if(aside, [](const fs::path& p) { return p.string().ends_with("-wal") || p.string().ends_with("-shm"); });
  ASSERT_EQ(aside.size(), 1u);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(aside[0].c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  // Read with plain SQLite, since opening this file as a store would set it aside again. "bad"
  // would sort between the two expected keys.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(key, '|') FROM (SELECT key FROM prefs ORDER BY key)", -1,
                               &count, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // The text belongs to the statement, so it is compared before the finalize.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(count, 0)), "also good|good");
  sqlite3_finalize(count);
  sqlite3_close(db);
}

TEST_F(PrefsTest, ARefusalThatEndsTheTransactionKeepsEveryChangePending) {
  auto store = PrefsStore::Open(file_);
  {
    OtherWriter other(file_);
    // RAISE(ROLLBACK) ends the whole transaction, undoing any insert made before it. The store may
    // therefore count nothing as saved, not even "good".
    ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' "
                         "BEGIN SELECT RAISE(ROLLBACK, 'all of it'); END"),
              SQLITE_OK);
  }
  store->SetInt("good", 1);
  store->SetInt("bad", 2);
  errors_.clear();
  EXPECT_FALSE(store->Flush());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("failed: "));
  {
    OtherWriter other(file_);
    // The trigger must go for the last open too: with it in place the file would be set aside as
    // foreign and both values would read as 0.
    ASSERT_EQ(other.Exec("DROP TRIGGER refuse"), SQLITE_OK);
  }
  EXPECT_TRUE(store->Flush()) << "both changes were still pending";
  store.reset();
  auto again = PrefsStore::Open(file_);
  EXPECT_EQ(again->GetInt("good"), 1);
  EXPECT_EQ(again->GetInt("bad"), 2);
}

TEST_F(PrefsTest, NaNIsRefusedAndTheSameValueIsNoChange) {
  auto store = PrefsStore::Open(file_);
  store->SetFloat("speed", 1.5f);
  ASSERT_TRUE(store->Flush());
  errors_.clear();
  store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  // A negative NaN on a key that does not exist: the sign must not slip past the refusal, and the
  // refusal must not create the key.
  store->SetFloat("fresh", -std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_THAT(errors_[0], HasSubstr("\"speed\" not set: NaN"));
  EXPECT_EQ(store->GetFloat("speed"), 1.5f);
  EXPECT_FALSE(store->HasKey("fresh"));

  // Nothing pending: a flush with a file held elsewhere still succeeds, for it has nothing to write.
  store->SetFloat("speed", 1.5f);
  OtherWriter other(file_);
  // With the write lock held elsewhere a flush that tried to write would fail, so success below
  // proves that the file was not needed.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  store->SetFloat("speed", 1.5f);
  EXPECT_TRUE(store->Flush());
  other.Exec("ROLLBACK");
  store.reset();
  EXPECT_EQ(PrefsStore::Open(file_)->GetFloat("speed"), 1.5f);
}

TEST_F(PrefsTest, WithoutStorageTheStoreWorksInMemoryAndFlushReports) {
  // A plain file in the folder's place makes the path impossible to create or open, even for a
  // user whom permission bits would not stop.
  std::ofstream(dir_ / "blocker") << "a file where a folder should be";
  auto store = PrefsStore::Open(dir_ / "blocker" / "prefs.sqlite");
  EXPECT_FALSE(store->persistent());
  store->SetInt("level", 3);
  EXPECT_EQ(store->GetInt("level"), 3);
  errors_.clear();
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(PrefsTest, ProcessWideStoreFollowsOpen) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetString("lastDT", "2024-01-02 03:04:05");
  PlayerPrefs::SetFloat("music", 0.5f);
  EXPECT_TRUE(PlayerPrefs::HasKey("lastDT"));
  PlayerPrefs::Close();  // flushes
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetString("lastDT"), "2024-01-02 03:04:05");
  EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.5f);
  PlayerPrefs::DeleteKey("music");
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_FALSE(PrefsStore::Open(file_)->HasKey("music"));
}

TEST_F(PrefsTest, ProcessWideStoreLivesInTheDataFolderForOneRun) {
  // Set before the first use of the store, because the default path is taken from the data folder
  // when the store opens itself.
  Application::SetPersistentDataPath(dir_ / "data");
  {
    App app;
    PlayerPrefs::SetInt("DataUserSave", 8);  // never flushed by the game: the app's teardown does it
    EXPECT_EQ(PlayerPrefs::store().path(), dir_ / "data" / "prefs.sqlite");
  }
  EXPECT_EQ(PrefsStore::Open(dir_ / "data" / "prefs.sqlite")->GetInt("DataUserSave"), 8);
  Application::SetPersistentDataPath(dir_ / "other");
  App app;
  // A second run in the same process must open the new folder's file; finding the key would mean
  // that the first run's store had outlived its App.
  EXPECT_FALSE(PlayerPrefs::HasKey("DataUserSave"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What another reader of the file sees now.
std::optional<int> OnDisk(const std::filesystem::path& file, const char* key) {
  // Opens a second store beside the one under test, so its answer comes from the file and not from
  // the other store's memory. An absent key gives nullopt, which keeps it apart from a stored 0.
  auto other = PrefsStore::Open(file);
  if (!other->HasKey(key)) return std::nullopt;
  return other->GetInt(key);
}

TEST_F(PrefsTest, ChangesMadeWhileHeldReachTheDiskTogetherWhenTheHoldEnds) {
  auto store = PrefsStore::Open(file_);
  store->SetInt("grant", 1);
  store->HoldBackground();
  store->FlushInBackground();  // asked for inside the hold: it waits
  store->SetInt("delivered", 1);
  store->FlushInBackground();
  // Must return although two requests are waiting behind the hold; if it waited for those, the
  // test would hang here.
  store->WaitForBackground();
  EXPECT_FALSE(OnDisk(file_, "grant")) << "no flush starts while held";
  EXPECT_FALSE(OnDisk(file_, "delivered"));
  store->ReleaseBackground();
  // The release only lets the writer thread begin; without this wait the checks could read the
  // file before the commit.
  store->WaitForBackground();
  EXPECT_EQ(OnDisk(file_, "grant"), 1);
  EXPECT_EQ(OnDisk(file_, "delivered"), 1);
}

}  // namespace
}  // namespace engine
