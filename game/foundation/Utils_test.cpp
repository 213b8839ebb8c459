#include "game/foundation/Utils.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "game/foundation/Define.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/RandomUtils.h"

namespace {

using engine::testing::TimeZoneGuard;
using engine::testing::kZoneBerlin;
using engine::testing::kZoneUtcPlus8;
using engine::DateTime;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime{.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s};
}

// Fields only: the offset a conversion reports is not part of the wall-clock reading.
void ExpectFields(const DateTime& actual, const DateTime& expected) {
  EXPECT_EQ(actual.year, expected.year);
  EXPECT_EQ(actual.month, expected.month);
  EXPECT_EQ(actual.day, expected.day);
  EXPECT_EQ(actual.hour, expected.hour);
  EXPECT_EQ(actual.minute, expected.minute);
  EXPECT_EQ(actual.second, expected.second);
}

TEST(UtilsDurationText, EveryTextByItsThresholds) {
  struct Case {
    const char* what;
    std::string (*text)(int);
    int seconds;
    const char* expected;
  };
  const Case cases[] = {
      {"time text below an hour", Utils::GetTimeText, 3599, "59:59"},
      {"time text at an hour", Utils::GetTimeText, 3600, "01:00:00"},
      {"time text past a day keeps counting hours", Utils::GetTimeText, 100 * 3600, "100:00:00"},
      {"time text of nothing", Utils::GetTimeText, 0, "00:00"},
      {"day text from a day", Utils::GetDayTimeText, 90061, "1d 01h"},
      {"day text from an hour shows hours and minutes", Utils::GetDayTimeText, 3661, "01:01"},
      {"day text below an hour shows minutes and seconds", Utils::GetDayTimeText, 61, "01:01"},
      {"day text of many days", Utils::GetDayTimeText, 12 * 86400 + 5 * 3600, "12d 05h"},
      {"worker text from an hour", Utils::GetWorkerDayTimeText, 3661, "01:01:01"},
      {"worker text at a day", Utils::GetWorkerDayTimeText, 86400, "1d 00h"},
      {"worker text below an hour", Utils::GetWorkerDayTimeText, 59, "00:59"},
      {"format time counts all minutes", Utils::FormatTime, 3661, "61:01"},
      {"hour only below an hour", Utils::GetTimeTextOnlyHour, 3599, ""},
      {"hour only within the day", Utils::GetTimeTextOnlyHour, 86400 + 7 * 3600, "7"},
      {"negative reads as zero", Utils::GetTimeText, -5, "00:00"},
      {"negative day text reads as zero", Utils::GetDayTimeText, -90061, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text(c.seconds), c.expected) << c.what;
}

TEST(UtilsDurationText, DayTextWithSeparateDays) {
  std::string day = "stale";
  EXPECT_EQ(Utils::GetDayTimeText(90061, day), "01:01:01");
  EXPECT_EQ(day, "1d ");
  EXPECT_EQ(Utils::GetDayTimeText(3661, day), "01:01:01");
  EXPECT_EQ(day, "");
  EXPECT_EQ(Utils::GetDayTimeText(61, day), "01:01");
  EXPECT_EQ(day, "");
}

TEST(UtilsDurationText, HourText) {
  EXPECT_EQ(Utils::GetHourText(1.5f), "1h30m");
  EXPECT_EQ(Utils::GetHourText(0.25f), "15m");
  EXPECT_EQ(Utils::GetHourText(2.0f), "2h");
  EXPECT_EQ(Utils::GetHourText(0.0f), "");
}

TEST(UtilsTime, ZoneWithoutDaylightSavingShiftsByItsOffset) {
  TimeZoneGuard zone(kZoneUtcPlus8);
  ExpectFields(Utils::TimeStampToDateTime(0), At(1970, 1, 1, 8));
  EXPECT_EQ(Utils::DateTimeToTimeStamp(At(1970, 1, 1, 8)), 0);
  EXPECT_EQ(Utils::DateTimeToTimeStamp(At(2024, 7, 1, 20)), 1719835200);
}

TEST(UtilsTime, NoLocalReadsFieldsAsUtcAndFractionsTruncateTowardZero) {
  TimeZoneGuard zone(kZoneUtcPlus8);
  EXPECT_EQ(Utils::DateTimeTOTimeStampNoLocal(At(1970, 1, 2)), 86400);
  DateTime marked = At(1970, 1, 2);
  marked.offsetMinutes = 120;  // a zone marker plays no part
  EXPECT_EQ(Utils::DateTimeTOTimeStampNoLocal(marked), 86400);
  EXPECT_EQ(Utils::DateTimeToTimeStamp(marked), 86400 - 8 * 3600);
  DateTime halfBefore = At(1969, 12, 31, 23, 59, 59);
  halfBefore.millisecond = 500;
  EXPECT_EQ(Utils::DateTimeTOTimeStampNoLocal(halfBefore), 0);
  DateTime halfAfter = At(1970, 1, 1, 0, 0, 1);
  halfAfter.millisecond = 999;
  EXPECT_EQ(Utils::DateTimeTOTimeStampNoLocal(halfAfter), 1);
}

TEST(UtilsTime, WeekOfYearStartsOnFirstJanuaryThenMondays) {
  struct Case {
    DateTime date;
    int week;
  };
  const Case cases[] = {
      {At(2024, 1, 1), 1},  {At(2024, 1, 7), 1},  {At(2024, 1, 8), 2},    {At(2023, 1, 1), 1},
      {At(2023, 1, 2), 2},  {At(2023, 12, 31), 53}, {At(2024, 12, 31), 53}, {At(2022, 6, 15), 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::GetWeekOfYear(c.date), c.week) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(UtilsTime, TimeStampReadsTheInstalledClockUntilTeardown) {
  auto clock = std::make_shared<ManualGameClock>();
  {
    engine::App app;
    clock->SetUnixMs(1'700'000'000'999);
    GameClock::SetSource(clock);
    EXPECT_EQ(Utils::GetTimeStamp(), 1'700'000'000);
    EXPECT_EQ(Utils::GetUnixTime(), 1'700'000'000);
    clock->SetUnixMs(-1);
    EXPECT_EQ(Utils::GetTimeStamp(true), -1);  // the fraction is dropped downward
    TimeZoneGuard zone(kZoneBerlin);
    clock->SetUnixSeconds(1719835200);
    EXPECT_EQ(Utils::TimeStampToDateTime(Utils::GetTimeStamp()).hour, 14);
    EXPECT_EQ(Utils::GetWeekOfYear(), 27);
  }
  // The app is gone: back on the device clock.
  int64_t device = DeviceClock().NowUnixMs() / 1000;
  EXPECT_NEAR(Utils::GetTimeStamp(), device, 2);
  EXPECT_NEAR(Utils::GetMilliseconds() / 1000.0, static_cast<double>(device), 2.0);
}

TEST(UtilsParse, EnumsAndNumbers) {
  using C = Define::Currency;
  EXPECT_EQ(Utils::ToEnum("COIN", C::UNKNOW), C::COIN);
  EXPECT_EQ(Utils::ToEnum("MISTMANA", C::UNKNOW), C::MISTMANA);
  EXPECT_EQ(Utils::ToEnum("coin", C::UNKNOW), C::UNKNOW);
  EXPECT_EQ(Utils::ToEnum("1", C::UNKNOW), C::UNKNOW);
  EXPECT_EQ(Utils::ToEnum("", C::COIN), C::COIN);
  EXPECT_EQ(Utils::ToEnum(6, C::UNKNOW), C::CRYSTAL);
  EXPECT_EQ(Utils::ToEnum(11, C::UNKNOW), C::UNKNOW);
  EXPECT_EQ(Utils::ToEnum(0, Define::GrassType::SAND), Define::GrassType::SAND);  // 0 is no GrassType

  EXPECT_EQ(Utils::ParserInt("12a", 7), 7);
  EXPECT_EQ(Utils::ParserInt("  -3 ", 7), -3);
  EXPECT_EQ(Utils::ParserInt("+42", 7), 42);
  EXPECT_EQ(Utils::ParserInt("2147483648", 7), 7);
  EXPECT_EQ(Utils::ParserInt("-2147483648", 7), INT32_MIN);
  EXPECT_EQ(Utils::ParserInt("", 7), 7);
  EXPECT_EQ(Utils::ParserInt("1.0", 7), 7);
  EXPECT_FLOAT_EQ(Utils::ParserFloat(" 1.5 ", 0), 1.5f);
  EXPECT_FLOAT_EQ(Utils::ParserFloat("1,000.25", 0), 1000.25f);
  EXPECT_FLOAT_EQ(Utils::ParserFloat("-2e3", 0), -2000.0f);
  EXPECT_FLOAT_EQ(Utils::ParserFloat("1.5f", 9), 9.0f);
  EXPECT_FLOAT_EQ(Utils::ParserFloat("1,5", 9), 15.0f);  // a comma groups digits in the invariant culture
}

TEST(UtilsParse, ParameterListsAndSplits) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(Utils::ParseUmengParam("a=1;b=2;bad;c=3=4;=5"), (Pairs{{"a", "1"}, {"b", "2"}, {"", "5"}}));
  EXPECT_TRUE(Utils::ParseUmengParam("").empty());
  EXPECT_FALSE(Utils::SplitStr("").has_value());
  EXPECT_EQ(Utils::SplitStr("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_DOUBLE_EQ(Utils::CeilNumber(101, 50), 150);
  EXPECT_DOUBLE_EQ(Utils::CeilNumber(100, 50), 100);
}

TEST(UtilsLog, DebugLinesStopOnceTheMainSceneMutesThem) {
  engine::App app;
  LogCapture log;
  Utils::DebugLog(EventDefine::DebugType::DATA_INFO, "loaded 3 tables");
  Utils::DebugLog("boot step 2");
  bool noLog = true;
  Utils::SetDebugLogMute([&noLog] { return noLog; });
  Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_ERROR, "hidden");
  Utils::DebugLog("hidden");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"[ZenkorGame] [debug:DATA_INFO] loaded 3 tables", "[ZenkorGame] boot step 2"}));
  EXPECT_TRUE(Utils::IsDebugLogMuted());
}

TEST(UtilsLog, MuteSwitchEndsWithTheApp) {
  {
    engine::App app;
    Utils::SetDebugLogMute([] { return true; });
    EXPECT_TRUE(Utils::IsDebugLogMuted());
  }
  EXPECT_FALSE(Utils::IsDebugLogMuted());
}

TEST(UtilsDeferred, WaitForCallsBackOnceTheScaledTimeHasPassed) {
  engine::App app;
  int calls = 0;
  Utils::WaitFor(0.5f, [&calls] { ++calls; });
  app.RunFor(0.45);
  EXPECT_EQ(calls, 0);
  app.RunFor(0.1);
  EXPECT_EQ(calls, 1);
  app.RunFor(1.0);
  EXPECT_EQ(calls, 1);
  // Without a callback nothing happens, and nothing throws.
  Utils::WaitFor(0.1f, nullptr);
  app.RunFor(0.2);
}

TEST(UtilsDeferred, FrameWaits) {
  engine::App app;
  std::vector<std::string> order;
  engine::Routines::Start(Utils::DoWaitForFrame(3, [&order] { order.push_back("three"); }));
  engine::Routines::Start(Utils::DoWaitForOneFrame([&order] { order.push_back("one"); }));
  engine::Routines::Start(Utils::DoWaitForFrame(0, [&order] { order.push_back("now"); }));
  EXPECT_EQ(order, (std::vector<std::string>{"now"}));
  app.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"now", "one"}));
  app.Step();
  app.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"now", "one", "three"}));
}

