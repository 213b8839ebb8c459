/*
 * Looks up texts by key and language in a table that is loaded on the first lookup and then kept.
 * GetTranslation turns the language into a column index, and Table calls the installed loader, has
 * ParseTable check the whole text, and keeps the rows only if all of them are usable. The loader,
 * the rows and the chosen language share one LocalizationState. Its read flag records the attempt,
 * not its success, so a failure is not retried until SetTableLoader or ReloadTable clears the
 * flag.
 */
#include "engine/localization/LocalizationManager.h"

#include "engine/json/JsonRecord.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Must equal the size of GetAllLanguages: ParseTable indexes that list up to this count, and
// LanguageIndex picks a slot in Texts by it.
constexpr size_t kLanguageCount = 6;
using Texts = std::array<std::string, kLanguageCount>;  // in the order of GetAllLanguages

struct LocalizationState final : Module {
  LocalizationManager::TableLoader loader;
  bool read = false;
  std::unordered_map<std::string, Texts> texts;
  // Empty until the language is first asked for or set; afterwards it answers without reading the
  // preference again.
  std::optional<std::string> current;
};

LocalizationState& State() { return Use<LocalizationState>(); }

// The match is exact, and the place found is also the slot in Texts: "German" gives 2, "german"
// gives none.
std::optional<size_t> LanguageIndex(std::string_view language) {
  const auto& all = LocalizationManager::GetAllLanguages();
  auto it = std::find(all.begin(), all.end(), language);
  if (it == all.end()) return std::nullopt;
  return static_cast<size_t>(it - all.begin());
}

// The rows of the table's text, or why they cannot be used: a damaged table is not used in part.
std::optional<std::unordered_map<std::string, Texts>> ParseTable(std::string_view text, std::string& why) {
  json::Json doc;
  try {
    doc = json::ParseTree(text);
  } catch (const json::ReadError& e) {
    why = std::string("it is not JSON (") + e.what() + ")";
    return std::nullopt;
  }
  if (!doc.is_array()) {
    why = "it is not a list of rows";
    return std::nullopt;
  }
  std::unordered_map<std::string, Texts> rows;
  const auto& languages = LocalizationManager::GetAllLanguages();
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& row = doc[i];
    auto key = row.is_object() ? row.find("Key") : row.end();
    // is_object is tested first, so a row such as 3 is refused without looking at a key. Rows
    // count from 0 in the message.
    if (!row.is_object() || key == row.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) {
      why = "row " + std::to_string(i) + " has no text key";
      return std::nullopt;
    }
    Texts texts;
    for (size_t l = 0; l < kLanguageCount; ++l) {
      auto value = row.find(languages[l]);
      // An absent or null text leaves its slot empty and the table usable; a number there refuses
      // the whole table.
      if (value == row.end() || value->is_null()) continue;
      if (!value->is_string()) {
        why = "the " + languages[l] + " text of \"" + key->get<std::string>() + "\" is not a text";
        return std::nullopt;
      }
      texts[l] = value->get<std::string>();
    }
    // With a repeated key the later row replaces the earlier one whole, even where the later one
    // lacks a text.
    rows[key->get<std::string>()] = std::move(texts);
  }
  return rows;
}

const std::unordered_map<std::string, Texts>& Table() {
  auto& state = State();
  if (state.read) return state.texts;
  // Set before loading, so a missing loader, a throw or a damaged table is logged once rather than
  // at every lookup.
  state.read = true;
  const std::string name(LocalizationManager::kTableName);
  if (!state.loader) {
    Log::Error("Translations unavailable: no loader for the table \"" + name + "\"");
    return state.texts;
  }
  std::optional<std::string> text = ContainedOr(std::optional<std::string>{},
                                                [&] { return "the loader of the table \"" + name + "\""; },
                                                [&] { return std::optional<std::string>(state.loader(name)); });
  if (!text) return state.texts;  // the loader's failure is logged as its exception
  std::string why;
  if (auto rows = ParseTable(*text, why)) state.texts = std::move(*rows);
  else Log::Error("Translations unavailable: the table \"" + name + "\" is damaged: " + why);
  return state.texts;
}

}  // namespace

const std::vector<std::string>& LocalizationManager::GetAllLanguages() {
  static const std::vector<std::string> languages{"English",    "French",     "German",
                                                  "Portuguese", "Simplified", "Taiwan"};
  return languages;
}

bool LocalizationManager::HasLanguage(std::string_view language) { return LanguageIndex(language).has_value(); }

std::string LocalizationManager::CurrentLanguage() {
  auto& state = State();
  if (!state.current) {
    std::string stored = PlayerPrefs::GetString(kLanguagePref);
    // An unknown stored name falls back to the default in this state only; the preference itself
    // is not rewritten.
    state.current = HasLanguage(stored) ? stored : std::string(kDefaultLanguage);
  }
  return *state.current;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view language) {
  if (!HasLanguage(language)) {
    Log::Error("Unknown language \"" + std::string(language) + "\": the language stays " + CurrentLanguage());
    return false;
  }
  State().current = std::string(language);
  PlayerPrefs::SetString(kLanguagePref, language);
  PlayerPrefs::Save();
  return true;
}

std::string LocalizationManager::GetTranslation(std::string_view key) { return GetTranslation(key, CurrentLanguage()); }

std::string LocalizationManager::GetTranslation(std::string_view key, std::string_view language) {
  auto index = LanguageIndex(language);
  if (!index) return {};
  const auto& table = Table();
  auto it = table.find(std::string(key));
  return it == table.end() ? std::string() : it->second[*index];
}

bool LocalizationManager::IsRightToLeft(std::string_view) { return false; }

void LocalizationManager::SetTableLoader(TableLoader loader) {
  auto& state = State();
  state.loader = std::move(loader);
  // The old rows go with the old loader; the new one is first called at the next lookup.
  state.read = false;
  state.texts.clear();
}

void LocalizationManager::ReloadTable() {
  auto& state = State();
  state.read = false;
  state.texts.clear();
}

}  // namespace engine
