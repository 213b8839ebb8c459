/*
 * Makes a reader that loads a table only when called with its name.
 */
#include "game/board/TableReader.h"

#include "game/startup/ResourceManager.h"

namespace board {

TableReader PackedTables() {
  return [](std::string_view table) { return ResourceManager::LoadXxteaJson(table); };
}

}  // namespace board
