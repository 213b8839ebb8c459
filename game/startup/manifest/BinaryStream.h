#pragma once
// Little-endian binary records: fixed-width integers and texts as a 7-bit-group length (lowest group first,
// high bit on every byte but the last) followed by their UTF-8 bytes.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Parcelo {

class BinaryWriter {
 public:
  void WriteInt32(int32_t v) { WriteLittle(static_cast<uint32_t>(v), 4); }
  void WriteInt64(int64_t v) { WriteLittle(static_cast<uint64_t>(v), 8); }
  void WriteString(std::string_view text);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void WriteLittle(uint64_t v, int width);
  std::vector<uint8_t> bytes_;
};

class BinaryReader {
 public:
  class EndOfStream : public std::runtime_error {
   public:
    EndOfStream() : std::runtime_error("Unable to read beyond the end of the stream.") {}
  };
  explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int32_t ReadInt32() { return static_cast<int32_t>(ReadLittle(4)); }
  int64_t ReadInt64() { return static_cast<int64_t>(ReadLittle(8)); }
  std::string ReadString();
  size_t remaining() const { return bytes_.size() - pos_; }

 private:
  uint64_t ReadLittle(int width);
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace Parcelo
