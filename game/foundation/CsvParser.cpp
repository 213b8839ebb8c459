/*
 * Turns CSV text into values written by name into reflected objects, and objects back into CSV
 * text. For tables, ReadHeader gives each column name its cell position, and FillRow uses that
 * list for every row; FillPairs instead takes a name and a value from each line. Both split with
 * SplitLine and store through SetMember. FillRow's warning count belongs to the caller and has to
 * be kept across the rows of a load, so that ReportWarningsLeftOut can tell how many were not
 * logged.
 */
#include "game/foundation/CsvParser.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace {

bool IsBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The quoted cell starting at `open` (a quote): the longest run of non-quote characters and doubled quotes that
// a quote follows. Returns the closing quote's position, or npos when there is none.
size_t QuotedEnd(std::string_view line, size_t open) {
  // The last place where the cell could end if no single closing quote follows. For "a""b" the
  // first doubled quote sets it to 2, but the lone quote at 5 is found later and wins.
  size_t close = std::string_view::npos;
  size_t q = open + 1;
  while (q < line.size()) {
    if (line[q] != '"') {
      ++q;
    } else if (q + 1 < line.size() && line[q + 1] == '"') {
      // Either a doubled quote inside the cell, or (if nothing longer works out) the cell's end.
      if (q > open + 1) close = q;
      q += 2;
    } else {
      // A cell needs at least one character between its quotes. For a bare pair of quotes this
      // gives npos, and SplitLine reads the pair as plain text.
      return q > open + 1 ? q : close;
    }
  }
  return close;
}

}  // namespace

// A separator at the start of a cell means an empty cell, while the one right after a cell is
// skipped: "a,,b" gives a, empty, b. A trailing comma adds no cell, so "a," gives only a. Doubled
// quotes inside a quoted cell are kept as they are.
std::vector<std::string> CsvParser::SplitLine(std::string_view line) {
  std::vector<std::string> cells;
  size_t p = 0;
  while (p < line.size()) {
    if (IsBreak(line[p])) {
      cells.emplace_back();
      ++p;
      continue;
    }
    size_t end = std::string_view::npos;
    if (line[p] == '"' && (end = QuotedEnd(line, p)) != std::string_view::npos) {
      cells.emplace_back(line.substr(p + 1, end - p - 1));
      p = end + 1;
    } else {
      size_t stop = p;
      while (stop < line.size() && !IsBreak(line[stop])) ++stop;
      cells.emplace_back(line.substr(p, stop - p));
      p = stop;
    }
    if (p < line.size() && line[p] == ',') ++p;
  }
  return cells;
}

std::vector<std::pair<std::string, int>> CsvParser::ReadHeader(std::string_view line) {
  line = WithoutByteOrderMark(line);
  std::vector<std::pair<std::string, int>> columns;
  std::unordered_map<std::string, size_t> seen;  // name → place in columns
  auto cells = SplitLine(line);
  // Positions count every cell, skipped ones too: "id,#note,name" gives id 0 and name 2, so they
  // fit the cells of the data rows.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (textparse::Trim(cells[i]).starts_with('#')) continue;
    std::string name = textparse::RemoveWhiteSpace(cells[i]);
    auto [it, added] = seen.try_emplace(name, columns.size());
    if (added) {
      columns.emplace_back(std::move(name), static_cast<int>(i));
    } else {
      // A repeated name keeps its first place in the list but takes the last position:
      // "id,name,id" gives id 2, name 1.
      columns[it->second].second = static_cast<int>(i);
    }
  }
  return columns;
}

std::string_view CsvParser::WithoutByteOrderMark(std::string_view line) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return line.starts_with(kMark) ? line.substr(kMark.size()) : line;
}

// Case is ignored. A writable property and a field that both match are both set; false means that
// nothing took the value.
bool CsvParser::SetMember(const reflection::TypeInfo& type, void* object, std::string_view name, std::string_view cell) {
  reflection::Lookup lookup{.ignoreCase = true};
  bool set = false;
  if (auto property = type.FindProperty(object, name, lookup); property && property.member->canWrite()) {
    property.member->SetFromText(property.object, cell);
    set = true;
  }
  if (auto field = type.FindField(object, name, lookup)) {
    field.member->SetFromText(field.object, cell);
    set = true;
  }
  return set;
}

bool CsvParser::ReadLine(std::istream& reader, std::string& line) {
  line.clear();
  // The true argument keeps the stream from skipping white space, so blank lines and leading
  // spaces reach the caller.
  std::istream::sentry ok(reader, true);
  if (!ok) return false;
  std::streambuf* buffer = reader.rdbuf();
  bool any = false;
  while (true) {
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Fail is set only when nothing was read. A last line without a line break is still returned
      // as a line, and the next call then returns false.
      if (!any) reader.setstate(std::ios::eofbit | std::ios::failbit);
      else reader.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      // "\r\n" counts as one break, and a lone "\r" ends a line as well.
      if (buffer->sgetc() == '\n') buffer->sbumpc();
      return true;
    }
    line += static_cast<char>(c);
  }
}

