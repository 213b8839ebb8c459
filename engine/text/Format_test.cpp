/*
 * Pins down the text that Format and FormatValue produce and the input they refuse with
 * FormatError. Format expands a pattern of {index,width:spec} items, while FormatValue applies one
 * spec to one value, so item syntax is tested through the first and the number tables go straight
 * to the second. The tests run from braces and widths through standard and custom number specs to
 * date patterns, and end with out-of-range dates and the cap on output size. Table rows don't
 * depend on one another.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

struct Case {
  std::string text;
  std::string expected;
};

TEST(Format, CompositeItemsAndEscapes) {
  EXPECT_EQ(Format("pieces_merged_{0}", "BoostCR"), "pieces_merged_BoostCR");
  EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 5, 59), "01:05:59");
  EXPECT_EQ(Format("{0:D}d {1:D2}h", 12, 3), "12d 03h");
  EXPECT_EQ(Format("{1}{0}{1}", "a", 7), "7a7");
  EXPECT_EQ(Format("{0}/{1} {2}", 10, 200u, int64_t{-30}), "10/200 -30");
  // Doubled braces are literal text, so {{0}} prints {0} and uses no argument. In {{{0}}} the
  // outer pairs are literals around a real item, which turns 3 into {3}.
  EXPECT_EQ(Format("{{0}} {{{0}}} }}", 3), "{0} {3} }");
  // A positive width pads on the left, a negative one on the right, and text longer than its width
  // is kept whole: 42 in 5 gets three spaces before it, ab in -4 gets two after it.
  EXPECT_EQ(Format("[{0,5}|{1,-4}|{2,3}]", 42, "ab", "long text"), "[   42|ab  |long text]");
  // Width counts characters, not bytes: é is two bytes in UTF-8 but still gets two spaces to fill
  // three columns.
  EXPECT_EQ(Format("[{0,3}]", "é"), "[  é]");
  // A null argument prints as nothing, which leaves the two spaces of the pattern side by side.
  EXPECT_EQ(Format("{0} {1} {2}", true, nullptr, "x"), "True  x");
  EXPECT_EQ(Format("{0:D2} {0:00000}", "text ignores formats"), "text ignores formats text ignores formats");
  EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, MalformedPatternsAreErrors) {
  // Each pattern gets the single argument 1, so {1} fails because it points past the last
  // argument, while the others break the item syntax itself.
  for (const char* bad : {"{", "}", "{0", "{a}", "{0:D2", "a } b", "{0,}", "{-1}", "{0:{1}}", "{1}"}) {
    EXPECT_THROW(Format(bad, 1), FormatError) << bad;
  }
  // D and X refuse floating-point values, and R refuses an integer although the next test accepts
  // it for a float. Q is no specifier at all.
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
  EXPECT_THROW(Format("{0:X}", 1.5f), FormatError);
  EXPECT_THROW(Format("{0:Q}", 1), FormatError);
  EXPECT_THROW(Format("{0:R}", 1), FormatError);
}

// A precision means a minimum digit count for D and X, the decimals for F, N, P and E, and the
// significant digits for G. A result that rounds to zero loses its sign, so -0.04 under F1 gives
// 0.0, while -0.5 under F0 rounds away from zero to -1.
TEST(Format, StandardNumberSpecifiers) {
  struct Num {
    // Carries the type along with the number, so a row can tell a short from an int or a float
    // from a double.
    FormatArg value;
    const char* spec;
    const char* expected;
  };
  // The type of a value changes its text: -1 prints eight hex digits as an int and four as a
  // short, and a float is rounded to 7 significant digits where a double gets 15. R instead prints
  // enough digits to read the same float back, so 1.0f / 3 ends in 34.
  for (const auto& [value, spec, expected] : std::vector<Num>{
           {5, "D2", "05"},
           {-5, "D3", "-005"},
           {123456, "D2", "123456"},
           {int64_t{-9223372036854775807 - 1}, "D", "-9223372036854775808"},
           {uint64_t{18446744073709551615u}, "", "18446744073709551615"},
           {10, "", "10"},  // integers with trailing zeros keep every digit in the general form
           {-1000, "G", "-1000"},
           {uint16_t{600}, "", "600"},
           {int64_t{1'000'000'000'000'000'000}, "", "1000000000000000000"},
           {0, "", "0"},
           {10, "G1", "1E+01"},  // an explicit precision still rounds
           {1250, "G2", "1.3E+03"},
           {3.14159, "f2", "3.14"},
           {2.5f, "F2", "2.50"},
           {12.25f, "F1", "12.3"},  // half away from zero, not to even
           {12.25, "F1", "12.3"},
           {0.125, "F2", "0.13"},
           {2.675, "F2", "2.68"},  // 15 digits first: 2.67500000000000
           {1.005f, "F2", "1.01"},  // 7 digits first: 1.005000
           {-0.5, "F0", "-1"},
           {-0.04, "F1", "0.0"},
           {7, "F2", "7.00"},
           {1234567, "N0", "1,234,567"},
           {-1234.5, "N2", "-1,234.50"},
           {999.995, "N2", "1,000.00"},
           {0.5, "P", "50.00 %"},
           {0.123f, "P0", "12 %"},
           {1234.5678, "E", "1.234568E+003"},
           {0.0, "e2", "0.00e+000"},
           {255, "X", "FF"},
           {-1, "x4", "ffffffff"},
           {short{-1}, "X", "FFFF"},
           {255, "X4", "00FF"},
           {1234.5, "C", "\u00a41,234.50"},
           {1.0f / 3, "", "0.3333333"},
           {1.0f / 3, "R", "0.33333334"},
           {0.1, "", "0.1"},
           {1.0 / 3, "", "0.333333333333333"},
           {1e20, "", "1E+20"},
           {123456789.0f, "", "1.234568E+08"},
           {0.0001, "", "0.0001"},
           {0.00001, "G", "1E-05"},
           {12345.678, "G3", "1.23E+04"},
           {-0.0, "", "0"},
           {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
           {-std::numeric_limits<float>::infinity(), "", "-Infinity"},
       }) {
    EXPECT_EQ(FormatValue(value, spec), expected) << spec << " -> " << expected;
  }
}

// A 0 in the pattern always prints a digit, and a # prints one only where the number has it, so 0
// under # gives empty text. Digits beyond the pattern are kept, and they fill it from the right
// across literals: 1234 under 00-00 gives 12-34.
TEST(Format, CustomNumberPatterns) {
  struct Num {
    FormatArg value;
    const char* spec;
    const char* expected;
  };
  // Semicolons separate the positive, negative and zero sections. The negative section supplies
  // its own sign, so -1.25 gives (1.3), and 0.01 rounds to zero and takes the zero section. When
  // the negative section is empty, -7 uses the first one with a minus sign. Each comma after the
  // last digit divides by 1000, so 1234567 under 0,, gives 1.
  for (const auto& [value, spec, expected] : std::vector<Num>{
           {42, "00000", "00042"},
           {7, "000", "007"},
           {1234, "000", "1234"},
           {-42, "00000", "-00042"},
           {12.25f, "0.0", "12.3"},
           {5, "0.0", "5.0"},
           {99.96, "0.0", "100.0"},
           {1234.5, "#,##0.00", "1,234.50"},
           {1234567, "#,#", "1,234,567"},
           {1.5, "0.##", "1.5"},
           {2, "0.##", "2"},
           {0, "#", ""},
           {0, "#.#", ""},
           {0.25, "0%", "25%"},
           {0.0042, "0.0\u2030", "4.2\u2030"},
           {1234567, "0,,", "1"},
           {1234, "00-00", "12-34"},
           {5, "'#'0 \\p\"cs\"", "#5 pcs"},
           {12345, "0.00E+00", "1.23E+04"},
           {0.00012, "0.0e0", "1.2e-4"},
           {-1.25, "0.0;(0.0);zero", "(1.3)"},
           {0, "0.0;(0.0);zero", "zero"},
           {0.01, "0.0;(0.0);zero", "zero"},
           {3, "0.0;(0.0);zero", "3.0"},
           {-0.01, "0.0", "0.0"},
           {-7, "0;", "-7"},
       }) {
    EXPECT_EQ(FormatValue(value, spec), expected) << spec << " -> " << expected;
  }
}

TEST(Format, DatePatterns) {
  DateTime afternoon{2024, 3, 5, 14, 7, 9, 45};
  DateTime midnight{2024, 12, 31, 0, 5, 0, 0};
  DateTime noon{2024, 1, 1, 12, 30, 0, 0};
  EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm:ss}", afternoon), "2024-03-05 14:07:09");
  EXPECT_EQ(Format("[{2}]{0:yyyy-MM-dd HH:mm:ss}: {1}", afternoon, "line", "Error"),
            "[Error]2024-03-05 14:07:09: line");
  EXPECT_EQ(FormatValue(afternoon, "h:mm"), "2:07");
  // The twelve-hour clock has no hour 0, so midnight reads 12.
  EXPECT_EQ(FormatValue(midnight, "h:mm"), "12:05");
  EXPECT_EQ(FormatValue(noon, "h:mm tt"), "12:30 PM");
  EXPECT_EQ(FormatValue(midnight, "hh:mm t"), "12:05 A");
  EXPECT_EQ(FormatValue(afternoon, ""), "03/05/2024 14:07:09");
  // A single letter selects a whole standard form, so this s does not print the seconds.
  EXPECT_EQ(FormatValue(afternoon, "s"), "2024-03-05T14:07:09");
  EXPECT_EQ(FormatValue(afternoon, "dddd, MMMM d"), "Tuesday, March 5");
  EXPECT_EQ(FormatValue(afternoon, "ddd dd MMM yy"), "Tue 05 Mar 24");
  // Lower-case f keeps trailing zeros and upper-case F drops them: 45 ms is 0450 in four digits
  // and prints as 045.
  EXPECT_EQ(FormatValue(afternoon, "HH:mm:ss.fff FFFF"), "14:07:09.045 045");
  // The percent sign adds nothing to the output, while the quotes and the backslash keep at and h
  // from being read as date fields.
  EXPECT_EQ(FormatValue(afternoon, "%d/'at' H\\h"), "5/at 14h");
  // The eighth field is the offset from UTC in minutes, so -240 is four hours behind.
  EXPECT_EQ(FormatValue(DateTime{2024, 6, 1, 8, 0, 0, 0, -240}, "zzz"), "-04:00");
  EXPECT_THROW(FormatValue(afternoon, "Q"), FormatError);
  EXPECT_THROW(FormatValue(afternoon, "yyyy 'open"), FormatError);
}

// Dates and patterns as damaged data or a hostile remote text carries them.
TEST(Format, DamagedDatesAndPatternsAreErrorsOrBounded) {
  struct Case {
    const char* name;
    DateTime date;
    const char* spec;
    const char* shows;  // null: a FormatError
  } cases[] = {
      {"month 13 by name", {2024, 13, 1}, "MMMM", nullptr},
      {"month 0 short name", {2024, 0, 1}, "dd MMM", nullptr},
      {"negative month by name", {2024, -5, 1}, "MMMM yyyy", nullptr},
      {"month out of range as a number", {2024, 13, 1}, "MM", "13"},
      {"a day name of carried fields", {2024, 3, 0}, "dddd", "Thursday"},  // 2024-02-29
  };
  for (const Case& c : cases) {
    // Only a month's name needs a month from 1 to 12; as a number, 13 prints as it stands.
    if (c.shows) {
      EXPECT_EQ(FormatValue(c.date, c.spec), c.shows) << c.name;
    } else {
      EXPECT_THROW(FormatValue(c.date, c.spec), FormatError) << c.name;
    }
  }
  EXPECT_EQ(FormatValue(DateTime{2024, 1, 2147483647}, "ddd"), "Fri") << "the day of the clamped instant, 9999-12-31";
  EXPECT_EQ(Format("{0:yyyy-MM-dd}", DateTime::FromUnixMs(std::numeric_limits<int64_t>::max())), "9999-12-31");
  EXPECT_EQ(Format("{0:yyyy-MM-dd}", DateTime::FromUnixMs(std::numeric_limits<int64_t>::min())), "0001-01-01");

  // Each padding is within bounds on its own; together they pass the limit of one call.
  std::string pattern;
  // Ten items ask for 10,000,000 characters and must fail, while the single item below must pass,
  // so both checks hold only while kMaxFormatBytes is at least 1,000,000 and below 10,000,000.
  for (int i = 0; i < 10; ++i) pattern += "{0,1000000}";
  EXPECT_THROW(Format(pattern, 1), FormatError);
  EXPECT_EQ(Format("{0,1000000}", 1).size(), 1'000'000u);
  const std::string big(kMaxFormatBytes, 'x');
  EXPECT_EQ(Format("{0}", big).size(), kMaxFormatBytes) << "the limit itself is allowed";
  // Literal text counts towards the cap as arguments do, so one extra character after a full-size
  // argument is too much.
  EXPECT_THROW(Format("{0}!", big), FormatError);
}

}  // namespace
}  // namespace engine
