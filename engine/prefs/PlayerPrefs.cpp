#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

// The store's own types sit outside the anonymous namespace, as PrefsStore::Impl, which holds them, does.
struct PrefsKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Why a file could not be used. Only damage sets it aside; every other kind leaves it as it is.
enum class PrefsFailure { None, Damaged, Busy, Full, ReadOnly, Io, CannotOpen };

namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value, PrefsKeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>>;

#define PREFS_TABLE "prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS " PREFS_TABLE;
// The table as SQLite keeps its text once made by kSchema; a file whose schema says anything else (other key or
// value types, CHECK constraints, triggers, indexes, other objects) was made by something else.
constexpr std::string_view kTableSql = "CREATE TABLE " PREFS_TABLE;
#undef PREFS_TABLE

std::string SqliteError(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db) {
    const char* detail = sqlite3_errmsg(db);
    if (detail && text != detail) text += std::string(": ") + detail;
  }
  return text;
}

bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string TimeTag() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool SpaceIsShort(const fs::path& folder) {
  struct statvfs fsInfo{};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &fsInfo) != 0) return false;
  return static_cast<uint64_t>(fsInfo.f_bavail) * fsInfo.f_frsize < PrefsStore::kLowSpaceBytes;
}

PrefsFailure Classify(int rc, const fs::path& folder) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return PrefsFailure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return PrefsFailure::Busy;
    case SQLITE_FULL: return PrefsFailure::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return PrefsFailure::ReadOnly;
    case SQLITE_CANTOPEN: return SpaceIsShort(folder) ? PrefsFailure::Full : PrefsFailure::CannotOpen;
    default: return SpaceIsShort(folder) ? PrefsFailure::Full : PrefsFailure::Io;  // I/O errors, and anything else
  }
}

const char* Describe(PrefsFailure f) {
  switch (f) {
    case PrefsFailure::Full: return "the disk is full";
    case PrefsFailure::ReadOnly: return "it cannot be written";
    case PrefsFailure::Busy: return "another process holds it";
    case PrefsFailure::CannotOpen: return "it cannot be opened";
    default: return "it cannot be read or written";
  }
}

PrefsNotice NoticeFor(PrefsFailure f) {
  switch (f) {
    case PrefsFailure::None: return PrefsNotice::None;
    case PrefsFailure::Full: return PrefsNotice::OutOfSpace;
    case PrefsFailure::Busy: return PrefsNotice::InUse;
    default: return PrefsNotice::CannotWrite;
  }
}

// A path as the path part of a file: address, with the characters that address gives meaning to escaped.
std::string UriPath(const fs::path& p) {
  std::string out;
  for (unsigned char c : fs::absolute(p).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The shared-memory index could not be made or mapped: the same file may still open with it in memory.
bool IsIndexFailure(int extended) {
  return extended == SQLITE_IOERR_SHMOPEN || extended == SQLITE_IOERR_SHMSIZE || extended == SQLITE_IOERR_SHMMAP ||
         extended == SQLITE_IOERR_SHMLOCK || extended == SQLITE_READONLY_CANTINIT ||
         extended == SQLITE_READONLY_CANTLOCK;
}

struct OpenFailure {
  std::string message;
  PrefsFailure kind = PrefsFailure::None;
  int extended = SQLITE_OK;
};

// Every row of an open store file.
int ReadValues(sqlite3* db, ValueMap& into) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER:
        into[std::move(key)] = static_cast<int>(sqlite3_column_int64(select, 1));
        break;
      case SQLITE_FLOAT:
        into[std::move(key)] = static_cast<float>(sqlite3_column_double(select, 1));
        break;
      default: {
        const unsigned char* text = sqlite3_column_text(select, 1);
        into[std::move(key)] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                           static_cast<size_t>(sqlite3_column_bytes(select, 1)));
      }
    }
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// One flush's changes, copied out of the store so they are written without holding it.
struct PrefsBatch {
  bool clear = false;
  KeySet keys;  // every change taken, guarded ones too
  std::vector<std::pair<std::string, std::optional<Value>>> entries;  // what is written; none removes the key
};

