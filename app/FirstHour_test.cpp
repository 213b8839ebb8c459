// A new player's first hour on the shipped content, played by script in the headless game from an empty save:
// the tutorial (app/testdata/TutorialScript.json, as it stands), then the second area's chest, the merges and the
// mana (FirstHourFirstRun.json); the game exits and starts again on the same data folder and plays on
// (FirstHourSecondRun.json: what the first run left is still there; on to level 6, its waits in long frames).
// Each run is seeded and starts its clock at a fixed time, so the records it leaves have golden hashes; the hour
// is played on a portrait, a landscape and a square screen, and with other seeds, whose draws the scripts must not
// assume. The pictures of the island an hour in start from those records (FirstHourRecords.json) in a short run of
// their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/hash/Hash.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"

namespace {

// 2027-01-01 12:00 UTC, and 50 minutes later for the second start: the hour runs from one to the end of the other.
constexpr const char* kFirstStart = "1798804800";
constexpr const char* kSecondStart = "1798807800";

class FirstHour : public GameRun {
 protected:
  FirstHour() { newTutorial = true; }
  void SetUp() override {
    // Calendar days and the greetings' parts of the day read the local zone: the same one on every machine.
    setenv("TZ", "UTC", 1);
    GameRun::SetUp();
  }

  static engine::json::Json Steps(const std::string& file) {
    return engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / file));
  }
  // A seeded run from a fixed time; its exit code, and what it printed in `output`.
  int Play(const engine::json::Json& steps, const char* start, int seed, std::string& output,
           const std::string& screenshot = {}, const std::string& size = {}) const {
    std::vector<std::string> args = Args(40000, screenshot, WriteFile("script.json", steps.dump()).string());
    args.insert(args.end(), {"--seed", std::to_string(seed), "--clock-start", start});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    return RunCapturing(args, output);
  }
  // The MD5 of the records a player's progress lives in, as stored, but for where the board camera stood and its
  // zoom, which follow the screen's shape.
  std::string RecordsHash() const {
    static const char* const kKeys[] = {"DataCollectionSave", "DataGuideSave",      "DataMapSave",  "DataUserSave",
                                        "GameOrderDataSave",  "QuestDailyDataSave", "QuestDataSave"};
    std::string text;
    engine::Application::SetPersistentDataPath(data_);
    {
      engine::App app;
      for (const char* key : kKeys) {
        std::string record = engine::PlayerPrefs::GetString(key);
        if (std::string_view(key) == "DataUserSave") {
          engine::json::Json user = engine::json::Json::parse(record);
          user.erase("gameCameraPos");
          user.erase("cameraSize");
          record = user.dump();
        }
        text += std::string(key) + "=" + record + "\n";
      }
    }
    engine::PlayerPrefs::Close();
    return engine::Md5Hex(text);
  }
};

// One first hour: the screen's shape, the two runs' seeds and the records' golden hashes after each; without a
// second hash only the tutorial and the first run are played (the second run's checks still read seed 12's draws).
struct Hour {
  const char* name;
  const char* size;
  int firstSeed, secondSeed;
  const char* afterFirst;
  const char* afterSecond;
};
void PrintTo(const Hour& h, std::ostream* os) { *os << h.name; }

// Change the hashes only on purpose (new content or a changed rule), and say why in the commit. The camera, which
// follows the screen's shape, is left out of the hash: the first run leaves the same records in every shape; the
// landscape second run parts late (a recurring quest and one piece), so it has its own.
constexpr Hour kHours[] = {
    {"Portrait", "1080x1920", 11, 12, "f3bd71c401664a0894f92a4b93b9ca9f", "63a368018bc9b0e4a87ba557017b93af"},
    {"Landscape", "1920x1080", 11, 12, "f3bd71c401664a0894f92a4b93b9ca9f", "ce53a7f4b1bd94d1888fb8d674eb55e4"},
    {"PortraitSeed1", "1080x1920", 1, 0, "e40fcdd3fd9dc98d0b50de8c0de67a83", nullptr},
    {"PortraitSeed5", "1080x1920", 5, 0, "3840b8670150577458eb8d6d556c3b99", nullptr},
    {"LandscapeSeed1", "1920x1080", 1, 0, "e40fcdd3fd9dc98d0b50de8c0de67a83", nullptr},
    {"Square", "1080x1080", 11, 12, "f3bd71c401664a0894f92a4b93b9ca9f", "63a368018bc9b0e4a87ba557017b93af"},
};

class FirstHours : public FirstHour, public ::testing::WithParamInterface<Hour> {};

