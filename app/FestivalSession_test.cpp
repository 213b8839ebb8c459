// Scripted sessions of the weekly festival on the save an hour of play leaves (app/testdata/FirstHourRecords.json)
// raised to level 7, with a remote configuration naming the clock's weekday (Friday) for the festival: the popup
// opens after the boot and the main screen shows the festival's button; during "EnergyShopping" a crystal pack
// pays its bonus energy once; a damaged festival record is set aside and the boot goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "app/testing/RepackedContent.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace festival_session {
namespace {

// 2027-01-01 13:50 UTC, a Friday.
constexpr const char* kClock = "1798811400";
constexpr const char* kFirstPack = "veloria_merge_ruby_0001";  // 500 crystals
constexpr int kBonusEnergy = 5;                                // "ShoppingEnergyReward" of the shipped table

// A test seeds a save, plays a script on it with Play, then looks at the output, the stored
// records and the log. Seed also fills crystals and energy, from which the scripts work out their
// expected amounts, so it has to run before such a script is put together.
class FestivalSession : public GameRun {
 protected:
  // The base class goes first because Seed works on data_.
  void SetUp() override {
    GameRun::SetUp();
    Seed();
  }
  // Starts from an empty folder, so neither records nor logs of an earlier run remain. The extra
  // records are added after those of the played save.
  void Seed(const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    // Each record in the file is a string that itself holds JSON, so the player record is parsed
    // on its own, changed, and put back as text. Storing the object instead of its dump would make
    // the get<std::string> in the loop below throw.
    engine::json::Json user = engine::json::Json::parse(records.at("DataUserSave").get<std::string>());
    user["exp"] = 130;         // level 7
    user["curEnergy"] = 150;   // above the cap: no refill moves the count while the session runs
    records["DataUserSave"] = user.dump();
    // Taken after the edits, so energy is the 150 set above and not the figure in the file.
    crystals = user.value("crystal", 0);
    energy = user.value("curEnergy", 0);
    std::vector<std::pair<std::string, std::string>> seeded{{"DataGuideSave", R"js({"guideId":[],"isFinished":true})js"}};
    for (const auto& [name, value] : records.items()) seeded.emplace_back(name, value.get<std::string>());
    for (const auto& e : extra) seeded.push_back(e);
    SeedRecords(seeded);
  }
  // Seeds nothing: a second Play in the same test goes on with the records the first one left. The
  // remote configuration is passed through the environment, which the whole test process shares,
  // so it is set for this run and removed again before returning.
  int Play(const std::string& remote, const std::string& script, std::string& output,
           const std::string& screenshot = {}, const char* size = "1080x1920",
           const std::filesystem::path& bundles = {}) const {
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", (std::filesystem::path(APP_TESTDATA_DIR) / remote).c_str(), 1);
    std::vector<std::string> args = Args(3000, screenshot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", kClock, "--size", size});
    // Without a folder of its own the run keeps the content it would use anyway.
    if (!bundles.empty()) args.insert(args.end(), {"--streaming-assets", bundles.string()});
    // The result is held back so that the variable is removed whether the run passed or failed.
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  // A picture of the same name from an earlier run is replaced; without overwrite_existing the
  // copy would fail on it.
  static void Keep(const std::string& shot, const char* name) {
    std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
    std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The log lies inside data_, so it must be read before the next Seed wipes the folder.
  std::string Log() const { return ReadFile(data_ / "Log/output_log.txt"); }
  int crystals = 0;
  int energy = 0;
};

// Opens the script's JSON array and leaves it open; each script adds its steps and the closing
// bracket. The js delimiter is needed where a step names a (Clone) control, since a parenthesis
// followed by a quote ends a plain raw string.
const std::string kBoot = R"js([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}, )js";

// Three starts: the first two share one save, which shows that the popup comes once; the third has
// a fresh save with a festival record of its own.
TEST_F(FestivalSession, TheFestivalPopupOpensAfterTheBootAndTheMainScreenShowsItsButton) {
  std::string output;
  const std::string shot = data_.string() + ".png";
  ASSERT_EQ(Play("RemoteFestivalFastWorker.json", kBoot + R"js(
      {"do": "check", "shown": "UIBuildingPower(Clone)", "name": "the festival's popup"},
      {"do": "wait", "frames": 30}, )js" + kNoErrors + "]",
                 output, shot),
            0)
      << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  ASSERT_TRUE(engine::Texture::Load(shot)) << shot;
  Keep(shot, "FestivalPopup.png");
  // This stored name is what the second start finds.
  const std::string record = StoredRecord("FestivalLimitDataSave");
  EXPECT_NE(record.find(R"js("currentFestival":"FastWorker")js"), std::string::npos) << record;

  // The next start of the same day keeps the festival without a second popup; the main screen shows its button.
  ASSERT_EQ(Play("RemoteFestivalFastWorker.json", kBoot + R"js(
      {"do": "check", "hidden": "UIBuildingPower(Clone)"},
      {"do": "check", "shown": "ActivityBuildingPower", "name": "the festival's button"}, )js" + kNoErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;

  // A week after "FastWorker" the rotation's next festival, in landscape.
  Seed({{"FestivalLimitDataSave", R"js({"lastFestival": "FastWorker", "weekOfYear": 52})js"}});
  // The remote configuration is the same as in the two starts before, so the different popup comes
  // from the seeded record, which names "FastWorker" as the last festival.
  ASSERT_EQ(Play("RemoteFestivalFastWorker.json", kBoot + R"js(
      {"do": "check", "shown": "UIGrowWildly(Clone)", "name": "the festival after it in the rotation"},
      {"do": "wait", "frames": 30}, )js" + kNoErrors + "]",
                 output, shot, "1920x1080"),
            0)
      << output;
  // Play was given the same shot path again, so the portrait picture had to be copied away before
  // this run.
  Keep(shot, "FestivalPopupLandscape.png");
}

// The every-kind board's A3 waits for its 60 s build: during "FastWorker" (the shipped modifier 0.5) a build started
// with a worker is built after 30 s of game time.
TEST_F(FestivalSession, ABuildStartedDuringFastWorkerTakesTheShortenedTime) {
  // SetUp has already seeded the hour-old save; it is cleared so that none of its records mix with
  // the every-kind board.
  std::filesystem::remove_all(data_);
  std::filesystem::create_directories(data_);
  // The board is made for the same moment the run's clock starts at. As a number the clock is
  // 1798811400, which still fits an int.
  const std::string board = script::BoardSaveAt(
      ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"), std::atoi(kClock));
  SeedRecords({{"DataMapSave", board},
               {"DataGuideSave", R"js({"guideId":[],"isFinished":true})js"},
               {"DataUserSave", R"js({"version": 8, "exp": 130, "mana": 12, "crystal": 30, "coin": 300,)js"
                                R"js( "curEnergy": 90, "worker": 2, "curWorker": 2})js"}});
  // The checks close in on the 30 s from both sides: 25 s after the build was seen running it must
  // still run, and 7 s later, at 32 s, it must be built. At the full 60 s the last check would
  // fail, and a build that ended much too early would fail the one before. The popup is closed
  // first so that the taps reach the board.
  const std::string script = kBoot + R"js(
      {"do": "wait", "control": "OpenBtn", "within": 10, "name": "the festival's popup, once the story is read"},
      {"do": "check", "shown": "UIBuildingPower(Clone)"}, {"do": "tap", "control": "CloseBtn"},
      {"do": "wait", "seconds": 1.5}, {"do": "look", "tile": [3, 8], "size": 500}, {"do": "wait", "frames": 30},
      {"do": "check", "build": "waits", "tile": [3, 8]},
      {"do": "tap", "tile": [3, 8]}, {"do": "wait", "control": "BuidlingBtn"}, {"do": "tap", "control": "BuidlingBtn"},
      {"do": "wait", "frames": 30}, {"do": "check", "build": "running", "tile": [3, 8]},
      {"do": "wait", "seconds": 25}, {"do": "check", "build": "running", "tile": [3, 8]},
      {"do": "wait", "seconds": 7}, {"do": "check", "build": "built", "tile": [3, 8], "name": "half of its 60 s"},
      )js" + kNoErrors + "]";
  ::setenv("MERGE_ISLANDS_REMOTE_CONFIG",
           (std::filesystem::path(APP_TESTDATA_DIR) / "RemoteFestivalFastWorker.json").c_str(), 1);
  // Play fixes its run at 3000 frames; this session, whose waits alone come to 36.5 s, asks for
  // 4000 and so sets up the run and the remote configuration itself.
  std::vector<std::string> args = Args(4000, {}, WriteFile("script.json", script).string());
  args.insert(args.end(), {"--clock-start", kClock});
  std::string output;
  const int rc = RunCapturing(args, output);
  ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
  // Checked after the variable is removed: a failed ASSERT leaves the test at once, and the
  // configuration would then stay set for the tests that follow in this process.
  ASSERT_EQ(rc, 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

TEST_F(FestivalSession, DuringEnergyShoppingACrystalPackPaysItsBonusEnergyOnceAndACancelNothing) {
  // The answer the store is told to give, and what the player must have gained by the end. "twice"
  // expects the same 500 crystals and 5 energy as "complete", so a pack paid double, with 1000 and
  // 10, fails.
  struct Case {
    const char* answer;
    int crystals, energy;
  };
  for (const Case c : {Case{"complete", 500, kBonusEnergy}, Case{"twice", 500, kBonusEnergy}, Case{"cancel", 0, 0}}) {
    SCOPED_TRACE(c.answer);
    // Each answer starts from the same save; otherwise the crystals bought in one pass would still
    // be there in the next.
    Seed();
    const bool bought = c.crystals > 0;
    // A purchase ends in a gift that has to be opened, a cancel in a notice that is merely waited
    // for. Both pieces end with a comma because another step follows them in the array.
    const std::string close = bought ? R"js({"do": "wait", "control": "OpenBtn", "within": 3}, {"do": "tap", "control": "OpenBtn"},)js"
                                     : R"js({"do": "wait", "control": "OkBtn", "within": 3},)js";
    std::string output;
    // The store's answer is set before the buy button is tapped, as the purchase needs it by then.
    // With 150 energy seeded, the final check expects 155 after "complete" and "twice", and 150
    // after "cancel".
    ASSERT_EQ(Play("RemoteFestivalEnergyShopping.json", kBoot + R"js(
        {"do": "check", "shown": "UILuckyShopper(Clone)"}, {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 1.5},
        {"do": "store", "answer": ")js" + std::string(c.answer) + R"js(", "product": ")js" + kFirstPack + R"js("},
        {"do": "tap", "control": "AddCrystalsBtn"}, {"do": "wait", "control": "BtnBuy1"},
        {"do": "tap", "control": "BtnBuy1"}, {"do": "wait", "seconds": 2}, )js" + close + R"js(
        {"do": "wait", "seconds": 4},
        {"do": "check", "currency": "Crystals", "exactly": )js" + std::to_string(crystals + c.crystals) + R"js(},
        {"do": "check", "currency": "Energy", "exactly": )js" + std::to_string(energy + c.energy) + "}, " + kNoErrors + "]",
                   output),
              0)
        << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  }
}