struct PrefsStore::Impl {
  fs::path path;
  int busyTimeoutMs = kBusyTimeoutMs;
  // The file and its statements, held by whoever writes (the writer thread or a waiting Flush). Taken before
  // `mutex`, never while holding it.
  std::mutex io;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::atomic<bool> opened{false};  // db is set: read without `io`, which a sync may hold
  // The values and what is known of the file; held only for moments, never across a write or a sync.
  mutable std::mutex mutex;
  std::condition_variable writerWake;  // on `mutex`
  std::condition_variable writerIdle;  // on `mutex`
  std::thread writer;
  bool writeWanted = false;
  bool retryOnly = false;  // the flush wanted is only the timed retry's
  bool writerBusy = false;
  bool stopping = false;
  int holds = 0;  // while above 0 no background flush starts
  ValueMap values;
  KeySet dirty;
  KeySet unsaved;  // dropped by a flush: storage lacks their value until they are written
  // Keys the file held when it opened late, after a session that never read them had begun: that session's
  // values for them are not the player's, so they are never written over the file's.
  KeySet guarded;
  std::string stepError;  // the last failed write's text, taken before its statement is reset
  bool clearAll = false;
  bool knowsFile = false;  // `values` began from the file's rows (or the file had none)
  bool lastFlushFailed = false;
  PrefsFailure trouble = PrefsFailure::None;  // why saving fails now; None while it works
  PrefsNotice notice = PrefsNotice::None;
  size_t valueLimit = 0;  // 0: SQLite's own

