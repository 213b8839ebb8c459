// Scripted sessions of the season on the shipped content: the every-kind board (app/testdata/EveryKindBoard.json)
// at level 7 with two season specials, a "SeasonA" special whose build ended while the game was closed and a built
// "SN_B2" of another season, and a remote configuration scheduling "SeasonA" (app/testdata/RemoteSeasonA.json)
// around the clock. The special shows its crown, its tokens pay the first mist area, whose payment opens the
// season's information panel; the special of the other season is sold through its trade tip; the season's rows
// of the special tab sell its pieces onto the ship; a mist area the tokens do not cover stays as it is; a broken
// schedule and a damaged season record are logged and the boot goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace season_session {
namespace {

// 2027-01-01 13:50 UTC: "SeasonA" runs from 2026-12-31 06:00 UTC to 2027-01-20.
constexpr int64_t kClock = 1798811400;
// Board tiles of the saved grass indexes, and of the first mist.
constexpr const char* kSeasonSpecialTile = "[3, 8]";  // grass 58
constexpr const char* kOtherSpecialTile = "[5, 8]";   // grass 79
constexpr const char* kFirstMistTile = "[6, 0]";
constexpr int kSpecialTokens = 10;                      // SN_A3 in "SeasonReward"
constexpr int kFirstMist = 10;                          // "Mist 1" in "SnAreas"

class SeasonSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    Seed();
  }
  void Seed(const std::vector<std::pair<std::string, std::string>>& extra = {}) const {
    engine::json::Json board =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"));
    for (auto& [index, piece] : board["pieces"].items()) {
      if (piece["grassIndex"] == 58)  // the house becomes the season's special, its build over an hour ago
        piece = engine::json::Json::parse(R"({"obid": "SN_A3", "grassIndex": 58, "dataType": 16, "level": 3,)"
                                          R"( "startBuildingTime": -4000, "castTime": 300, "isRedWorker": true})");
      else if (piece["grassIndex"] == 79)  // the coins become a built special of another season
        piece = engine::json::Json::parse(
            R"({"obid": "SN_B2", "grassIndex": 79, "dataType": 16, "level": 2, "isBuildingActive": true})");
      piece["objectIndex"] = std::stoi(index);
    }
    std::vector<std::pair<std::string, std::string>> records = {
        {"DataGuideSave", R"({"guideId":[],"isFinished":true})"},
        {"DataMapSave", script::BoardSaveAt(board.dump(), static_cast<int>(kClock))},
        {"DataUserSave", R"({"version": 8, "exp": 130, "mana": 12, "crystal": 300, "coin": 300,)"
                         R"( "curEnergy": 90, "worker": 2, "curWorker": 2})"}};
    for (const auto& e : extra) records.push_back(e);
    SeedRecords(records);
    SeedSwitches();
  }
  int Play(const std::string& script, std::string& output, const std::string& screenshot = {},
           const char* remote = "RemoteSeasonA.json", const char* size = "1080x1920") const {
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", (std::filesystem::path(APP_TESTDATA_DIR) / remote).c_str(), 1);
    std::vector<std::string> args = Args(4000, screenshot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", std::to_string(kClock), "--size", size});
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  static std::string Tokens(int n) {
    return R"({"do": "check", "currency": "SeasonTokens", "exactly": )" + std::to_string(n) + "}";
  }
  static std::string Mist(const char* state) {
    return std::string(R"({"do": "check", "area": "Mist 1", "state": ")") + state + R"("})";
  }
  static std::string Tap(const std::string& control, double wait = 1) {
    return R"({"do": "wait", "control": ")" + control + R"(", "within": 8}, {"do": "tap", "control": ")" + control +
           R"("}, {"do": "wait", "seconds": )" + std::to_string(wait) + "}, ";
  }
  // The board up and the schedule in: the special's crown stands over it.
  static std::string ToTheCrown() {
    return std::string(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "look", "tile": )") + kSeasonSpecialTile + R"js(, "size": 700}, {"do": "wait", "frames": 10},
        {"do": "wait", "control": "UIActivitySprite", "within": 8, "name": "the special's crown"},
        {"do": "check", "shown": "effects_Season_Crown(Clone)", "name": "drawn as the season's crown"}, )js";
  }
  // The crown's tokens collected and paid for the first mist, whose payment opens the information panel.
  static std::string PayTheFirstMist() {
    return ToTheCrown() + Tap("UIActivitySprite", 3) + Tokens(kSpecialTokens) + ", " + Mist("unlocked") + ", " +
           R"({"do": "look", "tile": )" + kFirstMistTile + R"(, "size": 700}, {"do": "wait", "frames": 10}, )" +
           Tap("ClearFogBtn", 2) + Tokens(kSpecialTokens - kFirstMist) + ", " + Mist("cleared") + ", " +
           R"js({"do": "wait", "control": "UISeasonInfo(Clone)", "within": 8, "name": "the information panel"},
              {"do": "check", "shown": "UISeasonInfo(Clone)/Panel/TimeBar/Time"}, )js";
  }
  // The other season's special tapped: its trade tip.
  static std::string OpenTheTradeTip() {
    return std::string(R"({"do": "look", "tile": )") + kOtherSpecialTile + R"(, "size": 700}, {"do": "wait", "frames": 10},
        {"do": "tap", "tile": )" + kOtherSpecialTile + R"js(}, {"do": "wait", "seconds": 1},
        {"do": "wait", "control": "UITradeTips(Clone)", "within": 5, "name": "the trade tip"}, )js";
  }
  std::string Log() const { return ReadFile(data_ / "Log/output_log.txt"); }
  static void Keep(const std::string& shot, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
    std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / name,
                               std::filesystem::copy_options::overwrite_existing);
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(SeasonSession, TheCrownsTokensPayTheFirstMistThePanelOpensAndTheOtherSeasonsSpecialIsSold) {
  std::string output;
  ASSERT_EQ(Play(PayTheFirstMist() + Tap("UISeasonInfo(Clone)/Panel/OpenBtn", 1.5) +
                     R"js({"do": "check", "hidden": "UISeasonInfo(Clone)"}, )js" + OpenTheTradeTip() +
                     Tap("UITradeTips(Clone)/Border/SellBtn", 3) + Tokens(kSpecialTokens - kFirstMist + 1) +
                     R"(, {"do": "check", "piece": "SN_B2", "tile": )" + kOtherSpecialTile + R"(, "gone": true},
                     {"do": "check", "invariants": true}, )" + kNoErrors + "]",
                 output),
            0)
      << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string record = StoredRecord("DataSeasonSave");
  EXPECT_NE(record.find(R"("currSeason":"SeasonA")"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("areas":[{"areaId":"Mist 1","fogStatus":0})"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("isOpenActivityUI":true)"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("EventGameInPrograss":"SeasonA")"), std::string::npos) << "set as the panel closed";
  EXPECT_NE(record.find(R"("activitySpriteDataList":{})"), std::string::npos) << "the crown was collected";
}

// Kept as screenshots/SeasonInfo-*.png and SeasonTradeTip-*.png.
TEST_F(SeasonSession, PicturesOfTheInformationPanelAndTheTradeTipInPortraitAndLandscape) {
  for (const char* size : {"1080x1920", "1920x1080"}) {
    for (const bool tip : {false, true}) {
      SCOPED_TRACE(std::string(size) + (tip ? " trade tip" : " information panel"));
      std::filesystem::remove_all(data_);
      std::filesystem::create_directories(data_);
      Seed();
      const std::string shot = data_.string() + (tip ? "-tip-" : "-info-") + size + ".png";
      const std::string steps =
          tip ? ToTheCrown() + OpenTheTradeTip() + R"({"do": "wait", "seconds": 1.5}, )"
              : PayTheFirstMist() + R"({"do": "wait", "seconds": 1.5}, )";
      std::string output;
      ASSERT_EQ(Play(steps + kNoErrors + "]", output, shot, "RemoteSeasonA.json", size), 0) << output;
      ASSERT_NE(output.find("script passed"), std::string::npos) << output;
      const auto picture = engine::Texture::Load(shot);
      ASSERT_TRUE(picture);
      EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
      Keep(shot, std::string(tip ? "SeasonTradeTip-" : "SeasonInfo-") + size + ".png");
    }
  }
}

TEST_F(SeasonSession, AMistTheTokensDoNotCoverStaysUnpaidAndNothingIsSpent) {
  // Three tokens short of the first mist: the special's crown was collected in an earlier run. Its bubble is
  // pressed as a player would, and the press pays nothing.
  Seed({{"DataSeasonSave", R"({"currSeason": "SeasonA", "token": 7, "IsShowActivityTutorial": true,)"
                           R"( "startTime": 1798696800, "endTime": 1800403200, "isActivityIn": true})"}});
  std::string output;
  ASSERT_EQ(Play(std::string(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 4},
      {"do": "look", "tile": )") + kFirstMistTile + R"(, "size": 700}, {"do": "wait", "frames": 10}, )" +
                     Tokens(7) + ", " + Mist("unlocked") +
                     R"js(, {"do": "check", "shown": "UIFogUnlockSingle(Clone)", "name": "the mist's bubble"},
                     {"do": "check", "hidden": "ClearFogBtn", "name": "no payment offered"}, )js" +
                     Tap("UIFogUnlockSingle(Clone)", 3) +
                     Tokens(7) + ", " + Mist("unlocked") + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(StoredRecord("DataSeasonSave").find(R"("token":7)"), std::string::npos);
}

TEST_F(SeasonSession, TheSeasonsRowsOfTheSpecialTabSellItsPiecesOntoTheShipOncePerPaidUnit) {
  // The information panel was shown: the season's rows join the special tab.
  Seed({{"DataSeasonSave", R"({"currSeason": "SeasonA", "isOpenActivityUI": true, "isFirstOpenActivityUI": false,)"
                           R"( "IsShowActivityTutorial": true, "startTime": 1798696800, "endTime": 1800403200,)"
                           R"( "isActivityIn": true})"}});
  std::string output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 4}, )" + Tap("ShopBtn") +
                     Tap("SpecialToggle", 1.5) + Tap("Market804101/ShopInfo/BuyBtn") + Tap("ConfirmBtn", 1.5) +
                     Tap("Market804101/ShopInfo/BuyBtn") + Tap("ConfirmBtn", 1.5) +
                     R"({"do": "check", "currency": "Crystals", "exactly": 280}, )" + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(StoredRecord("ShipDataSave").find(R"("SN_A1":2)"), std::string::npos) << StoredRecord("ShipDataSave");
}

