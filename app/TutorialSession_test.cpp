// The tutorial in the running game, from an empty save on the shipped content (app/testdata/TutorialScript.json):
// the welcome, the first area, the guided merge, the chest, the merges to level 2, the mana piles, the second area,
// the first character, and her first order: the harvest gathered, the order opened, cooked, sped up with a diamond
// and served, the quest's reward and the dish collected. The saved records it leaves are checked against their
// golden hashes; the board is compared by its layout, as the second area's chest rolls its contents at random.
// Three headless pictures show a masked step with the hand, the welcome panel and the order step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/hash/Hash.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"

namespace {

class TutorialSession : public GameRun {
 protected:
  TutorialSession() { newTutorial = true; }

  static std::string Script() {
    std::ifstream in(std::filesystem::path(APP_TESTDATA_DIR) / "TutorialScript.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::map<std::string, std::string> Stored(const std::vector<std::string>& keys) const {
    std::map<std::string, std::string> out;
    engine::Application::SetPersistentDataPath(data_);
    {
      engine::App app;
      for (const std::string& key : keys) out[key] = engine::PlayerPrefs::GetString(key);
    }
    engine::PlayerPrefs::Close();
    return out;
  }
  // The script's steps up to and including the one named `last`, then a pause for the screen to settle.
  static std::string ScriptUpTo(const std::string& last) {
    const engine::json::Json all = engine::json::Json::parse(Script());
    engine::json::Json part = engine::json::Json::array();
    for (const engine::json::Json& step : all) {
      part.push_back(step);
      if (step.value("name", "") == last) break;
    }
    part.push_back({{"do", "wait"}, {"seconds", 2.5}});
    return part.dump();
  }
  // A run from an empty save, and its last frame.
  void Picture(const std::string& file, const std::string& script) {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    const std::filesystem::path shot = data_.string() + "-" + file;
    std::string output;
    ASSERT_EQ(RunCapturing(Args(8000, shot.string(), WriteFile("script.json", script).string()), output), 0) << output;
    const auto picture = engine::Texture::Load(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1080);
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / file, std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(TutorialSession, ANewPlayerPlaysTheWholeTutorialAndItsRecordsHaveTheirGoldenHashes) {
  std::string output;
  ASSERT_EQ(RunCapturing(Args(20000, {}, (std::filesystem::path(APP_TESTDATA_DIR) / "TutorialScript.json").string()),
                         output),
            0)
      << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  for (int step = 1; step <= 17; ++step)
    EXPECT_NE(output.find("cur guide step = " + std::to_string(step)), std::string::npos) << "step " << step;
  const std::map<std::string, std::string> stored = Stored({"DataGuideSave", "QuestDataSave", DataMap::kKey});
  EXPECT_EQ(stored.at("DataGuideSave"), R"({"guideId":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17],"isFinished":true,"PreHandPos":{"x":0.0,"y":0.0}})");
  // Change these only on purpose, and say why in the commit.
  EXPECT_EQ(engine::Md5Hex(stored.at("DataGuideSave")), "29a5bfce2831953281cea1c01e063719");
  EXPECT_EQ(engine::Md5Hex(stored.at("QuestDataSave")), "158d3f4c8b12caa08996aea06fb29d2e") << stored.at("QuestDataSave");
  DataMapSave board;
  ASSERT_NO_THROW(engine::json::FromText(stored.at(DataMap::kKey), board));
  std::vector<std::pair<int, std::string>> layout;
  for (const auto& [index, piece] : board.pieces) layout.emplace_back(piece.grassIndex, piece.obid);
  std::sort(layout.begin(), layout.end());
  std::string text;
  for (const auto& [grass, obid] : layout) text += std::to_string(grass) + ":" + obid + ";";
  EXPECT_EQ(engine::Md5Hex(text), "0095a979f73329b36e9ee45455c8a263") << text;
}

// A game ended in the middle of the tutorial, as the chest's quest is done and before its story has announced the
// quests it gave, starts again with that story whole: the portrait behind the quest panel, the one quest card,
// then the story's new quests flown in; and the tutorial goes on as in one run, to the same list.
TEST_F(TutorialSession, AGameEndedMidTutorialStartsAgainWithThePortraitAndTheOneQuestCard) {
  const engine::json::Json all = engine::json::Json::parse(Script());
  engine::json::Json first = engine::json::Json::array(), second = engine::json::Json::parse(R"([
      {"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "check", "tasks": ["10_OpenChest"], "name": "the one quest card, as before the end"},
      {"do": "check", "portraits": true, "name": "the portrait behind the quest panel"}])");
  bool opened = false;
  for (const engine::json::Json& step : all) {
    const std::string name = step.value("name", "");
    (opened ? second : first).push_back(step);
    if (name == "open the chest") {
      opened = true;
      first.push_back({{"do", "wait"}, {"seconds", 3}});
      first.push_back({{"do", "check"}, {"tasks", {"10_OpenChest"}}, {"name", "one quest card before the end"}});
      first.push_back({{"do", "check"}, {"portraits", true}});
    }
    if (name == "the merges reached level 2") break;
  }
  ASSERT_TRUE(opened);
  second.push_back({{"do", "wait"}, {"seconds", 3}});
  second.push_back({{"do", "check"}, {"tasks", {"12_Match"}}, {"name", "the story's new quests came in"}});
  std::string output;
  ASSERT_EQ(RunCapturing(Args(8000, {}, WriteFile("first.json", first.dump()).string()), output), 0) << output;
  ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  ASSERT_EQ(RunCapturing(Args(8000, {}, WriteFile("second.json", second.dump()).string()), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// One picture a test: each is a whole run of the game, and apart they run side by side.
TEST_F(TutorialSession, APictureOfTheGuidedMergeUnderTheMask) {
  std::string merge = ScriptUpTo("clear the free first area");
  // The dialogues of the first quest go by first: the chest quest's item in the task list is their end.
  merge.insert(merge.size() - 1, R"(,{"do": "wait", "control": "10_OpenChest", "within": 30},
      {"do": "look", "tile": [1, 10], "size": 600}, {"do": "wait", "seconds": 2.2})");
  Picture("TutorialMergeStep.png", merge);
}

TEST_F(TutorialSession, APictureOfTheWelcomePanel) { Picture("TutorialWelcome.png", ScriptUpTo("the welcome")); }

// The first order open in its panel, with the step's text below it asking for the cook.
TEST_F(TutorialSession, APictureOfTheOrderStep) { Picture("TutorialOrderStep.png", ScriptUpTo("open the order")); }

}  // namespace
