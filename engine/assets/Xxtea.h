#pragma once
// XXTEA (corrected block TEA) in its common byte-array form: the bytes are little-endian 32-bit words (zero
// padded), the whole word array is one block, and the enciphered form carries the plain length in its last word.
// The key is the first 16 bytes of the key text, zero padded.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::Xxtea {

// Empty data stays empty. An empty key is no key: nothing comes out.
std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, std::string_view key);
// Nothing when the key is empty or the length word is out of range: a wrong key, or damaged or truncated data.
std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> data, std::string_view key);

inline std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace engine::Xxtea
