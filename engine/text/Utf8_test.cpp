/*
 * Checks the codec in both directions, on chosen edge cases and on every scalar value. One table
 * of byte texts drives decoding, Sanitize and Count together, and further tests cover encoding,
 * round trips and the byte offsets of characters. DecodeAll and EncodeAll are loops over Next and
 * Append, so the expected values can be written as code points.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::utf8 {
namespace {

// Next moves i past what it read, so the loop has no step of its own.
std::u32string DecodeAll(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) out += Next(text, i);
  return out;
}

std::string EncodeAll(std::u32string_view codePoints) {
  std::string out;
  for (char32_t c : codePoints) Append(out, c);
  return out;
}

constexpr char32_t R = kReplacement;

struct DecodeCase {
  const char* what;
  // Built from a plain literal, which ends at the first zero byte, so a row containing one would
  // need an explicit length.
  std::string in;
  std::u32string out;
};

// A refused byte is not swallowed but read again as a possible start. E0 80 AF gives three
// replacements, because 80 is too low after E0 and then stands alone, while E4 BD before x gives
// one, because those two bytes were a valid beginning.
TEST(Utf8Decode, WellFormedAndEachIllFormedClass) {
  const DecodeCase cases[] = {
      {"empty", "", U""},
      {"one byte", "a\x7F", U"a\x7F"},
      {"two bytes, lowest and highest", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
      {"three bytes, lowest and highest", "\xE0\xA0\x80\xEF\xBF\xBF", {0x800, 0xFFFF}},
      {"three bytes either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
      {"four bytes, lowest and highest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}},
      {"text of every length", "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x87\xA8", {U'a', 0xE9, 0x4F60, 0x1F1E8}},
      {"a replacement character in the text is text", "\xEF\xBF\xBD", {R}},
      {"a byte-order mark is text", "\xEF\xBB\xBFx", {0xFEFF, U'x'}},
      {"lone continuation bytes, one each", "\x80\xBF", {R, R}},
      {"never a lead byte", "a\xFE\xFF" "b", {U'a', R, R, U'b'}},
      {"C0 and C1 start only overlongs", "\xC0\xAF\xC1\xBF", {R, R, R, R}},
      {"three-byte overlong", "\xE0\x80\xAF", {R, R, R}},
      {"four-byte overlong", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
      {"a surrogate", "\xED\xA0\x80", {R, R, R}},
      {"a surrogate pair stays two halves", "\xED\xA0\xBD\xED\xB2\xA9", {R, R, R, R, R, R}},
      {"past U+10FFFF by the second byte", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"past U+10FFFF by the lead byte", "\xF5\x80\x80\x80", {R, R, R, R}},
      {"a cut sequence is one replacement, then the breaking byte", "\xE4\xBD" "x", {R, U'x'}},
      {"cut two- and three-byte sequences", "a\xC3(\xE2\x82", {U'a', R, U'(', R}},
      {"cut at the end", "\xF0\x9F\x87", {R}},
      {"cut by another lead byte", "\xC3\xC3\xA9", {R, 0xE9}},
      // The standard's example of maximal subparts.
      {"mixed", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeAll(c.in), c.out) << c.what;
    // Sanitize must match the expected code points encoded again, which ties it to the same
    // reading of broken bytes as DecodeAll.
    EXPECT_EQ(Sanitize(c.in), EncodeAll(c.out)) << c.what;
    EXPECT_EQ(Count(c.in), c.out.size()) << c.what;
  }
}

TEST(Utf8Decode, DecodeAtTellsAReplacementInTheTextFromABrokenSequence) {
  Decoded literal = DecodeAt("\xEF\xBF\xBD", 0);
  EXPECT_EQ(literal.codePoint, R);
  EXPECT_TRUE(literal.wellFormed);
  EXPECT_EQ(literal.length, 3);
  Decoded broken = DecodeAt("\xEF\xBF", 0);
  EXPECT_EQ(broken.codePoint, R);
  EXPECT_FALSE(broken.wellFormed);
  // EF BF could still have become a whole character, so both bytes form one subpart.
  EXPECT_EQ(broken.length, 2);
  // A view that ends inside a sequence ends it there, whatever the bytes beyond.
  std::string_view cut = std::string_view("\xE4\xBD\xA0", 3).substr(0, 2);
  EXPECT_FALSE(DecodeAt(cut, 0).wellFormed);
}

TEST(Utf8Encode, ShortestFormAndNothingTheDecoderWouldReject) {
  struct Case {
    char32_t in;
    // The row for 0 builds its text by count, since a literal holding only a zero byte would give
    // an empty string.
    std::string out;
  } cases[] = {
      {0, std::string(1, '\0')}, {0x7F, "\x7F"},          {0x80, "\xC2\x80"},     {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},   {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},  {0xDFFF, "\xEF\xBF\xBD"}, {0x110000, "\xEF\xBF\xBD"}, {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    // The leading character shows that Append adds to the text and keeps what was there.
    std::string out = "<";
    Append(out, c.in);
    EXPECT_EQ(out, "<" + c.out) << std::hex << static_cast<uint32_t>(c.in);
  }
}

TEST(Utf8Encode, EveryScalarValueRoundTrips) {
  std::string text;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are not scalar values and Append writes U+FFFD for them, so the loop jumps from
    // U+D7FF to U+E000.
    if (c == 0xD800) c = 0xE000;
    text.clear();
    Append(text, c);
    size_t pos = 0;
    Decoded d = DecodeAt(text, pos);
    if (!d.wellFormed || d.codePoint != c || d.length != text.size()) {
      // FAIL leaves the test at the first bad value, so a broken codec does not report over a
      // million failures.
      FAIL() << "U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

TEST(Utf8Positions, OffsetsOfCodePoints) {
  // The pieces take 1, 2, 3, 4, 1 and 1 bytes, so they start at 0, 1, 3, 6, 10 and 11. Index 6 and
  // anything larger give the size, 12.
  std::string_view text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\x80z";  // a é 中 😀, a stray byte, z
  struct Case {
    size_t index, offset;
  } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 10}, {5, 11}, {6, 12}, {99, 12}};
  for (const Case& c : cases) EXPECT_EQ(Offset(text, c.index), c.offset) << c.index;
  EXPECT_EQ(Count(text), 6u);
  EXPECT_EQ(Offset("", 3), 0u);
}

}  // namespace
}  // namespace engine::utf8
