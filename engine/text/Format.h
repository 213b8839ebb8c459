#pragma once
// The game's composite format strings, in the invariant culture: "{0}", "{1:D2}", "{0:f2}", "{0:00000}",
// "{0,-8}", "{{" and "}}", and date patterns such as "{0:yyyy-MM-dd HH:mm:ss}" or "h:mm".
//
// Numbers: standard specifiers D, F, N, P, E, G, X, C, R (a letter and an optional precision 0-99) and custom
// patterns of 0 # . , % ‰ E0 ; 'literal' \c. Floating-point values are first taken to 7 significant digits
// (float) or 15 (double), then rounded half away from zero: 12.25f with "F1" is "12.3". A bare "{0}" of a float
// also shows at most those 7 or 15 digits; "R" shows the shortest text that reads back exactly.
// Texts and booleans ("True", "False") ignore the format part; an empty argument prints nothing.
// A malformed pattern, an index past the arguments, a specifier the value does not take, a month name of a date
// whose month is outside 1..12, or a result longer than kMaxFormatBytes is a FormatError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/DateTime.h"

namespace engine {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of Format. Holds texts by view: build it inside the call that uses it.
class FormatArg {
 public:
  enum class Kind { Empty, Bool, Signed, Unsigned, Float, Double, Text, Date };

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : kind_(Kind::Bool), u_(v) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) : width_(sizeof(T)) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      i_ = v;
    } else {
      kind_ = Kind::Unsigned;
      u_ = v;
    }
  }
  template <class T>
    requires std::is_enum_v<T>
  FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Empty), text_(v ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const DateTime& v) : kind_(Kind::Date), date_(v) {}

  Kind kind() const { return kind_; }
  int64_t asSigned() const { return i_; }
  uint64_t asUnsigned() const { return u_; }
  double asDouble() const { return d_; }
  std::string_view asText() const { return text_; }
  const DateTime& asDate() const { return date_; }
  // Bytes of the original integer type (hex of a negative int shows 8 digits, of a short 4).
  int width() const { return width_; }

 private:
  Kind kind_ = Kind::Empty;
  int width_ = 8;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  std::string_view text_;
  DateTime date_;
};

// The longest text one Format call gives: paddings of a million spaces each could otherwise add up unbounded.
inline constexpr size_t kMaxFormatBytes = size_t{8} << 20;

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(pattern, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(pattern, list);
  }
}

// One value with one format part, as "{0:spec}" would show it ("D2", "0.0", "P", "h:mm").
std::string FormatValue(const FormatArg& value, std::string_view spec);

}  // namespace engine
