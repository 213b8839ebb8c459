// Scripted sessions of the prompts on the save an hour of play leaves (app/testdata/FirstHourRecords.json), with
// the remote configuration of app/testdata/RemotePrompts.json (a survey row and a newer version): the update prompt
// comes first and closes, then the survey panel, whose https link is followed and kept as followed; a version that
// forces the update keeps its prompt over the game; hostile survey rows are refused, each with its line, and show
// nothing. Each panel is also pictured in both shapes of screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace {

constexpr const char* kSurveyUrl = "https://survey.veloria.example/first-hour";

class PromptSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    SeedRecordsFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json");
  }
  static std::filesystem::path ShippedRemote() { return std::filesystem::path(APP_TESTDATA_DIR) / "RemotePrompts.json"; }
  // A run on the remote configuration file; with a picture, of that size, taken at its end.
  int Play(const std::filesystem::path& remote, const std::string& script, std::string& output,
           const std::string& screenshot = {}, const std::string& size = {}) const {
    std::vector<std::string> args = Args(3000, screenshot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", "1798811400"});  // 2027-01-01 13:50 UTC, inside the survey's week
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", remote.c_str(), 1);
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  engine::json::Json SurveyProgress() const {
    return engine::json::Json::parse(StoredRecord("DataUserSave")).value("openUrlActiveData", engine::json::Json());
  }
  // The update prompt's close button, by its path from the canvas.
  static constexpr const char* kUpdateClose = "UIRoot/Notice/UIUpdateTip(Clone)/Panel/CloseBtn";
};

TEST_F(PromptSession, TheUpdatePromptClosesAndTheSurveysHttpsLinkIsFollowedAndKept) {
  std::string output;
  ASSERT_EQ(Play(ShippedRemote(), R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "UpdateBtn"},
      {"do": "check", "shown": "UIUpdateTip(Clone)/Panel/CloseBtn"},
      {"do": "tap", "control": ")" + std::string(kUpdateClose) + R"("}, {"do": "wait", "closed": "UpdateBtn"},
      {"do": "wait", "control": "GoBtn"}, {"do": "check", "shown": "UISurvey(Clone)/Content/Rewards/RewardItem3"},
      {"do": "tap", "control": "GoBtn"}, {"do": "wait", "closed": "GoBtn"}, {"do": "wait", "seconds": 2}, )" +
                     kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_NE(log.find("update prompt: version 9.9.0"), std::string::npos);
  EXPECT_EQ(log.find("9.9.0, forced"), std::string::npos) << "the shipped force version is the app's own";
  EXPECT_NE(log.find(std::string("survey panel: link followed: ") + kSurveyUrl), std::string::npos) << log;
  EXPECT_EQ(log.find("refused"), std::string::npos) << "the shipped row reads whole";
  const engine::json::Json progress = SurveyProgress();
  EXPECT_TRUE(progress.value("hasClicked", false)) << progress.dump();
  EXPECT_FALSE(progress.value("getReward", true)) << "the reward is still owed";
  EXPECT_EQ(progress["openUrlData"].value("url", ""), kSurveyUrl);
}

TEST_F(PromptSession, AForcingVersionKeepsTheUpdatePromptOverTheGame) {
  const auto remote = WriteFile("remote.json",
                                R"({"fa_version": "{\"currentVersion\": \"9.9.0\", \"forceUpdateVersion\": \"2.0\"}"})");
  std::string output;
  ASSERT_EQ(Play(remote, R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "UpdateBtn"},
      {"do": "check", "hidden": "UIUpdateTip(Clone)/Panel/CloseBtn"},
      {"do": "tap", "control": "UpdateBtn"}, {"do": "wait", "seconds": 3},
      {"do": "check", "shown": "UIUpdateTip(Clone)/Panel/UpdateBtn"}, )" + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(ReadFile(data_ / "Log/output_log.txt").find("update prompt: version 9.9.0, forced"), std::string::npos);
}

// An ftp link, a negative amount and a title of a megabyte: each row refused with its line, no panel, nothing kept.
TEST_F(PromptSession, HostileSurveyRowsAreRefusedAndShowNothing) {
  using engine::json::Json;
  auto row = [](const char* url, int coins) {
    return Json{{"url", url}, {"startTime", "2026-12-01 00:00:00"}, {"endTime", "2027-01-08 00:00:00"},
                {"rewards", Json{{"coin", coins}}}};
  };
  Json rows = Json::array({row("ftp://survey.example/q", 5), row("https://survey.example/q", -5),
                           row("https://survey.example/q", 5)});
  rows[2]["title"] = Json{{"English", std::string(1 << 20, 'a')}};
  const auto remote = WriteFile("remote.json", Json{{"fa_openurl_config", rows.dump()}}.dump());
  std::string output;
  ASSERT_EQ(Play(remote, R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 5},
      {"do": "check", "hidden": "GoBtn"},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "Survey configuration: row "]}])",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  for (const char* why : {"row 0 refused: its link \"ftp://survey.example/q\" is not an https address",
                          "row 1 refused: reward \"coin\" has -5", "row 2 refused: title in English is 1048576 bytes"})
    EXPECT_NE(log.find(why), std::string::npos) << why;
  EXPECT_FALSE(SurveyProgress().contains("openUrlData") && !SurveyProgress()["openUrlData"].is_null())
      << SurveyProgress().dump();
}

