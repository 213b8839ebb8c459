/*
 * Checks that curves survive the trip through JSON text, alone and as fields of a record, and that
 * bad input is refused with a message saying where. The round trip compares keys and evaluated
 * values, since game code sees the curve through Evaluate. Flight is the record through which the
 * other two tests read.
 */
#include "engine/tween/AnimationCurveJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Holds a curve both directly and in a list, so both ways of nesting are read, while timer shows
// what happens to a field the text leaves out.
struct Flight {
  float timer = 0.5f;
  AnimationCurve ease;
  std::vector<AnimationCurve> legs;
  JSON_RECORD(Flight, timer, ease, legs)
};

TEST(AnimationCurveJson, ARoundTripKeepsEveryKeyAndTheValuesBetweenThem) {
  // The infinite tangent into the last key makes the stretch from 1 to 1.5 a step, and it also
  // sends the quoted infinity text through the writer and the reader.
  AnimationCurve curve{{0, 0, 0, 2.5f}, {0.4f, 1.2f, -0.5f, -0.5f}, {1, 1, 0, 0}, {1.5f, 3, INFINITY, INFINITY}};
  std::string text = json::ToText(curve);
  AnimationCurve back;
  json::FromText(text, back);
  ASSERT_EQ(back.length(), curve.length());
  for (int i = 0; i < curve.length(); ++i) {
    EXPECT_EQ(back.keys()[i].time, curve.keys()[i].time);
    EXPECT_EQ(back.keys()[i].value, curve.keys()[i].value);
    EXPECT_EQ(back.keys()[i].inTangent, curve.keys()[i].inTangent);
    EXPECT_EQ(back.keys()[i].outTangent, curve.keys()[i].outTangent);
  }
  // The comparison is exact, so the written digits must read back to the very same floats.
  for (float t : {0.1f, 0.2f, 0.33f, 0.7f, 0.95f, 1.2f}) EXPECT_EQ(back.Evaluate(t), curve.Evaluate(t)) << t;
  EXPECT_EQ(json::ToText(back), text);
  EXPECT_GT(back.Evaluate(0.2f), 0.0f);
  EXPECT_LT(back.Evaluate(0.2f), 1.2f);
  EXPECT_EQ(back.Evaluate(1.2f), 1.0f) << "an infinite tangent holds the left key over its segment";
}

TEST(AnimationCurveJson, ReadsAsAFieldOfARecordWithTangentsDefaultingToFlat) {
  Flight f;
  json::FromText(R"({"ease": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
                     "legs": [{"keys": []}, {"keys": [{"time": 0, "value": 2, "outTangent": "Infinity"}]}]})",
                 f);
  ASSERT_EQ(f.ease.length(), 2);
  EXPECT_EQ(f.ease.keys()[1].inTangent, 0.0f);
  EXPECT_FLOAT_EQ(f.ease.Evaluate(0.5f), 0.5f) << "flat tangents at both ends: halfway is half";
  ASSERT_EQ(f.legs.size(), 2u);
  EXPECT_TRUE(f.legs[0].empty());
  EXPECT_TRUE(std::isinf(f.legs[1].keys()[0].outTangent));
  EXPECT_EQ(f.timer, 0.5f) << "a member left out keeps its default";
}

TEST(AnimationCurveJson, RefusesUnorderedKeysAndMalformedOnesWithWhere) {
  struct Case {
    const char* text;
    // Part of the expected message. In the first row the path joins the record's field name, ease,
    // to the keys.1 that JsonRead adds.
    const char* reason;
  } cases[] = {
      {R"({"ease": {"keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}})", "ease.keys.1"},
      {R"({"ease": {"keys": [{"time": 1, "value": 0}, {"time": 1, "value": 1}]}})", "increasing time order"},
      {R"({"ease": {"keys": [{"value": 0}]}})", "no \"time\""},
      {R"({"ease": {"keys": [{"time": 0, "value": "high"}]}})", "value: expected a number"},
      {R"({"ease": {"keys": [{"time": 0, "value": 1e300}]}})", "out of range"},
      {R"({"ease": [0, 1]})", "a curve is an object"},
  };
  for (const auto& c : cases) {
    Flight f;
    // Reports a refusal in its result, so the message can be checked and the loop goes on to the
    // next row.
    auto result = json::TryFromText(c.text, f);
    EXPECT_FALSE(result) << c.text;
    EXPECT_THAT(result.error, HasSubstr(c.reason)) << c.text;
  }
}

}  // namespace
}  // namespace engine
