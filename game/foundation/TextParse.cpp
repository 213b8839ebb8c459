/*
 * Reads integers, floating-point numbers, booleans and dates from text. The TryParse functions
 * answer bad text with an empty optional, while ConvertInt64, ConvertFloat, ConvertDouble and
 * ConvertBool throw. Both families share the helpers at the top: ParseDecimal for integers,
 * FloatDigits feeding ParseFloating for floats, and ReadNumber for the parts of a date. After
 * trimming, the whole text has to be used up, so trailing characters make it fail. Numbers are
 * trimmed of ASCII blanks only, booleans and dates of Unicode white space.
 */
#include "game/foundation/TextParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/text/Utf8.h"

namespace textparse {
namespace {

// Narrower than IsWhiteSpace: a no-break space around a number is not trimmed and makes the text
// invalid.
bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberBlanks(std::string_view t) {
  while (!t.empty() && IsNumberBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsNumberBlank(t.back())) t.remove_suffix(1);
  return t;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and magnitude of a decimal integer text, or nothing; `overflow` is set when it does not fit 64 bits.
std::optional<int64_t> ParseDecimal(std::string_view text, bool& overflow) {
  // Reset here so that an empty result has two readable causes: bad text leaves it false, a value
  // too large sets it.
  overflow = false;
  std::string_view t = TrimNumberBlanks(text);
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  // Nothing but blanks or a lone sign.
  if (t.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  for (char c : t) {
    if (!IsDigit(c)) return std::nullopt;
    unsigned d = static_cast<unsigned>(c - '0');
    // Checked before multiplying, because unsigned arithmetic would wrap silently. With
    // 1844674407370955161 read so far, a next digit 5 just fits 64 bits and a 6 does not.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) {
      overflow = true;
      return std::nullopt;
    }
    magnitude = magnitude * 10 + d;
  }
  // The negative side reaches one further than the positive: 9223372036854775808 is allowed only
  // with a minus sign.
  constexpr uint64_t kMaxNegative = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  if (negative) {
    if (magnitude > kMaxNegative) {
      overflow = true;
      return std::nullopt;
    }
    // The smallest value is returned directly, since its magnitude does not fit int64_t and could
    // not be cast and then negated.
    return magnitude == kMaxNegative ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
  }
  if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    overflow = true;
    return std::nullopt;
  }
  return static_cast<int64_t>(magnitude);
}

// The digits of a float text with grouping commas and a leading "+" taken out, or nothing when the text is
// not a number in the invariant form.
std::optional<std::string> FloatDigits(std::string_view text, bool allowThousands, bool& infinite, bool& nan,
                                       bool& negative) {
  infinite = nan = negative = false;
  std::string_view t = TrimNumberBlanks(text);
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  // The sign is already split off, so "-Infinity" arrives here as "Infinity" with negative set.
  if (EqualsIgnoreCase(t, "Infinity") || t == "\xE2\x88\x9E") {
    infinite = true;
    return std::string();
  }
  if (EqualsIgnoreCase(t, "NaN")) {
    nan = true;
    return std::string();
  }
  std::string out;
  size_t i = 0;
  size_t intDigits = 0;
  // A comma needs a digit before it and is dropped from the output, which from_chars could not
  // read otherwise. Group sizes are not checked: "1,23" becomes 123.
  while (i < t.size() && (IsDigit(t[i]) || (allowThousands && t[i] == ',' && intDigits > 0))) {
    if (t[i] != ',') {
      out += t[i];
      ++intDigits;
    }
    ++i;
  }
  size_t fracDigits = 0;
  if (i < t.size() && t[i] == '.') {
    out += '.';
    ++i;
    while (i < t.size() && IsDigit(t[i])) {
      out += t[i++];
      ++fracDigits;
    }
  }
  // Digits on either side of the point are enough: ".5" and "5." pass, "." does not.
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
    size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) {
      out += t[i++];
      ++expDigits;
    }
    // An exponent mark needs digits: "1e" and "1e+" are refused.
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return out;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text, bool allowThousands) {
  bool infinite = false, nan = false, negative = false;
  // The digits come back without their sign, as from_chars accepts no leading "+"; the minus is
  // applied at the end.
  auto digits = FloatDigits(text, allowThousands, infinite, nan, negative);
  if (!digits) return std::nullopt;
  F value = 0;
  if (infinite) {
    value = std::numeric_limits<F>::infinity();
  } else if (nan) {
    // Returned at once, so a sign before NaN has no effect.
    return std::numeric_limits<F>::quiet_NaN();
  } else {
    const char* first = digits->data();
    const char* last = first + digits->size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars reports both ends of the range with this one error and leaves value unchanged, so
    // a result has to be chosen here.
    if (ec == std::errc::result_out_of_range) {
      // Too large reads as infinity, too small as zero.
      size_t e = digits->find('e');
      bool tiny = e != std::string::npos && e + 1 < digits->size() && (*digits)[e + 1] == '-';
      value = tiny ? F(0) : std::numeric_limits<F>::infinity();
    } else if (ec != std::errc() || ptr != last) {
      return std::nullopt;
    }
  }
  // Also turns infinity into negative infinity and 0 into -0.
  return negative ? -value : value;
}

// Reads up to `maxDigits` digits at `pos`; nothing when there is none.
std::optional<int> ReadNumber(std::string_view t, size_t& pos, size_t maxDigits) {
  // Stopping at maxDigits is no failure; further digits stay at pos for the caller to refuse. The
  // callers here ask for at most seven, which an int can hold.
  size_t start = pos;
  int v = 0;
  while (pos < t.size() && IsDigit(t[pos]) && pos - start < maxDigits) v = v * 10 + (t[pos++] - '0');
  if (pos == start) return std::nullopt;
  return v;
}

void SkipBlanks(std::string_view t, size_t& pos) {
  while (pos < t.size() && IsNumberBlank(t[pos])) ++pos;
}

}  // namespace

