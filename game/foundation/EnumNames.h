#pragma once
// Declared names of enumeration members, read from the compiler at build time, so tables and logs can use
// "COIN" or "DATA_INFO" without every enum listing its names twice.
//
//   EnumNames::Name(Define::Currency::COIN)            -> "COIN"
//   EnumNames::Parse<Define::Currency>("COIN")         -> Define::Currency::COIN
//
// Values from -128 to 255 are looked at (0 to 255 for unsigned types); an enum with members outside that
// specialises EnumRange. Of two members with one value only the first declared is known.
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

template <class E>
struct EnumRange {
  using Underlying = std::underlying_type_t<E>;
  static constexpr int min = static_cast<int>(std::max<long long>(-128, std::numeric_limits<Underlying>::min()));
  static constexpr int max = static_cast<int>(std::min<long long>(255, std::numeric_limits<Underlying>::max()));
};

namespace enum_names_detail {

template <auto V>
constexpr std::string_view Probe() {
  std::string_view f = __PRETTY_FUNCTION__;
  size_t start = f.find("V = ");
  if (start == std::string_view::npos) return {};
  start += 4;
  size_t end = f.find_first_of(";]", start);
  std::string_view v = f.substr(start, end - start);
  // A value without a member prints as a cast, "(Define::Currency)12".
  if (v.empty() || v[0] == '(' || v[0] == '-' || (v[0] >= '0' && v[0] <= '9')) return {};
  size_t colon = v.rfind("::");
  return colon == std::string_view::npos ? v : v.substr(colon + 2);
}

template <class E, int Min, int... I>
constexpr std::array<std::string_view, sizeof...(I)> MakeTable(std::integer_sequence<int, I...>) {
  return {Probe<static_cast<E>(Min + I)>()...};
}

template <class E>
struct Table {
  static constexpr int min = EnumRange<E>::min;
  static constexpr int count = EnumRange<E>::max - EnumRange<E>::min + 1;
  static constexpr auto names = MakeTable<E, min>(std::make_integer_sequence<int, count>{});
};

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace enum_names_detail

class EnumNames {
 public:
  // The member's declared name, or "" when no member has this value.
  template <class E>
    requires std::is_enum_v<E>
  static std::string_view Name(E value) {
    using T = enum_names_detail::Table<E>;
    auto v = static_cast<long long>(value);
    if (v < T::min || v >= T::min + T::count) return {};
    return T::names[static_cast<size_t>(v - T::min)];
  }

  template <class E>
    requires std::is_enum_v<E>
  static bool IsDefined(E value) {
    return !Name(value).empty();
  }

  // The member with this declared name; a number is not a name.
  template <class E>
    requires std::is_enum_v<E>
  static std::optional<E> Parse(std::string_view name, bool ignoreCase = false) {
    using T = enum_names_detail::Table<E>;
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < T::names.size(); ++i) {
      std::string_view n = T::names[i];
      if (n.empty()) continue;
      if (ignoreCase ? enum_names_detail::SameIgnoringCase(n, name) : n == name) {
        return static_cast<E>(T::min + static_cast<int>(i));
      }
    }
    return std::nullopt;
  }
};
