// The event island as the booted game reads it from the shipped content: offered, with its map and areas; and the
// same game on its own packing of the content with the island's map table damaged or its fog table hostile (the
// packer refuses text that is not JSON, the readers' own tests cover that): the one line naming the
// table and field, the island not offered, the main island played as ever and the player's records as an intact
// run leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "app/testing/RepackedContent.h"
#include "engine/json/JsonRecord.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShippedTiles = 470;  // 12 rows of 40 cells, ten of the last row left blank
constexpr int kShippedAreas = 5;

class IslandTablesRun : public GameRun {
 protected:
  // The hour-old save (level 6, three areas cleared) in this test's data folder.
  void SeedPlayedSave() const {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(fs::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) seeded.emplace_back(name, value.get<std::string>());
    SeedRecords(seeded);
  }
  std::vector<std::string> RecordKeys() const {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(fs::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::string> keys;
    for (const auto& [name, value] : records.items()) keys.push_back(name);
    return keys;
  }

  // The content packed again as the build packs its bundles, with one island table's text edited; the folder to
  // read the bundles from.
  fs::path PackWith(const std::string& table, const std::function<void(std::string&)>& edit) const {
    return app_testing::RepackedContent(data_.string() + ".content", table, edit);
  }

  // A run of the played save at the hour's clock; `bundles` replaces the build's packed bundles when given.
  int Play(const std::string& script, std::string& output, const fs::path& bundles = {}) const {
    std::vector<std::string> args = Args(3000, {}, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", "1798811400", "--seed", "7"});
    if (!bundles.empty()) args.insert(args.end(), {"--streaming-assets", bundles.string()});
    return RunCapturing(args, output);
  }

  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
};

TEST_F(IslandTablesRun, TheShippedEventIslandIsOfferedWithItsMapAndAreas) {
  SeedPlayedSave();
  const std::string script = R"([{"do": "wait", "for": "board"},
      {"do": "check", "island": "TutorialIsland_event", "state": "playable", "areas": )" +
                             std::to_string(kShippedAreas) + R"(, "tiles": )" + std::to_string(kShippedTiles) + R"(},
      {"do": "check", "level": 6}, )" + kNoErrors + "]";
  std::string output;
  ASSERT_EQ(Play(script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// A damaged table of the island, each in turn: one line names the table and the field, the island is not
// offered, and the main island's records end as an intact run of the same session leaves them.
TEST_F(IslandTablesRun, ADamagedMapOrFogTableLeavesTheIslandOutAndThePlayersRecordsAsTheyWere) {
  const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "check", "island": "TutorialIsland_event", "state": "not offered"},
      {"do": "check", "level": 6},
      {"do": "tap", "piece": "PR_A4"}, {"do": "wait", "seconds": 1},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "is not offered"]}])";
  const std::string intactScript = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "check", "island": "TutorialIsland_event", "state": "playable"},
      {"do": "check", "level": 6},
      {"do": "tap", "piece": "PR_A4"}, {"do": "wait", "seconds": 1}, )" + kNoErrors + "]";
  const fs::path base = data_;
  data_ = base.string() + "-intact";
  fs::remove_all(data_);
  fs::create_directories(data_);
  SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
  SeedPlayedSave();
  std::string output;
  ASSERT_EQ(Play(intactScript, output), 0) << output;
  std::vector<std::string> intact;
  for (const std::string& key : RecordKeys()) intact.push_back(StoredRecord(key));

  struct Case {
    const char* table;
    std::function<void(std::string&)> edit;
    const char* line;
  };
  const Case cases[] = {
      {"TutorialIsland_event/TutorialIsland_event",
       [](std::string& t) { t.replace(t.find(",1,"), 3, ",x,"); },
       "event island \"TutorialIsland_event\" is not offered: TutorialIsland_event/TutorialIsland_event (Data): "
       "entry 45 \"x\" is not a cell code"},
      {"TutorialIsland_event/TutorialIsland_event_fogs",
       [](std::string& t) { t.replace(t.find("\"Positions\": ["), 14, "\"Positions\": [{\"X\": -400, \"Y\": 0}, "); },
       "event island \"TutorialIsland_event\" is not offered: TutorialIsland_event/TutorialIsland_event_fogs Fog 1 "
       "(Positions): cell (-400, 0) is off the map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    data_ = base.string() + "-" + fs::path(c.table).filename().string();
    fs::remove_all(data_);
    fs::create_directories(data_);
    SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    SeedPlayedSave();
    const fs::path bundles = PackWith(c.table, c.edit);
    ASSERT_EQ(Play(script, output, bundles), 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
    const std::string log = ReadFile(data_ / "Log/output_log.txt");
    EXPECT_EQ(Count(log, c.line), 1) << log;
    EXPECT_EQ(Count(log, "is not offered"), 1) << "one line, once";
    const std::vector<std::string> keys = RecordKeys();
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(StoredRecord(keys[i]), intact[i]) << keys[i];
    fs::remove_all(data_.string() + ".content");
  }
}

}  // namespace
