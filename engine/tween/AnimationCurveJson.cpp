/*
 * Writes a curve as JSON text and reads it back from a parsed tree. JsonRead collects the keys in
 * a local list and assigns the curve last, so a refused input leaves the caller's curve as it was.
 * Both directions must keep the same field names and the same two texts for infinity.
 */
#include "engine/tween/AnimationCurveJson.h"

#include <cmath>

namespace engine {
namespace {

// JSON has no number for infinity, so infinite tangents become quoted text.
void WriteNumber(std::string& out, float v) {
  if (std::isinf(v)) out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  else json::detail::WriteFloat(out, v);
}

// The tangent flag loosens the rules: a missing or null field reads as 0 and the infinity texts
// are accepted. Without it the field must be there as a finite number.
float ReadNumber(const json::Json& key, const char* name, bool tangent) {
  auto it = key.find(name);
  if (it == key.end() || it->is_null()) {
    if (tangent) return 0;
    throw json::ReadError("a key has no \"" + std::string(name) + "\"");
  }
  if (tangent && it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    if (text == "Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
  }
  if (!it->is_number()) throw json::ReadError(std::string(name) + ": expected a number");
  float v = it->get<float>();
  // Catches a valid JSON number too large for a float, such as 1e300.
  if (!std::isfinite(v)) throw json::ReadError(std::string(name) + ": out of range for a float");
  return v;
}

}  // namespace

void JsonWrite(std::string& out, const AnimationCurve& curve) {
  out += "{\"keys\":[";
  bool first = true;
  for (const Keyframe& k : curve.keys()) {
    out += first ? "{\"time\":" : ",{\"time\":";
    first = false;
    json::detail::WriteFloat(out, k.time);
    out += ",\"value\":";
    json::detail::WriteFloat(out, k.value);
    out += ",\"inTangent\":";
    WriteNumber(out, k.inTangent);
    out += ",\"outTangent\":";
    WriteNumber(out, k.outTangent);
    out += '}';
  }
  out += "]}";
}

void JsonRead(const json::Json& j, AnimationCurve& curve) {
  // Anything but an object takes end() here and so meets the same error as a missing array.
  auto keys = j.is_object() ? j.find("keys") : j.end();
  if (keys == j.end() || !keys->is_array()) throw json::ReadError("a curve is an object with a \"keys\" array");
  std::vector<Keyframe> out;
  for (size_t i = 0; i < keys->size(); ++i) {
    const json::Json& key = (*keys)[i];
    try {
      if (!key.is_object()) throw json::ReadError("a key is an object");
      Keyframe k{ReadNumber(key, "time", false), ReadNumber(key, "value", false), ReadNumber(key, "inTangent", true),
                 ReadNumber(key, "outTangent", true)};
      if (!out.empty() && !(k.time > out.back().time))
        throw json::ReadError("keys are not in increasing time order");
      out.push_back(k);
    } catch (const json::ReadError& e) {
      // Adds the key's position on the way out, so an error in the second key names keys.1.
      throw e.Within("keys." + std::to_string(i));
    }
  }
  curve = AnimationCurve(std::move(out));
}

}  // namespace engine
