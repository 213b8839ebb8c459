#pragma once
// The key/value preference store: strings, ints and floats under text keys. Values live in memory; a flush writes
// every change since the last one in a single SQLite transaction, synced before it counts as saved, so a killed
// process or a power cut leaves each key at its old or its new value, never a torn one. A key holds one type at a time: reading it as another type gives the default.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What the player should be told about saving; the game puts it in words. Each is given once, when saving
// starts to fail (or works again after failing), never again for the same trouble.
enum class PrefsNotice {
  None,
  OutOfSpace,   // the device is full: changes wait in memory and are written once space is freed
  CannotWrite,  // the file cannot be opened or written (read-only, an I/O error): changes wait in memory
  InUse,        // another process holds the file: changes wait in memory and are written once it is free
  SavedAgain,   // everything that waited has been written
};

class PrefsStore {
 public:
  // How long opening waits for another process to let go of the file.
  static constexpr int kBusyTimeoutMs = 2000;
  // How long a flush waits for it; past that the changes stay pending for the next flush.
  static constexpr int kFlushBusyTimeoutMs = 50;

  // Below this much free space in the file's folder the store keeps its write-ahead index in memory (exclusive
  // locking) instead of a shared file mapped into memory, whose pages a full disk cannot back.
  static constexpr uint64_t kLowSpaceBytes = uint64_t{4} << 20;

  // Never fails. Only damage sets a file aside: a file that does not pass its check, is not a database or holds
  // a schema this store did not make is logged and renamed ("<file>.damaged-<time>", kept for a human), and the
  // store starts empty in a fresh file. Any other failure (a full disk, a read-only file or folder, an I/O error,
  // another process holding the file past `busyTimeoutMs`) leaves the file as it is: the store runs from memory,
  // with the file's values where they can still be read, reports a notice, and each later flush tries the file
  // again. A file that opens only later and holds values this session never read keeps them: the session's
  // changes to those keys are not written, the rest are.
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
  // refuses on its own (a value longer than `valueLimit()` among them) is logged by key and dropped while the
  // rest is written; flushes report false until that key is written.
  // Each flush is synced to disk before it counts as saved (true), so a power cut loses none that ended; the
  // caller waits for the sync.
  bool Flush();
  // The same flush on the store's writer thread: returns at once, without waiting for the file or its sync, and
  // everything changed until the writer starts goes in one flush. Its failure is logged and noticed as Flush's.
  void FlushInBackground();
  // Returns once the flushes asked for in the background have ended.
  void WaitForBackground();
  // True while changes wait after a flush that failed (or a start from memory): a later flush has them to write.
  bool WaitingToRetry() const;
  // A flush for the timed retry: the same as Flush, but a failure already reported is not logged again.
  bool Retry();
  // The timed retry on the writer thread (what the frame loop uses): Retry's quiet, FlushInBackground's timing.
  void RetryInBackground();
  // While held, the writer thread starts no flush: what is changed meanwhile goes to the disk in one transaction
  // when the last hold ends (a flush asked for meanwhile starts then). Flush() is not held.
  void HoldBackground();
  void ReleaseBackground();

  const std::filesystem::path& path() const;
  // False while the store runs from memory only.
  bool persistent() const;
  // The notice not yet given, once; None otherwise.
  PrefsNotice TakeNotice();
  // The longest key or value a flush writes, in bytes; longer ones are refused by key.
  size_t valueLimit() const;
  void SetValueLimit(size_t bytes);

 private:
  struct Impl;
  explicit PrefsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The process-wide store the game uses. Main thread only, like the rest of the game.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  // While changes wait after a failed save, the open store is flushed again this often (unscaled seconds, from
  // the frame loop), so space freed on a full disk takes them without another move of the player's.
  static constexpr float kRetrySeconds = 3.0f;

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
  // Save without waiting for the disk: the frame's save (GameSaveData::Save), written by the store's writer
  // thread and synced within the moment a sync takes.
  static void SaveInBackground();
  // The open store's notice not yet given; None while no store is open.
  static PrefsNotice TakeNotice();

  // Records written while one lives reach the disk together or not at all: a grant and the note that it was given
  // are never saved apart.
  class SavedTogether {
   public:
    SavedTogether();
    ~SavedTogether();
    SavedTogether(const SavedTogether&) = delete;
    SavedTogether& operator=(const SavedTogether&) = delete;

   private:
    PrefsStore* store_;
  };
};

}  // namespace engine
