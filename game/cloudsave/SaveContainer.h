#pragma once
// The save-file container: the registered records' strings by key and the boolean "compensate", as one JSON
// document with a format tag and a version, in the data folder. It is the cloud save file's content. Written only
// whole (engine::AtomicFile); its backup, the restore's download target, is the same path with ".bac" appended.
//
//   {"format": "merge-islands-save", "version": 1, "entries": {"DataUserSave": "{…}"}, "compensate": false}
//
// Entries under keys this build does not read stay in it as they are, so an upload and a restore never drop them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cloudsave {

struct SaveContainer {
  static constexpr const char* kFormat = "merge-islands-save";
  static constexpr int kVersion = 1;
  static constexpr const char* kFileName = "save_container.json";

  std::map<std::string, std::string> entries;
  bool compensate = false;

  // The document's text.
  std::string ToText() const;
  // The container in `text`; none, with the reason, when it is not this format, has another version or holds an
  // entry that is not a string.
  static std::optional<SaveContainer> Parse(std::string_view text, std::string* error);

  // The data folder's container file, and its backup beside it.
  static std::filesystem::path DefaultPath();
  static std::filesystem::path BackupPath();

  // The file's container; an empty one when the file does not exist. False, with the reason, when it cannot be
  // read or does not parse (`into` is then left alone).
  static bool Read(const std::filesystem::path& file, SaveContainer& into, std::string* error);
  bool Write(const std::filesystem::path& file, std::string* error) const;
  // The backup checked, then renamed over the default file in one step. False, both files left alone, when the
  // backup is missing or does not parse.
  static bool RestoreFromBackup(std::string* error);
};

}  // namespace cloudsave
