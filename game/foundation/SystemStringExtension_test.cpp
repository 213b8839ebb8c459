/*
 * Table-driven checks of the text tests, splitting, number and date conversions and the editing
 * helpers. The fallback values are chosen so that they differ from what a successful conversion in
 * the same table would give, which makes a silent fallback visible. Date texts with a zone depend
 * on the local time zone, so that test fixes it first.
 */
#include "game/foundation/SystemStringExtension.h"

#include <gtest/gtest.h>

#include "engine/text/testing/TimeZoneGuard.h"

namespace {

using engine::testing::TimeZoneGuard;
using engine::testing::kZoneBerlin;

using S = SystemStringExtension;

TEST(SystemStringExtensionTest, BlankTexts) {
  struct Case {
    MaybeText text;
    bool nullOrEmpty, blank;
  };
  // A typed null reaches the constructor for string pointers; a bare nullptr, as in the next case,
  // takes another one.
  const std::string* none = nullptr;
  const Case cases[] = {
      {none, true, true},
      {nullptr, true, true},
      {"", true, true},
      {" \t\r\n", false, true},
      {"\xE3\x80\x80\xC2\xA0", false, true},  // ideographic and no-break spaces are white space too
      {" a ", false, false},
      {"\xE4\xB8\xAD", false, false},
  };
  for (const Case& c : cases) {
    // For an absent text, text() is an empty view, so the failure message can still be printed.
    EXPECT_EQ(S::IsNullOrEmpty(c.text), c.nullOrEmpty) << c.text.text();
    EXPECT_EQ(S::IsNotNullAndEmpty(c.text), !c.nullOrEmpty) << c.text.text();
    EXPECT_EQ(S::IsTrimNullOrEmpty(c.text), c.blank) << c.text.text();
    EXPECT_EQ(S::IsTrimNotNullAndEmpty(c.text), !c.blank) << c.text.text();
  }
}

TEST(SystemStringExtensionTest, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(S::Split("a,,b", ','), (V{"a", "", "b"}));
  EXPECT_EQ(S::Split("abc", ','), (V{"abc"}));
  EXPECT_EQ(S::Split("", ','), (V{""}));
  // There is one piece more than there are separators, so a lone separator leaves two empty ones.
  EXPECT_EQ(S::Split(",", ','), (V{"", ""}));
  EXPECT_EQ(S::Split("1.2.3", '.'), (V{"1", "2", "3"}));
}

TEST(SystemStringExtensionTest, NumberConversionsFallBack) {
  struct Case {
    MaybeText text;
    int expected;
  };
  // 2147483648 is one past the largest int and falls back, while -2147483648 is exactly the
  // smallest and is kept. "1.5" is refused, not cut to 1.
  const Case cases[] = {{" 12 ", 12}, {"-7", -7}, {"+3", 3}, {"1.5", 99}, {nullptr, 99}, {"", 99},
                        {"2147483648", 99}, {"-2147483648", INT32_MIN}, {"12a", 99}, {"1 2", 99}};
  for (const Case& c : cases) EXPECT_EQ(S::ToInt(c.text, 99), c.expected) << c.text.text();
  EXPECT_EQ(S::ToInt("x"), 0);
  EXPECT_FLOAT_EQ(S::ToFloat("1.5"), 1.5f);
  // Blanks, sign and exponent together: -0.25 times 10 is -2.5.
  EXPECT_FLOAT_EQ(S::ToFloat(" -0.25e1 "), -2.5f);
  EXPECT_FLOAT_EQ(S::ToFloat("abc", 4.0f), 4.0f);
  EXPECT_FLOAT_EQ(S::ToFloat(nullptr, 4.0f), 4.0f);
}

TEST(SystemStringExtensionTest, DatesInTheUsualFormsAndZoneDesignatorsToLocalTime) {
  // Must live for the whole test, since the expected hours below are Berlin times.
  TimeZoneGuard zone(kZoneBerlin);
  using engine::DateTime;
  struct Case {
    const char* text;
    DateTime expected;
  };
  // Without a zone the fields come back as written. In the slash form with the year last the month
  // leads, and the fraction ".25" means 250 milliseconds.
  const Case cases[] = {
      {"2024-03-01 12:30:45", {.year = 2024, .month = 3, .day = 1, .hour = 12, .minute = 30, .second = 45}},
      {"2024/3/1", {.year = 2024, .month = 3, .day = 1}},
      {"03/01/2024 1:05 PM", {.year = 2024, .month = 3, .day = 1, .hour = 13, .minute = 5}},
      {"2024-03-01T08:00:00.25", {.year = 2024, .month = 3, .day = 1, .hour = 8, .millisecond = 250}},
      {" 2024-02-29 ", {.year = 2024, .month = 2, .day = 29}},
  };
  for (const Case& c : cases) EXPECT_EQ(S::ToDateTime(c.text), c.expected) << c.text;

  // A designated instant comes back as Berlin wall-clock time: winter +1, summer +2.
  DateTime winter = S::ToDateTime("2024-01-15T12:00:00Z");
  EXPECT_EQ(winter.hour, 13);
  DateTime summer = S::ToDateTime("2024-07-01T20:00:00+08:00");
  EXPECT_EQ(summer.day, 1);
  // 20:00 at +08:00 is 12:00 UTC, and two hours of summer offset make it 14:00 on the same day.
  EXPECT_EQ(summer.hour, 14);
  EXPECT_EQ(summer.offsetMinutes, 120);

  const DateTime fallback{.year = 2000};
  // In order: no leap year, month 13, hour 25, no date at all, an unknown zone, and an empty text.
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-01-01 25:00", "noon", "2024-01-01 10:00 XYZ", ""}) {
    EXPECT_EQ(S::ToDateTime(bad, fallback), fallback) << bad;
  }
  EXPECT_EQ(S::ToDateTime(nullptr), DateTime{});
  EXPECT_EQ(DateTime{}.year, 1);
}

TEST(SystemStringExtensionTest, CharacterTests) {
  EXPECT_TRUE(S::HasChinese("level \xE4\xB8\x80"));      // U+4E00
  EXPECT_TRUE(S::HasChinese("\xE9\xBE\xA5"));            // U+9FA5
  EXPECT_FALSE(S::HasChinese("\xE9\xBE\xA6"));           // U+9FA6, past the range
  EXPECT_FALSE(S::HasChinese("\xE3\x81\x82 kana"));      // hiragana
  EXPECT_FALSE(S::HasChinese("\xE4\xB8"));               // a cut sequence is no character
  EXPECT_TRUE(S::HasSpace("a b"));
  EXPECT_FALSE(S::HasSpace("a\tb"));
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_FALSE(S::HasSpace("a\xE3\x80\x80" "b"));
}

TEST(SystemStringExtensionTest, RemoveFormatAndBuilders) {
  EXPECT_EQ(S::RemoveString("abcabc", {"b", "ca"}), "ac");
  // Two hits side by side are both removed; the search resumes right behind each hit.
  EXPECT_EQ(S::RemoveString("aaaa", {"aa"}), "");
  EXPECT_EQ(S::RemoveString("abc", {}), "abc");
  EXPECT_THROW(S::RemoveString("abc", {""}), std::invalid_argument);
  EXPECT_EQ(S::FillFormat("{0} of {1:D2}", "coins", 7), "coins of 07");
  std::string builder = S::Builder("name");
  // Comparing addresses shows that the builder itself is changed and returned, not a copy.
  EXPECT_EQ(&S::AddPrefix(builder, "Prefabs/UI/"), &builder);
  EXPECT_EQ(builder, "Prefabs/UI/name");
}

}  // namespace
