/*
 * Converts between template JSON and the engine's plain values. A reader checks the kind of JSON
 * it was given before it takes the value and throws json::ReadError on a mismatch, which
 * FieldTable's reader catches and logs against the field. Vectors, colours and rectangles are read
 * through Numbers, so their elements pass ReadFloat's checks, and are written through FloatJson,
 * one component at a time.
 */
#include "engine/templates/FieldTable.h"

#include <charconv>
#include <cmath>

namespace engine::templates {
namespace {

[[noreturn]] void Expected(const char* what, const Json& found) {
  throw json::ReadError(std::string("expected ") + what + ", found " + found.type_name());
}

std::vector<float> Numbers(const Json& j, size_t n, const char* what) {
  if (!j.is_array() || j.size() != n) Expected(what, j);
  std::vector<float> out;
  for (const auto& v : j) out.push_back(ReadFloat(v));
  return out;
}

}  // namespace

bool ReadBool(const Json& j) {
  if (!j.is_boolean()) Expected("true or false", j);
  return j.get<bool>();
}

int ReadInt(const Json& j) {
  // The test is on how the JSON number is held, so 3.0 is refused although its value is whole.
  if (!j.is_number_integer()) Expected("a whole number", j);
  auto v = j.get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) throw json::ReadError("out of range for a 32-bit integer");
  return static_cast<int>(v);
}

float ReadFloat(const Json& j) {
  if (!j.is_number()) Expected("a number", j);
  float v = j.get<float>();
  // Checked after the narrowing: 1e39 fits a double but becomes infinity as a float.
  if (!std::isfinite(v)) throw json::ReadError("out of range for a float");
  return v;
}

std::string ReadString(const Json& j) {
  if (!j.is_string()) Expected("a text", j);
  return j.get<std::string>();
}

Vector2 ReadVector2(const Json& j) {
  auto n = Numbers(j, 2, "an array of 2 numbers");
  return {n[0], n[1]};
}

Vector3 ReadVector3(const Json& j) {
  if (j.is_array() && j.size() == 2) {
    Vector2 v = ReadVector2(j);
    return {v.x, v.y, 0};
  }
  auto n = Numbers(j, 3, "an array of 2 or 3 numbers");
  return {n[0], n[1], n[2]};
}

Color ReadColor(const Json& j) {
  if (j.is_array() && j.size() == 3) {
    // The length is known to be 3 here, so the empty description never reaches a message; a bad
    // element is reported by ReadFloat in its own words.
    auto n = Numbers(j, 3, "");
    return {n[0], n[1], n[2], 1};
  }
  auto n = Numbers(j, 4, "an array of 3 or 4 numbers (r, g, b, a)");
  return {n[0], n[1], n[2], n[3]};
}

Rect ReadRect(const Json& j) {
  auto n = Numbers(j, 4, "an array of 4 numbers (x, y, width, height)");
  return {n[0], n[1], n[2], n[3]};
}

// Goes through the shortest text that identifies the float, so the file shows the short number.
// Widened directly, 0.1f would be saved as 0.10000000149011612; here it becomes the text "0.1" and
// then the double 0.1.
Json FloatJson(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

Json ToJson(Vector2 v) { return Json::array({FloatJson(v.x), FloatJson(v.y)}); }
Json ToJson(Vector3 v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }
Json ToJson(Color c) { return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)}); }
Json ToJson(Rect r) { return Json::array({FloatJson(r.x), FloatJson(r.y), FloatJson(r.width), FloatJson(r.height)}); }

// The match is exact, case included, and the first one wins. FieldTable::Enum casts the index to
// the enum, so the order of `names` carries the meaning.
int ReadEnumIndex(const Json& j, const std::vector<std::string_view>& names) {
  if (!j.is_string()) Expected("a name", j);
  const auto& text = j.get_ref<const std::string&>();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  std::string known;
  for (auto n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  throw json::ReadError("unknown value '" + text + "' (one of " + known + ")");
}

}  // namespace engine::templates
