#pragma once
// Tests: tables as a map of name to JSON text, read as the game's table reader reads them; a name the map lacks
// throws, as a missing table does.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/board/TableReader.h"

namespace islands_testing {

inline board::TableReader ReaderOf(const std::map<std::string, std::string>& tables) {
  return [&tables](std::string_view table) {
    auto it = tables.find(std::string(table));
    if (it == tables.end()) throw std::runtime_error("no table " + std::string(table));
    return it->second;
  };
}

}  // namespace islands_testing
