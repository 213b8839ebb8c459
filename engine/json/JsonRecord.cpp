/*
 * Holds the non-template half of JSON reading and writing: building the document tree, and
 * converting single strings, numbers and map keys. ParseTree feeds parser events to a stack of
 * frames that collapses into one tree, which the record templates then walk, calling the detail
 * readers for numbers, map keys and member lookup. Those readers throw ReadError without a path,
 * and the fields, map entries and list items around them add their names as it passes up. The
 * writers append to the caller's string, so one buffer serves a whole document.
 */
#include "engine/json/JsonRecord.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/text/Utf8.h"

namespace engine::json {
namespace {

std::string Message(const std::string& reason, const std::string& path) {
  return path.empty() ? reason : path + ": " + reason;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

template <class F>
void WriteFloating(std::string& out, F value) {
  // JSON has no words for these; the text forms are what the reader accepts back.
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  F magnitude = std::fabs(value);
  // Fixed notation covers zero and magnitudes from 1e-5 up to, not including, 1e15, so the text
  // always fits buf; written that way, 1e300 would need 301 digits and to_chars would fail.
  bool fixed = magnitude == 0 || (magnitude >= F(1e-5) && magnitude < F(1e15));
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value,
                              fixed ? std::chars_format::fixed : std::chars_format::scientific);
  std::string_view text(buf, static_cast<size_t>(result.ptr - buf));
  if (text.find('.') != std::string_view::npos) {
    out += text;
  } else if (size_t e = text.find('e'); e != std::string_view::npos) {
    // An exponent without a point gets one before it: 1e20f leaves to_chars as "1e+20" and is
    // written as "1.0e+20".
    out += text.substr(0, e);
    out += ".0";
    out += text.substr(e);
  } else {
    out += text;
    out += ".0";
  }
}

// True only when the number takes up the whole text and fits T: "12" passes, while "12a", " 12",
// "+12" and an empty text do not.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

}  // namespace

// The base class is initialised first, so Message sees both strings before the members take them
// by move.
ReadError::ReadError(std::string reason, std::string path)
    : std::runtime_error(Message(reason, path)), reason_(std::move(reason)), path_(std::move(path)) {}

// The path grows from the inside out: "level" becomes "12.level" at the map entry, then
// "pieces.12.level" at the field above. A new error is built because the text of what() is fixed
// at construction.
ReadError ReadError::Within(std::string_view segment) const {
  std::string path(segment);
  if (!path_.empty()) path += "." + path_;
  return ReadError(reason_, std::move(path));
}

namespace {

// Builds the tree from parser events, appending object members as they come. The library's own builder looks
// every key up in the object first, and grows the member list by copying it (its keys are const), which makes a
// 500-entry map cost a quarter million string compares and many deep copies. Members are gathered in a movable
// list and placed once the object closes. A key repeated in one object is kept twice: a record takes the first,
// a map the last.
class TreeBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit TreeBuilder(Json& root) : root_(root) {}

  bool null() override { return Put(Json(nullptr)); }
  bool boolean(bool v) override { return Put(Json(v)); }
  bool number_integer(number_integer_t v) override { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
  bool string(string_t& v) override { return Put(Json(std::move(v))); }
  bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override {
    Frame& f = Push();
    f.object = true;
    return true;
  }
  bool start_array(std::size_t) override {
    Frame& f = Push();
    f.object = false;
    // A fresh array is needed each time, because end_array moves the value out of a frame that may
    // be used again.
    f.value = Json::array();
    return true;
  }
  bool key(string_t& k) override {
    // The null is a placeholder that Put replaces once the member's value is complete.
    open_[depth_ - 1].members.emplace_back(std::move(k), nullptr);
    return true;
  }
  bool end_object() override {
    // Closing the frame before Put makes the enclosing frame the top, so the finished object lands
    // in its parent. f stays valid, since Put never resizes open_.
    Frame& f = open_[--depth_];
    Json obj(Json::value_t::object);
    auto& members = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
    members.reserve(f.members.size());
    for (auto& [k, v] : f.members) members.emplace_back(std::move(k), std::move(v));
    f.members.clear();  // keeps its buffer for the next object at this depth
    return Put(std::move(obj));
  }
  bool end_array() override {
    Frame& f = open_[--depth_];
    return Put(std::move(f.value));
  }
  // Throwing is what reports bad syntax, as ParseTree does not look at the result of sax_parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw ReadError(e.what());
  }

 private:
  struct Frame {
    bool object = false;
    Json value;
    std::vector<std::pair<std::string, Json>> members;
  };

  Frame& Push() {
    // Checked before the frame opens, so 512 levels pass and the 513th throws.
    if (depth_ >= kMaxJsonDepth)
      throw ReadError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // Growing open_ may move the frames, so a Frame reference must not be kept across a Push.
    if (depth_ == open_.size()) open_.emplace_back();
    return open_[depth_++];
  }
  // A finished value becomes the root when nothing is open, else the value of the last key or the
  // next item of the innermost array.
  bool Put(Json&& v) {
    if (depth_ == 0) {
      root_ = std::move(v);
    } else if (Frame& top = open_[depth_ - 1]; top.object) {
      top.members.back().second = std::move(v);
    } else {
      top.value.get_ref<Json::array_t&>().push_back(std::move(v));
    }
    return true;
  }

  Json& root_;
  std::vector<Frame> open_;  // frames above depth_ are spare, kept for their buffers
  size_t depth_ = 0;
};

}  // namespace

