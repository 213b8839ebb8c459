/*
 * Checks that a tuning file's tree reads as the record type it names, and that unusable files are
 * refused with a telling reason. The fixture registers two record types; the tests then go through
 * ParseTree, TuningRecords::Read and As. Register fills a registry shared by the whole program, so
 * one setup for the suite serves both tests.
 */
#include "engine/json/TuningRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::json {
namespace {

using ::testing::HasSubstr;

struct LandTuning {
  int32_t MaxOffset = 0;
  float Timer = 0.5f;
  std::vector<Vector3> offsets;
  JSON_RECORD(LandTuning, MaxOffset, Timer, offsets)
};

struct OtherTuning {
  float Timer = 0;
  JSON_RECORD(OtherTuning, Timer)
};

class TuningRecordsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TuningRecords::Register<LandTuning>("LandTuning");
    TuningRecords::Register<OtherTuning>("OtherTuning");
  }
};

TEST_F(TuningRecordsTest, AFileReadsAsTheRecordItsTypeNames) {
  TuningRecord record;
  std::string error;
  // The file has a key LandTuning lacks, which the read passes over, and no Timer, so that member
  // stays 0.5.
  ASSERT_TRUE(TuningRecords::Read(ParseTree(R"({"type": "LandTuning", "fields": {"MaxOffset": 120,
      "offsets": [{"x": 1, "y": 2, "z": 0}], "unknownKey": 1}})"), record, error)) << error;
  const LandTuning* land = record.As<LandTuning>();
  ASSERT_TRUE(land);
  EXPECT_EQ(land->MaxOffset, 120);
  EXPECT_EQ(land->Timer, 0.5f) << "a member left out keeps its default";
  ASSERT_EQ(land->offsets.size(), 1u);
  EXPECT_EQ(land->offsets[0], Vector3(1, 2, 0));
  // As compares type ids, so a mismatch gives null even though both types have a Timer.
  EXPECT_FALSE(record.As<OtherTuning>()) << "a record is only its own type";
  EXPECT_TRUE(TuningRecords::IsRegistered("LandTuning"));
  EXPECT_FALSE(TuningRecords::IsRegistered("Nothing"));
}

TEST_F(TuningRecordsTest, UnknownTypesAndBadFieldsAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    // A piece of the expected error, not all of it: a bad MaxOffset gives "LandTuning: " followed
    // by the ReadError's own text.
    const char* reason;
  } cases[] = {
      {R"({"fields": {}})", "\"type\""},
      {R"([1])", "\"type\""},
      {R"({"type": "Nothing"})", "no record type 'Nothing'"},
      {R"({"type": "LandTuning", "fields": {"MaxOffset": "far"}})", "LandTuning: MaxOffset"},
      {R"({"type": "LandTuning", "fields": [1]})", "LandTuning"},
  };
  for (const auto& c : cases) {
    TuningRecord record;
    std::string error;
    EXPECT_FALSE(TuningRecords::Read(ParseTree(c.text), record, error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.text;
  }
}

}  // namespace
}  // namespace engine::json
