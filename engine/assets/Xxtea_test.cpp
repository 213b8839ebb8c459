/*
 * Checks the cipher against a fixed reference vector, then round trips at lengths around the word
 * edges, then the inputs that must give nothing. The reference vector matters because a matching
 * mistake in Encrypt and Decrypt would still pass the round trips.
 */
#include "engine/assets/Xxtea.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::vector<uint8_t> FromBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = value(c);
    // Stops at the '=' padding; leftover bits under 8 are dropped.
    if (v < 0) break;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // The cast keeps the low 8 bits, so older bits still in acc do no harm.
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  return out;
}

std::string AsString(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

TEST(Xxtea, MatchesThePublishedByteArrayForm) {
  // The reference vector of the common byte-array form (UTF-8 text, 10-byte key padded to 16).
  const std::string plain = "Hello World! \xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\xAD\xE5\x9B\xBD"
                            "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3\xEF\xBC\x81";
  const auto expected = FromBase64("D4t0rVXUDl3bnWdERhqJmFIanfn/6zAxAY9jD6n9MSMQNoD8TOS4rHHcGuE=");
  // The 39 plain bytes take 10 words, and the length word makes 11, hence 44 bytes.
  EXPECT_EQ(Xxtea::Encrypt(Xxtea::Bytes(plain), "1234567890"), expected);
  auto back = Xxtea::Decrypt(expected, "1234567890");
  ASSERT_TRUE(back);
  EXPECT_EQ(AsString(*back), plain);
}

TEST(Xxtea, RoundTripsEveryLengthAroundTheWordAndBlockEdges) {
  const std::string key = "abcdefghijklmnopqrstuvwxyz0123";  // only the first 16 bytes count
  for (size_t len : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{5}, size_t{7}, size_t{8}, size_t{9},
                     size_t{255}, size_t{50000}}) {
    std::vector<uint8_t> plain(len);
    // Neighbouring bytes differ, so swapped or lost bytes would show up.
    for (size_t i = 0; i < len; ++i) plain[i] = static_cast<uint8_t>(i * 31 + 7);
    auto cipher = Xxtea::Encrypt(plain, key);
    // For 5 bytes this is (2 + 1) * 4 = 12; empty data gets no length word.
    EXPECT_EQ(cipher.size(), len == 0 ? 0 : ((len + 3) / 4 + 1) * 4) << len;
    // Shorter inputs have no 4 plain bytes to compare.
    if (len >= 4) {
      EXPECT_NE(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 4),
                std::vector<uint8_t>(plain.begin(), plain.begin() + 4)) << len;
    }
    auto back = Xxtea::Decrypt(cipher, key);
    ASSERT_TRUE(back) << len;
    EXPECT_EQ(*back, plain) << len;
    EXPECT_EQ(Xxtea::Decrypt(cipher, key.substr(0, 16)), back) << "key bytes past 16 are ignored";
  }
}

TEST(Xxtea, WrongKeyOrDamagedDataGivesNothing) {
  const std::string table = R"([{"Name":"LevelUp","Switch":1},{"Name":"Offer","Switch":0}])";
  auto cipher = Xxtea::Encrypt(Xxtea::Bytes(table), "Key0123456789abcdefghijklmnopq");
  // The keys differ within their first 16 bytes, the part that counts.
  EXPECT_FALSE(Xxtea::Decrypt(cipher, "Other0123456789abcdefghijklmno"));
  auto truncated = cipher;
  // Removes one whole word, so the remaining size is still a multiple of 4.
  truncated.resize(cipher.size() - 4);
  EXPECT_FALSE(Xxtea::Decrypt(truncated, "Key0123456789abcdefghijklmnopq"));
  auto flipped = cipher;
  // One changed bit in the first word spreads through the block and spoils the length word at its
  // end.
  flipped[3] ^= 0x40;
  EXPECT_FALSE(Xxtea::Decrypt(flipped, "Key0123456789abcdefghijklmnopq"));
  EXPECT_FALSE(Xxtea::Decrypt(cipher, "")) << "an empty key is refused";
  EXPECT_FALSE(Xxtea::Decrypt({}, "")) << "even for empty data";
  EXPECT_TRUE(Xxtea::Encrypt(Xxtea::Bytes(table), "").empty());
}

}  // namespace
}  // namespace engine