// Takes a decoded code point and not a byte: 0x85 and 0xA0 also occur as inner bytes of other
// UTF-8 characters.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t next = begin;
    // Decodes with a copy of the position, so begin stays in front of the first character that is
    // not white space.
    if (!IsWhiteSpace(engine::utf8::Next(text, next))) break;
    begin = next;
  }
  size_t end = begin;
  size_t pos = begin;
  while (pos < text.size()) {
    char32_t c = engine::utf8::Next(text, pos);
    // Going forward, end remembers the place behind the last visible character. Inner blanks are
    // thus kept, " a b " giving "a b", and an all-blank text leaves end at begin.
    if (!IsWhiteSpace(c)) end = pos;
  }
  return text.substr(begin, end - begin);
}

std::string RemoveWhiteSpace(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = pos;
    // Copies the original bytes of the character instead of encoding it again.
    if (!IsWhiteSpace(engine::utf8::Next(text, pos))) out.append(text.substr(start, pos - start));
  }
  return out;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return enum_names_detail::SameIgnoringCase(a, b); }

std::optional<int64_t> TryParseInt64(std::string_view text) {
  bool overflow = false;
  // The overflow flag is dropped: here both causes simply mean no value.
  return ParseDecimal(text, overflow);
}

std::optional<int32_t> TryParseInt32(std::string_view text) {
  auto v = TryParseInt64(text);
  // Narrowing comes only after this range check, so 2147483648 is refused instead of wrapping to a
  // negative number.
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*v);
}

std::optional<float> TryParseFloat(std::string_view text, bool allowThousands) {
  return ParseFloating<float>(text, allowThousands);
}

std::optional<double> TryParseDouble(std::string_view text, bool allowThousands) {
  return ParseFloating<double>(text, allowThousands);
}

std::optional<bool> TryParseBool(std::string_view text) {
  std::string_view t = Trim(text);
  // Just the two words count, in any case; "1" or "yes" is no boolean.
  if (EqualsIgnoreCase(t, "True")) return true;
  if (EqualsIgnoreCase(t, "False")) return false;
  return std::nullopt;
}

