/*
 * Turns a table's currency name into its enum value by scanning a short constant list.
 */
#include "game/foundation/Define.h"

#include <array>
#include <utility>

Define::Currency Define::ToCurrency(std::string_view key) {
  // The size is part of the type, so adding a pair means raising it too.
  static constexpr std::array<std::pair<std::string_view, Currency>, 9> kNames{{
      {"Coins", Currency::COIN},
      {"Experience", Currency::EXP},
      {"Mana", Currency::MANA},
      {"Energy", Currency::ENERGY},
      {"EventEnergy", Currency::EVENTENERGY},
      {"Crystals", Currency::CRYSTAL},
      {"AD", Currency::AD},
      {"Cash", Currency::CASH},
      {"MistMana", Currency::MISTMANA},
  }};
  for (const auto& [name, currency] : kNames)
    if (name == key) return currency;
  return Currency::UNKNOW;
}
