/*
 * Runs the two hook operations that must cope with an unfilled hook: a table read throws, a reset
 * step is skipped.
 */
#include "game/economy/EconomyHooks.h"

#include <stdexcept>

std::string EconomyHooks::ReadTable(std::string_view table) {
  auto& reader = Get().readTable;
  if (!reader) throw std::runtime_error("no table reader installed to read \"" + std::string(table) + "\"");
  return reader(table);
}

void EconomyHooks::RunDailyReset(DailyReset step) const {
  if (const auto& fn = dailyReset[static_cast<size_t>(step)]) fn();
}
