#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

[[noreturn]] void Fail(const std::string& why) { throw FormatError(why); }

// A decimal value: 0.d1d2d3... x 10^exp, digits without leading or trailing zeros (none for zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;

  bool zero() const { return digits.empty(); }

  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) exp = 0;
  }

  // Keeps the digits before index `keep`, rounding half away from zero on the first dropped digit.
  void RoundAt(int keep) {
    if (keep < 0) {
      digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
      bool up = digits[static_cast<size_t>(keep)] >= '5';
      digits.resize(static_cast<size_t>(keep));
      if (up) {
        while (!digits.empty() && digits.back() == '9') digits.pop_back();
        if (digits.empty()) {
          digits = "1";
          ++exp;
        } else {
          ++digits.back();
        }
      }
    }
    Trim();
  }
  void RoundDecimals(int decimals) { RoundAt(exp + decimals); }
  void RoundSignificant(int count) { RoundAt(count); }

  // Digit at position i of the integer-and-fraction layout: i = 0 is the first digit after the point.
  char FractionDigit(int i) const {
    int at = exp + i;
    return at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(at)] : '0';
  }
  std::string IntegerDigits() const {
    if (exp <= 0) return "";
    std::string out = digits.substr(0, std::min(digits.size(), static_cast<size_t>(exp)));
    out.append(static_cast<size_t>(exp) - out.size(), '0');
    return out;
  }
};

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  if (magnitude == 0) return d;
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
  d.digits.assign(buf, end);
  d.exp = static_cast<int>(d.digits.size());
  d.Trim();
  return d;
}

Decimal FromScientificText(std::string_view text, bool negative) {
  Decimal d;
  d.negative = negative;
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) return Decimal{negative, "", 0};
  d.digits.erase(0, lead);
  d.exp = exponent + 1;
  d.Trim();
  return d;
}

// The value at the platform's precision: 7 significant digits for float, 15 for double.
Decimal FromFloating(double value, bool isFloat) {
  int precision = isFloat ? kFloatDigits : kDoubleDigits;
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision + 8).ptr;
  Decimal d = FromScientificText({buf, static_cast<size_t>(end - buf)}, value < 0);
  d.RoundSignificant(precision);
  return d;
}

Decimal FromFloatingShortest(double value, bool isFloat) {
  char buf[64];
  char* end = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(value)),
                                      std::chars_format::scientific)
                            .ptr
                      : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific).ptr;
  return FromScientificText({buf, static_cast<size_t>(end - buf)}, value < 0);
}

bool IsIntegral(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Signed || a.kind() == FormatArg::Kind::Unsigned;
}

Decimal ToDecimal(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed: {
      int64_t v = a.asSigned();
      uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
      return FromUnsigned(magnitude, v < 0);
    }
    case FormatArg::Kind::Unsigned: return FromUnsigned(a.asUnsigned(), false);
    case FormatArg::Kind::Float: return FromFloating(a.asDouble(), true);
    default: return FromFloating(a.asDouble(), false);
  }
}

void AppendGrouped(std::string& out, const std::string& integer) {
  for (size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
    out += integer[i];
  }
}

std::string Fixed(const Decimal& d, int decimals, bool grouped) {
  std::string out;
  std::string integer = d.IntegerDigits();
  if (integer.empty()) integer = "0";
  if (grouped) {
    AppendGrouped(out, integer);
  } else {
    out += integer;
  }
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i) out += d.FractionDigit(i);
  }
  return out;
}

std::string Signed(const Decimal& d, std::string body) {
  return d.negative && !d.zero() ? "-" + body : body;
}

std::string Exponent(int value, int minDigits, bool plusSign) {
  std::string digits = std::to_string(std::abs(value));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return (value < 0 ? "-" : plusSign ? "+" : "") + digits;
}

// d.ddd followed by the exponent; `decimals` < 0 shows the digits there are.
std::string Scientific(const Decimal& d, int decimals, char e, int minExponentDigits) {
  std::string out(1, d.zero() ? '0' : d.digits[0]);
  int shown = decimals >= 0 ? decimals : std::max(0, static_cast<int>(d.digits.size()) - 1);
  if (shown > 0) {
    out += '.';
    for (int i = 1; i <= shown; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
  }
  out += e;
  out += Exponent(d.zero() ? 0 : d.exp - 1, minExponentDigits, true);
  return out;
}

std::string General(Decimal d, int precision, char e) {
  d.RoundSignificant(precision);
  if (d.zero()) return "0";
  int sciExp = d.exp - 1;
  if (sciExp > -5 && sciExp < precision) {
    int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exp);
    return Signed(d, Fixed(d, decimals, false));
  }
  return Signed(d, Scientific(d, -1, e, 2));
}

