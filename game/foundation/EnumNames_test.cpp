/*
 * Checks EnumNames from value to name and back, then the white-space and text conversions of
 * textparse, which fall back to a number when a value has no name.
 */
#include "game/foundation/EnumNames.h"

#include <gtest/gtest.h>

#include "game/foundation/Define.h"
#include "game/foundation/TextParse.h"

namespace {

// Negative values test the table offset: scanning starts at -128, so Low sits at index 28.
enum class Small : int8_t { Low = -100, Zero = 0, High = 120 };
// An unscoped enum whose last member fills the final slot of the 0 to 255 range.
enum Plain : unsigned char { kFirst = 1, kLast = 255 };

TEST(EnumNamesTest, DeclaredNamesBothWays) {
  EXPECT_EQ(EnumNames::Name(Define::Currency::MISTMANA), "MISTMANA");
  EXPECT_EQ(EnumNames::Name(Define::CurrencyChangeType::RESETUSERDATA), "RESETUSERDATA");
  EXPECT_EQ(EnumNames::Name(static_cast<Define::GrassType>(0)), "");  // GrassType has no 0
  // Outside the scanned range, so Name returns before it indexes the table.
  EXPECT_EQ(EnumNames::Name(static_cast<Define::Currency>(5000)), "");
  EXPECT_EQ(EnumNames::Name(Small::Low), "Low");
  EXPECT_EQ(EnumNames::Name(Small::High), "High");
  EXPECT_EQ(EnumNames::Name(kLast), "kLast");

  EXPECT_EQ(EnumNames::Parse<Define::RushNameType>("Holiday3"), Define::RushNameType::Holiday3);
  EXPECT_EQ(EnumNames::Parse<Define::RushNameType>("holiday3"), std::nullopt);
  EXPECT_EQ(EnumNames::Parse<Define::RushNameType>("holiday3", true), Define::RushNameType::Holiday3);
  // COIN's number is not accepted as its name.
  EXPECT_EQ(EnumNames::Parse<Define::Currency>("1"), std::nullopt);
  EXPECT_EQ(EnumNames::Parse<Small>("Low"), Small::Low);
  EXPECT_TRUE(EnumNames::IsDefined(Define::GrassType::FOLIAGE));
  EXPECT_FALSE(EnumNames::IsDefined(static_cast<Small>(1)));
}

TEST(TextParseTest, Utf8AndWhiteSpace) {
  // Trim keeps the blank between x and y; RemoveWhiteSpace drops inner ones too.
  EXPECT_EQ(textparse::Trim("\xE3\x80\x80 x y\t\xC2\xA0"), "x y");
  EXPECT_EQ(textparse::RemoveWhiteSpace(" k e\xE2\x80\x83y "), "key");
  EXPECT_EQ(textparse::ToText(Define::Currency::COIN), "COIN");
  EXPECT_EQ(textparse::ToText(static_cast<Define::Currency>(77)), "77");
  EXPECT_EQ(textparse::ToText(2.5), "2.5");
  EXPECT_EQ(textparse::ToText(true), "True");
}

}  // namespace
