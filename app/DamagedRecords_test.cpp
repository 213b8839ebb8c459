// Scripted sessions on the save an hour of play leaves (app/testdata/FirstHourRecords.json: level 6, three areas
// cleared) with one record lost: a damaged tutorial record reads as finished, so the player taps and merges on the
// board as before; a damaged player record is taken up from the copy the previous start kept, at the same level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/tutorial/DataGuide.h"

namespace {

// The errors the damage itself is reported with; nothing else may be logged.
const std::string kOnlyTheDamage =
    R"({"do": "check", "noErrors": true, "ignoring": ["module load fail ", "is damaged", "reads as finished"]})";

class DamagedRecordSession : public GameRun {
 protected:
  // The hour-old save, with `key` replaced by `text` when given.
  void SeedPlayedSave(const std::string& key = {}, const std::string& text = {}) const {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items())
      seeded.emplace_back(name, name == key ? text : value.get<std::string>());
    SeedRecords(seeded);
  }
  // The clock stands where the hour left it (2027-01-01 13:50 UTC), so the save's timers read as they were left.
  int Play(const std::string& script, std::string& output) const {
    std::vector<std::string> args = Args(6000, {}, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", "1798811400"});
    return RunCapturing(args, output);
  }
};

TEST_F(DamagedRecordSession, ADamagedTutorialRecordOnAPlayedSaveLeavesTheBoardToThePlayer) {
  SeedPlayedSave(DataGuide::DataGuideSaveName, "{\"guideId\":[1,2,3");
  const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "check", "level": 6},
      {"do": "tap", "piece": "PR_A4"}, {"do": "wait", "seconds": 1},
      {"do": "merge", "piece": "HL1_A"}, {"do": "wait", "seconds": 2},
      )" + kOnlyTheDamage + "]";
  std::string output;
  ASSERT_EQ(Play(script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(output.find("reads as finished"), std::string::npos) << output;

  DataGuideSave guide;
  engine::json::FromText(StoredRecord(DataGuide::DataGuideSaveName), guide);
  EXPECT_TRUE(guide.isFinished) << "saved so, for every later start";
  DataMapSave board;
  engine::json::FromText(StoredRecord(DataMap::kKey), board);
  int trees = 0;
  for (const auto& [index, piece] : board.pieces) trees += piece.obid == "HL1_A";
  EXPECT_LT(trees, 3) << "the merge reached the saved board";
}

TEST_F(DamagedRecordSession, ADamagedPlayerRecordResumesAtTheLevelOfTheCopyTheLastStartKept) {
  SeedPlayedSave();
  const std::string look = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "check", "level": 6}, )" + kNoErrors + "]";
  std::string output;
  ASSERT_EQ(Play(look, output), 0) << output;
  const std::string copy = StoredRecord(std::string(DataUser::DataUserSaveName) + ".previous");
  ASSERT_FALSE(copy.empty()) << "the start that read the player record whole kept it";

  std::vector<std::pair<std::string, std::string>> damaged = {{DataUser::DataUserSaveName, "{\"exp\":"}};
  SeedRecords(damaged);
  const std::string resume = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "check", "level": 6}, {"do": "check", "areasCleared": 3},
      {"do": "merge", "piece": "HL1_A"}, {"do": "wait", "seconds": 2},
      )" + kOnlyTheDamage + "]";
  ASSERT_EQ(Play(resume, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_NE(output.find("goes on with its last good copy"), std::string::npos) << output;
  EXPECT_EQ(StoredRecord(std::string(DataUser::DataUserSaveName) + ".corrupt"), "{\"exp\":");
}

}  // namespace
