#include "engine/hash/Hash.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHex(std::string& out, const unsigned char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    out += kHexDigits[bytes[i] >> 4];
    out += kHexDigits[bytes[i] & 0x0F];
  }
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Fails only where the crypto library refuses MD5 (a FIPS-only build).
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
    throw std::runtime_error("MD5 digest failed");
  std::string hex;
  hex.reserve(32);
  AppendHex(hex, digest, length);
  return hex;
}

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  // zlib answers 0 for a null buffer whatever the running value, and an empty view may have no data pointer.
  if (bytes.empty()) return crc;
  // crc32_z takes a size_t length, so data past 4 GiB needs no splitting here.
  return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string CrcText(uint32_t crc) {
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, crc >>= 4) text[static_cast<size_t>(i)] = kHexDigits[crc & 0x0F];
  return text;
}

}  // namespace engine
