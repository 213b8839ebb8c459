#pragma once
// Plain records to and from JSON text by field name.
//
// Declare a record once, inside its class (not a class local to a function), listing the fields to save in the
// order they are written:
//
//   struct PieceSave {
//     std::string obid;
//     int level = 1;
//     Define::PieceType dataType = Define::PieceType::UNKNOW;
//     std::shared_ptr<std::vector<int>> buildingIndexs;   // null until a castle needs one
//     JSON_RECORD(PieceSave, obid, level, dataType, buildingIndexs)
//   };
//   std::string text = engine::json::ToText(piece);
//   engine::json::FromText(text, piece);
//
// Writing: compact, fields in the listed order, enums as their integers, empty optionals and null pointers as
// null, maps as objects keyed by the key's text (int keys in decimal), floats in the shortest text that reads
// back to the same value at their own width, always with a digit after the point ("1.0", "0.1").
// Reading: unknown keys are ignored; missing members keep what the constructor gave them; collections the
// constructor made are filled in place (maps take the new entries, lists are appended to); member order of maps
// is kept when the map type keeps insertion order; a string member accepts a number and a number member a
// numeric string; null leaves a member that cannot hold nothing as it was. Failures are ReadError, never a crash.
//
// A field saved under another name, or also read under an old one, is declared by hand:
//   friend auto JsonFields(const Row*) {
//     return std::tuple{engine::json::Field("Id", &Row::id), engine::json::Field("name", &Row::name).Alias("Name")};
//   }
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/json/JsonMacros.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

struct ReadOptions {
  // Keys that match no member exactly may match one ignoring ASCII case.
  bool caseInsensitiveKeys = false;
};

class ReadError : public std::runtime_error {
 public:
  explicit ReadError(std::string reason, std::string path = {});
  const std::string& reason() const { return reason_; }
  // Where in the document it failed: "pieces.12.level", "" for the top.
  const std::string& path() const { return path_; }
  ReadError Within(std::string_view segment) const;

 private:
  std::string reason_;
  std::string path_;
};

struct ReadResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

template <class C, class M>
struct Field {
  constexpr Field(std::string_view n, M C::*m) : name(n), member(m) {}
  constexpr Field Alias(std::string_view other) const {
    Field f = *this;
    f.alias = other;
    return f;
  }
  std::string_view name;
  M C::*member;
  std::string_view alias{};
};

}  // namespace engine::json

namespace engine {
// The engine's value types as records have always stored them: {"x":..,"y":..,"z":..}, {"r":..,"g":..,..}.
inline auto JsonFields(const Vector2*) { return std::tuple{json::Field("x", &Vector2::x), json::Field("y", &Vector2::y)}; }
inline auto JsonFields(const Vector3*) {
  return std::tuple{json::Field("x", &Vector3::x), json::Field("y", &Vector3::y), json::Field("z", &Vector3::z)};
}
inline auto JsonFields(const Color*) {
  return std::tuple{json::Field("r", &Color::r), json::Field("g", &Color::g), json::Field("b", &Color::b),
                    json::Field("a", &Color::a)};
}
}  // namespace engine

