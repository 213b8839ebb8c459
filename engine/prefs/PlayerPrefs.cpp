#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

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

// Reasons a file is left untouched: another process holds it. Everything else counts as damage.
struct OpenFailure {
  std::string message;
  bool busy = false;
};

}  // namespace

struct PrefsStore::Impl {
  fs::path path;
  int busyTimeoutMs = kBusyTimeoutMs;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  mutable std::mutex mutex;
  ValueMap values;
  KeySet dirty;
  KeySet unsaved;  // dropped by a flush: storage lacks their value until they are written
  std::string stepError;  // the last failed write's text, taken before its statement is reset
  bool clearAll = false;

  ~Impl() { CloseDb(); }

  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // Opens the file, checks it and reads every value; on failure the database is closed again.
  bool TryOpen(OpenFailure& failure) {
    values.clear();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
      failure.message = SqliteError(db, code);
      failure.busy = IsBusy(code);
      CloseDb();
      values.clear();
      return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // WAL with NORMAL sync: a commit is atomic against a killed process without an fsync per flush, which keeps
    // a flush far under a frame. A power cut may lose the last flushes but never tears one.
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, kSchema)) != SQLITE_OK) return fail(rc);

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
      CloseDb();
      return false;
    }

    if (std::string foreign = ForeignSchema(); !foreign.empty()) {
      failure.message = foreign;
      CloseDb();
      return false;
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(select, 0)));
      switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER:
          values[std::move(key)] = static_cast<int>(sqlite3_column_int64(select, 1));
          break;
        case SQLITE_FLOAT:
          values[std::move(key)] = static_cast<float>(sqlite3_column_double(select, 1));
          break;
        default: {
          const unsigned char* text = sqlite3_column_text(select, 1);
          values[std::move(key)] =
              std::string(text ? reinterpret_cast<const char*>(text) : "",
                          static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        }
      }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);

    if ((rc = sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &upsert, nullptr)) != SQLITE_OK)
      return fail(rc);
    if ((rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?", -1, SQLITE_PREPARE_PERSISTENT, &remove,
                                 nullptr)) != SQLITE_OK)
      return fail(rc);
    // Opening may wait out another process; a flush runs on the main thread, so it only looks briefly and leaves
    // its changes pending for the next one.
    sqlite3_busy_timeout(db, std::min(busyTimeoutMs, kFlushBusyTimeoutMs));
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

  int Bind(sqlite3_stmt* stmt, const std::string& key, const Value* value) {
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

  bool Flush() {
    if (!clearAll && dirty.empty()) return db != nullptr && unsaved.empty();
    if (!db) {
      Log::Error("Preference store: not saved, no storage is open for " + path.string());
      return false;
    }
    int rc = Exec(db, "BEGIN IMMEDIATE");
    bool ok = rc == SQLITE_OK;
    if (ok && clearAll) ok = (rc = Exec(db, "DELETE FROM prefs")) == SQLITE_OK;
    // One entry the file refuses is dropped, named, and the rest still written; a refusal that ends the
    // transaction (or a held file) fails the whole flush and keeps every change pending.
    std::vector<std::pair<std::string, std::string>> dropped;  // key, why
    std::string failure;
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
      auto found = values.find(*it);
      rc = found == values.end() ? Bind(remove, *it, nullptr) : Bind(upsert, *it, &found->second);
      if (rc == SQLITE_DONE) continue;
      if (IsBusy(rc) || sqlite3_get_autocommit(db)) {
        ok = false;
        failure = stepError;
      } else {
        dropped.emplace_back(*it, stepError);
      }
    }
    if (ok) ok = (rc = Exec(db, "COMMIT")) == SQLITE_OK;
    if (!ok) {
      std::string error = failure.empty() ? SqliteError(db, rc) : failure;
      if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
      Log::Error("Preference store: saving " + path.string() + " failed: " + error);
      return false;
    }
    if (clearAll) unsaved.clear();
    for (const std::string& key : dirty) unsaved.erase(key);
    for (auto& [key, why] : dropped) {
      Log::Error("Preference store: \"" + key + "\" was not saved to " + path.string() + " (" + why +
                 "); the rest of the changes were");
      unsaved.insert(std::move(key));
    }
    dirty.clear();
    clearAll = false;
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

  OpenFailure failure;
  if (!impl->TryOpen(failure)) {
    if (failure.busy) {
      Log::Error("Preference store: " + file.string() + " is held by another process (" + failure.message +
                 "); running without saving");
    } else {
      Log::Error("Preference store: " + file.string() + " cannot be used (" + failure.message +
                 "); starting with an empty store");
      OpenFailure again;
      if (!impl->MoveAside() || !impl->TryOpen(again)) {
        Log::Error("Preference store: no fresh store could be made at " + file.string() +
                   (again.message.empty() ? "" : " (" + again.message + ")") + "; running without saving");
      }
    }
  }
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
  std::lock_guard lock(impl_->mutex);
  return impl_->Flush();
}

const fs::path& PrefsStore::path() const { return impl_->path; }

bool PrefsStore::persistent() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db != nullptr;
}

// ---- process-wide store ----

namespace {
// The store belongs to one run of the app: its teardown flushes it, and the next run (or test) opens its own
// data folder's file.
struct OpenStore final : Module {
  std::unique_ptr<PrefsStore> store;
  ~OpenStore() override {
    if (store) store->Flush();
  }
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

}  // namespace engine
