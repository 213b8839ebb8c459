/*
 * Answers questions about text, splits and trims it down, and converts it to numbers and dates.
 * Functions taking a MaybeText deal with an absent text first and then work on the view inside.
 * The conversions rely on textparse, whose empty optional for bad or overflowing text becomes the
 * caller's default, so a caller cannot tell a failure from a text that spells the default.
 */
#include "game/foundation/SystemStringExtension.h"

#include <stdexcept>

#include "engine/text/Utf8.h"
#include "game/foundation/TextParse.h"

bool SystemStringExtension::IsNullOrEmpty(MaybeText text) { return text.isNone() || text.text().empty(); }

bool SystemStringExtension::IsNotNullAndEmpty(MaybeText text) { return !IsNullOrEmpty(text); }

bool SystemStringExtension::IsTrimNullOrEmpty(MaybeText text) {
  return text.isNone() || textparse::IsBlank(text.text());
}

bool SystemStringExtension::IsTrimNotNullAndEmpty(MaybeText text) { return !IsTrimNullOrEmpty(text); }

std::vector<std::string> SystemStringExtension::Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      // The rest after the last separator is added even when empty, so "a," gives "a" and "". By
      // then start may equal the size, which substr accepts.
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string SystemStringExtension::Builder(std::string_view text) { return std::string(text); }

std::string& SystemStringExtension::AddPrefix(std::string& builder, std::string_view prefix) {
  builder.insert(0, prefix);
  return builder;
}

int SystemStringExtension::ToInt(MaybeText text, int defaultValue) {
  if (text.isNone()) return defaultValue;
  return textparse::TryParseInt32(text.text()).value_or(defaultValue);
}

float SystemStringExtension::ToFloat(MaybeText text, float defaultValue) {
  if (text.isNone()) return defaultValue;
  return textparse::TryParseFloat(text.text()).value_or(defaultValue);
}

engine::DateTime SystemStringExtension::ToDateTime(MaybeText text, engine::DateTime defaultValue) {
  if (text.isNone()) return defaultValue;
  return textparse::TryParseDateTime(text.text()).value_or(defaultValue);
}

bool SystemStringExtension::HasChinese(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    // Next decodes one character and moves pos past it; the range is one of code points, so single
    // bytes would not do.
    char32_t c = engine::utf8::Next(text, pos);
    if (c >= 0x4E00 && c <= 0x9FA5) return true;
  }
  return false;
}

bool SystemStringExtension::HasSpace(std::string_view text) { return text.find(' ') != std::string_view::npos; }

std::string SystemStringExtension::RemoveString(std::string_view text, std::span<const std::string_view> targets) {
  std::string result(text);
  for (std::string_view target : targets) {
    // An empty target would be found at start again and again without moving it, and the loop
    // below would not end.
    if (target.empty()) throw std::invalid_argument("RemoveString: a target text must not be empty");
    std::string next;
    next.reserve(result.size());
    size_t start = 0;
    // One pass per target, left to right. Text joined by a cut is searched only for later targets:
    // "abcabc" without "b" is "acac", and that without "ca" is "ac".
    for (size_t hit; (hit = result.find(target, start)) != std::string::npos; start = hit + target.size()) {
      next.append(result, start, hit - start);
    }
    next.append(result, start, std::string::npos);
    result = std::move(next);
  }
  return result;
}