TEST_F(SeasonSession, ABrokenScheduleIsLoggedAndTheSeasonKeepsWhatItHad) {
  Seed({{"DataSeasonSave", R"({"currSeason": "SeasonA", "token": 4, "startTime": 1798696800,)"
                           R"( "endTime": 1800403200, "isActivityIn": true})"}});
  std::string output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 4}, )" + Tokens(4) +
                     R"(, {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "sea_event_config"]}])",
                 output, {}, "RemoteSeasonBroken.json"),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(Log().find("sea_event_config: the season schedule does not read"), std::string::npos) << Log();
  EXPECT_NE(StoredRecord("DataSeasonSave").find(R"("currSeason":"SeasonA")"), std::string::npos);
}

TEST_F(SeasonSession, ADamagedSeasonRecordIsSetAsideAndTheSeasonStartsAfresh) {
  const std::string damaged = R"({"currSeason": "SeasonA", "token": 40, "areas": [)";
  Seed({{"DataSeasonSave", damaged}});
  std::string output;
  ASSERT_EQ(Play(ToTheCrown() + Tokens(0) +
                     R"(, {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "DataSeasonSave"]}])",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(Log().find("DataSeasonSave"), std::string::npos) << Log();
  EXPECT_EQ(StoredRecord("DataSeasonSave.corrupt"), damaged) << "the damaged text is kept aside";
  EXPECT_NE(StoredRecord("DataSeasonSave").find(R"("currSeason":"SeasonA")"), std::string::npos);
}

}  // namespace
}  // namespace season_session
