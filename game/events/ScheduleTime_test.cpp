// The schedule's date-time texts: one form, read the same whatever the language, with or without a zone offset.
#include "game/events/ScheduleTime.h"

#include <gtest/gtest.h>

#include "engine/localization/LocalizationManager.h"
#include "engine/text/DateTime.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "game/foundation/Utils.h"

namespace {

// Expected values come from the same conversion ReadTime uses for texts without an offset, so they
// follow whichever zone is in force.
int64_t Local(int y, int mo, int d, int h, int mi, int s) {
  engine::DateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return Utils::DateTimeToTimeStamp(t);
}

TEST(ScheduleTime, TextsWithoutAnOffsetAreLocalWallClockAndWithOneNameTheirInstant) {
  // A zone one hour ahead of UTC in winter keeps the two readings apart: a local text mistaken for
  // UTC would be 3600 seconds off and fail.
  engine::testing::TimeZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    const char* text;
    std::optional<int64_t> at;
  };
  const int64_t local = Local(2026, 3, 4, 18, 30, 5);
  const Case cases[] = {
      {"2026-03-04 18:30:05", local},
      {"2026-03-04T18:30:05", local},
      {"2026/03/04 18:30:05", local},
      {" 2026/03/04T18:30:05 ", local},
      {"2026-03-04T18:30:05Z", 1772649005},
      {"2026-03-04T18:30:05+08:00", 1772649005 - 8 * 3600},
      {"2026-03-04 18:30:05+0800", 1772649005 - 8 * 3600},
      {"2026-03-04 18:30:05-05", 1772649005 + 5 * 3600},
      {"03/04/2026 18:30:05", std::nullopt},   // day-or-month-first forms are ambiguous: refused
      {"2026-03/04 18:30:05", std::nullopt},   // one date mark throughout
      {"2026-02-30 10:00:00", std::nullopt},   // no such day
      {"2026-03-04 24:00:00", std::nullopt},
      {"2026-03-04", std::nullopt},            // the time of day is part of the form
      {"2026-03-04 18:30", std::nullopt},
      {"2026-03-04 18:30:05 junk", std::nullopt},
      {"2026-03-04 18:30:05+25:00", std::nullopt},
      {"", std::nullopt},
  };
  // Comparing the optionals themselves covers accepted and refused texts alike, and the printed
  // text tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(rush_schedule::ReadTime(c.text), c.at) << c.text;
}

TEST(ScheduleTime, TheGameLanguageChangesNothingAndWrittenTextsReadBack) {
  // Day and month are both below 13 on purpose: read in the wrong order, 04/03 would still be a
  // valid date, 4 March, and only the timestamp would show the mistake.
  const int64_t at = Local(2026, 4, 3, 9, 5, 0);
  for (const char* language : {"English", "French", "German", "Simplified"}) {
    engine::LocalizationManager::SetCurrentLanguage(language);
    EXPECT_EQ(rush_schedule::ReadTime("2026/04/03 09:05:00"), at) << language;
    EXPECT_EQ(rush_schedule::WriteTime(at), "2026-04-03 09:05:00") << language;
    // Forty days on is 13 May, a day that cannot pass for a month, so the round trip covers that
    // kind of date too.
    EXPECT_EQ(rush_schedule::ReadTime(rush_schedule::WriteTime(at + 86400 * 40)), at + 86400 * 40) << language;
  }
  // The language is set through a static call and outlives this test, so it is put back for the
  // tests that run after it.
  engine::LocalizationManager::SetCurrentLanguage("English");
}

}  // namespace