  ~Impl() {
    StopWriter();
    CloseDb();
  }

  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    opened = false;
  }

  // The writer thread: each wake flushes everything changed until then, so saves asked for while one is being
  // written go together in the next.
  void WriterLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
      writerWake.wait(lock, [&] { return (writeWanted && holds == 0) || stopping; });
      if (!writeWanted) break;
      writeWanted = false;
      const bool retry = std::exchange(retryOnly, false);
      const bool quiet = retry && (lastFlushFailed || !opened);
      writerBusy = true;
      lock.unlock();
      bool saved;
      {
        std::lock_guard file(io);
        saved = FlushWithFile(quiet);
      }
      if (retry && saved) Log::Info("Preference store: the changes that waited were saved on a retry");
      lock.lock();
      writerBusy = false;
      writerIdle.notify_all();
    }
  }

  void WakeWriter(bool retry) {
    std::lock_guard lock(mutex);
    retryOnly = retry && (retryOnly || !writeWanted);
    writeWanted = true;
    if (!writer.joinable()) writer = std::thread([this] { WriterLoop(); });
    writerWake.notify_one();
  }

  void WaitForWriter() {
    std::unique_lock lock(mutex);
    writerIdle.wait(lock, [&] { return (!writeWanted || holds > 0) && !writerBusy; });
  }

  // A flush asked for is still written first.
  void StopWriter() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      writerWake.notify_one();
    }
    if (writer.joinable()) writer.join();
  }

  // Saving fails for `why`: the player hears of it once, when it starts.
  void Trouble(PrefsFailure why) {
    if (trouble == PrefsFailure::None && why != PrefsFailure::None) notice = NoticeFor(why);
    trouble = why;
  }
  void Untroubled() {
    if (trouble != PrefsFailure::None) notice = PrefsNotice::SavedAgain;
    trouble = PrefsFailure::None;
  }

  // Opens the file, checks it and reads every row into `stored`; on failure the database is closed again. The
  // write-ahead index lives in memory when space is short or its shared file cannot be made.
  bool TryOpen(OpenFailure& failure, ValueMap& stored, int waitMs) {
    if (OpenOnce(failure, stored, waitMs, SpaceIsShort(path.parent_path()))) return true;
    if (!IsIndexFailure(failure.extended)) return false;
    failure = {};
    return OpenOnce(failure, stored, waitMs, true);
  }

  bool OpenOnce(OpenFailure& failure, ValueMap& stored, int waitMs, bool indexInMemory) {
    stored.clear();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
      failure.extended = db ? sqlite3_extended_errcode(db) : code;
      failure.message = SqliteError(db, code);
      failure.kind = Classify(code, path.parent_path());
      CloseDb();
      stored.clear();
      return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, waitMs);
    if (valueLimit > 0) sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<size_t>(valueLimit, INT_MAX)));
    // Exclusive locking before the journal mode keeps the write-ahead index in this process's memory: no shared
    // file is mapped, so a disk that cannot back its pages never ends the process with a bus error.
    if (indexInMemory && (rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);
    // WAL with FULL sync: each commit is synced to the log before the flush counts as saved, so a power cut loses
    // no flush that ended, not only a killed process. The sync happens on the writer thread, off the frame.
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, kSchema)) != SQLITE_OK) return fail(rc);
    // A file the system lets us read but not write opens all the same; it is no place to save.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string verdict;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
      if (!verdict.empty()) verdict += "; ";
      verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
      failure.message = "integrity check: " + verdict;
      failure.kind = PrefsFailure::Damaged;
      CloseDb();
      return false;
    }

    if (std::string foreign = ForeignSchema(); !foreign.empty()) {
      failure.message = foreign;
      failure.kind = PrefsFailure::Damaged;
      CloseDb();
      return false;
    }

    if ((rc = ReadValues(db, stored)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &upsert, nullptr)) != SQLITE_OK)
      return fail(rc);
    if ((rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?", -1, SQLITE_PREPARE_PERSISTENT, &remove,
                                 nullptr)) != SQLITE_OK)
      return fail(rc);
    // Opening may wait out another process; a flush (which may be one the frame waits for) only looks briefly and
    // leaves its changes pending for the next one.
    sqlite3_busy_timeout(db, std::min(waitMs, kFlushBusyTimeoutMs));
    opened = true;
    return true;
  }

  // The rows of a file that cannot be opened for writing, read without writing anything beside it. False when
  // even that fails.
  bool ReadWithoutWriting(ValueMap& stored) {
    stored.clear();
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    auto read = [&](const std::string& name, int flags) {
      sqlite3* reader = nullptr;
      bool ok = sqlite3_open_v2(name.c_str(), &reader, flags, nullptr) == SQLITE_OK &&
                Exec(reader, "PRAGMA locking_mode=EXCLUSIVE") == SQLITE_OK && ReadValues(reader, stored) == SQLITE_OK;
      if (reader) sqlite3_close_v2(reader);
      if (!ok) stored.clear();
      return ok;
    };
    if (read(path.string(), SQLITE_OPEN_READONLY)) return true;
    // A folder that takes no new files leaves no room for the log beside the file. Without a log holding
    // commits, the file alone is the whole store and can be read as it stands.
    const fs::path log = path.string() + "-wal";
    if (fs::exists(log, ec) && fs::file_size(log, ec) > 0) return false;
    char* uri = sqlite3_mprintf("file:%s?immutable=1", UriPath(path).c_str());
    bool ok = read(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    sqlite3_free(uri);
    return ok;
  }

  // Removes what an open that failed left at a path where no file was: never an empty file in a moved one's place.
  void RemoveLeftovers() {
    std::error_code ec;
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
      fs::path p = path.string() + extra;
      if (fs::exists(p, ec) && fs::file_size(p, ec) == 0) fs::remove(p, ec);
    }
  }

  // Opens the file at the start of a session; false when the session runs from memory.
  bool OpenAtStart() {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    OpenFailure failure;
    ValueMap stored;
    if (TryOpen(failure, stored, busyTimeoutMs)) {
      values = std::move(stored);
      knowsFile = true;
      return true;
    }
    if (!existed) RemoveLeftovers();
    if (failure.kind == PrefsFailure::Damaged) return ReplaceDamaged(failure.message);
    if (failure.kind == PrefsFailure::Busy) {
      Log::Error("Preference store: " + path.string() + " is held by another process (" + failure.message +
                 "); running from memory, and this session's changes are saved once it is free");
      knowsFile = false;
    } else {
      knowsFile = ReadWithoutWriting(stored);
      if (knowsFile) values = std::move(stored);
      Log::Error("Preference store: " + path.string() + " cannot be used now: " + Describe(failure.kind) + " (" +
                 failure.message + "); the file is left as it is and " +
                 (knowsFile ? "its values are used from memory" : "the session starts from memory") +
                 ", saving again when it can");
    }
    Trouble(failure.kind);
    return false;
  }

  bool ReplaceDamaged(const std::string& why) {
    Log::Error("Preference store: " + path.string() + " cannot be used (" + why + "); starting with an empty store");
    values.clear();
    knowsFile = true;  // what it held cannot be read: nothing of the player's is there to keep
    OpenFailure again;
    ValueMap stored;
    if (!MoveAside()) {
      Log::Error("Preference store: the damaged file stays in place; running without saving");
      Trouble(PrefsFailure::Io);
      return false;
    }
    if (TryOpen(again, stored, busyTimeoutMs)) return true;
    RemoveLeftovers();
    Log::Error("Preference store: no fresh store could be made at " + path.string() +
               (again.message.empty() ? "" : " (" + again.message + ")") + "; running from memory");
    Trouble(again.kind == PrefsFailure::Damaged ? PrefsFailure::Io : again.kind);
    return false;
  }

  // At a save point of a session running from memory: opens the file if it can be now, without waiting.
  bool Reopen(std::string& why) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    OpenFailure failure;
    ValueMap stored;
    if (!TryOpen(failure, stored, 0)) {
      if (!existed) RemoveLeftovers();
      if (failure.kind == PrefsFailure::Damaged) {
        std::string message = failure.message;
        if (ReplaceDamaged(message)) return true;
      } else {
        Trouble(failure.kind);
      }
      why = Describe(failure.kind) + std::string(": ") + failure.message;
      return false;
    }
    if (!knowsFile && !stored.empty()) {
      for (auto& [key, value] : stored) guarded.insert(key);
      clearAll = false;
      Log::Error("Preference store: " + path.string() + " is free again and holds " + std::to_string(stored.size()) +
                 " values this session never read; they are kept, and only this session's other changes are saved");
    }
    knowsFile = true;
    return true;
  }

  // Why the file's schema is not this store's, or "".
  std::string ForeignSchema() {
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &list, nullptr);
    if (rc != SQLITE_OK) return "schema: " + SqliteError(db, rc);
    std::string foreign;
    while (foreign.empty() && (rc = sqlite3_step(list)) == SQLITE_ROW) {
      auto column = [&](int i) {
        const unsigned char* text = sqlite3_column_text(list, i);
        return std::string(text ? reinterpret_cast<const char*>(text) : "");
      };
      std::string type = column(0), name = column(1), sql = column(2);
      if (type == "table" && name == "prefs") {
        if (sql != kTableSql) foreign = "a prefs table of another schema: " + sql;
      } else {
        foreign = "a " + type + " \"" + name + "\" this store never makes";
      }
    }
    if (foreign.empty() && rc != SQLITE_DONE) foreign = "schema: " + SqliteError(db, rc);
    sqlite3_finalize(list);
    return foreign;
  }

  // Renames the file and its journal files aside so nothing the player had is lost.
  bool MoveAside() {
    std::string suffix = ".damaged-" + TimeTag();
    fs::path target = path.string() + suffix;
    for (int n = 2; fs::exists(target); ++n) target = path.string() + suffix + "-" + std::to_string(n);
    std::error_code ec;
    bool moved = true;
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
      fs::path from = path.string() + extra;
      if (!fs::exists(from, ec)) continue;
      fs::rename(from, target.string() + extra, ec);
      if (ec) {
        Log::Error("Preference store: cannot move " + from.string() + " aside: " + ec.message());
        moved = false;
      }
    }
    if (moved) Log::Error("Preference store: the damaged file was kept as " + target.string());
    return moved;
  }

  // SQLite takes a text's length as an int and refuses texts past its length limit; a longer one is refused here,
  // by its own length, before any of it is bound.
  bool TooLong(size_t bytes) {
    const size_t limit = static_cast<size_t>(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1));
    if (bytes <= limit) return false;
    stepError = "it is " + std::to_string(bytes) + " bytes long, past the " + std::to_string(limit) +
                " bytes the file takes";
    return true;
  }

  int Bind(sqlite3_stmt* stmt, const std::string& key, const Value* value) {
    if (TooLong(key.size())) return SQLITE_TOOBIG;
    if (auto* s = value ? std::get_if<std::string>(value) : nullptr; s && TooLong(s->size())) return SQLITE_TOOBIG;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (auto* i = std::get_if<int>(value)) {
        sqlite3_bind_int64(stmt, 2, *i);
      } else if (auto* f = std::get_if<float>(value)) {
        sqlite3_bind_double(stmt, 2, *f);
      } else {
        auto& s = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) stepError = SqliteError(db, rc);
    sqlite3_reset(stmt);
    return rc;
  }

  bool Pending() const { return clearAll || !dirty.empty(); }

  // The changes to write, taken from the store (with `mutex` held).
  PrefsBatch TakeBatch() {
    PrefsBatch batch;
    batch.clear = std::exchange(clearAll, false);
    for (const std::string& key : dirty) {
      if (guarded.contains(key)) continue;
      auto found = values.find(key);
      batch.entries.emplace_back(key, found == values.end() ? std::nullopt : std::optional<Value>(found->second));
    }
    batch.keys = std::move(dirty);
    dirty.clear();
    return batch;
  }

  // A flush that failed: its changes are pending again, under whatever was changed since.
  void GiveBack(PrefsBatch& batch) {
    if (batch.clear) clearAll = true;
    for (const std::string& key : batch.keys)
      if (!dirty.contains(key)) dirty.insert(key);
  }

  // With `io` held. The values are copied under `mutex` and written without it, so the frame's reads and changes
  // never wait for the disk. `quiet`: a timed retry of a failure already told.
  bool FlushWithFile(bool quiet) {
    std::unique_lock lock(mutex);
    if (!Pending()) return db != nullptr && unsaved.empty();
    if (std::string why; !db && !Reopen(why)) {
      lastFlushFailed = true;
      if (!quiet)
        Log::Error("Preference store: not saved, no storage is open for " + path.string() +
                   (why.empty() ? "" : " (" + why + ")"));
      return false;
    }
    PrefsBatch batch = TakeBatch();
    lock.unlock();

    int rc = Exec(db, "BEGIN IMMEDIATE");
    bool ok = rc == SQLITE_OK;
    if (ok && batch.clear) ok = (rc = Exec(db, "DELETE FROM prefs")) == SQLITE_OK;
    // One entry the file refuses is dropped, named, and the rest still written; a refusal that ends the
    // transaction (or a held file) fails the whole flush and keeps every change pending.
    std::vector<std::pair<std::string, std::string>> dropped;  // key, why
    std::string failure;
    int failedStep = SQLITE_OK;
    for (auto it = batch.entries.begin(); ok && it != batch.entries.end(); ++it) {
      rc = it->second ? Bind(upsert, it->first, &*it->second) : Bind(remove, it->first, nullptr);
      if (rc == SQLITE_DONE) continue;
      if (IsBusy(rc) || sqlite3_get_autocommit(db)) {
        ok = false;
        failure = stepError;
        failedStep = rc;
      } else {
        dropped.emplace_back(it->first, stepError);
      }
    }
    if (ok) ok = (rc = Exec(db, "COMMIT")) == SQLITE_OK;
    if (!ok) {
      std::string error = failure.empty() ? SqliteError(db, rc) : failure;
      const int code = failure.empty() ? rc : failedStep;
      if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
      lock.lock();
      lastFlushFailed = true;
      GiveBack(batch);
      if (!quiet) Log::Error("Preference store: saving " + path.string() + " failed: " + error);
      // A file held for a moment by another process is tried again at the next save point without a word;
      // anything else the player hears about once.
      const PrefsFailure kind = Classify(code, path.parent_path());
      if (kind != PrefsFailure::Busy) Trouble(kind);
      // A file that turned unwritable or unreadable is opened afresh at the next save point, so one that is
      // whole again is written.
      if (kind != PrefsFailure::Busy && kind != PrefsFailure::Full) CloseDb();
      return false;
    }
    lock.lock();
    Untroubled();
    lastFlushFailed = false;
    if (batch.clear) unsaved.clear();
    for (const std::string& key : batch.keys) unsaved.erase(key);
    for (auto& [key, why] : dropped) {
      Log::Error("Preference store: \"" + key + "\" was not saved to " + path.string() + " (" + why +
                 "); the rest of the changes were");
      unsaved.insert(std::move(key));
    }
    return unsaved.empty();
  }

  void Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it != values.end()) {
      if (it->second == value) return;
      it->second = std::move(value);
      if (!dirty.contains(key)) dirty.emplace(key);
    } else {
      values.emplace(std::string(key), std::move(value));
      dirty.emplace(key);
    }
  }

  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file, int busyTimeoutMs) {
  auto impl = std::make_unique<Impl>();
  impl->path = file;
  impl->busyTimeoutMs = busyTimeoutMs;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  impl->OpenAtStart();
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto* v = impl_->Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto* v = impl_->Find<int>(key);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto* v = impl_->Find<float>(key);
  return v ? *v : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }
void PrefsStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) {
  // SQLite keeps NaN as NULL, which would read back as an empty text.
  if (std::isnan(value)) {
    Log::Error("Preference store: \"" + std::string(key) + "\" not set: NaN is not a value it keeps");
    return;
  }
  impl_->Set(key, value);
}

bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->values.find(key) != impl_->values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  if (!impl_->dirty.contains(key)) impl_->dirty.emplace(key);
}

void PrefsStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->clearAll = true;
}

bool PrefsStore::Flush() {
  std::lock_guard file(impl_->io);
  return impl_->FlushWithFile(false);
}

void PrefsStore::FlushInBackground() { impl_->WakeWriter(false); }

void PrefsStore::RetryInBackground() { impl_->WakeWriter(true); }

void PrefsStore::WaitForBackground() { impl_->WaitForWriter(); }

void PrefsStore::HoldBackground() {
  std::lock_guard lock(impl_->mutex);
  ++impl_->holds;
}

void PrefsStore::ReleaseBackground() {
  std::lock_guard lock(impl_->mutex);
  if (impl_->holds > 0 && --impl_->holds == 0 && impl_->writeWanted) impl_->writerWake.notify_one();
}

bool PrefsStore::WaitingToRetry() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->Pending() && (impl_->lastFlushFailed || !impl_->opened);
}

