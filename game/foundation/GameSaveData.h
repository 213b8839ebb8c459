#pragma once
// Saved records: each feature keeps one record as JSON text under a fixed preference key. The owner's pattern:
//   auto save = GameSaveData::Instance()->Load<DataMapSave>("DataMapSave");   // none when never written
//   if (!save) save.emplace();                                               // defaults
//   GameSaveData::Instance()->Save("DataMapSave", *save);                    // whole record; the store's writer
//                                                                            // syncs it off the frame
// A record type is declared with JSON_RECORD (engine/json/JsonRecord.h); Save of an empty optional or a null
// pointer stores "null", which loads as none.
//
// A stored text that does not parse must not stop the game: Load keeps it (under the key + ".corrupt" and as a
// file in the data folder's "corrupt" folder), logs an error naming the key, broadcasts
// EventDefine::SAVE_DATA_CORRUPT with the key, and returns the record's last good copy (key + ".previous"), or
// none when there is no whole one, so the owner builds its defaults. The stored text itself stays until the owner
// saves over it.
//
// The last good copy is the last text of the key that read back whole: each Load that parses a text keeps it
// under key + ".previous" (when it differs), so a save costs nothing more and the copy is written at most once
// per record and start, with the next flush. A text only written, never read back, is no good copy yet.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

namespace save_detail {

// The key of a record's last good copy.
std::string PreviousKey(std::string_view key);
// `text` read back whole: it becomes the key's last good copy.
void KeepGood(std::string_view key, const std::string& text);
// `fellBack`: the caller goes on with the last good copy rather than with defaults.
void KeepCorrupt(std::string_view key, const std::string& text, const std::string& error, bool fellBack);
void ReportDamagedCopy(std::string_view key, const std::string& error);

// The record in `text`; none for "null"; throws engine::json::ReadError when it does not parse.
template <class T>
std::optional<T> Parse(const std::string& text) {
  engine::json::Json tree = engine::json::ParseTree(text);
  if (tree.is_null()) return std::nullopt;
  std::optional<T> record(std::in_place);
  engine::json::FromJson(tree, *record);
  return record;
}

// The key's last good copy; none (a damaged one logged) when there is no whole one.
template <class T>
std::optional<T> LastGood(std::string_view key) {
  std::string text = engine::PlayerPrefs::GetString(PreviousKey(key));
  if (text.empty()) return std::nullopt;
  try {
    return Parse<T>(text);
  } catch (const engine::json::ReadError& e) {
    ReportDamagedCopy(key, e.what());
    return std::nullopt;
  }
}

// True from a committed cloud restore until the restart: the records still in memory hold the old game, and none
// may write it back over the restored one on the way out. Per run.
bool SavesHeld();
void HoldSaves();
void RefuseHeldSave(std::string_view key);

template <class T>
void Save(std::string_view key, const T& record, bool flush) {
  if (SavesHeld()) return RefuseHeldSave(key);
  engine::PlayerPrefs::SetString(key, engine::json::ToText(record));
  // Written and synced by the store's writer thread: the frame never waits for the disk.
  if (flush) engine::PlayerPrefs::SaveInBackground();
}

template <class T>
std::optional<T> Load(std::string_view key) {
  std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return std::nullopt;
  std::optional<T> record;
  try {
    record = Parse<T>(text);
  } catch (const engine::json::ReadError& e) {
    record = LastGood<T>(key);
    KeepCorrupt(key, text, e.what(), record.has_value());
    return record;
  }
  if (record) KeepGood(key, text);
  return record;
}

// The record as Load would give it, without a trace: no copy kept, nothing logged or announced. For a reader that
// looks at another owner's record before that owner has loaded it.
template <class T>
std::optional<T> Peek(std::string_view key) {
  std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return std::nullopt;
  try {
    return Parse<T>(text);
  } catch (const engine::json::ReadError&) {
  }
  std::string copy = engine::PlayerPrefs::GetString(PreviousKey(key));
  if (copy.empty()) return std::nullopt;
  try {
    return Parse<T>(copy);
  } catch (const engine::json::ReadError&) {
    return std::nullopt;
  }
}

std::string GetData(std::string_view key);
bool Exist(std::string_view key);

// The members both copies offer (the game's GameSaveData and ZenkorSDK::GameSaveData).
class Operations {
 public:
  // Writes the record's JSON under the key, then has the store's writer thread flush it (synced to disk).
  template <class T>
  void Save(std::string_view key, const T& record) {
    save_detail::Save(key, record, true);
  }
  // Writes without flushing; the next flush takes it along.
  template <class T>
  void DefaultSave(std::string_view key, const T& record) {
    save_detail::Save(key, record, false);
  }
  template <class T>
  std::optional<T> Load(std::string_view key) {
    return save_detail::Load<T>(key);
  }
  template <class T>
  std::optional<T> Peek(std::string_view key) {
    return save_detail::Peek<T>(key);
  }
  // The key's raw text, "" when absent.
  std::string GetData(std::string_view key) { return save_detail::GetData(key); }
  bool Exist(std::string_view key) { return save_detail::Exist(key); }
};

}  // namespace save_detail

class GameSaveData : public save_detail::Operations {
 public:
  static GameSaveData* Instance();

 private:
  GameSaveData() = default;

  static std::atomic<GameSaveData*> instance;
  static std::mutex obj;
};