Json ParseTree(std::string_view text) {
  Json root;
  TreeBuilder builder(root);
  try {
    Json::sax_parse(text.data(), text.data() + text.size(), &builder);
  } catch (const Json::exception& e) {
    throw ReadError(e.what());
  }
  return root;
}

namespace detail {

// Unchanged stretches are copied in one append. For the three characters a"b, the quote at index 1
// flushes a, its escape is written, run moves to 2, and the final append adds b.
void WriteString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  size_t run = 0;  // start of the stretch copied unchanged
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    size_t taken = 1;
    if (c >= 0x80) {
      // A well-formed sequence stays in the current stretch; an ill-formed one ends it, and
      // d.length says how many bytes a single U+FFFD replaces.
      utf8::Decoded d = utf8::DecodeAt(text, i);
      if (d.wellFormed) {
        i += d.length;
        continue;
      }
      taken = d.length;
    }
    out.append(text.data() + run, i - run);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          // Ill-formed UTF-8 would make the whole record unreadable; it becomes U+FFFD instead.
          utf8::Append(out, utf8::kReplacement);
        }
    }
    i += taken;
    run = i;
  }
  out.append(text.data() + run, n - run);
  out += '"';
}

void WriteFloat(std::string& out, float value) { WriteFloating(out, value); }
void WriteDouble(std::string& out, double value) { WriteFloating(out, value); }

void WriteSigned(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room.
  char buf[24];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

void WriteUnsigned(std::string& out, unsigned long long value) {
  char buf[24];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

void Fail(std::string reason) { throw ReadError(std::move(reason)); }

void FailType(const char* expected, const Json& found) {
  std::string shown = found.is_string() ? "\"" + found.get_ref<const std::string&>() + "\"" : found.dump();
  // Cut to 37 bytes plus the dots, 40 in all, so that a large nested value does not fill the
  // message.
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  Fail(std::string("expected ") + expected + ", found " + found.type_name() + " " + shown);
}

long long ReadSigned(const Json& j, long long min, long long max) {
  long long value = 0;
  // Unsigned is tested first, since is_number_integer is true for unsigned values too. Comparing
  // before the cast keeps a value above the long long range from wrapping to a negative one; this
  // relies on max not being negative.
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(max)) FailType("an integer in range", j);
    value = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    value = j.get<long long>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    // Takes 5.0 as 5 and refuses 1.5. The limits lie just inside the long long range of about
    // 9.22e18, so the cast is defined; infinity fails them, and NaN fails the first test because
    // it never equals itself.
    if (std::trunc(d) != d || d < -9.2e18 || d > 9.2e18) FailType("an integer", j);
    value = static_cast<long long>(d);
  } else if (j.is_string()) {
    if (!ParseWhole(j.get_ref<const std::string&>(), value)) FailType("an integer", j);
  } else {
    FailType("an integer", j);
  }
  if (value < min || value > max) FailType("an integer in range", j);
  return value;
}

unsigned long long ReadUnsigned(const Json& j, unsigned long long max) {
  unsigned long long value = 0;
  if (j.is_number_unsigned()) {
    value = j.get<unsigned long long>();
  } else if (j.is_number_integer()) {
    // The parser stores integers without a minus sign as unsigned, so a number from a text that
    // gets here was written with one.
    FailType("a non-negative integer", j);
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    if (std::trunc(d) != d || d < 0 || d > 1.8e19) FailType("a non-negative integer", j);
    value = static_cast<unsigned long long>(d);
  } else if (j.is_string()) {
    if (!ParseWhole(j.get_ref<const std::string&>(), value)) FailType("a non-negative integer", j);
  } else {
    FailType("a non-negative integer", j);
  }
  if (value > max) FailType("an integer in range", j);
  return value;
}

double ReadFloating(const Json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    double value = 0;
    if (ParseWhole(text, value)) return value;
  }
  FailType("a number", j);
}

long long KeyToSigned(std::string_view key, long long min, long long max) {
  long long value = 0;
  if (!ParseWhole(key, value) || value < min || value > max)
    Fail("map key \"" + std::string(key) + "\" is not an integer in range");
  return value;
}

unsigned long long KeyToUnsigned(std::string_view key, unsigned long long max) {
  unsigned long long value = 0;
  if (!ParseWhole(key, value) || value > max)
    Fail("map key \"" + std::string(key) + "\" is not a non-negative integer in range");
  return value;
}

size_t FindMember(const Json::object_t& obj, size_t hint, std::string_view name, std::string_view alias,
                  const ReadOptions& options) {
  const size_t n = obj.size();
  auto key = [&](size_t i) -> const std::string& { return (obj.begin() + static_cast<std::ptrdiff_t>(i))->first; };
  // Records are written in declaration order, so the next member is nearly always the one wanted.
  if (hint < n && key(hint) == name) return hint;
  // Each rule scans the whole object before the next one starts, so an exact name beats the alias,
  // and both beat a match ignoring case. Given "Count" and "count", a field named count takes the
  // second.
  for (size_t i = 0; i < n; ++i)
    if (key(i) == name) return i;
  if (!alias.empty())
    for (size_t i = 0; i < n; ++i)
      if (key(i) == alias) return i;
  if (options.caseInsensitiveKeys)
    for (size_t i = 0; i < n; ++i)
      if (EqualsIgnoreCase(key(i), name) || (!alias.empty() && EqualsIgnoreCase(key(i), alias))) return i;
  return n;
}

}  // namespace detail
}  // namespace engine::json