std::optional<engine::DateTime> TryParseDateTime(std::string_view text) {
  std::string_view t = Trim(text);
  size_t pos = 0;
  engine::DateTime d;
  // The date: year first (four digits) or month/day/year.
  auto a = ReadNumber(t, pos, 4);
  if (!a || pos >= t.size()) return std::nullopt;
  char sep = t[pos];
  if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
  // Decided by the number of digits read, not by the value: four digits in front mean a year.
  bool yearFirst = pos == 4;
  ++pos;
  auto b = ReadNumber(t, pos, 2);
  // Both separators must be the same, so "2024-3/1" fails.
  if (!b || pos >= t.size() || t[pos] != sep) return std::nullopt;
  ++pos;
  auto c = ReadNumber(t, pos, 4);
  if (!c) return std::nullopt;
  if (yearFirst) {
    d.year = *a, d.month = *b, d.day = *c;
  } else {
    // Month first is accepted with slashes only; "03-01-2024" gives nothing.
    if (sep != '/') return std::nullopt;
    d.month = *a, d.day = *b, d.year = *c;
  }
  // The month is checked before DaysInMonth is asked about it, and the short-circuit keeps that
  // order.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > engine::DateTime::DaysInMonth(d.year, d.month)) {
    return std::nullopt;
  }
  // The time of day.
  if (pos < t.size() && (t[pos] == 'T' || IsNumberBlank(t[pos]))) {
    ++pos;
    SkipBlanks(t, pos);
    auto h = ReadNumber(t, pos, 2);
    if (!h || pos >= t.size() || t[pos] != ':') return std::nullopt;
    ++pos;
    auto m = ReadNumber(t, pos, 2);
    if (!m) return std::nullopt;
    d.hour = *h, d.minute = *m;
    if (pos < t.size() && t[pos] == ':') {
      ++pos;
      auto s = ReadNumber(t, pos, 2);
      if (!s) return std::nullopt;
      d.second = *s;
      if (pos < t.size() && t[pos] == '.') {
        ++pos;
        size_t start = pos;
        auto f = ReadNumber(t, pos, 7);
        if (!f) return std::nullopt;
        size_t digits = pos - start;
        int ms = *f;
        // Scales the fraction to milliseconds by its digit count: "25" is multiplied once to 250,
        // and "1234567" is divided four times to 123.
        for (size_t k = digits; k < 3; ++k) ms *= 10;
        for (size_t k = 3; k < digits; ++k) ms /= 10;
        d.millisecond = ms;
      }
    }
    SkipBlanks(t, pos);
    std::string_view rest = t.substr(pos);
    if (rest.size() >= 2 && (EqualsIgnoreCase(rest.substr(0, 2), "AM") || EqualsIgnoreCase(rest.substr(0, 2), "PM"))) {
      bool pm = EqualsIgnoreCase(rest.substr(0, 2), "PM");
      if (d.hour < 1 || d.hour > 12) return std::nullopt;
      // The remainder sends 12 to 0 first, so 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
      d.hour = d.hour % 12 + (pm ? 12 : 0);
      pos += 2;
      SkipBlanks(t, pos);
    }
    // Waits until AM or PM has been applied, as only then is the hour final; ReadNumber alone lets
    // values up to 99 through.
    if (d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
  }
  // Without a zone the fields are returned as written, with no shift to local time. A zone may
  // also follow the date directly, which then counts from midnight.
  if (pos == t.size()) return d;
  // A zone designator: the instant it names, as local wall-clock fields.
  int offsetMinutes = 0;
  if (t[pos] == 'Z' || t[pos] == 'z') {
    ++pos;
  } else if (t[pos] == '+' || t[pos] == '-') {
    int sign = t[pos] == '-' ? -1 : 1;
    ++pos;
    auto oh = ReadNumber(t, pos, 2);
    if (!oh) return std::nullopt;
    int om = 0;
    if (pos < t.size() && t[pos] == ':') ++pos;
    if (pos < t.size()) {
      auto m = ReadNumber(t, pos, 2);
      if (!m) return std::nullopt;
      om = *m;
    }
    // The colon is optional and so are the minutes: "+08:00", "+0800" and "+08" all give 480.
    if (*oh > 14 || om > 59) return std::nullopt;
    offsetMinutes = sign * (*oh * 60 + om);
  } else {
    return std::nullopt;
  }
  if (pos != t.size()) return std::nullopt;
  // Local time at an offset is ahead of UTC by that offset, so it is subtracted: 12:00 at -05:00
  // becomes 17:00 UTC.
  int64_t unixMs = engine::DateTime::CivilToUnixMs(d) - static_cast<int64_t>(offsetMinutes) * 60'000;
  return engine::DateTime::LocalFromUnixMs(unixMs);
}

int64_t ConvertInt64(std::string_view text) {
  std::string_view t = TrimNumberBlanks(text);
  bool hex = false;
  if (!t.empty() && t[0] == '#') {
    t.remove_prefix(1);
    hex = true;
  } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    // Removed by hand because from_chars does not accept the prefix. A bare "0x" is too short for
    // this branch and fails below as a decimal.
    t.remove_prefix(2);
    hex = true;
  }
  if (hex) {
    uint64_t v = 0;
    // Reading into an unsigned value admits no sign, so "#-1" is refused.
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 16);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("Value was too large: " + std::string(text));
    if (ec != std::errc() || ptr != t.data() + t.size() || t.empty()) {
      throw std::invalid_argument(std::string(text) + " is not a valid value.");
    }
    // Hex digits give the bit pattern, so sixteen F digits become -1 and not an overflow.
    return static_cast<int64_t>(v);
  }
  bool overflow = false;
  auto v = ParseDecimal(t, overflow);
  // Has to come before the test for a missing value, because an overflow leaves v empty too and
  // would be reported as bad text.
  if (overflow) throw std::out_of_range("Value was either too large or too small: " + std::string(text));
  if (!v) throw std::invalid_argument(std::string(text) + " is not a valid value.");
  return *v;
}

int32_t ConvertInt32(std::string_view text) { return ConvertTo<int32_t>(text); }

float ConvertFloat(std::string_view text) {
  // Grouping commas are not accepted here: "1,000" throws.
  auto v = TryParseFloat(text, /*allowThousands=*/false);
  if (!v) throw std::invalid_argument(std::string(text) + " is not a valid value for Single.");
  return *v;
}

double ConvertDouble(std::string_view text) {
  auto v = TryParseDouble(text, /*allowThousands=*/false);
  if (!v) throw std::invalid_argument(std::string(text) + " is not a valid value for Double.");
  return *v;
}

bool ConvertBool(std::string_view text) {
  auto v = TryParseBool(text);
  if (!v) throw std::invalid_argument(std::string(text) + " is not a valid value for Boolean.");
  return *v;
}

}  // namespace textparse