namespace engine::json {

#define ENGINE_JSON_FIELD(T, x) ::engine::json::Field(#x, &T::x)
#define JSON_RECORD(Type, ...) \
  friend auto JsonFields(const Type*) { return std::tuple{ENGINE_JSON_MAP(ENGINE_JSON_FIELD, Type, __VA_ARGS__)}; }

namespace detail {

void WriteString(std::string& out, std::string_view text);
void WriteFloat(std::string& out, float value);
void WriteDouble(std::string& out, double value);
void WriteSigned(std::string& out, long long value);
void WriteUnsigned(std::string& out, unsigned long long value);

[[noreturn]] void Fail(std::string reason);
[[noreturn]] void FailType(const char* expected, const Json& found);
long long ReadSigned(const Json& j, long long min, long long max);
unsigned long long ReadUnsigned(const Json& j, unsigned long long max);
double ReadFloating(const Json& j);
long long KeyToSigned(std::string_view key, long long min, long long max);
unsigned long long KeyToUnsigned(std::string_view key, unsigned long long max);
// Index of the member `name` (or `alias`) in obj, looking at `hint` first; obj.size() when absent.
size_t FindMember(const Json::object_t& obj, size_t hint, std::string_view name, std::string_view alias,
                  const ReadOptions& options);

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
concept Record = requires { JsonFields(static_cast<const T*>(nullptr)); };

// A type with its own JSON form declares, beside it, `void JsonWrite(std::string& out, const T&)` and
// `void JsonRead(const Json&, T&)` (which throws ReadError); records and collections then hold it like any value.
template <class T>
concept Custom = requires(std::string& out, const T& v, const Json& j, T& m) {
  JsonWrite(out, v);
  JsonRead(j, m);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSmartPtr : std::false_type {};
template <class T>
struct IsSmartPtr<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPtr<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
concept StringLike = std::is_convertible_v<const T&, std::string_view>;

template <class T>
concept MapLike = requires(T m) {
  typename T::key_type;
  typename T::mapped_type;
  m.begin();
  m.end();
};

template <class T>
concept Sequence = requires(T s) {
  s.begin();
  s.end();
};

template <class K>
void WriteKey(std::string& out, const K& key) {
  if constexpr (StringLike<K>) {
    WriteString(out, std::string_view(key));
  } else if constexpr (std::is_enum_v<K>) {
    WriteKey(out, static_cast<std::underlying_type_t<K>>(key));
  } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
    out += '"';
    WriteSigned(out, key);
    out += '"';
  } else if constexpr (std::is_integral_v<K>) {
    out += '"';
    WriteUnsigned(out, key);
    out += '"';
  } else {
    static_assert(kAlwaysFalse<K>, "map keys must be text, integers or enums");
  }
}

template <class T>
void Write(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    out += "null";
  } else if constexpr (std::is_same_v<T, Json>) {
    out += value.dump();
  } else if constexpr (Custom<T>) {
    JsonWrite(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    Write(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    WriteSigned(out, value);
  } else if constexpr (std::is_integral_v<T>) {
    WriteUnsigned(out, value);
  } else if constexpr (std::is_same_v<T, float>) {
    WriteFloat(out, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    WriteDouble(out, static_cast<double>(value));
  } else if constexpr (StringLike<T>) {
    WriteString(out, std::string_view(value));
  } else if constexpr (IsOptional<T>::value || IsSmartPtr<T>::value) {
    if (value) {
      Write(out, *value);
    } else {
      out += "null";
    }
  } else if constexpr (Record<T>) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((out += first ? "\"" : ",\"", first = false, out.append(field.name), out += "\":",
            Write(out, value.*(field.member))),
           ...);
        },
        JsonFields(static_cast<const T*>(nullptr)));
    out += '}';
  } else if constexpr (MapLike<T>) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value) {
      if (!first) out += ',';
      first = false;
      WriteKey(out, key);
      out += ':';
      Write(out, item);
    }
    out += '}';
  } else if constexpr (Sequence<T>) {
    out += '[';
    bool first = true;
    for (const auto& item : value) {
      if (!first) out += ',';
      first = false;
      Write(out, item);
    }
    out += ']';
  } else {
    static_assert(kAlwaysFalse<T>, "no JSON form for this type: declare it with JSON_RECORD");
  }
}

template <class K>
K ReadKey(const std::string& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return static_cast<K>(ReadKey<std::underlying_type_t<K>>(key));
  } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
    return static_cast<K>(KeyToSigned(key, std::numeric_limits<K>::min(), std::numeric_limits<K>::max()));
  } else if constexpr (std::is_integral_v<K>) {
    return static_cast<K>(KeyToUnsigned(key, std::numeric_limits<K>::max()));
  } else {
    static_assert(kAlwaysFalse<K>, "map keys must be text, integers or enums");
  }
}

template <class T>
void Read(const Json& j, T& value, const ReadOptions& options);

template <class T, class F>
void ReadField(const Json::object_t& obj, size_t& cursor, const F& field, T& record, const ReadOptions& options) {
  size_t at = FindMember(obj, cursor, field.name, field.alias, options);
  if (at == obj.size()) return;
  try {
    Read((obj.begin() + static_cast<std::ptrdiff_t>(at))->second, record.*(field.member), options);
  } catch (const ReadError& e) {
    throw e.Within(field.name);
  }
  cursor = at + 1;
}

