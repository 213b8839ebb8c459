// Scripted sessions of the tutorial event island on the shipped content: the every-kind board at level 7 with a
// remote schedule running the island's event (app/testdata/RemoteTutorialIsland.json) on its second day. The
// travel the event-island rush panel's button asks (the `EventIsland` port's EnterIsland) puts up the loading page,
// which closes on the island's fog and start pieces with its camera inside the island's edge after the opening
// flight; back on the main island and in again, the same pieces stand; a minute on the island brings its firefly
// wave, and a tapped firefly leaves one of the island's drop pieces. Once the event's story is read, the quest tip
// points at the travel button until it is pressed. The island after the flight is kept as a
// picture, portrait and landscape. Bad input: an island without its board template, a damaged map table and a
// damaged island record.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/script/Monkey.h"
#include "app/testing/IslandRun.h"
#include "app/testing/RepackedContent.h"
#include "engine/json/JsonRecord.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStartPieces =
    R"({"E1_A1": 3, "E1_OB1_A": 4, "E1_CH1_A": 1, "IslandEnergy1": 1, "NPC_P": 1})";

class IslandEntrySession : public IslandRun {
 protected:
  void SetUp() override {
    IslandRun::SetUp();
    Seed();
  }
  void Seed() const override {
    const std::string board = script::BoardSaveAt(
        ReadFile(fs::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"), static_cast<int>(kIslandClock));
    // Level 7: 111 experience passes the first six levels' widths.
    SeedRecords({{"DataMapSave", board},
                 {"DataUserSave", R"({"version": 8, "exp": 130, "mana": 12, "crystal": 30, "coin": 300,)"
                                  R"( "curEnergy": 90, "worker": 2, "curWorker": 2})"}});
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> out;
    for (const char* key : {"EventLandDataSave", "DataEventLandTileSave", "DataMapSave"}) out.push_back(StoredRecord(key));
    return out;
  }

  // On the main board, the island's event running; then the travel and the loading page's close.
  static std::string Travel() {
    return R"js([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "check", "rush": "TutorialIsland_event", "slot": "EventIsland"},
        {"do": "travel", "to": "TutorialIsland_event"}, {"do": "wait", "seconds": 1},
        {"do": "check", "shown": "UIMainLoading(Clone)", "name": "the loading page"},
        {"do": "wait", "closed": "UIMainLoading(Clone)", "within": 12, "name": "the loading page"}, )js";
  }
  // The opening flight ends with the token information panel, closed here.
  static std::string AfterTheFlight() {
    return R"({"do": "wait", "control": "CloseBtn", "within": 12, "name": "the token panel after the flight"},
        {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 1}, )";
  }
};