TEST(UtilsOther, Md5HexOfUtf8Bytes) {
  EXPECT_EQ(Utils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Utils::Md5Sum("\xE4\xB8\xAD\xE6\x96\x87"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST(UtilsOther, IsNullSeesDestroyedEngineObjects) {
  engine::App app;
  auto* go = engine::GameObject::Create("target");
  engine::Ref<engine::GameObject> ref(go);
  EXPECT_FALSE(Utils::IsNull(ref));
  EXPECT_FALSE(Utils::IsNull(go));
  engine::Object::Destroy(go);
  EXPECT_FALSE(Utils::IsNull(ref));  // marked, alive until the end of the frame
  app.Step();
  EXPECT_TRUE(Utils::IsNull(ref));
  EXPECT_TRUE(Utils::IsNull(nullptr));
  EXPECT_TRUE(Utils::IsNull(std::shared_ptr<int>()));
  int plain = 0;
  EXPECT_FALSE(Utils::IsNull(&plain));
}

TEST(UtilsOther, ListHelpers) {
  GameRandom::InitState(7);
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  Utils::Shuffle(items);
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_NE(items, sorted);

  EXPECT_EQ(Utils::RemoveAt(std::vector<int>{1, 2, 3}, 1), (std::vector<int>{1, 3}));
  EXPECT_THROW(Utils::RemoveAt(std::vector<int>{1, 2, 3}, 3), std::out_of_range);
  EXPECT_THROW(Utils::RemoveAt(std::vector<int>{1}, -1), std::out_of_range);
  EXPECT_EQ(Utils::JoinToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
  EXPECT_EQ(Utils::JoinToString(std::vector<float>{1.5f, 0.1f}, "|"), "1.5|0.1");
  EXPECT_EQ(Utils::JoinToString(std::vector<Define::Currency>{Define::Currency::COIN}, ","), "COIN");

  struct Row {
    std::string id;
    std::vector<int> prices;
  };
  Row original{"a", {1, 2}};
  Row copy = Utils::DeepCopy(original);
  copy.prices.push_back(3);
  EXPECT_EQ(original.prices.size(), 2u);

  EXPECT_TRUE(Utils::IsVeryClose({1, 1, 1}, {1.01f, 1.01f, 1.01f}));
  EXPECT_FALSE(Utils::IsVeryClose({1, 1, 1}, {1.02f, 1.02f, 1.02f}));
}

TEST(UtilsOther, UnitCircleAtWholeDegreesFromTheTable) {
  engine::App app;
  RandomUtils::Init();
  RandomUtils::mRandom()[0] = 0.25;  // 90 degrees of 0..360
  RandomUtils::mRandom()[1] = 0.0;
  engine::Vector2 up = Utils::onUnitCircle();
  EXPECT_NEAR(up.x, 0.0f, 1e-6f);
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);
  engine::Vector2 right = Utils::onUnitCircle();
  EXPECT_FLOAT_EQ(right.x, 1.0f);
}

TEST(UtilsFiles, CreateLogsAndReplacesCopyRefusesToOverwrite) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("utils_files_" + std::to_string(::getpid()));
  fs::remove_all(root);
  LogCapture log;
  std::string path = (root / "deep" / "file.bin").string();
  const uint8_t first[] = {1, 2, 3};
  const uint8_t second[] = {9};
  Utils::CreateFile(path, first);
  Utils::CreateFile(path, second);
  EXPECT_EQ(fs::file_size(path), 1u);
  auto lines = log.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "CreateFile file path = " + path);
  EXPECT_EQ(lines[1], "CreateFile folder = " + (root / "deep").string());
  EXPECT_THROW(Utils::CreateFile("nofolder.bin", first), std::invalid_argument);

  EXPECT_TRUE(Utils::isFileExists(path));
  std::string copy = (root / "copy.bin").string();
  Utils::CopyFile(path, copy);
  EXPECT_EQ(fs::file_size(copy), 1u);
  Utils::CreateFile(copy, first);
  EXPECT_THROW(Utils::CopyFile(path, copy), fs::filesystem_error);
  EXPECT_EQ(fs::file_size(copy), 3u) << "the target is left as it was";
  EXPECT_THROW(Utils::CopyFile(root / "missing.bin", root / "other.bin"), fs::filesystem_error);
  EXPECT_FALSE(Utils::isFileExists(root / "other.bin"));
  Utils::DeleteFile(copy);
  Utils::DeleteFile(copy);  // nothing left to delete is fine
  EXPECT_FALSE(Utils::isFileExists(copy));
  Utils::CreateFolder(root / "made");
  EXPECT_TRUE(fs::is_directory(root / "made"));
  fs::remove_all(root);
}

TEST(UtilsOther, CurrentTimeAndDataPath) {
  EXPECT_TRUE(std::regex_match(Utils::GetCurrentTime("yyyy-MM-dd HH:mm:ss"),
                               std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
  EXPECT_EQ(Utils::GetDataPath(), engine::Application::persistentDataPath());
}

}  // namespace
