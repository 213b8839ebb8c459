/*
 * Does the untemplated half of saving: it keeps good and damaged copies of a record's text,
 * reports damage and holds back saves after a restore. The Load template calls KeepGood after a
 * text parses, or KeepCorrupt after it has already looked for the last good copy. Preferences hold
 * the texts, while the hold flag belongs to the current app.
 */
#include "game/foundation/GameSaveData.h"

#include <chrono>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/text/Format.h"
#include "game/foundation/EventDefine.h"

std::atomic<GameSaveData*> GameSaveData::instance{nullptr};
std::mutex GameSaveData::obj;

// The acquire load pairs with the release store, so a thread that sees the pointer also sees the
// finished object. The second check under the lock stops two first callers from each creating one.
GameSaveData* GameSaveData::Instance() {
  if (GameSaveData* existing = instance.load(std::memory_order_acquire)) return existing;
  std::lock_guard lock(obj);
  if (!instance.load(std::memory_order_relaxed)) instance.store(new GameSaveData(), std::memory_order_release);
  return instance.load(std::memory_order_relaxed);
}

namespace save_detail {
namespace {

// Lives in the app's modules, so a new app starts with saves allowed again.
struct SaveLatch : engine::Module {
  bool held = false;
};

namespace fs = std::filesystem;

// The key as a file name: keys are the game's own constants, but a file name must never climb out of the folder.
std::string FileNameOf(std::string_view key) {
  // Anything outside letters, digits, "_" and "-" becomes "_": "Map/1.a" gives "Map_1_a".
  std::string name;
  for (char c : key) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    name += plain ? c : '_';
  }
  return name.empty() ? "record" : name;
}

// Returns the file written, or "" when it could not be (logged).
std::string WriteCorruptFile(std::string_view key, const std::string& text) {
  std::error_code ec;
  fs::path folder = engine::Application::persistentDataPath() / "corrupt";
  fs::create_directories(folder, ec);
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  std::string stem =
      FileNameOf(key) + "-" + engine::FormatValue(engine::DateTime::FromUnixMs(now), "yyyyMMdd-HHmmss");
  fs::path file = folder / (stem + ".json");
  // The stamp is only exact to the second, so a second copy within it gets "-2", the next "-3". On
  // a file system error exists() returns false and the loop ends.
  for (int n = 2; fs::exists(file, ec); ++n) file = folder / (stem + "-" + std::to_string(n) + ".json");
  std::string error;
  if (!engine::AtomicFile::Create(file, text, &error)) {
    engine::Log::Error("Could not keep a copy of the damaged record \"" + std::string(key) + "\": " + error);
    return "";
  }
  return file.string();
}

}  // namespace

std::string PreviousKey(std::string_view key) { return std::string(key) + ".previous"; }

void KeepGood(std::string_view key, const std::string& text) {
  const std::string previous = PreviousKey(key);
  if (engine::PlayerPrefs::GetString(previous) != text) engine::PlayerPrefs::SetString(previous, text);
}

void ReportDamagedCopy(std::string_view key, const std::string& error) {
  engine::Log::Error(engine::Format("The last good copy of saved record \"{0}\" (\"{1}\") is damaged too ({2}); it "
                                    "is not used.",
                                    key, PreviousKey(key), error));
}

void KeepCorrupt(std::string_view key, const std::string& text, const std::string& error, bool fellBack) {
  std::string corruptKey = std::string(key) + ".corrupt";
  // Loading the same damaged text again (the owner did not save over it) keeps no second copy.
  bool alreadyKept = engine::PlayerPrefs::HasKey(corruptKey) && engine::PlayerPrefs::GetString(corruptKey) == text;
  std::string file;
  if (!alreadyKept) {
    // One key holds only the latest damaged text, while the files pile up. It is flushed at once
    // because the owner may save over the damaged record as soon as Load returns.
    engine::PlayerPrefs::SetString(corruptKey, text);
    engine::PlayerPrefs::Save();
    file = WriteCorruptFile(key, text);
  }
  engine::Log::Error(engine::Format("Saved record \"{0}\" is damaged ({1}); it was kept under \"{2}\"{3} and the "
                                    "game goes on with {4}.",
                                    key, error, corruptKey, file.empty() ? std::string() : " and in " + file,
                                    fellBack ? "its last good copy (\"" + PreviousKey(key) + "\")" : "a new one"));
  // Load calls this from its catch block before returning the record. A listener's exception let
  // through here would cost the owner its fallback.
  try {
    GameEvent::SAVE_DATA_CORRUPT.Broadcast(std::string(key));
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
  }
}

std::string GetData(std::string_view key) { return engine::PlayerPrefs::GetString(key); }

// A stored "null" counts as present, though Load gives none for it.
bool Exist(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }

// With no app, or no latch yet, saves are not held.
bool SavesHeld() {
  engine::App* app = engine::App::Current();
  const SaveLatch* latch = app ? app->Find<SaveLatch>() : nullptr;
  return latch && latch->held;
}

void HoldSaves() { engine::Use<SaveLatch>().held = true; }

// The refused record is dropped, not queued: Save returns before it writes anything.
void RefuseHeldSave(std::string_view key) {
  engine::Log::Warning("GameSaveData: \"" + std::string(key) + "\" not saved: a restored save waits for the restart");
}

}  // namespace save_detail
