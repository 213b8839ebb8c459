/*
 * Writes and reads little-endian records: the writer appends to a growing byte list, while the
 * reader moves a position through borrowed bytes and throws when too few are left. A fixed-width
 * read that fails leaves the position unmoved.
 */
#include "game/startup/manifest/BinaryStream.h"

namespace Parcelo {

void BinaryWriter::WriteLittle(uint64_t v, int width) {
  for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void BinaryWriter::WriteString(std::string_view text) {
  auto n = static_cast<uint32_t>(text.size());
  // 300 is written as 0xAC 0x02: the low seven bits 0x2C with the high bit set, then 300 >> 7 = 2.
  while (n >= 0x80) {
    bytes_.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  bytes_.push_back(static_cast<uint8_t>(n));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

uint64_t BinaryReader::ReadLittle(int width) {
  if (remaining() < static_cast<size_t>(width)) throw EndOfStream();
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + static_cast<size_t>(i)]) << (8 * i);
  pos_ += static_cast<size_t>(width);
  return v;
}

std::string BinaryReader::ReadString() {
  uint32_t n = 0;
  for (int shift = 0;; shift += 7) {
    if (shift > 28) throw std::runtime_error("Too many bytes in what should have been a 7-bit encoded integer.");
    if (remaining() < 1) throw EndOfStream();
    uint8_t b = bytes_[pos_++];
    n |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (remaining() < n) throw EndOfStream();
  std::string out(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += n;
  return out;
}

}  // namespace Parcelo
