// The codex in the running game: a new player's first minutes (app/testdata/FirstMinutesScript.json) fill it with
// the pieces made in play, and the next start of the game reads the same record back; the main screen's codex
// button opens the codex panel on the shipped content, whose pages find a row for every piece they list (a picture
// of its building page is kept in screenshots/).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using ::testing::Contains;

class CodexRun : public GameRun {
 protected:
  // The record's obids of one list, as the store holds them after the game ended.
  std::vector<std::string> Stored(const std::string& list) const {
    engine::Application::SetPersistentDataPath(data_);
    std::string text;
    {
      engine::App app;
      text = engine::PlayerPrefs::GetString("DataCollectionSave");
    }
    engine::PlayerPrefs::Close();
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    const engine::json::Json tree = engine::json::ParseTree(text);
    for (const auto& entry : tree.at(list)) ids.push_back(entry.at("obid").get<std::string>());
    return ids;
  }
};

TEST_F(CodexRun, PiecesMadeInPlayEnterTheCodexAndTheNextStartKeepsThem) {
  std::string output;
  const std::string script = (std::filesystem::path(APP_TESTDATA_DIR) / "FirstMinutesScript.json").string();
  ASSERT_EQ(RunCapturing(Args(6000, {}, script), output), 0) << output;
  const std::vector<std::string> plants = Stored("plant");
  EXPECT_THAT(plants, Contains("PR_A2")) << "merged from the first area's plants";
  EXPECT_THAT(plants, Contains("PR_A3"));
  const std::vector<std::string> currency = Stored("currency");
  EXPECT_FALSE(currency.empty());

  ASSERT_EQ(Run(420), 0);
  EXPECT_EQ(Stored("plant"), plants);
  EXPECT_EQ(Stored("currency"), currency);
}

TEST_F(CodexRun, TheCodexButtonOpensThePanelOnTheShippedContent) {
  SeedRecords({{"DataCollectionSave",
                R"({"building": [{"obid": "A1", "id": 0, "isRewarded": true}, {"obid": "A2", "id": 0, "isRewarded": true},
                                  {"obid": "A3", "id": 0, "isRewarded": false}, {"obid": "B1", "id": 0, "isRewarded": true}]})"}});
  const std::string script = R"([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "CollectionBtn", "within": 5},
      {"do": "tap", "control": "CollectionBtn", "name": "the main screen's codex button"},
      {"do": "wait", "control": "BuildingToggle", "within": 3, "name": "the codex panel is open"},
      {"do": "wait", "seconds": 0.5},
      {"do": "tap", "control": "ResourcesToggle", "name": "every resource line's pieces have their rows"},
      {"do": "wait", "seconds": 1.5},
      {"do": "tap", "control": "BuildingToggle"},
      {"do": "wait", "seconds": 1.5},
      {"do": "check", "noErrors": true, "ignoring": ["module load fail "]}])";
  const std::string shot = data_.string() + "-codex.png";
  std::string output;
  ASSERT_EQ(RunCapturing(Args(6000, shot, WriteFile("script.json", script).string()), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_EQ(output.find("module not in the game: UICollectionLogic"), std::string::npos) << output;
  std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
  std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / "CodexPanel.png",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
