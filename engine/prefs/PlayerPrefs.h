#pragma once
// The key/value preference store: strings, ints and floats under text keys. Values live in memory; a flush writes
// every change since the last one in a single SQLite transaction, so a killed process leaves each key at its old
// or its new value, never a torn one. A key holds one type at a time: reading it as another type gives the default.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore {
 public:
  // How long opening waits for another process to let go of the file.
  static constexpr int kBusyTimeoutMs = 2000;
  // How long a flush waits for it; past that the changes stay pending for the next flush.
  static constexpr int kFlushBusyTimeoutMs = 50;

  // Never fails. A file that cannot be opened, does not pass its check, or holds a schema this store did not make
  // is logged and renamed aside
  // ("<file>.damaged-<time>", kept for a human), and the store starts empty in a fresh file. A file another
  // process holds past `busyTimeoutMs` is left alone; so is everything when no fresh file can be made: the store
  // then lives in memory and every flush reports the error.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, int busyTimeoutMs = kBusyTimeoutMs);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  // NaN is refused (logged; the key keeps its value).
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True once storage holds every value. Costs nothing when nothing changed (setting a key to the value it has
  // is no change). A failed flush is logged and its changes stay pending for the next one. An entry the file
  // refuses on its own is logged by key and dropped while the rest is written; flushes report false until that
  // key is written.
  bool Flush();

  const std::filesystem::path& path() const;
  // False when the store fell back to memory only.
  bool persistent() const;

 private:
  struct Impl;
  explicit PrefsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The process-wide store the game uses. Main thread only, like the rest of the game.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Switches to the store in `file`, flushing and closing the current one.
  static void Open(const std::filesystem::path& file);
  // Flushes and closes; the next use opens the default file again.
  static void Close();
  // The data folder's store file, used when nothing was opened explicitly.
  static std::filesystem::path DefaultPath();
  static PrefsStore& store();

  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace engine