std::string Hex(const FormatArg& a, int minDigits, bool upper) {
  uint64_t bits = a.kind() == FormatArg::Kind::Signed ? static_cast<uint64_t>(a.asSigned()) : a.asUnsigned();
  if (a.width() < 8) bits &= (uint64_t{1} << (8 * a.width())) - 1;
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, bits, 16).ptr;
  std::string out(buf, end);
  if (upper) std::transform(out.begin(), out.end(), out.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<size_t>(minDigits) - out.size(), '0');
  return out;
}

// ---- custom numeric patterns ----

struct Section {
  std::string_view text;
  int intPlaceholders = 0;
  int minInt = 0;  // placeholders from the first '0' of the integer part on
  int firstZero = -1;
  int maxDecimals = 0;
  int minDecimals = 0;  // up to the last '0' of the fraction
  bool grouped = false;
  int scaleThousands = 0;
  int percent = 0;
  int permille = 0;
  bool scientific = false;
  bool exponentPlus = false;
  int exponentDigits = 0;
  bool anyPlaceholder = false;
};

bool StartsExponent(std::string_view s, size_t i) {
  if (s[i] != 'E' && s[i] != 'e') return false;
  size_t j = i + 1;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
  return j < s.size() && s[j] == '0';
}

// Walks a section, calling on(kind, index, char) for each element; literal runs come as single chars.
enum class Piece { Digit, Point, Group, Percent, Permille, Exponent, Literal };

template <class F>
void Walk(std::string_view s, F&& on) {
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\\') {
      if (i + 1 < s.size()) on(Piece::Literal, s.substr(++i, 1));
    } else if (c == '\'' || c == '"') {
      size_t close = s.find(c, i + 1);
      if (close == std::string_view::npos) Fail("Unterminated quote in a format pattern.");
      on(Piece::Literal, s.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '0' || c == '#') {
      on(Piece::Digit, s.substr(i, 1));
    } else if (c == '.') {
      on(Piece::Point, s.substr(i, 1));
    } else if (c == ',') {
      on(Piece::Group, s.substr(i, 1));
    } else if (c == '%') {
      on(Piece::Percent, s.substr(i, 1));
    } else if (s.substr(i).starts_with("\u2030")) {
      on(Piece::Permille, s.substr(i, 3));
      i += 2;
    } else if (StartsExponent(s, i)) {
      size_t j = i + 1;
      if (s[j] == '+' || s[j] == '-') ++j;
      while (j < s.size() && s[j] == '0') ++j;
      on(Piece::Exponent, s.substr(i, j - i));
      i = j - 1;
    } else {
      on(Piece::Literal, s.substr(i, 1));
    }
  }
}

Section Analyse(std::string_view text) {
  Section sec;
  sec.text = text;
  bool afterPoint = false;
  bool exponentSeen = false;
  int pendingCommas = 0;  // commas right after the last integer placeholder
  int fractionIndex = 0;
  Walk(text, [&](Piece kind, std::string_view part) {
    if (exponentSeen && kind == Piece::Digit) return;
    switch (kind) {
      case Piece::Digit:
        sec.anyPlaceholder = true;
        if (afterPoint) {
          ++fractionIndex;
          ++sec.maxDecimals;
          if (part[0] == '0') sec.minDecimals = fractionIndex;
        } else {
          if (pendingCommas > 0 && sec.intPlaceholders > 0) sec.grouped = true;
          pendingCommas = 0;
          if (part[0] == '0' && sec.firstZero < 0) sec.firstZero = sec.intPlaceholders;
          ++sec.intPlaceholders;
        }
        break;
      case Piece::Point:
        if (!afterPoint) {
          sec.scaleThousands = pendingCommas;
          pendingCommas = 0;
          afterPoint = true;
        }
        break;
      case Piece::Group:
        if (!afterPoint) ++pendingCommas;
        break;
      case Piece::Percent: ++sec.percent; break;
      case Piece::Permille: ++sec.permille; break;
      case Piece::Exponent:
        if (!exponentSeen) {
          exponentSeen = true;
          sec.scientific = true;
          sec.exponentPlus = part.size() > 1 && part[1] == '+';
          sec.exponentDigits = static_cast<int>(std::count(part.begin(), part.end(), '0'));
        }
        break;
      case Piece::Literal: break;
    }
  });
  if (!afterPoint) sec.scaleThousands = pendingCommas;
  if (sec.firstZero >= 0) sec.minInt = sec.intPlaceholders - sec.firstZero;
  return sec;
}

