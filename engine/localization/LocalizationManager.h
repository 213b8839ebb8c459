#pragma once
// Texts by key in six languages, from the game's translation table, in the current language: a setting kept in
// the preference store, so it holds across runs. The table is read once per run, at the first lookup, through the
// loader the game installs (the engine cannot read the game's packed tables itself). A missing or damaged table
// is logged once; every lookup then answers the empty text, as does a key or language without a text.
//
//   engine::LocalizationManager::SetTableLoader([](std::string_view name) { return LoadTable(name); });
//   engine::LocalizationManager::SetCurrentLanguage("French");
//   std::string title = engine::LocalizationManager::GetTranslation("window.event.endtime");
//   std::string forAnalytics = engine::LocalizationManager::GetTranslation(key, "English");
//
// The table is a JSON list of rows, one per key: {"Key": "...", "English": "...", "French": "...", ...}.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalizationManager {
 public:
  LocalizationManager() = delete;

  static constexpr std::string_view kTableName = "Localization";
  // The preference that remembers the player's choice.
  static constexpr std::string_view kLanguagePref = "CurrentLanguage";
  static constexpr std::string_view kDefaultLanguage = "English";

  // "English", "French", "German", "Portuguese", "Simplified" (Chinese), "Taiwan" (Traditional Chinese).
  static const std::vector<std::string>& GetAllLanguages();
  static bool HasLanguage(std::string_view language);

  static std::string CurrentLanguage();
  // Switches and remembers (flushed at once). An unknown name changes nothing and logs an error: false.
  static bool SetCurrentLanguage(std::string_view language);

  static std::string GetTranslation(std::string_view key);
  static std::string GetTranslation(std::string_view key, std::string_view language);

  // None of the six is written right to left: the fix for display is the text itself.
  static bool IsRightToLeft(std::string_view language);
  static std::string FixForDisplay(std::string_view text) { return std::string(text); }

  // The table's JSON text by name; it may throw. Installed by the game for each run.
  using TableLoader = std::function<std::string(std::string_view tableName)>;
  static void SetTableLoader(TableLoader loader);
  // Forgets the table read, so the next lookup reads it again (after new content was mounted).
  static void ReloadTable();
};

}  // namespace engine
