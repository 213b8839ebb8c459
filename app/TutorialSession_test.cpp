// The tutorial in the running game, from an empty save on the shipped content (app/testdata/TutorialScript.json):
// the welcome, the first area, the guided merge, the chest, the merges to level 2, the mana piles, the second area,
// the first character, and her first order: the harvest gathered, the order opened, cooked, sped up with a diamond
// and served, the quest's reward and the dish collected. The saved records it leaves are checked against their
// golden hashes, the same in a tall, a wide and a square window; the board is compared by its layout, as the second
// area's chest rolls its contents at random. The chest step waits for its chest, a game ended mid-tutorial resumes
// at its step, and with ads on the consent comes first and alone. Headless pictures show a masked step with the
// hand (tall and wide), the chest step on a wide screen, the welcome panel, the order step and the first start's
// consent and welcome.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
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

struct TutorialShape {
  const char* name;
  const char* size;
};
constexpr TutorialShape kTutorialShapes[] = {{"Portrait", "1080x1920"}, {"Landscape", "1920x1080"}, {"Square", "1080x1080"}};

class TutorialSession : public GameRun {
 protected:
  TutorialSession() { newTutorial = true; }

  static std::string Script() {
    std::ifstream in(std::filesystem::path(APP_TESTDATA_DIR) / "TutorialScript.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The script with a look at the panels after each of its timed waits: the tutorial's text and the sign-in
  // banner cover no panel, nor the step's lit cells.
  static std::string ScriptCheckingPanels() {
    engine::json::Json checked = engine::json::Json::array();
    for (const engine::json::Json& step : engine::json::Json::parse(Script())) {
      checked.push_back(step);
      if (step.value("do", "") == "wait" && step.contains("seconds")) checked.push_back({{"do", "check"}, {"panels", true}});
    }
    return checked.dump();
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
  static std::string ScriptUpTo(const std::string& last, double settle = 2.5) {
    const engine::json::Json all = engine::json::Json::parse(Script());
    engine::json::Json part = engine::json::Json::array();
    for (const engine::json::Json& step : all) {
      part.push_back(step);
      if (step.value("name", "") == last) break;
    }
    part.push_back({{"do", "wait"}, {"seconds", settle}});
    return part.dump();
  }
  std::vector<std::string> Sized(std::vector<std::string> args, const char* size) const {
    args.insert(args.end(), {"--size", size});
    return args;
  }
  void EmptySave() const {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedSwitches();
  }
  // A run from an empty save, and its last frame, kept under `file` when UPDATE_SCREENSHOTS names a folder.
  void Picture(const std::string& file, const std::string& script, const char* size = "1080x1920") {
    EmptySave();
    const std::filesystem::path shot = data_.string() + "-" + file;
    std::string output;
    ASSERT_EQ(RunCapturing(Sized(Args(8000, shot.string(), WriteFile("script.json", script).string()), size), output), 0)
        << output;
    const auto picture = engine::Texture::Load(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / file, std::filesystem::copy_options::overwrite_existing);
  }
};

class TutorialInEveryShape : public TutorialSession, public ::testing::WithParamInterface<TutorialShape> {};

// The records do not depend on the window's shape: every shape plays to the same golden hashes.
TEST_P(TutorialInEveryShape, ANewPlayerPlaysTheWholeTutorialAndItsRecordsHaveTheirGoldenHashes) {
  std::string output;
  ASSERT_EQ(RunCapturing(Sized(Args(20000, {}, WriteFile("script.json", ScriptCheckingPanels()).string()), GetParam().size),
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


// The chest step shows its text and waits for the chest: tapped but not yet opened, the tutorial stays on it.
TEST_P(TutorialInEveryShape, TheChestStepWaitsForTheChestToBeOpened) {
  std::string output;
  const std::string script = ScriptUpTo("tap the chest", 1.0);
  ASSERT_EQ(RunCapturing(Sized(Args(8000, {}, WriteFile("script.json", script).string()), GetParam().size), output), 0)
      << output;
  EXPECT_NE(output.find("cur guide step = 4"), std::string::npos) << output;
  EXPECT_EQ(output.find("cur guide step = 5"), std::string::npos) << "the chest is still shut";
  EXPECT_NE(output.find("panels opened: UIChestsLogic 1"), std::string::npos) << "the tap reached the chest";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialInEveryShape, ::testing::ValuesIn(kTutorialShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// One picture a test: each is a whole run of the game, and apart they run side by side.
TEST_F(TutorialSession, APictureOfTheGuidedMergeUnderTheMask) {
  std::string merge = ScriptUpTo("clear the free first area");
  // The dialogues of the first quest go by first: the chest quest's item in the task list is their end.
  merge.insert(merge.size() - 1, R"(,{"do": "wait", "control": "10_OpenChest", "within": 30},
      {"do": "look", "tile": [1, 10], "size": 600}, {"do": "wait", "seconds": 2.2})");
  Picture("TutorialMergeStep.png", merge);
  // On a wide screen the step's text stands over the board's top, clear of the plants it asks to merge.
  Picture("TutorialMergeStep-1920x1080.png", merge, "1920x1080");
}

TEST_F(TutorialSession, APictureOfTheWelcomePanel) { Picture("TutorialWelcome.png", ScriptUpTo("the welcome")); }

TEST_F(TutorialSession, APictureOfTheChestStepOnAWideScreen) {
  Picture("TutorialChestStep-1920x1080.png", ScriptUpTo("three plants merged", 1.0), "1920x1080");
}

// The first order open in its panel, with the step's text below it asking for the cook.
TEST_F(TutorialSession, APictureOfTheOrderStep) { Picture("TutorialOrderStep.png", ScriptUpTo("open the order")); }

// A game ended in the middle of the tutorial starts again at the step it stood at, set up afresh.
TEST_F(TutorialSession, AGameEndedMidTutorialResumesAtTheSameStep) {
  std::string output;
  ASSERT_EQ(RunCapturing(Args(8000, {}, WriteFile("first.json", ScriptUpTo("three plants merged", 1.0)).string()), output), 0)
      << output;
  ASSERT_NE(output.find("cur guide step = 4"), std::string::npos) << output;
  ASSERT_EQ(output.find("cur guide step = 5"), std::string::npos) << output;
  EXPECT_THAT(Stored({"DataGuideSave"}).at("DataGuideSave"), ::testing::HasSubstr(R"("guideId":[1,2,3])"));
  const std::string again = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "tap", "tile": [1, 9], "name": "tap the chest"}, {"do": "wait", "control": "OpenBtn"},
      {"do": "wait", "seconds": 0.5}, {"do": "tap", "control": "OpenBtn"}, {"do": "wait", "seconds": 2}])";
  ASSERT_EQ(RunCapturing(Args(8000, {}, WriteFile("again.json", again).string()), output), 0) << output;
  EXPECT_EQ(output.find("cur guide step = 3"), std::string::npos) << "done steps are not played again";
  EXPECT_NE(output.find("cur guide step = 4"), std::string::npos) << output;
  EXPECT_NE(output.find("cur guide step = 5"), std::string::npos) << "the resumed chest step ends with its chest";
}

// The same with the game killed, not ended: what the steps so far saved is whole on the disk, and the next start
// resumes the chest step.
TEST_F(TutorialSession, AGameKilledMidTutorialResumesAtTheSameStep) {
  // The script ends in a wait longer than the test, so the game is still playing when it is killed.
  const pid_t game = Launch(
      Args(100000000, {}, WriteFile("first.json", ScriptUpTo("three plants merged", 100000.0)).string()));
  bool saved = false;
  for (int i = 0; i < 1200 && !saved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto store = engine::PrefsStore::Open(data_ / engine::PlayerPrefs::kFileName);
    saved = store && store->GetString("DataGuideSave").find(R"("guideId":[1,2,3])") != std::string::npos;
  }
  ASSERT_EQ(kill(game, SIGKILL), 0);
  EXPECT_EQ(WaitFor(game), 128 + SIGKILL);
  ASSERT_TRUE(saved) << "the first three steps reached the disk before the kill";
  const std::string again = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "tap", "tile": [1, 9], "name": "tap the chest"}, {"do": "wait", "control": "OpenBtn"},
      {"do": "wait", "seconds": 0.5}, {"do": "tap", "control": "OpenBtn"}, {"do": "wait", "seconds": 2}])";
  std::string output;
  ASSERT_EQ(RunCapturing(Args(8000, {}, WriteFile("again.json", again).string()), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  EXPECT_EQ(output.find("cur guide step = 3"), std::string::npos) << "done steps are not played again";
  EXPECT_NE(output.find("cur guide step = 5"), std::string::npos) << "the resumed chest step ends with its chest";
}

// With ads on, a new player's first start asks the consent alone: no welcome, story or banner stands over its
// question until it is answered, and then the welcome comes.
class FirstStartWithAds : public TutorialSession, public ::testing::WithParamInterface<TutorialShape> {
 protected:
  FirstStartWithAds() { withAds = true; }
};

TEST_P(FirstStartWithAds, TheConsentComesFirstAndAloneAndTheWelcomeWaitsForItsAnswer) {
  const std::string size = GetParam().size;
  Picture("FirstStartConsent-" + size + ".png", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "check", "panels": true}])", GetParam().size);
  std::string output;
  EmptySave();
  const std::string asked = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3}])";
  ASSERT_EQ(RunCapturing(Sized(Args(3000, {}, WriteFile("asked.json", asked).string()), GetParam().size), output), 0)
      << output;
  EXPECT_EQ(output.find("cur guide step = 1"), std::string::npos) << "the tutorial waits for the answer";
  EXPECT_NE(output.find("panels opened: UIFrameLogic 1\n"), std::string::npos) << "no panel but the main screen: " << output;
  Picture("FirstStartWelcome-" + size + ".png", R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "tap", "control": "mAgreeBtn"}, {"do": "wait", "control": "NextBtn", "name": "the welcome"},
      {"do": "wait", "seconds": 2}, {"do": "check", "panels": true}])", GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FirstStartWithAds, ::testing::Values(kTutorialShapes[0], kTutorialShapes[1]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