TEST_P(FirstHours, ANewPlayerPlaysOnAfterTheTutorialAndAStartAgainContinuesWhereItStopped) {
  const Hour& hour = GetParam();
  engine::json::Json one = Steps("TutorialScript.json");
  for (const engine::json::Json& step : Steps("FirstHourFirstRun.json")) one.push_back(step);
  std::string output;
  ASSERT_EQ(Play(one, kFirstStart, hour.firstSeed, output, {}, hour.size), 0) << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  // Every picture the tutorial and the hour show is in the art: none is drawn as a plain block.
  EXPECT_EQ(AbsentPictures(ReadFile(data_ / "Log/output_log.txt")), std::vector<std::string>{}) << "the first run";
  EXPECT_EQ(RecordsHash(), hour.afterFirst) << "after the first run";

  std::map<std::string, int> tapped = Tally(output, "pieces tapped");
  if (!hour.afterSecond) return;

  ASSERT_EQ(Play(Steps("FirstHourSecondRun.json"), kSecondStart, hour.secondSeed, output, {}, hour.size), 0) << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_EQ(RecordsHash(), hour.afterSecond) << "after the second run";
  EXPECT_EQ(AbsentPictures(ReadFile(data_ / "Log/output_log.txt")), std::vector<std::string>{}) << "the second run";

  // Every kind of piece the main island has is met and tapped within the hour (the reward ship comes only from
  // an event's kept pieces, and events are not in the game), and the panels of the kinds met last open.
  for (const auto& [kind, n] : Tally(output, "pieces tapped")) tapped[kind] += n;
  for (const char* kind : {"BUILDING", "CHARACTER", "DECORATION", "PLANT", "CURRENCY", "OBSTACLE", "CHEST", "FOOD",
                           "CASTLE", "MINE", "RESOURCE", "SK", "BOOST_CR", "BOOST_WR"})
    EXPECT_TRUE(tapped.contains(kind)) << kind << " never tapped:\n" << output;
  const std::map<std::string, int> opened = Tally(output, "panels opened");
  for (const char* panel : {"UICastleWaitCollectLogic", "UISKPacksLogic", "UIConfirmPopupLogic", "UICollectionLogic",
                            "UITaskDailyLogic", "UIOrderLogic", "UIChestsLogic", "UILevelUpLogic"})
    EXPECT_TRUE(opened.contains(panel)) << panel << " never opened:\n" << output;
}

std::string HourName(const ::testing::TestParamInfo<Hour>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(SomeDraws, FirstHours, ::testing::ValuesIn(kHours), HourName);

// Kept as screenshots/FirstHourPortrait.png and FirstHourLandscape.png: the island as the first hour leaves it,
// with the main screen's bars, and all of its open ground on the screen.
TEST_F(FirstHour, PicturesOfTheIslandAnHourInInPortraitAndLandscape) {
  const engine::json::Json records = Steps("FirstHourRecords.json");
  std::vector<std::pair<std::string, std::string>> seeded;
  for (const auto& [key, text] : records.items()) seeded.emplace_back(key, text.get<std::string>());
  struct Picture {
    std::string file, size, look;
  };
  // Three open areas are taller than a landscape screen shows at the resting zoom, so that picture is taken
  // from further out, over the middle of the open ground.
  const std::vector<Picture> pictures = {{"FirstHourPortrait.png", "1080x1920", R"({"do": "look", "frame": true})"},
                                         {"FirstHourLandscape.png", "1920x1080",
                                          R"({"do": "look", "tile": [6, 10], "size": 800})"}};
  for (const auto& [file, size, lookStep] : pictures) {
    const engine::json::Json look = engine::json::Json::parse(R"([{"do": "wait", "for": "board"},
        {"do": "wait", "seconds": 3}, )" + lookStep + R"(, {"do": "wait", "seconds": 1},
        {"do": "check", "level": 6}, {"do": "check", "areasCleared": 3}, {"do": "check", "framing": true},
        {"do": "check", "noErrors": true, "ignoring": ["module load fail "]}])");
    SeedRecords(seeded);
    const std::string shot = data_.string() + "-" + file;
    std::string output;
    ASSERT_EQ(Play(look, kSecondStart, 13, output, shot, size), 0) << output;
    const auto picture = engine::Texture::Load(shot);
    ASSERT_TRUE(picture) << file;
    EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / file,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

// A seed or a start time that does not read stops the game with its usage before anything runs.
TEST_F(FirstHour, ASeedOrAStartTimeThatDoesNotReadIsRefused) {
  const std::vector<std::vector<std::string>> bad = {
      {"--seed", "x"}, {"--seed", "4294967296"}, {"--seed"}, {"--clock-start", "-5"},
      {"--clock-start", "2147483648"}, {"--clock-start", "1e9"}};
  for (const std::vector<std::string>& flags : bad) {
    std::vector<std::string> args = {GAME_BINARY, "--headless", "--frames", "1", "--data", data_.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    std::string output;
    EXPECT_EQ(RunCapturing(args, output), 2) << flags.front() << " " << (flags.size() > 1 ? flags[1] : "");
    EXPECT_NE(output.find("--clock-start S"), std::string::npos) << output;
  }
}

}  // namespace
