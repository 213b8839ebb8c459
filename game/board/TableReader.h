#pragma once
// Where the board's tables come from: a table name to its JSON text.
#include <functional>
#include <string>
#include <string_view>

namespace board {

using TableReader = std::function<std::string(std::string_view table)>;

// The game's reader: the enciphered tables of the packed content.
TableReader PackedTables();

}  // namespace board
