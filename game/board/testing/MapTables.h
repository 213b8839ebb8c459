#pragma once
// Tables from memory for tests: a table name to its JSON text; a table that is not there throws, as a missing
// packed table does.
#include <map>
#include <stdexcept>
#include <string>

#include "game/board/TableReader.h"

namespace board::testing {

using Tables = std::map<std::string, std::string, std::less<>>;

inline TableReader MapTables(Tables tables) {
  return [tables = std::move(tables)](std::string_view name) {
    auto it = tables.find(name);
    if (it == tables.end()) throw std::runtime_error("no table " + std::string(name));
    return it->second;
  };
}

}  // namespace board::testing