bool PrefsStore::Retry() {
  std::lock_guard file(impl_->io);
  bool quiet;
  {
    std::lock_guard lock(impl_->mutex);
    quiet = impl_->lastFlushFailed || !impl_->db;
  }
  return impl_->FlushWithFile(quiet);
}

const fs::path& PrefsStore::path() const { return impl_->path; }

bool PrefsStore::persistent() const { return impl_->opened; }

PrefsNotice PrefsStore::TakeNotice() {
  std::lock_guard lock(impl_->mutex);
  return std::exchange(impl_->notice, PrefsNotice::None);
}

size_t PrefsStore::valueLimit() const {
  std::lock_guard file(impl_->io);
  return impl_->db ? static_cast<size_t>(sqlite3_limit(impl_->db, SQLITE_LIMIT_LENGTH, -1)) : impl_->valueLimit;
}

void PrefsStore::SetValueLimit(size_t bytes) {
  std::lock_guard file(impl_->io);
  impl_->valueLimit = bytes;
  if (impl_->db) sqlite3_limit(impl_->db, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<size_t>(bytes, INT_MAX)));
}

// ---- process-wide store ----

namespace {
// The store belongs to one run of the app: its teardown flushes it, and the next run (or test) opens its own
// data folder's file. While changes wait after a failed save, the frame loop flushes again every kRetrySeconds: a
// player who frees space and then stops playing still gets them written.
struct OpenStore final : Module {
  explicit OpenStore(App& app) {
    app.AddStep(Slot::Update, [this] { RetryWhenDue(); });
  }
  ~OpenStore() override {
    if (store) store->Flush();
  }
  void RetryWhenDue() {
    if (!store || !store->WaitingToRetry()) {
      retryAt = -1;
      return;
    }
    const float now = Time::unscaledTime();
    if (retryAt < 0) retryAt = now + PlayerPrefs::kRetrySeconds;
    if (now < retryAt) return;
    retryAt = now + PlayerPrefs::kRetrySeconds;
    store->RetryInBackground();
  }
  std::unique_ptr<PrefsStore> store;
  float retryAt = -1;
};

std::unique_ptr<PrefsStore>& Current() { return Use<OpenStore>().store; }
}  // namespace

void PlayerPrefs::Open(const fs::path& file) {
  Close();
  Current() = PrefsStore::Open(file);
}

void PlayerPrefs::Close() {
  auto& current = Current();
  if (current) current->Flush();
  current.reset();
}

fs::path PlayerPrefs::DefaultPath() { return Application::persistentDataPath() / kFileName; }

PrefsStore& PlayerPrefs::store() {
  auto& current = Current();
  if (!current) {
    current = PrefsStore::Open(DefaultPath());
  }
  return *current;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return store().GetString(key, defaultValue);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
bool PlayerPrefs::Save() { return store().Flush(); }
void PlayerPrefs::SaveInBackground() { store().FlushInBackground(); }

PlayerPrefs::SavedTogether::SavedTogether() : store_(&store()) { store_->HoldBackground(); }
PlayerPrefs::SavedTogether::~SavedTogether() { store_->ReleaseBackground(); }
PrefsNotice PlayerPrefs::TakeNotice() {
  auto& current = Current();
  return current ? current->TakeNotice() : PrefsNotice::None;
}

}  // namespace engine