// The prompts as a player sees them, in both shapes of screen. With UPDATE_SCREENSHOTS set to a folder the
// pictures are copied there (screenshots/ keeps them).
struct PromptMoment {
  const char* name;
  const char* remote;  // the fa_version value; null: the shipped remote file
  const char* steps;
};
constexpr PromptMoment kPromptMoments[] = {
    {"UpdatePrompt", nullptr, R"({"do": "wait", "control": "UpdateBtn"}, {"do": "wait", "seconds": 1.5})"},
    {"UpdatePromptForced", R"({\"currentVersion\": \"9.9.0\", \"forceUpdateVersion\": \"2.0\"})",
     R"({"do": "wait", "control": "UpdateBtn"}, {"do": "wait", "seconds": 1.5})"},
    {"SurveyPanel", nullptr,
     R"({"do": "wait", "control": "UIRoot/Notice/UIUpdateTip(Clone)/Panel/CloseBtn"},
        {"do": "tap", "control": "UIRoot/Notice/UIUpdateTip(Clone)/Panel/CloseBtn"},
        {"do": "wait", "control": "GoBtn"}, {"do": "wait", "seconds": 1.5})"},
};

struct PromptShape {
  int width, height;
};

class PromptPictures : public PromptSession,
                       public ::testing::WithParamInterface<std::tuple<PromptMoment, PromptShape>> {};

TEST_P(PromptPictures, ThePromptIsPictured) {
  const auto& [moment, shape] = GetParam();
  const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
  const std::string file = std::string(moment.name) + "-" + size + ".png";
  const std::filesystem::path shot = data_.string() + "-" + file;
  const std::filesystem::path remote =
      moment.remote ? WriteFile("remote.json", R"({"fa_version": ")" + std::string(moment.remote) + R"("})")
                    : ShippedRemote();
  std::string output;
  ASSERT_EQ(Play(remote, std::string(R"([{"do": "wait", "for": "board"}, )") + moment.steps + ", " + kNoErrors + "]",
                 output, shot.string(), size),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), shape.width);
  if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / file, std::filesystem::copy_options::overwrite_existing);
}

std::string PromptPictureName(const ::testing::TestParamInfo<std::tuple<PromptMoment, PromptShape>>& info) {
  const PromptShape& shape = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).name) + (shape.width > shape.height ? "Landscape" : "Portrait");
}

INSTANTIATE_TEST_SUITE_P(BothShapes, PromptPictures,
                         ::testing::Combine(::testing::ValuesIn(kPromptMoments),
                                            ::testing::Values(PromptShape{1080, 1920}, PromptShape{1920, 1080})),
                         PromptPictureName);

}  // namespace