TEST_F(IslandEntrySession, TheTravelButtonsEntryShowsTheIslandAndItsPiecesStayAcrossATripHome) {
  const std::string landed = std::string(R"({"do": "check", "landed": "TutorialIsland_event", "pieces": )") +
                             kStartPieces + R"(, "fogs": 196, "inBounds": true}, )";
  std::string output;
  ASSERT_EQ(Play(Travel() + landed + AfterTheFlight() + landed +
                     R"js({"do": "travel", "to": "Main"}, {"do": "wait", "seconds": 4},
        {"do": "check", "landed": "Main"}, {"do": "wait", "seconds": 2},
        {"do": "travel", "to": "TutorialIsland_event"}, {"do": "wait", "seconds": 1},
        {"do": "wait", "closed": "UIMainLoading(Clone)", "within": 12, "name": "the loading page"}, )js" +
                     landed + kTripErrors + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// A minute on the island its first firefly wave flies; a tapped firefly becomes one of the island's drops, saved
// in the island's record beside the start pieces.
TEST_F(IslandEntrySession, ATappedIslandFireflyLeavesOneOfTheIslandsDropPieces) {
  std::string output;
  ASSERT_EQ(Play(Travel() + AfterTheFlight() +
                     R"js({"do": "wait", "seconds": 40, "step": 0.25},
        {"do": "check", "hidden": "Event_magicspirit(Clone)", "name": "not before the minute"},
        {"do": "wait", "control": "Event_magicspirit(Clone)", "within": 40, "name": "an island firefly"},
        {"do": "tap", "control": "Event_magicspirit(Clone)"}, {"do": "wait", "seconds": 2}, )js" +
                     kTripErrors + "]",
                 output, {"--frames", "40000"}),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const engine::json::Json record = engine::json::Json::parse(StoredRecord("EventLandDataSave"));
  std::map<std::string, int> pieces;
  for (const auto& [key, piece] : record.at("pieces").items()) ++pieces[piece.at("obid").get<std::string>()];
  const int drops = pieces["E1_A1"] + pieces["IslandEnergy1"] + pieces["E1_CH1_A"];
  EXPECT_EQ(drops, 3 + 1 + 1 + 1) << "one drop beside the start pieces " << kStartPieces;
  EXPECT_EQ(pieces["E1_OB1_A"], 4);
  EXPECT_EQ(pieces["NPC_P"], 1);
}

// The event's story read, the quest tip points at the travel button, whose press ends it.
TEST_F(IslandEntrySession, TheEventsStartShowsTheTipAtTheTravelButton) {
  std::string output;
  ASSERT_EQ(Play(R"js([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
        {"do": "tap", "x": 100, "y": 960, "name": "the sea, once the story is read"}, {"do": "wait", "seconds": 1},
        {"do": "check", "shown": "UIGuideTaskTip(Clone)", "name": "the tip at the travel button"},
        {"do": "wait", "control": "TravelBtn", "within": 8}, {"do": "tap", "control": "TravelBtn"},
        {"do": "wait", "seconds": 1}, {"do": "check", "hidden": "UIGuideTaskTip(Clone)"},
        {"do": "check", "noErrors": true, "ignoring": ["module load fail "]}])js",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// The island after the opening flight, in both shapes of the screen.
TEST_F(IslandEntrySession, TheIslandAfterTheOpeningFlightIsKeptAsAPicture) {
  for (const char* size : {"1080x1920", "1920x1080"}) {
    SCOPED_TRACE(size);
    Fresh(std::string("-") + size);
    const fs::path shot = data_ / "island.png";
    std::string output;
    ASSERT_EQ(Play(Travel() + AfterTheFlight() + kTripErrors + "]", output,
                   {"--size", size, "--screenshot", shot.string()}),
              0)
        << output;
    const std::string name = std::string("EventIsland-") + size + ".png";
    KeepPicture(shot, size, name);
    fs::create_directories(fs::path(TEST_OUTPUT_DIR) / "screenshots");
    fs::copy_file(shot, fs::path(TEST_OUTPUT_DIR) / "screenshots" / name, fs::copy_options::overwrite_existing);
  }
}

// An island the game cannot enter: the tip, the main island kept, and the records as a run without the travel
// leaves them.
TEST_F(IslandEntrySession, AnIslandWithoutItsTemplateOrWithADamagedMapLeavesThePlayerOnTheMainIsland) {
  const std::string stay = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}, )";
  const std::string end = R"({"do": "wait", "seconds": 3}, {"do": "check", "landed": "Main"}, )"
                          R"({"do": "check", "noErrors": true, "ignoring": ["module load fail ", "is not offered",)"
                          R"( "is not entered"]}])";
  struct Case {
    const char* what;
    const char* island;
    fs::path bundles;
  };
  // A second island that has the tutorial island's row and tables but no board template.
  const fs::path ghost = app_testing::RepackedContent(
      base_.string() + ".ghost", "ActivityConfig/item_tbactivity",
      [](std::string& t) {
        const size_t row = t.find("{\"Id\": 2, \"Name\": \"TutorialIsland_event\"");
        std::string copy = t.substr(row, t.rfind('}') + 1 - row);
        copy.replace(copy.find("TutorialIsland_event"), 20, "Ghost_event");
        copy.replace(copy.find("\"Id\": 2"), 7, "\"Id\": 3");
        t.insert(t.rfind(']'), ",\n  " + copy + "\n");
      },
      [](const fs::path& content) {
        const fs::path from = content / "tables" / "TutorialIsland_event", to = content / "tables" / "Ghost_event";
        fs::create_directories(to);
        fs::copy_file(from / "TutorialIsland_event.json", to / "Ghost_event.json");
        fs::copy_file(from / "TutorialIsland_event_fogs.json", to / "Ghost_event_fogs.json");
      });
  const fs::path damaged = app_testing::RepackedContent(
      base_.string() + ".damaged", "TutorialIsland_event/TutorialIsland_event",
      [](std::string& t) { t.replace(t.find(",1,"), 3, ",x,"); });
  const Case cases[] = {{"no board template", "Ghost_event", ghost},
                        {"a damaged map table", "TutorialIsland_event", damaged}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(std::string("-intact-") + c.island);
    std::string output;
    ASSERT_EQ(Play(stay + end, output, {"--streaming-assets", c.bundles.string()}), 0) << output;
    const std::vector<std::string> intact = Records();
    Fresh(std::string("-") + c.island);
    ASSERT_EQ(Play(stay + R"({"do": "travel", "to": ")" + c.island +
                       R"("}, {"do": "check", "text": "This island cannot be opened right now."}, )" + end,
                   output, {"--streaming-assets", c.bundles.string()}),
              0)
        << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
    EXPECT_EQ(Records(), intact) << "no record touched";
  }
}

// A damaged island record without a last good copy: the island is set up afresh, the damage logged once, and the
// main island's records as an intact run leaves them.
TEST_F(IslandEntrySession, ADamagedIslandRecordEntersAFreshlySetUpIsland) {
  const std::string landed = std::string(R"({"do": "check", "landed": "TutorialIsland_event", "pieces": )") +
                             kStartPieces + "}, ";
  Fresh("-intact");
  std::string output;
  ASSERT_EQ(Play(Travel() + landed + R"({"do": "wait", "seconds": 1}])", output), 0) << output;
  const std::string intactMap = StoredRecord("DataMapSave");
  Fresh("-damaged");
  SeedRecords({{"EventLandDataSave", R"({"pieces": {"1": {"id": 1010001, "obid": "E1_A1",)"}});
  ASSERT_EQ(Play(Travel() + landed + R"({"do": "wait", "seconds": 1}])", output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  int damagedLines = 0;
  for (size_t at = log.find("Saved record \"EventLandDataSave\" is damaged"); at != std::string::npos;
       at = log.find("Saved record \"EventLandDataSave\" is damaged", at + 1))
    ++damagedLines;
  EXPECT_EQ(damagedLines, 1) << log;
  EXPECT_EQ(StoredRecord("DataMapSave"), intactMap) << "the main island's board is untouched";
}

}  // namespace
