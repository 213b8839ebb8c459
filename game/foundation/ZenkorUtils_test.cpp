#include "game/foundation/ZenkorUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "game/foundation/LogCapture.h"

namespace {

using engine::testing::TimeZoneGuard;
using engine::testing::kZoneBerlin;
using engine::testing::kZoneUtcPlus8;
using ZenkorSDK::ZenkorUtils;

TEST(ZenkorUtilsTest, Md5IsThirtyTwoLowerCaseHexDigits) {
  const std::regex hex("[0-9a-f]{32}");
  for (const char* text : {"", "a", "https://example.com/a.png", "\xE4\xB8\xAD\xE6\x96\x87"}) {
    EXPECT_TRUE(std::regex_match(ZenkorUtils::Md5Sum(text), hex)) << text;
  }
  EXPECT_EQ(ZenkorUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ZenkorUtils::Md5Sum("https://example.com/a.png"), "8c11d92f07c76baf29e49afd2301deb2");
  // Bytes, not C strings: an embedded NUL counts.
  EXPECT_NE(ZenkorUtils::Md5Sum(std::string_view("a\0b", 3)), ZenkorUtils::Md5Sum("a"));
}

TEST(ZenkorUtilsTest, UtcStampIsTheSameInEveryZoneLocalOneAddsTheOffset) {
  int64_t utcPlus8 = 0, localPlus8 = 0, utcBerlin = 0, localBerlin = 0;
  {
    TimeZoneGuard zone(kZoneUtcPlus8);
    utcPlus8 = ZenkorUtils::GetTimeStamp(true);
    localPlus8 = ZenkorUtils::GetTimeStamp(false);
  }
  {
    TimeZoneGuard zone(kZoneBerlin);
    utcBerlin = ZenkorUtils::GetTimeStamp(true);
    localBerlin = ZenkorUtils::GetTimeStamp(false);
  }
  EXPECT_NEAR(static_cast<double>(utcPlus8), static_cast<double>(utcBerlin), 2.0);
  EXPECT_NEAR(static_cast<double>(localPlus8 - utcPlus8), 8 * 3600.0, 2.0);
  // Berlin is one or two hours ahead, depending on the season of today.
  int64_t berlinOffset = localBerlin - utcBerlin;
  EXPECT_TRUE(std::abs(berlinOffset - 3600) <= 2 || std::abs(berlinOffset - 7200) <= 2) << berlinOffset;
}

TEST(ZenkorUtilsTest, CreateFileMakesTheFolderAndReplacesSilently) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("zenkor_files_" + std::to_string(::getpid()));
  fs::remove_all(root);
  LogCapture log;
  std::string path = (root / "cache" / "8c11d92f").string();
  const uint8_t a[] = {'a', 'b', 'c'};
  const uint8_t b[] = {'x'};
  ZenkorUtils::CreateFile(path, a);
  ZenkorUtils::CreateFile(path, b);
  EXPECT_TRUE(log.Lines().empty());
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "x");
  EXPECT_THROW(ZenkorUtils::CreateFile("no-folder", a), std::invalid_argument);
  fs::create_directories(root / "dir");
  try {
    ZenkorUtils::CreateFile((root / "dir").string(), a);  // a folder is in the way
    ADD_FAILURE() << "no failure reported";
  } catch (const std::ios_base::failure& e) {
    EXPECT_NE(std::string(e.what()).find((root / "dir").string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(root / "dir"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(root)) ++entries;
  EXPECT_EQ(entries, 3) << "cache, its file and dir: no temporary is left";
  fs::remove_all(root);
}

TEST(ZenkorUtilsTest, PackagesAreKnownOnlyAfterTheyAreListed) {
  engine::App app;
  ZenkorUtils::SetPackageQuery([] { return std::vector<std::string>{"com.example.puzzle", "com.example.chess"}; });
  EXPECT_FALSE(ZenkorUtils::IsPackageInstalled("com.example.puzzle"));
  EXPECT_EQ(ZenkorUtils::GetAllPackages().size(), 2u);
  EXPECT_TRUE(ZenkorUtils::IsPackageInstalled("com.example.puzzle"));
  EXPECT_FALSE(ZenkorUtils::IsPackageInstalled("com.example"));
  ZenkorUtils::SetPackageQuery([] { return std::vector<std::string>{}; });
  EXPECT_TRUE(ZenkorUtils::IsPackageInstalled("com.example.puzzle"));  // until the next listing
  ZenkorUtils::GetAllPackages();
  EXPECT_FALSE(ZenkorUtils::IsPackageInstalled("com.example.puzzle"));
}

TEST(ZenkorUtilsTest, LogPrefixAndIntegerParse) {
  LogCapture log;
  ZenkorUtils::Log("init done");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[ZenkorSDK]:init done"}));
  EXPECT_EQ(ZenkorUtils::ParserInt(" 12 ", 0), 12);
  EXPECT_EQ(ZenkorUtils::ParserInt("x", -1), -1);
}

}  // namespace
