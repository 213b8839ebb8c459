/*
 * Checks the names ToCurrency accepts, some it must turn down, and a few enum numbers that saved
 * data depends on.
 */
#include "game/foundation/Define.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Define, ToCurrencyMatchesTableNamesExactly) {
  struct Case {
    const char* name;
    Define::Currency currency;
  };
  // The last three rows yield UNKNOW: "coins" differs in case, "Token" has no table name although
  // the enum has TOKEN, and the text may be empty.
  for (auto [name, currency] : std::vector<Case>{{"Coins", Define::Currency::COIN},
                                                 {"Experience", Define::Currency::EXP},
                                                 {"Mana", Define::Currency::MANA},
                                                 {"Energy", Define::Currency::ENERGY},
                                                 {"EventEnergy", Define::Currency::EVENTENERGY},
                                                 {"Crystals", Define::Currency::CRYSTAL},
                                                 {"AD", Define::Currency::AD},
                                                 {"Cash", Define::Currency::CASH},
                                                 {"MistMana", Define::Currency::MISTMANA},
                                                 {"coins", Define::Currency::UNKNOW},
                                                 {"Token", Define::Currency::UNKNOW},
                                                 {"", Define::Currency::UNKNOW}}) {
    EXPECT_EQ(Define::ToCurrency(name), currency) << name;
  }
  // These fix the numbers themselves, since comparing members by name would still pass after a
  // renumbering. GRASS shows that its enum starts at 1, not 0.
  EXPECT_EQ(static_cast<int>(Define::Currency::MISTMANA), 10);
  EXPECT_EQ(static_cast<int>(Define::CurrencyChangeType::RESETUSERDATA), 25);
  EXPECT_EQ(static_cast<int>(Define::GrassType::GRASS), 1);
}

}  // namespace
