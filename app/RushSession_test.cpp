// Scripted sessions of a chest rush on the shipped content: the every-kind board (app/testdata/EveryKindBoard.json)
// at level 7, a remote configuration scheduling a "Chest" rush (app/testdata/RemoteChestRush.json) and the clock on
// the rush's second day. The main screen shows the rush button with its countdown, the chest wears its crown, the
// opened chest's token sprite stands over the board across a restart and its tokens reach the first step; with a
// remote step table that does not read, the rush runs on the built-in table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "app/testing/RushScripts.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace {

// 2027-01-01 13:50 UTC: the rush runs from 2026-12-31 06:00 UTC, so this is its second day in every zone.
constexpr int64_t kClock = 1798811400;

class RushSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    const std::string board = script::BoardSaveAt(
        ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"), static_cast<int>(kClock));
    // Level 7: 111 experience passes the first six levels' widths.
    SeedRecords({{"DataMapSave", board},
                 {"DataUserSave", R"({"version": 8, "exp": 130, "mana": 12, "crystal": 30, "coin": 300,)"
                                  R"( "curEnergy": 90, "worker": 2, "curWorker": 2})"}});
  }
  int Play(const std::string& remote, const std::string& script, std::string& output,
           const std::string& screenshot = {}) const {
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", (std::filesystem::path(APP_TESTDATA_DIR) / remote).c_str(), 1);
    std::vector<std::string> args = Args(3600, screenshot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", std::to_string(kClock)});
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  static std::string Rush(int tokens, int steps) {
    return R"({"do": "check", "rush": "Chest", "slot": "Main", "tokens": )" + std::to_string(tokens) +
           R"(, "steps": )" + std::to_string(steps) + "}";
  }
  // The board up, the schedule in, the button and its countdown shown, the chest crowned; then the chest opened.
  static std::string OpenTheCrownedChest() {
    return rush_scripts::OpenTheCrownedChest(
        R"js({"do": "check", "shown": "ActivityToKen/Image/Text (1)", "name": "its countdown"},
            {"do": "check", "shown": "effects_crown(Clone)", "name": "the chest's crown"}, )js");
  }
  std::string Log() const { return ReadFile(data_ / "Log/output_log.txt"); }

  // The first step's tokens landed: the rush's "EventType" starts its pack offer, whose panel opens by itself and
  // is bought through the local store with `answer`; the purchase orders of the pack then number `delivered`.
  void BuyTheRushPack(const std::string& answer, int delivered) const {
    const std::string order = R"({"do": "check", "order": "delivered", "product": ")" + std::string(kRushPack) +
                              R"(", "count": )" + std::to_string(delivered) + "}";
    std::string output;
    ASSERT_EQ(Play("RemoteChestRush.json", OpenTheCrownedChest() + R"({"do": "tap", "control": "UIActivitySprite"},
        {"do": "wait", "control": "ContinueBtn", "within": 10, "name": "the first step's level-up panel"},
        {"do": "wait", "seconds": 1.5}, {"do": "tap", "control": "ContinueBtn"},
        {"do": "wait", "control": "UIRushChestActivity(Clone)/Panel/CloseBtn", "within": 10, "name": "the rush panel"},
        {"do": "wait", "seconds": 1}, {"do": "tap", "control": "UIRushChestActivity(Clone)/Panel/CloseBtn"},
        {"do": "wait", "control": "BuyBtn", "within": 10, "name": "the rush pack's panel"},
        {"do": "store", "answer": ")" + answer + R"(", "product": ")" + kRushPack + R"("},
        {"do": "tap", "control": "BuyBtn"}, {"do": "wait", "control": "OkBtn"}, {"do": "tap", "control": "OkBtn"},
        {"do": "wait", "seconds": 3}, )" + Rush(2, 1) + ", " + order + ", " + kNoErrors + "]",
                   output),
              0)
        << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  }
  static constexpr const char* kRushPack = "veloria_merge_pack_rush_chest_0001";
};

TEST_F(RushSession, TheCrownedChestsTokenSpriteOutlastsARestartAndItsTokensReachTheFirstStep) {
  std::string output;
  ASSERT_EQ(Play("RemoteChestRush.json", OpenTheCrownedChest() + Rush(0, 0) + ", " + kNoErrors + "]", output), 0)
      << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string record = StoredRecord("NewDataRushSave");
  EXPECT_NE(record.find(R"("activitySpriteDataList":{"1":{"obid":"CH1_A","spriteIndex":1)"), std::string::npos)
      << record;

  // The restart finds the sprite where it stood; the island with it and the rush button, as a picture.
  const std::string shot = data_.string() + ".png";
  ASSERT_EQ(Play("RemoteChestRush.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "look", "tile": [5, 9], "size": 300}, {"do": "wait", "frames": 10},
      {"do": "wait", "control": "UIActivitySprite", "name": "the sprite is back"},
      {"do": "wait", "control": "ActivityToKenBtn"}, {"do": "wait", "frames": 30}, )" + kNoErrors + "]",
                 output, shot),
            0)
      << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture) << shot;
  std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
  std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / "ChestRush.png",
                             std::filesystem::copy_options::overwrite_existing);

  // Tapped, its two tokens fly to the main screen and pass the remote table's first step (two tokens).
  ASSERT_EQ(Play("RemoteChestRush.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "look", "tile": [5, 9], "size": 600}, {"do": "wait", "frames": 10},
      {"do": "wait", "control": "UIActivitySprite"}, {"do": "tap", "control": "UIActivitySprite"},
      {"do": "wait", "seconds": 4}, )" + Rush(2, 1) + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_EQ(StoredRecord("NewDataRushSave").find("activitySpriteDataList\":{\"1\""), std::string::npos)
      << "the collected sprite is gone from the record";
}