std::vector<std::string_view> SplitSections(std::string_view spec) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < spec.size(); ++i) {
    char c = spec[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      size_t close = spec.find(c, i + 1);
      i = close == std::string_view::npos ? spec.size() : close;
    } else if (c == ';') {
      out.push_back(spec.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(spec.substr(start));
  return out;
}

void Scale(Decimal& d, const Section& sec) {
  if (d.zero()) return;
  d.exp += 2 * sec.percent + 3 * sec.permille - 3 * sec.scaleThousands;
}

std::string RenderCustom(const Decimal& value, const Section& sec) {
  Decimal d = value;
  int exponent = 0;
  if (sec.scientific && !d.zero()) {
    int intDigits = std::max(1, sec.intPlaceholders);
    exponent = d.exp - intDigits;
    d.exp = intDigits;
  }
  d.RoundDecimals(sec.maxDecimals);
  if (sec.scientific && !d.zero() && d.exp > std::max(1, sec.intPlaceholders)) {  // rounding carried a digit
    --d.exp;
    ++exponent;
  }

  std::string integer = d.IntegerDigits();
  if (static_cast<int>(integer.size()) < sec.minInt)
    integer.insert(0, static_cast<size_t>(sec.minInt) - integer.size(), '0');
  std::string fraction;
  for (int i = 0; i < sec.maxDecimals; ++i) fraction += d.FractionDigit(i);
  while (static_cast<int>(fraction.size()) > sec.minDecimals && fraction.back() == '0') fraction.pop_back();

  std::string out;
  int placeholder = 0;    // integer placeholders met so far
  size_t emitted = 0;     // integer digits written so far
  int fractionAt = 0;
  bool afterPoint = false;
  bool exponentDone = false;
  auto emitInteger = [&](size_t count) {
    for (size_t k = 0; k < count && emitted < integer.size(); ++k, ++emitted) {
      out += integer[emitted];
      size_t left = integer.size() - emitted - 1;
      if (sec.grouped && left > 0 && left % 3 == 0) out += ',';
    }
  };
  Walk(sec.text, [&](Piece kind, std::string_view part) {
    if (exponentDone && kind == Piece::Digit) return;
    switch (kind) {
      case Piece::Digit:
        if (afterPoint) {
          if (fractionAt < static_cast<int>(fraction.size())) out += fraction[static_cast<size_t>(fractionAt)];
          ++fractionAt;
        } else {
          ++placeholder;
          // The first placeholder takes every digit beyond the placeholders' count.
          size_t remainingPlaceholders = static_cast<size_t>(sec.intPlaceholders - placeholder);
          if (integer.size() > emitted + remainingPlaceholders)
            emitInteger(integer.size() - emitted - remainingPlaceholders);
        }
        break;
      case Piece::Point:
        if (!afterPoint) {
          emitInteger(integer.size());
          afterPoint = true;
          if (!fraction.empty()) out += '.';
        }
        break;
      case Piece::Group: break;
      case Piece::Percent: out += '%'; break;
      case Piece::Permille: out += part; break;
      case Piece::Exponent:
        if (!exponentDone) {
          emitInteger(integer.size());
          exponentDone = true;
          out += part[0];
          out += Exponent(exponent, sec.exponentDigits, sec.exponentPlus);
        } else {
          out += part;
        }
        break;
      case Piece::Literal:
        out += part;
        break;
    }
  });
  emitInteger(integer.size());
  return out;
}

std::string CustomNumber(const FormatArg& a, std::string_view spec) {
  std::vector<std::string_view> sections = SplitSections(spec);
  Decimal value = ToDecimal(a);
  Section first = Analyse(sections[0]);
  size_t index = 0;
  if (sections.size() >= 2 && value.negative && !value.zero()) index = 1;
  Decimal probe = value;
  Scale(probe, first);
  probe.RoundDecimals(first.maxDecimals);
  if (sections.size() >= 3 && probe.zero()) index = 2;
  if (sections[index].empty()) index = 0;  // an empty section stands for the first one

  Section sec = index == 0 ? first : Analyse(sections[index]);
  Decimal d = value;
  Scale(d, sec);
  std::string body = RenderCustom(d, sec);
  // The first section writes the sign itself (also standing in for an empty negative one); the others stand for
  // it. A value that rounds to zero shows no sign.
  if (index == 0 && d.negative) {
    Decimal rounded = d;
    if (!sec.scientific) rounded.RoundDecimals(sec.maxDecimals);
    if (!rounded.zero()) body.insert(0, "-");
  }
  return body;
}

std::string StandardNumber(const FormatArg& a, char letter, int precision) {
  bool integral = IsIntegral(a);
  bool isFloat = a.kind() == FormatArg::Kind::Float;
  char upper = static_cast<char>(std::toupper(letter));
  switch (upper) {
    case 'D': {
      if (!integral) Fail("Format specifier was invalid.");
      Decimal d = ToDecimal(a);
      std::string digits = d.zero() ? "0" : d.IntegerDigits();
      if (precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return Signed(d, digits);
    }
    case 'X':
      if (!integral) Fail("Format specifier was invalid.");
      return Hex(a, precision, letter == 'X');
    case 'F':
    case 'N': {
      Decimal d = ToDecimal(a);
      int decimals = precision < 0 ? 2 : precision;
      d.RoundDecimals(decimals);
      return Signed(d, Fixed(d, decimals, upper == 'N'));
    }
    case 'P': {
      Decimal d = ToDecimal(a);
      if (!d.zero()) d.exp += 2;
      int decimals = precision < 0 ? 2 : precision;
      d.RoundDecimals(decimals);
      return Signed(d, Fixed(d, decimals, true) + " %");
    }
    case 'C': {
      Decimal d = ToDecimal(a);
      int decimals = precision < 0 ? 2 : precision;
      d.RoundDecimals(decimals);
      std::string body = "\u00a4" + Fixed(d, decimals, true);
      return d.negative && !d.zero() ? "(" + body + ")" : body;
    }
    case 'E': {
      Decimal d = ToDecimal(a);
      int decimals = precision < 0 ? 6 : precision;
      d.RoundSignificant(decimals + 1);
      return Signed(d, Scientific(d, decimals, letter, 3));
    }
    case 'G': {
      Decimal d = ToDecimal(a);
      // An integer shows all its digits, the trailing zeros that Decimal trims included (10 is "10").
      int defaultPrecision = integral ? std::max(1, d.exp) : (isFloat ? kFloatDigits : kDoubleDigits);
      return General(d, precision <= 0 ? defaultPrecision : precision, letter == 'g' ? 'e' : 'E');
    }
    case 'R': {
      if (integral) Fail("Format specifier was invalid.");
      Decimal d = FromFloatingShortest(a.asDouble(), isFloat);
      int p = std::max(static_cast<int>(d.digits.size()), isFloat ? kFloatDigits : kDoubleDigits);
      return General(d, p, letter == 'r' ? 'e' : 'E');
    }
    default: Fail("Format specifier was invalid.");
  }
}

std::string FormatNumber(const FormatArg& a, std::string_view spec) {
  if (a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double) {
    double v = a.asDouble();
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  }
  if (spec.empty()) return StandardNumber(a, 'G', 0);
  bool standard = std::isalpha(static_cast<unsigned char>(spec[0])) && spec.size() <= 3 &&
                  std::all_of(spec.begin() + 1, spec.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!standard) return CustomNumber(a, spec);
  int precision = -1;
  if (spec.size() > 1) std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
  return StandardNumber(a, spec[0], precision);
}

// ---- dates ----

constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

std::string Padded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return digits;
}

std::string_view StandardDatePattern(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: Fail("Input string was not in a correct format.");
  }
}

std::string FormatDate(const DateTime& t, std::string_view spec) {
  if (spec.empty()) spec = "G";
  if (spec.size() == 1) spec = StandardDatePattern(spec[0]);
  std::string out;
  for (size_t i = 0; i < spec.size();) {
    char c = spec[i];
    size_t run = 1;
    while (i + run < spec.size() && spec[i + run] == c) ++run;
    int n = static_cast<int>(run);
    switch (c) {
      case 'd':
        if (n == 1 || n == 2) out += Padded(t.day, n);
        else if (n == 3) out += std::string_view(kDayNames[t.dayOfWeek()]).substr(0, 3);
        else out += kDayNames[t.dayOfWeek()];
        break;
      case 'M':
        if (n >= 3 && (t.month < 1 || t.month > 12)) Fail("The month of the date is out of range.");
        if (n == 1 || n == 2) out += Padded(t.month, n);
        else if (n == 3) out += std::string_view(kMonthNames[t.month - 1]).substr(0, 3);
        else out += kMonthNames[t.month - 1];
        break;
      case 'y': out += n == 1 ? std::to_string(t.year % 100) : n == 2 ? Padded(t.year % 100, 2) : Padded(t.year, n); break;
      case 'h': out += Padded(t.hour % 12 == 0 ? 12 : t.hour % 12, std::min(n, 2)); break;
      case 'H': out += Padded(t.hour, std::min(n, 2)); break;
      case 'm': out += Padded(t.minute, std::min(n, 2)); break;
      case 's': out += Padded(t.second, std::min(n, 2)); break;
      case 'f':
      case 'F': {
        if (n > 7) Fail("Input string was not in a correct format.");
        std::string digits = Padded(t.millisecond, 3) + "0000";
        digits.resize(static_cast<size_t>(n));
        if (c == 'F')
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        out += digits;
        break;
      }
      case 't': out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM"); break;
      case 'g': out += "A.D."; break;
      case 'z': {
        int off = t.offsetMinutes;
        std::string sign = off < 0 ? "-" : "+";
        off = std::abs(off);
        out += sign + (n == 1 ? std::to_string(off / 60) : Padded(off / 60, 2));
        if (n >= 3) out += ":" + Padded(off % 60, 2);
        break;
      }
      case 'K': break;
      case '\'':
      case '"': {
        size_t close = spec.find(c, i + 1);
        if (close == std::string_view::npos) Fail("Unterminated quote in a date pattern.");
        out += spec.substr(i + 1, close - i - 1);
        run = close - i + 1;
        break;
      }
      case '\\':
        if (i + 1 < spec.size()) out += spec[i + 1];
        run = 2;
        break;
      case '%': run = 1; break;  // marks a lone specifier: "%h"
      default: out.append(spec.substr(i, run));
    }
    i += run;
  }
  return out;
}

std::string FormatOne(const FormatArg& a, std::string_view spec) {
  switch (a.kind()) {
    case FormatArg::Kind::Empty: return "";
    case FormatArg::Kind::Bool: return a.asUnsigned() ? "True" : "False";
    case FormatArg::Kind::Text: return std::string(a.asText());
    case FormatArg::Kind::Date: return FormatDate(a.asDate(), spec);
    default: return FormatNumber(a, spec);
  }
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view spec) { return FormatOne(value, spec); }

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
  constexpr const char* kBadFormat = "Input string was not in a correct format.";
  constexpr const char* kTooLong = "The formatted text would be longer than the limit of one format call.";
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  const size_t n = pattern.size();
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Fail(kBadFormat);
    }
    if (c != '{') {
      size_t next = pattern.find_first_of("{}", i);
      if (next == std::string_view::npos) next = n;
      out.append(pattern.substr(i, next - i));
      i = next;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item: {index[,alignment][:format]}
    ++i;
    size_t index = 0;
    bool anyDigit = false;
    while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
      index = index * 10 + static_cast<size_t>(pattern[i] - '0');
      anyDigit = true;
      if (index > 1'000'000) Fail(kBadFormat);
      ++i;
    }
    if (!anyDigit) Fail(kBadFormat);
    while (i < n && pattern[i] == ' ') ++i;
    int alignment = 0;
    if (i < n && pattern[i] == ',') {
      ++i;
      while (i < n && pattern[i] == ' ') ++i;
      bool left = i < n && pattern[i] == '-';
      if (left) ++i;
      bool alignDigits = false;
      while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
        alignment = alignment * 10 + (pattern[i] - '0');
        if (alignment > 1'000'000) Fail(kBadFormat);
        alignDigits = true;
        ++i;
      }
      if (!alignDigits) Fail(kBadFormat);
      if (left) alignment = -alignment;
      while (i < n && pattern[i] == ' ') ++i;
    }
    std::string_view spec;
    if (i < n && pattern[i] == ':') {
      size_t start = ++i;
      while (i < n && pattern[i] != '}') {
        if (pattern[i] == '{') Fail(kBadFormat);
        ++i;
      }
      spec = pattern.substr(start, i - start);
    }
    if (i >= n || pattern[i] != '}') Fail(kBadFormat);
    ++i;
    if (index >= args.size())
      Fail("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    std::string text = FormatOne(args[index], spec);
    size_t width = static_cast<size_t>(std::abs(alignment));
    size_t shown = utf8::Count(text);  // characters, not bytes
    if (out.size() + text.size() + (shown < width ? width - shown : 0) > kMaxFormatBytes) Fail(kTooLong);
    if (shown < width && alignment > 0) out.append(width - shown, ' ');
    out += text;
    if (shown < width && alignment < 0) out.append(width - shown, ' ');
  }
  if (out.size() > kMaxFormatBytes) Fail(kTooLong);
  return out;
}

}  // namespace engine
