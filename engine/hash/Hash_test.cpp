/*
 * Checks the MD5 and CRC-32 text against fixed vectors, the CRC's continuation over split data,
 * and the fixed width of its text form.
 */
#include "engine/hash/Hash.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Each byte from 0 to 255 once, in order, so the data holds both a NUL and bytes above 127.
std::string AllByteValues() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// The input is a std::string, not a C string, so that it can carry a NUL.
struct Vector {
  std::string bytes;
  const char* md5;
  const char* crc;
};

TEST(Hash, KnownVectors) {
  const Vector vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "00000000"},
      {"a", "0cc175b9c0f1b6a831c399e269772661", "e8b7be43"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "352441c2"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "20159d7f"},
      {"123456789", "25f9e794323b453885f5181f1b624d0b", "cbf43926"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6", "414fa339"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b", "15e87871"},  // a NUL does not end the data
      {AllByteValues(), "e2c865db4162bed963bfaa9ef6ac18f0", "29058c73"},         // high bytes are not signed
      {"665", "84117275be999ff55a987b9381e01f96", "00081566"},                    // leading zeros kept
  };
  for (const auto& v : vectors) {
    // Adds the input to a failure message, since the checks share the same source lines.
    SCOPED_TRACE(testing::PrintToString(v.bytes));
    EXPECT_EQ(Md5Hex(v.bytes), v.md5);
    EXPECT_EQ(CrcText(Crc32(v.bytes)), v.crc);
  }
}

TEST(Hash, CrcContinuesOverPieces) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  // Runs through size() inclusive, so the first piece is empty at one end and the last piece at
  // the other. Each cut must give the CRC of the whole text.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    uint32_t crc = Crc32(text.substr(0, cut));
    crc = Crc32({}, crc);  // an empty piece, as a read at the end of a file gives, changes nothing
    EXPECT_EQ(Crc32(text.substr(cut), crc), 0x414fa339u) << "cut at " << cut;
  }
}

TEST(Hash, CrcTextIsEightLowerCaseDigits) {
  EXPECT_EQ(CrcText(0), "00000000");
  EXPECT_EQ(CrcText(0xABCDEF01u), "abcdef01");
  EXPECT_EQ(CrcText(0xFFFFFFFFu), "ffffffff");
  // The value fills one digit and the other seven must still be written as zeros.
  EXPECT_EQ(CrcText(0x0000000Fu), "0000000f");
}

}  // namespace
}  // namespace engine