// A crown dragged aside in the running game: the release ending the drag collects nothing, a tap at its new place
// collects it, and its tokens reach the first step.
TEST_F(RushSession, ADraggedCrownIsTappedAtItsNewPlaceAndItsTokensCount) {
  std::string output;
  ASSERT_EQ(Play("RemoteChestRush.json", OpenTheCrownedChest() + R"({"do": "wait", "seconds": 1},
      {"do": "down", "control": "UIActivitySprite"}, {"do": "wait", "frames": 2},
      {"do": "move", "tile": [5, 9], "offset": [120, 160]}, {"do": "wait", "frames": 2},
      {"do": "move", "tile": [5, 9], "offset": [240, 320]}, {"do": "wait", "frames": 2}, {"do": "up"},
      {"do": "wait", "seconds": 1}, {"do": "check", "shown": "UIActivitySprite", "name": "the drag collected nothing"},
      )" + Rush(0, 0) + R"(,
      {"do": "tap", "tile": [5, 9], "offset": [240, 320]}, {"do": "wait", "seconds": 4},
      {"do": "check", "hidden": "UIActivitySprite", "name": "the tap at its new place collected it"},
      )" + Rush(2, 1) + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// The drag moves the crown itself (not the board under it): its saved place changes, a restart makes it there, and
// a tap there collects it.
TEST_F(RushSession, ADraggedCrownComesBackAtItsNewPlaceAfterARestartAndIsTappedThere) {
  auto place = [this] {
    const engine::json::Json record = engine::json::Json::parse(StoredRecord("NewDataRushSave"));
    const engine::json::Json& sprite = record.at("activityData").at("activitySpriteDataList").at("1");
    return std::pair{sprite.at("x").get<float>(), sprite.at("y").get<float>()};
  };
  std::string output;
  ASSERT_EQ(Play("RemoteChestRush.json", OpenTheCrownedChest() + Rush(0, 0) + ", " + kNoErrors + "]", output), 0)
      << output;
  const auto before = place();
  const std::string look = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "look", "tile": [5, 9], "size": 600}, {"do": "wait", "frames": 10},
      {"do": "wait", "control": "UIActivitySprite"}, )";
  ASSERT_EQ(Play("RemoteChestRush.json", look + R"({"do": "down", "control": "UIActivitySprite"},
      {"do": "wait", "frames": 2}, {"do": "move", "tile": [5, 9], "offset": [120, 160]}, {"do": "wait", "frames": 2},
      {"do": "move", "tile": [5, 9], "offset": [240, 320]}, {"do": "wait", "frames": 2}, {"do": "up"},
      {"do": "wait", "seconds": 1}, )" + Rush(0, 0) + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
  const auto after = place();
  EXPECT_GT(std::hypot(after.first - before.first, after.second - before.second), 100) << "the crown's own place moved";
  ASSERT_EQ(Play("RemoteChestRush.json", look + R"({"do": "tap", "tile": [5, 9], "offset": [240, 320]},
      {"do": "wait", "seconds": 4}, {"do": "check", "hidden": "UIActivitySprite"}, )" + Rush(2, 1) + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

TEST_F(RushSession, ABrokenRemoteStepTableIsRefusedAndTheRushRunsOnTheBuiltInTable) {
  std::string output;
  const std::string script = OpenTheCrownedChest() + R"({"do": "tap", "control": "UIActivitySprite"},
      {"do": "wait", "seconds": 4}, )" + Rush(2, 0) +
                             R"(, {"do": "check", "noErrors": true, "ignoring": ["module load fail ",
                                 "fa_rush_activity_config"]}])";
  ASSERT_EQ(Play("RemoteChestRushBrokenTable.json", script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(Log().find("fa_rush_activity_config: the remote step table is refused"), std::string::npos) << Log();
  const std::string record = StoredRecord("NewDataRushSave");
  EXPECT_EQ(record.find(R"({\"Chest\": [{\"Step\": 2)"), std::string::npos) << "the refused text is not kept";
}

TEST_F(RushSession, TheRushPackBoughtCompleteIsDeliveredOnceAndGoesWithTheRushWhenTheEventsAreSwitchedOff) {
  BuyTheRushPack("complete", 1);
  ASSERT_NE(StoredRecord("DataOfferDataSave").find(R"("uid":"ChestRushPack1")"), std::string::npos);
  // The remote schedule switches the events off: the slot closes (its unclaimed step reward on a reward ship)
  // and the rush's offer goes with it.
  std::string output;
  ASSERT_EQ(Play("RemoteRushesOff.json", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 5},
      {"do": "check", "rush": "", "slot": "Main", "tokens": 0, "steps": 0}, )" + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string offers = StoredRecord("DataOfferDataSave");
  EXPECT_EQ(offers.find("ChestRushPack1"), std::string::npos) << offers;
  EXPECT_NE(StoredRecord("ShipDataSave").find(R"("Coins":50)"), std::string::npos)
      << "the first step's reward, unclaimed, comes as a ship: " << StoredRecord("ShipDataSave");
}

TEST_F(RushSession, TheRushPackReportedTwiceIsDeliveredOnce) { BuyTheRushPack("twice", 1); }

TEST_F(RushSession, ACancelledRushPackIsNotDelivered) { BuyTheRushPack("cancel", 0); }

}  // namespace