bool CsvParser::FillRow(const reflection::TypeInfo& type, void* object,
                        const std::vector<std::pair<std::string, int>>& columns, const std::string& line, bool strict,
                        size_t& warnings) {
  auto cells = SplitLine(line);
  bool any = false;
  for (const auto& [name, position] : columns) {
    if (static_cast<size_t>(position) < cells.size()) {
      // SetMember stands on the left of the ||, so it runs for every column; the other way round,
      // the first success would stop all later cells from being stored.
      any = SetMember(type, object, name, cells[static_cast<size_t>(position)]) || any;
    } else if (strict && warnings++ < kMaxWarningsPerLoad) {
      engine::Log::Warning("CsvUtil: error parsing line '" + line + "': not enough fields");
    }
  }
  return any;
}

void CsvParser::ReportWarningsLeftOut(size_t warnings) {
  // The count goes on rising after the limit is reached, so the difference is the number of
  // warnings not logged.
  if (warnings <= kMaxWarningsPerLoad) return;
  engine::Log::Warning("CsvUtil: " + std::to_string(warnings - kMaxWarningsPerLoad) +
                       " more 'not enough fields' warnings in this table were left out");
}

void CsvParser::FillPairs(const reflection::TypeInfo& type, void* object, std::istream& reader) {
  std::string line;
  for (bool first = true; ReadLine(reader, line); first = false) {
    // Removes the byte order mark from the first line only; left in place, it would hide a leading
    // '#' or become part of the first name.
    if (first) line.erase(0, line.size() - WithoutByteOrderMark(line).size());
    if (line.starts_with('#')) continue;
    auto cells = SplitLine(line);
    // Cells after the second are ignored. "name," splits into one cell, so it is reported and the
    // member keeps its value.
    if (cells.size() >= 2) {
      SetMember(type, object, textparse::RemoveWhiteSpace(cells[0]), cells[1]);
    } else {
      engine::Log::Warning("CsvUtil: ignoring line '" + line + "': not enough fields");
    }
  }
}

std::vector<std::pair<const reflection::FieldInfo*, const void*>> CsvParser::PublicFields(
    const reflection::TypeInfo& type, const void* object) {
  std::vector<std::pair<const reflection::FieldInfo*, const void*>> fields;
  for (const reflection::TypeInfo* t = &type; t; t = t->base()) {
    for (const auto& f : t->fields()) {
      if (f->isPublic()) fields.emplace_back(f.get(), object);
    }
    // Moves the pointer to the base part before the loop steps to the base type, so each field is
    // paired with the object it is read from. A null object stays null and the fields are still
    // listed.
    if (object) object = t->ToBase(object);
  }
  return fields;
}

std::string CsvParser::RowText(const reflection::TypeInfo& type, const void* object) {
  std::string text;
  bool first = true;
  for (const auto& [field, target] : PublicFields(type, object)) {
    if (!first) text += ',';
    first = false;
    text += Quote(field->GetText(target));
  }
  return text;
}

std::string CsvParser::Quote(std::string value) {
  if (value.find_first_of(",;") == std::string::npos) return value;
  return "\"" + value + "\"";
}

std::ifstream CsvParser::OpenForReading(const std::filesystem::path& fileName) {
  // Binary mode leaves line breaks untouched; ReadLine handles each kind itself.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    throw std::filesystem::filesystem_error("CsvParser: cannot open the file", fileName,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  return in;
}

void CsvParser::WriteFile(const std::filesystem::path& fileName, std::string text, std::ios::openmode mode) {
  std::string error;
  std::error_code ec;
  // Of the mode, only the append flag matters. Appending reads the old content, puts it before the
  // new text and writes the whole file again; if there is no file yet, the text is written alone.
  if ((mode & std::ios::app) && std::filesystem::exists(fileName, ec)) {
    std::ifstream in(fileName, std::ios::binary);
    if (std::filesystem::is_regular_file(fileName, ec) && in) {
      text.insert(0, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    } else {
      error = "cannot read " + fileName.string() + " to append to it";  // never write over what it held
    }
  }
  // A read error skips the write through the &&, so the old file stays as it was and the exception
  // carries the message.
  if (error.empty() && engine::AtomicFile::Write(fileName, text, &error)) return;
  throw std::filesystem::filesystem_error("CsvParser: " + error, fileName, std::make_error_code(std::errc::io_error));
}
