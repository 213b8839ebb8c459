#pragma once
// The JSON form of a curve, so records (tuning assets, template fields) can hold one:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, {"time": 1, "value": 1}]}
// Tangents left out are 0; an infinite tangent (a step) is the text "Infinity" or "-Infinity". Keys must be in
// strictly increasing time order: a curve with unordered or repeated times is refused (ReadError).
#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

void JsonWrite(std::string& out, const AnimationCurve& curve);
void JsonRead(const json::Json& j, AnimationCurve& curve);

}  // namespace engine
