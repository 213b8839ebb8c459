/*
 * Turns UTF-8 bytes into code points and back. DecodeAt does the checking for reading, and
 * Sanitize, Count and Offset step through a text by the length it returns, so they agree on where
 * characters begin and how broken bytes are counted. That length is at least 1, which is what ends
 * their loops.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

Decoded DecodeAt(std::string_view text, size_t pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};
  // The second byte's range carries every rule beyond "10xxxxxx": it excludes overlongs (E0, F0), surrogates
  // (ED) and values past U+10FFFF (F4). C0, C1 and F5-FF can only begin overlong or out-of-range forms.
  int length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  // Keeps only the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for 3 and
  // 0x07 for 4.
  char32_t c = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    size_t i = pos + static_cast<size_t>(k);
    // A byte past the end reads as 0, which is below lo, so a cut sequence fails like a wrong
    // byte. The length is then k, the bytes accepted so far: E4 BD at the end of the text gives 2.
    unsigned char b = i < text.size() ? byte(i) : 0;
    if (b < lo || b > hi) return {kReplacement, static_cast<uint8_t>(k), false};
    c = (c << 6) | (b & 0x3F);
    // The narrowed range holds for the second byte only; later ones may be anything from 80 to BF.
    lo = 0x80, hi = 0xBF;
  }
  return {c, static_cast<uint8_t>(length), true};
}

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t run = 0;  // start of the well-formed stretch not yet copied
  for (size_t i = 0; i < text.size();) {
    Decoded d = DecodeAt(text, i);
    if (!d.wellFormed) {
      out.append(text.substr(run, i - run));
      Append(out, kReplacement);
      // The next stretch starts after the broken bytes, so they are left out of the copy.
      run = i + d.length;
    }
    i += d.length;
  }
  out.append(text.substr(run));
  return out;
}

size_t Count(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) i += DecodeAt(text, i).length;
  return n;
}

size_t Offset(std::string_view text, size_t index) {
  size_t i = 0;
  for (; i < text.size() && index > 0; --index) i += DecodeAt(text, i).length;
  return i;
}

}  // namespace engine::utf8
