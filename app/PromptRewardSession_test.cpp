// The survey's reward panel in the running game, headless on the hour-old save (app/testdata/FirstHourRecords.json):
// the survey panel's countdown counts the time the app spent in the background; its https link followed, the
// return to the foreground brings the reward panel, whose close pays the row's rewards once (a later return and a
// new start bring nothing); and a save with two rewarded videos that never came back shows the lost videos' panel
// at the first start, paying 100 energy once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"

namespace {

constexpr const char* kFollowedUrl = "https://survey.veloria.example/first-hour";
const std::string kRewardPanel = "UISurveySuccess(Clone)";
const std::string kSurveyPanel = "UISurvey(Clone)";

class PromptRewardSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    SeedHourOldSave([this](engine::json::Json& user) {
      coins = user.value("coin", 0);
      crystals = user.value("crystal", 0);
      energy = user.value("curEnergy", 0);
      user["crashVideoRewards"] = lostVideos;
    });
  }
  // A run on a remote configuration of one survey row ending at `end` (UTC): 200 coins, 10 crystals, 2 PR_A2.
  int Play(const std::string& end, const std::string& script, std::string& output) const {
    const std::string row = R"([{"title": {"English": "Tell us"}, "content": {"English": "Three questions"},
        "startTime": "2026-12-01 00:00:00", "endTime": ")" + end + R"(",
        "rewards": {"coin": 200, "crystal": 10, "PR_A2": 2}, "url": ")" + std::string(kFollowedUrl) + R"(",
        "level": "1,99"}])";
    const auto remote = WriteFile("remote.json", engine::json::Json{{"fa_openurl_config", row}}.dump());
    std::vector<std::string> args = Args(4000, {}, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", "1798811400"});  // 2027-01-01 13:50 UTC
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", remote.c_str(), 1);
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  std::string Wallet(int coinDelta, int crystalDelta) const {
    return R"({"do": "check", "currency": "Coins", "exactly": )" + std::to_string(coins + coinDelta) +
           R"(}, {"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystals + crystalDelta) + "}";
  }
  engine::json::Json Progress() const {
    return engine::json::Json::parse(StoredRecord("DataUserSave")).value("openUrlActiveData", engine::json::Json());
  }

  std::vector<int> lostVideos;
  int coins = 0, crystals = 0, energy = 0;
};

// An hour away from a survey that ends within the hour: back in front, its countdown has run out and it closes.
TEST_F(PromptRewardSession, TheSurveysCountdownCountsTheTimeInTheBackground) {
  std::string output;
  ASSERT_EQ(Play("2027-01-01 14:50:00", R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "GoBtn"},
      {"do": "wait", "seconds": 3}, {"do": "check", "shown": ")" + kSurveyPanel + R"(", "name": "an hour left: it stays"},
      {"do": "background", "seconds": 3600}, {"do": "wait", "seconds": 2},
      {"do": "check", "hidden": ")" + kSurveyPanel + R"(", "name": "the hour spent away ended it"}, )" +
                     kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_FALSE(Progress().value("hasClicked", true)) << "not followed";
}

TEST_F(PromptRewardSession, TheFollowedSurveysRewardComesBackWithTheAppAndIsPaidOnce) {
  const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "GoBtn"},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "GoBtn"}, {"do": "wait", "closed": "GoBtn"},
      {"do": "background", "seconds": 90},
      {"do": "wait", "control": "OkBtn", "within": 5, "name": "the reward panel, back in front"},
      {"do": "wait", "seconds": 1}, {"do": "check", "text": "x200"}, {"do": "check", "text": "x10"}, )" + Wallet(0, 0) + R"(,
      {"do": "tap", "control": "OkBtn"}, {"do": "wait", "closed": "OkBtn"},
      {"do": "wait", "seconds": 3}, )" + Wallet(200, 10) + R"(,
      {"do": "background", "seconds": 90}, {"do": "wait", "seconds": 3},
      {"do": "check", "hidden": ")" + kRewardPanel + R"(", "name": "taken: a later return brings nothing"}, )" +
                             Wallet(200, 10) + ", " + kNoErrors + "]";
  std::string output;
  ASSERT_EQ(Play("2027-01-08 00:00:00", script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_NE(log.find(std::string("survey panel: link followed: ") + kFollowedUrl), std::string::npos) << log;
  EXPECT_NE(log.find("UISurveySuccess: paid the survey's reward"), std::string::npos) << log;
  const engine::json::Json progress = Progress();
  EXPECT_TRUE(progress.value("hasClicked", false)) << progress.dump();
  EXPECT_TRUE(progress.value("getReward", false)) << progress.dump();

  // A new start is offered neither panel for the survey taken.
  const std::string again = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 6},
      {"do": "check", "hidden": ")" + kRewardPanel + R"("}, {"do": "check", "hidden": ")" + kSurveyPanel + R"("}, )" +
                            Wallet(200, 10) + "]";
  ASSERT_EQ(Play("2027-01-08 00:00:00", again, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

class LostVideosSession : public PromptRewardSession {
 protected:
  LostVideosSession() { lostVideos = {1, 1}; }
};

TEST_F(LostVideosSession, TwoLostVideosShowTheirPanelAtTheFirstStartAndPayAHundredEnergyOnce) {
  const std::string energyIs = R"({"do": "check", "currency": "Energy", "exactly": )";
  const std::string script = R"([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "OkBtn", "within": 10, "name": "the lost videos' panel"},
      {"do": "check", "text": "x100"}, )" + energyIs + std::to_string(energy) + R"(},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "OkBtn"}, {"do": "wait", "closed": "OkBtn"},
      {"do": "wait", "seconds": 3}, )" + energyIs + std::to_string(energy + 100) + "}, " + kNoErrors + "]";
  std::string output;
  ASSERT_EQ(Play("2026-12-02 00:00:00", script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const engine::json::Json user = engine::json::Json::parse(StoredRecord("DataUserSave"));
  EXPECT_TRUE(user.value("crashVideoRewards", engine::json::Json::array()).empty()) << user.dump();

  const std::string again = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 5},
      {"do": "check", "hidden": ")" + kRewardPanel + R"("}, )" + energyIs + std::to_string(energy + 100) + "}]";
  ASSERT_EQ(Play("2026-12-02 00:00:00", again, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

}  // namespace
