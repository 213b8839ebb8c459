#pragma once
// Comma-separated rows onto records by member name: the header line names the columns, each later line becomes
// one record whose members (fields and properties of its reflection::TypeBuilder description or JSON_RECORD,
// matched ignoring case) take the converted cells.
//
//   std::ifstream in(path);
//   std::vector<RemoteConfigObject> rows = CsvParser::LoadObjects<RemoteConfigObject>(in, /*strict=*/true);
//
// Cells: an empty cell before a comma; a quoted cell "..." (doubled quotes stay doubled, commas inside stay);
// otherwise everything up to the next comma. A line ending in a comma has no empty last cell, and "" alone is a
// plain cell of two quote characters. Header cells are trimmed and lose all white space; those starting with
// "#" name no member but keep their place.
//
// A UTF-8 byte-order mark before the first line is dropped.
//
// Failures: a short line in strict mode warns once per missing column (the first kMaxWarningsPerLoad of a load,
// then one line counting the rest) and still sets the rest; a cell its
// member cannot take throws (std::invalid_argument, std::out_of_range) and the whole load fails; no header line
// is std::invalid_argument; a missing file std::filesystem::filesystem_error.
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/Reflection.h"

class CsvParser {
 public:
  CsvParser() = delete;

  // Strict-mode warnings logged for one load; the rest are counted in one line at its end.
  static constexpr size_t kMaxWarningsPerLoad = 20;

  template <class T>
  static std::vector<T> LoadObjects(std::istream& reader, bool strict) {
    std::string line;
    if (!ReadLine(reader, line)) throw std::invalid_argument("CsvParser: the text has no header line");
    auto columns = ReadHeader(line);
    const reflection::TypeInfo& type = reflection::TypeRegistry::Of<T>();
    std::vector<T> objects;
    size_t warnings = 0;
    while (ReadLine(reader, line)) {
      T object{};
      if (FillRow(type, &object, columns, line, strict, warnings)) objects.push_back(std::move(object));
    }
    ReportWarningsLeftOut(warnings);
    return objects;
  }
  template <class T>
  static std::vector<T> LoadObjects(const std::filesystem::path& fileName, bool strict) {
    std::ifstream in = OpenForReading(fileName);
    return LoadObjects<T>(in, strict);
  }

  // Lines of a member name and a value; lines starting with "#" are skipped.
  template <class T>
  static void LoadObject(std::istream& reader, T& object) {
    FillPairs(reflection::TypeRegistry::Of<T>(), &object, reader);
  }
  template <class T>
  static void LoadObject(const std::filesystem::path& fileName, T& object) {
    std::ifstream in = OpenForReading(fileName);
    LoadObject(in, object);
  }

  // One "name,value" line per public field, "\n" between lines and none after the last.
  template <class T>
  static void SaveObject(const T& object, std::ostream& writer) {
    const reflection::TypeInfo& type = reflection::TypeRegistry::Of<T>();
    bool first = true;
    for (const auto& [field, target] : PublicFields(type, &object)) {
      if (!first) writer << '\n';
      first = false;
      writer << field->name() << ',' << Quote(field->GetText(target));
    }
  }
  template <class T>
  static void SaveObject(const T& object, const std::filesystem::path& fileName,
                         std::ios::openmode mode = std::ios::trunc) {
    std::ostringstream out;
    SaveObject(object, out);
    WriteFile(fileName, out.str(), mode);
  }

  // A header of the public fields' names, then one line per object.
  template <class T>
  static void SaveObjects(std::span<const T> objects, std::ostream& writer) {
    const reflection::TypeInfo& type = reflection::TypeRegistry::Of<T>();
    auto fields = PublicFields(type, nullptr);
    for (size_t i = 0; i < fields.size(); ++i) writer << (i ? "," : "") << fields[i].first->name();
    writer << '\n';
    for (size_t r = 0; r < objects.size(); ++r) {
      if (r) writer << '\n';
      writer << RowText(type, &objects[r]);
    }
  }
  template <class T>
  static void SaveObjects(std::span<const T> objects, const std::filesystem::path& fileName,
                          std::ios::openmode mode = std::ios::trunc) {
    std::ostringstream out;
    SaveObjects(objects, out);
    WriteFile(fileName, out.str(), mode);
  }

  // Appends a line break and a line per object.
  template <class T>
  static void SaveObjectsWithoutHeader(std::span<const T> objects, const std::filesystem::path& fileName) {
    const reflection::TypeInfo& type = reflection::TypeRegistry::Of<T>();
    std::string text;
    for (const T& object : objects) text += '\n' + RowText(type, &object);
    WriteFile(fileName, std::move(text), std::ios::app);
  }

  // The cells of one line.
  static std::vector<std::string> SplitLine(std::string_view line);
  // Column name to position, in header order; a repeated name keeps its first place and its last position.
  static std::vector<std::pair<std::string, int>> ReadHeader(std::string_view line);
  // Sets the property, then the field, whose name equals `name` ignoring case; false when neither exists.
  static bool SetMember(const reflection::TypeInfo& type, void* object, std::string_view name, std::string_view cell);
  // A line without its break ("\n", "\r" or "\r\n"); false at the end.
  static bool ReadLine(std::istream& reader, std::string& line);

 private:
  static bool FillRow(const reflection::TypeInfo& type, void* object,
                      const std::vector<std::pair<std::string, int>>& columns, const std::string& line, bool strict,
                      size_t& warnings);
  static void ReportWarningsLeftOut(size_t warnings);
  // The line without a UTF-8 byte-order mark at its start.
  static std::string_view WithoutByteOrderMark(std::string_view line);
  static void FillPairs(const reflection::TypeInfo& type, void* object, std::istream& reader);
  // The public fields, this type's before its bases', each with the object as its declaring type sees it.
  static std::vector<std::pair<const reflection::FieldInfo*, const void*>> PublicFields(const reflection::TypeInfo& type,
                                                                                        const void* object);
  static std::string RowText(const reflection::TypeInfo& type, const void* object);
  // Between quotes when it holds a comma or a semicolon; quotes inside are written as they are.
  static std::string Quote(std::string value);
  static std::ifstream OpenForReading(const std::filesystem::path& fileName);
  // Replaces the file whole (engine::AtomicFile) with the text, after what it held when `mode` has
  // std::ios::app. A failure is std::filesystem::filesystem_error with the error text; the file is as it was.
  static void WriteFile(const std::filesystem::path& fileName, std::string text, std::ios::openmode mode);
};
