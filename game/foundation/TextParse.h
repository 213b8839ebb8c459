#pragma once
// Invariant text conversions and UTF-8 white-space handling shared by the utilities, the CSV reader and the
// string extensions. The Try forms never throw; the Convert forms throw std::invalid_argument on bad text and
// std::out_of_range on overflow, as the table readers expect of a hard failure.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "game/foundation/EnumNames.h"

namespace textparse {

// Unicode white space: U+0009-U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000.
bool IsWhiteSpace(char32_t c);
std::string_view Trim(std::string_view text);
std::string RemoveWhiteSpace(std::string_view text);
bool IsBlank(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);  // ASCII letters fold

// Integers: blanks (tab to carriage return, space) around, an optional sign, decimal digits.
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
// Floats: blanks around, sign, digits with an optional point and exponent, "Infinity" and "NaN"; with
// `allowThousands` commas may group the integer digits. Overflow gives infinity, as the platform's parse does.
std::optional<float> TryParseFloat(std::string_view text, bool allowThousands = true);
std::optional<double> TryParseDouble(std::string_view text, bool allowThousands = true);
// "True" or "False" in any case, blanks around.
std::optional<bool> TryParseBool(std::string_view text);

// Dates as people write them in tables and remote schedules: "yyyy-MM-dd", "yyyy/MM/dd" or "MM/dd/yyyy",
// optionally followed (after a blank or "T") by "H:mm", "H:mm:ss" or "H:mm:ss.fff" and "AM"/"PM", and by a zone
// designator "Z" or "+hh:mm". A designated instant comes back as local wall-clock fields of that instant; a
// text without one comes back as written.
std::optional<engine::DateTime> TryParseDateTime(std::string_view text);

// The cell converters of the table readers: integers also take "0x"/"#" hex, floats no thousands separators.
int32_t ConvertInt32(std::string_view text);
int64_t ConvertInt64(std::string_view text);
float ConvertFloat(std::string_view text);
double ConvertDouble(std::string_view text);
bool ConvertBool(std::string_view text);

template <class T>
inline constexpr bool kConvertible = std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                                     std::is_same_v<T, char> || std::is_arithmetic_v<T> || std::is_enum_v<T>;

// A cell's text as a value of T (text unchanged; enums by member name ignoring case, or by number).
template <class T>
T ConvertTo(std::string_view text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ConvertBool(text);
  } else if constexpr (std::is_same_v<T, char>) {
    if (text.size() != 1) throw std::invalid_argument("String must be exactly one character long.");
    return text[0];
  } else if constexpr (std::is_enum_v<T>) {
    std::string_view t = Trim(text);
    if (auto v = EnumNames::Parse<T>(t, /*ignoreCase=*/true)) return *v;
    if (auto n = TryParseInt64(t)) {
      // Past the underlying type's range the cast would be undefined; refused like an integer cell.
      using U = std::underlying_type_t<T>;
      if (*n < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
          (*n > 0 && static_cast<uint64_t>(*n) > static_cast<uint64_t>(std::numeric_limits<U>::max())))
        throw std::out_of_range("Value was either too large or too small for its type: " + std::string(text));
      return static_cast<T>(*n);
    }
    throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
  } else if constexpr (std::is_floating_point_v<T>) {
    if constexpr (std::is_same_v<T, float>) {
      return ConvertFloat(text);
    } else {
      return static_cast<T>(ConvertDouble(text));
    }
  } else if constexpr (std::is_integral_v<T>) {
    int64_t v = ConvertInt64(text);
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
      throw std::out_of_range("Value was either too large or too small for its type: " + std::string(text));
    }
    return static_cast<T>(v);
  } else {
    static_assert(kConvertible<T>, "no text converter for this type");
  }
}

// A value's text the way the platform prints it: numbers invariant (floats at most 7 significant digits,
// doubles 15), "True"/"False", enums by member name (the number when it has none), texts unchanged.
template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_enum_v<T>) {
    std::string_view name = EnumNames::Name(value);
    return name.empty() ? engine::Format("{0}", static_cast<std::underlying_type_t<T>>(value)) : std::string(name);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return engine::Format("{0}", value);
  } else if constexpr (requires { value.ToString(); }) {
    return std::string(value.ToString());
  } else {
    static_assert(std::is_arithmetic_v<T>, "no text form for this type");
  }
}

}  // namespace textparse
