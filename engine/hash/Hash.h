#pragma once
// Content hashes in the forms the bundle manifest and the download cache write them: MD5 and zlib's CRC-32,
// both as lower-case hexadecimal text.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

// zlib's CRC-32 of the bytes. Pass the value of the bytes before to continue it over data read in pieces.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

// A CRC as the manifest stores it: 8 lower-case hexadecimal digits, leading zeros kept.
std::string CrcText(uint32_t crc);

}  // namespace engine
