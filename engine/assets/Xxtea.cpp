/*
 * Enciphers and deciphers byte arrays as one block of 32-bit words. Encrypt packs the bytes,
 * appends their length and mixes the words in place; Decrypt undoes the mixing and uses the
 * recovered length both to drop the padding and to detect a bad result.
 */
#include "engine/assets/Xxtea.h"

#include <array>
#include <cstring>

namespace engine::Xxtea {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

std::vector<uint32_t> ToWords(std::span<const uint8_t> data, bool includeLength) {
  // Rounds up: 5 bytes take 2 words, and with includeLength a third word holds 5.
  size_t n = (data.size() + 3) / 4;
  std::vector<uint32_t> v(includeLength ? n + 1 : n, 0);
  for (size_t i = 0; i < data.size(); ++i) v[i >> 2] |= static_cast<uint32_t>(data[i]) << ((i & 3) << 3);
  if (includeLength) v[n] = static_cast<uint32_t>(data.size());
  return v;
}

std::array<uint32_t, 4> KeyWords(std::string_view key) {
  // Zeroed first so that keys under 16 bytes are padded; longer keys are cut.
  uint8_t k[16] = {};
  if (!key.empty()) std::memcpy(k, key.data(), key.size() < 16 ? key.size() : 16);
  std::array<uint32_t, 4> out{};
  for (size_t i = 0; i < 16; ++i) out[i >> 2] |= static_cast<uint32_t>(k[i]) << ((i & 3) << 3);
  return out;
}

inline uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const std::array<uint32_t, 4>& k) {
  // The key word varies with position and round: p = 5 and e = 2 give (5 & 3) ^ 2 = 3. Sums wrap
  // modulo 2^32, which decryption needs to reverse them.
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void EncryptWords(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
  const size_t n = v.size() - 1;
  if (v.size() < 2) return;
  uint32_t z = v[n], y, sum = 0;
  // Short blocks get more rounds: 3 words give 6 + 52 / 3 = 23.
  uint32_t q = 6 + 52 / static_cast<uint32_t>(n + 1);
  while (q-- > 0) {
    sum += kDelta;
    uint32_t e = (sum >> 2) & 3;
    size_t p = 0;
    for (; p < n; ++p) {
      y = v[p + 1];
      // z becomes the word just changed, so each step depends on the one before it.
      z = v[p] += Mx(sum, y, z, p, e, k);
    }
    y = v[0];
    z = v[n] += Mx(sum, y, z, p, e, k);
  }
}

void DecryptWords(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
  const size_t n = v.size() - 1;
  if (v.size() < 2) return;
  uint32_t z, y = v[0];
  uint32_t q = 6 + 52 / static_cast<uint32_t>(n + 1);
  // Starts at the sum encryption ended with. kDelta is odd, so sum reaches zero after exactly q
  // rounds.
  uint32_t sum = q * kDelta;
  while (sum != 0) {
    uint32_t e = (sum >> 2) & 3;
    size_t p = n;
    // Runs from the last word to the first, the reverse of encryption, so each word sees the same
    // neighbours as when it was mixed.
    for (; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= Mx(sum, y, z, p, e, k);
    }
    z = v[n];
    y = v[0] -= Mx(sum, y, z, p, e, k);
    sum -= kDelta;
  }
}

}  // namespace

std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, std::string_view key) {
  if (data.empty() || key.empty()) return {};
  std::vector<uint32_t> v = ToWords(data, true);
  EncryptWords(v, KeyWords(key));
  std::vector<uint8_t> out(v.size() * 4);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(v[i >> 2] >> ((i & 3) << 3));
  return out;
}

std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> data, std::string_view key) {
  if (key.empty()) return std::nullopt;
  if (data.empty()) return std::vector<uint8_t>{};
  std::vector<uint32_t> v = ToWords(data, false);
  DecryptWords(v, KeyWords(key));
  const int64_t n = static_cast<int64_t>(v.size()) * 4;
  const int64_t m = v.back();
  // Padding is at most 3 bytes and the length word takes 4: with 12 bytes, only lengths 5 to 8 are
  // possible.
  if (m < n - 7 || m > n - 4) return std::nullopt;
  std::vector<uint8_t> out(static_cast<size_t>(m));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(v[i >> 2] >> ((i & 3) << 3));
  return out;
}

}  // namespace engine::Xxtea