template <class T>
void Read(const Json& j, T& value, const ReadOptions& options) {
  if constexpr (std::is_same_v<T, Json>) {
    value = j;
  } else if constexpr (IsOptional<T>::value || IsSmartPtr<T>::value) {
    if (j.is_null()) {
      value.reset();
      return;
    }
    if (!value) {
      if constexpr (IsOptional<T>::value) {
        value.emplace();
      } else if constexpr (std::is_same_v<T, std::shared_ptr<typename T::element_type>>) {
        value = std::make_shared<typename T::element_type>();
      } else {
        value.reset(new typename T::element_type());
      }
    }
    Read(j, *value, options);
  } else {
    if (j.is_null()) return;  // a member that cannot hold nothing keeps its value
    if constexpr (Custom<T>) {
      JsonRead(j, value);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) FailType("true or false", j);
      value = j.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      Read(j, raw, options);
      value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      value = static_cast<T>(ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
      value = static_cast<T>(ReadUnsigned(j, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
      double d = ReadFloating(j);
      // A finite number past the type's range would become Infinity, which the text never said.
      if constexpr (sizeof(T) < sizeof(double)) {
        if (std::isfinite(d) && (d > std::numeric_limits<T>::max() || d < std::numeric_limits<T>::lowest()))
          FailType("a number in range", j);
      }
      value = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_string()) {
        value = j.template get_ref<const std::string&>();
      } else if (j.is_number()) {
        value = j.dump();
      } else {
        FailType("a string", j);
      }
    } else if constexpr (Record<T>) {
      if (!j.is_object()) FailType("an object", j);
      const auto& obj = j.template get_ref<const Json::object_t&>();
      size_t cursor = 0;
      std::apply([&](const auto&... field) { (ReadField(obj, cursor, field, value, options), ...); },
                 JsonFields(static_cast<const T*>(nullptr)));
    } else if constexpr (MapLike<T>) {
      if (!j.is_object()) FailType("an object", j);
      for (const auto& [key, item] : j.template get_ref<const Json::object_t&>()) {
        typename T::mapped_type entry{};
        try {
          auto k = ReadKey<typename T::key_type>(key);
          Read(item, entry, options);
          value[std::move(k)] = std::move(entry);
        } catch (const ReadError& e) {
          throw e.Within(key);
        }
      }
    } else if constexpr (IsStdArray<T>::value) {
      if (!j.is_array()) FailType("an array", j);
      if (j.size() != value.size())
        Fail("expected " + std::to_string(value.size()) + " items, found " + std::to_string(j.size()));
      for (size_t i = 0; i < value.size(); ++i) {
        try {
          Read(j[i], value[i], options);
        } catch (const ReadError& e) {
          throw e.Within(std::to_string(i));
        }
      }
    } else if constexpr (requires { value.emplace_back(); }) {
      if (!j.is_array()) FailType("an array", j);
      size_t i = 0;
      for (const auto& item : j) {
        value.emplace_back();
        try {
          Read(item, value.back(), options);
        } catch (const ReadError& e) {
          throw e.Within(std::to_string(i));
        }
        ++i;
      }
    } else {
      static_assert(kAlwaysFalse<T>, "no JSON form for this type: declare it with JSON_RECORD");
    }
  }
}

}  // namespace detail

template <class T>
std::string ToText(const T& value) {
  std::string out;
  detail::Write(out, value);
  return out;
}

// Deepest nesting of arrays and objects a text may have: far past any real record, and well inside the stack
// that the tree's own members (copies, dumps, compares) need for it.
inline constexpr size_t kMaxJsonDepth = 512;

// The document tree of a text, keeping member order. Bad syntax, or nesting past kMaxJsonDepth, is a ReadError.
Json ParseTree(std::string_view text);

// Fills `into` from a tree or a text, as described at the top. Throws ReadError.
template <class T>
void FromJson(const Json& j, T& into, const ReadOptions& options = {}) {
  detail::Read(j, into, options);
}

template <class T>
void FromText(std::string_view text, T& into, const ReadOptions& options = {}) {
  detail::Read(ParseTree(text), into, options);
}

// As FromText, with the failure returned. `into` may be partly filled when it fails.
template <class T>
ReadResult TryFromText(std::string_view text, T& into, const ReadOptions& options = {}) {
  try {
    FromText(text, into, options);
    return {};
  } catch (const ReadError& e) {
    return {false, e.what()};
  }
}

}  // namespace engine::json
