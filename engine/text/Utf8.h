#pragma once
// The engine's one UTF-8 codec. Decoding is strict: a bad lead or continuation byte, a truncated sequence, an
// overlong form, a surrogate (U+D800-U+DFFF) or a value past U+10FFFF reads as U+FFFD, one per maximal
// ill-formed subpart (the prefix of a sequence that could still have become well-formed, else one byte), so
// decoding picks up again at the first byte that could start a character. Encoding never writes what the
// decoder would reject: a surrogate or an out-of-range value is written as U+FFFD.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t codePoint;  // U+FFFD when ill-formed
  uint8_t length;      // bytes taken, 1-4; an ill-formed subpart's own length
  bool wellFormed;
};
// The sequence starting at byte `pos` (< text.size()).
Decoded DecodeAt(std::string_view text, size_t pos);

// The code point at byte `pos`, with `pos` moved past it.
inline char32_t Next(std::string_view text, size_t& pos) {
  Decoded d = DecodeAt(text, pos);
  pos += d.length;
  return d.codePoint;
}

void Append(std::string& out, char32_t codePoint);

// The text with every ill-formed subpart replaced by U+FFFD; well-formed text (a byte-order mark included)
// comes back unchanged.
std::string Sanitize(std::string_view text);
inline std::string Sanitize(std::span<const uint8_t> bytes) {
  return Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Code points as the decoder reads them (each ill-formed subpart counts as one).
size_t Count(std::string_view text);
// The byte where code point `index` starts; text.size() when there are not that many.
size_t Offset(std::string_view text, size_t index);

}  // namespace engine::utf8
