#pragma once
// Reading a configuration table into its rows; a table that does not read fails with the table's name.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/JsonRecord.h"

#include "game/board/TableReader.h"

namespace board {

[[noreturn]] inline void TableFailure(std::string_view table, const std::string& why) {
  throw std::runtime_error("table \"" + std::string(table) + "\": " + why);
}

// Counts a row gives (pieces a chest holds, pieces a step drops) that no content means past this: a count outside
// 0 to kMaxTableAmount fails its table's load with the row and the bound named, before anything loops over it.
inline constexpr int64_t kMaxTableAmount = 100;

inline void CheckAmount(std::string_view table, size_t row, std::string_view field, int64_t value) {
  if (value >= 0 && value <= kMaxTableAmount) return;
  TableFailure(table, "row " + std::to_string(row) + ": " + std::string(field) + " " + std::to_string(value) +
                          " is outside 0 to " + std::to_string(kMaxTableAmount));
}

template <class T>
T ReadTable(const TableReader& read, std::string_view table) {
  T rows{};
  try {
    engine::json::FromText(read(table), rows);
  } catch (const std::exception& e) {
    TableFailure(table, e.what());
  }
  return rows;
}

template <class Row>
std::vector<Row> ReadRows(const TableReader& read, std::string_view table) {
  return ReadTable<std::vector<Row>>(read, table);
}

// The row of each key's first occurrence, as a walk of the table would find it.
template <class Row>
std::unordered_map<std::string, size_t> FirstByUid(const std::vector<Row>& rows) {
  std::unordered_map<std::string, size_t> index;
  for (size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].Uid, i);
  return index;
}

template <class Row>
const Row* FindFirst(const std::vector<Row>& rows, const std::unordered_map<std::string, size_t>& index,
                     std::string_view key) {
  auto it = index.find(std::string(key));
  return it == index.end() ? nullptr : &rows[it->second];
}

}  // namespace board
