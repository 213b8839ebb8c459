/*
 * Turns a colour written as text into an engine colour. Text that starts with '#' is read as hex
 * digits, other text is looked up in a fixed table of names. The parser reports failure as an
 * empty optional, and the plain conversion calls it and puts black in place of a failure.
 */
#include "game/foundation/scene/ColorExtension.h"

#include <array>
#include <cstdint>

#include "game/foundation/TextParse.h"

namespace {

struct Named {
  std::string_view name;
  uint8_t r, g, b;
};

constexpr std::array<Named, 23> kNames{{
    {"red", 255, 0, 0},      {"cyan", 0, 255, 255},      {"blue", 0, 0, 255},       {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128}, {"yellow", 255, 255, 0}, {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255}, {"white", 255, 255, 255}, {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"gray", 128, 128, 128}, {"black", 0, 0, 0},         {"orange", 255, 165, 0},   {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},   {"green", 0, 128, 0},       {"olive", 128, 128, 0},    {"navy", 0, 0, 128},
    {"teal", 0, 128, 128},   {"aqua", 0, 255, 255},      {"magenta", 255, 0, 255},
}};

// The value 0 to 15 of one hex digit in either case, or -1, which no digit yields, so callers can
// tell a bad character from '0'.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<engine::Color> ColorExtension::TryParseHtmlString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    for (const Named& n : kNames)
      if (textparse::EqualsIgnoreCase(n.name, text)) return engine::Color::FromBytes(n.r, n.g, n.b);
    return std::nullopt;
  }
  std::string_view digits = text.substr(1);
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  const size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 255, so the 3- and 6-digit forms, which never write c[3], come out opaque.
  uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < channels; ++i) {
    int v;
    if (shortForm) {
      int h = Hex(digits[i]);
      // One digit stands for the same digit twice: 'a' is 10, and 10 * 17 = 170 = 0xAA, while 'f'
      // reaches the full 255.
      v = h < 0 ? -1 : h * 17;
    } else {
      int hi = Hex(digits[2 * i]), lo = Hex(digits[2 * i + 1]);
      v = hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    }
    if (v < 0) return std::nullopt;
    c[i] = static_cast<uint8_t>(v);
  }
  return engine::Color::FromBytes(c[0], c[1], c[2], c[3]);
}

engine::Color ColorExtension::HtmlStringToColor(std::string_view text) {
  return TryParseHtmlString(text).value_or(engine::Color::black());
}
