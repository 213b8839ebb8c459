/*
 * Feeds one survey row of JSON text through the record's field list and back, checking that an
 * unlisted key is tolerated and that map entries keep the order of the text.
 */
#include "game/foundation/SharedRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedRecordsTest, SurveyRowReadsItsKeysAndKeepsMapOrder) {
  OpenUrlActiveClass row;
  engine::json::FromText(
      R"({"title":{"en":"Survey","fr":"Sondage"},"startTime":"2026-12-01 08:00:00","endTime":"2026-12-31 08:00:00",)"
      R"("content":{"en":"Tell us"},"rewards":{"Crystals":20,"Coins":500},"url":"https://example.org/s","level":"6",)"
      R"("extra":1})",
      row);
  EXPECT_EQ(row.title.at("fr"), "Sondage");
  EXPECT_EQ(row.startTime, "2026-12-01 08:00:00");
  ASSERT_EQ(row.rewards.size(), 2u);
  EXPECT_EQ(row.rewards.begin()->first, "Crystals");  // insertion order, not sorted
  EXPECT_EQ(row.rewards.at("Coins"), 500);
  EXPECT_EQ(row.level, "6");
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(engine::json::ToText(row).rfind(R"({"title":{"en":"Survey","fr":"Sondage"},"startTime")", 0), 0u);
}

}  // namespace