TEST_F(FestivalSession, ADamagedFestivalRecordIsSetAsideAndTheFestivalStartsAfresh) {
  // The text breaks off inside a string, so it cannot be parsed as JSON.
  Seed({{"FestivalLimitDataSave", R"js({"currentFestival": "FastWo)js"}});
  std::string output;
  // Errors that name the damaged record are expected here; another error, apart from the module
  // load lines, fails the script.
  ASSERT_EQ(Play("RemoteFestivalFastWorker.json", kBoot + R"js(
      {"do": "check", "shown": "UIBuildingPower(Clone)"},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "FestivalLimitDataSave"]}])js",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(Log().find("FestivalLimitDataSave"), std::string::npos) << Log();
  // The broken text is kept under the .corrupt name, while the record's own name holds the newly
  // started festival.
  EXPECT_NE(StoredRecord("FestivalLimitDataSave.corrupt").find("FastWo"), std::string::npos);
  EXPECT_NE(StoredRecord("FestivalLimitDataSave").find(R"js("currentFestival":"FastWorker")js"), std::string::npos);
}

// A boost table with a factor above 1 would end builds before they start: the table is refused with its row
// named, and the game boots on the festival day without a festival; the saved festival state stays as it was.
TEST_F(FestivalSession, AFactorRowOutOfRangeIsRefusedAndTheGameBootsWithoutAFestival) {
  // Compared as text at the end, so even the same state written back with other spacing or key
  // order would fail.
  const std::string saved = R"js({"currentFestival":"","lastFestival":"FastGrow","delayActivityEndTime":0,"weekOfYear":51})js";
  Seed({{"FestivalLimitDataSave", saved}});
  // Builds a content folder beside data_ in which the "FestivalLimit" table has been edited; Play
  // hands that folder to the game.
  const std::filesystem::path bundles =
      app_testing::RepackedContent(data_.string() + ".content", "FestivalLimit", [](std::string& t) {
        // Has to match the table's text to the letter. If it is not found, replace throws
        // out_of_range, so the test fails instead of running on an unchanged table.
        const std::string row = R"js("BuildingDelayModifier", "Value": 0.5)js";
        t.replace(t.find(row), row.size(), R"js("BuildingDelayModifier", "Value": 1.5)js");
      });
  std::string output;
  // The configuration is the one that brings up the popup in the first test, so its absence here
  // comes from the refused table.
  ASSERT_EQ(Play("RemoteFestivalFastWorker.json", kBoot + R"js(
      {"do": "check", "hidden": "UIBuildingPower(Clone)", "name": "no festival popup"},
      {"do": "check", "hidden": "ActivityBuildingPower", "name": "no festival button"},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "table \"FestivalLimit\" refused"]}])js",
                 output, {}, "1080x1920", bundles),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  // The message must name the row, the value and the allowed range; 1.5 appears with six decimals.
  EXPECT_NE(Log().find(R"js(table "FestivalLimit" refused, no festival runs: row 2 "BuildingDelayModifier": 1.500000 is outside 0 to 1)js"),
            std::string::npos)
      << Log();
  EXPECT_EQ(StoredRecord("FestivalLimitDataSave"), saved);
}

}  // namespace
}  // namespace festival_session
