/*
 * Turns the saved strings into one versioned JSON document and back, and moves that document to
 * and from disk. ToText and Parse do the text work; Write passes the first to an atomic file
 * write, and Read applies the second to a file's bytes. A restore goes another way: the backup is
 * parsed only as a check and then renamed over the default file, so the bytes that land are the
 * ones downloaded. No state is kept between calls, and failures return a reason if the caller gave
 * a place for it.
 */
#include "game/cloudsave/SaveContainer.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonRecord.h"

namespace cloudsave {

std::string SaveContainer::ToText() const {
  engine::json::Json doc = engine::json::Json::object();
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  engine::json::Json list = engine::json::Json::object();
  for (const auto& [key, text] : entries) list[key] = text;
  doc["entries"] = std::move(list);
  doc["compensate"] = compensate;
  return doc.dump();
}

std::optional<SaveContainer> SaveContainer::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<SaveContainer> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  engine::json::Json doc;
  try {
    doc = engine::json::ParseTree(text);
  } catch (const engine::json::ReadError& e) {
    return fail(std::string("not a save container: ") + e.what());
  }
  if (!doc.is_object()) return fail("not a save container: no object");
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    return fail("not a save container: no format tag");
  }
  auto version = doc.find("version");
  // The type is tested before the value is taken, so a version written as the string "1" is
  // refused instead of being converted.
  if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) {
    return fail("a save container of an unknown version");
  }
  SaveContainer out;
  // Both "entries" and "compensate" may be absent and then keep their defaults, an empty map and
  // false. Present with the wrong type, either one fails the whole document.
  if (auto list = doc.find("entries"); list != doc.end()) {
    if (!list->is_object()) return fail("the save container's entries are no object");
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (!it->is_string()) return fail("the save container's entry \"" + it.key() + "\" is not a string");
      out.entries[it.key()] = it->get<std::string>();
    }
  }
  if (auto compensate = doc.find("compensate"); compensate != doc.end()) {
    if (!compensate->is_boolean()) return fail("the save container's \"compensate\" is not a boolean");
    out.compensate = compensate->get<bool>();
  }
  return out;
}

std::filesystem::path SaveContainer::DefaultPath() { return engine::Application::persistentDataPath() / kFileName; }

std::filesystem::path SaveContainer::BackupPath() {
  std::filesystem::path path = DefaultPath();
  // Appending with += keeps the name in one piece, save_container.json.bac; the / operator would
  // make ".bac" a child of the file.
  path += ".bac";
  return path;
}

namespace {
bool ReadText(const std::filesystem::path& file, std::string& text, std::string* error) {
  // Binary mode keeps line endings as they are on platforms that would translate them.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return false;
  }
  std::stringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}
}  // namespace

bool SaveContainer::Read(const std::filesystem::path& file, SaveContainer& into, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    into = {};
    return true;
  }
  std::string text;
  if (!ReadText(file, text, error)) return false;
  std::string why;
  std::optional<SaveContainer> read = Parse(text, &why);
  if (!read) {
    if (error) *error = file.string() + ": " + why;
    return false;
  }
  into = std::move(*read);
  return true;
}

bool SaveContainer::Write(const std::filesystem::path& file, std::string* error) const {
  return engine::AtomicFile::Write(file, ToText(), error);
}

bool SaveContainer::RestoreFromBackup(std::string* error) {
  std::string text;
  if (!ReadText(BackupPath(), text, error)) return false;
  // The parsed container is dropped: only its validity counts, and it must be known before the
  // rename replaces the good file.
  if (!Parse(text, error)) return false;
  std::error_code ec;
  std::filesystem::rename(BackupPath(), DefaultPath(), ec);
  if (ec) {
    if (error) *error = "cannot rename the backup over " + DefaultPath().string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace cloudsave
