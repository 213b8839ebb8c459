// The default run reaches the main island; its board record survives the app being killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <thread>

#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"
#include "game/quests/DataQuest.h"

namespace {

class MainIslandRun : public GameRun {
 protected:
  // The stored board record of the data folder, read as the game reads it.
  std::string StoredBoard() const {
    engine::Application::SetPersistentDataPath(data_);
    std::string text;
    {
      engine::App app;
      text = engine::PlayerPrefs::GetString(DataMap::kKey);
    }
    engine::PlayerPrefs::Close();
    return text;
  }

};

TEST_F(MainIslandRun, TheDefaultRunShowsTheIslandsTilesAndFog) {
  // Past the free first area: a new player's camera goes to that area's bubble instead.
  DataMapSave seeded;
  seeded.areas = {{"Fog 0_1", 0}};
  // Past the first dialogue too, which would dim the island.
  SeedRecords({{DataMap::kKey, engine::json::ToText(seeded)},
               {DataQuest::SaveName, R"({"questList": [{"questId": "2_ClearFog", "targetValue": 1}]})"}});
  const std::filesystem::path shot = data_.string() + ".png";
  std::filesystem::remove(shot);
  ASSERT_EQ(WaitFor(Launch(Args(600, shot.string()))), 0);
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_EQ(log.find("Loading step "), std::string::npos) << "a step failed:\n" << log;
  EXPECT_EQ(log.find("did not load"), std::string::npos) << log;
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  // The camera starts over the open ground and the next fog area: grass cells from edge to edge, white cloud
  // over the locked areas, and some sea around the island.
  const int h = picture->height(), w = picture->width();
  int grass = 0, cloud = 0, sea = 0, n = 0;
  for (int y = h / 10; y < h * 9 / 10; y += 4)
    for (int x = 0; x < w; x += 4, ++n) {
      const engine::Color c = picture->GetPixel(x, y);
      if (c.g > c.r + 0.12f && c.g > c.b + 0.12f) ++grass;
      if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++cloud;
      if (std::abs(c.r - 0.18f) < 0.03f && std::abs(c.g - 0.46f) < 0.03f && std::abs(c.b - 0.66f) < 0.03f) ++sea;
    }
  EXPECT_GT(grass, n / 5) << "the open ground";
  EXPECT_GT(cloud, n / 20) << "fog over the locked areas";
  EXPECT_LT(sea, n / 2) << "the island, not the sea, fills the screen";
}

TEST_F(MainIslandRun, ADefaultRunLogsNoErrorButTheModulesNotInTheGameYet) {
  withAds = true;  // as a player starts it
  std::string output;
  ASSERT_EQ(RunCapturing(Args(600), output), 0) << output;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[Error]") && line.find("module load fail") == std::string::npos) ADD_FAILURE() << line;
}

TEST_F(MainIslandRun, TheDeveloperButtonShowsOnlyInADeveloperRun) {
  const std::string script = WriteFile("script.json", R"([{"do": "wait", "for": "board"},
      {"do": "wait", "seconds": 1},
      {"do": "wait", "control": "GMBtn", "within": 2, "name": "the developer button"}])").string();
  std::string output;
  EXPECT_NE(RunCapturing(Args(3000, {}, script), output), 0) << "a player's run has no developer button\n" << output;
  EXPECT_NE(output.find("the developer button"), std::string::npos) << output;
  std::vector<std::string> developer = Args(3000, {}, script);
  developer.push_back("--developer");
  EXPECT_EQ(RunCapturing(developer, output), 0) << output;
}

TEST_F(MainIslandRun, ABoardSavedBeforeAKillReadsBackIdentical) {
  DataMapSave seeded;
  for (int i = 1; i <= 3; ++i) {
    PieceSaveData p;
    p.obid = i == 2 ? "B1" : "A1";
    p.objectIndex = i;
    p.grassIndex = 40 + i;
    p.dataType = Define::PieceType::BUILDING;
    p.level = 1;
    p.isBuildingActive = true;  // level-1 buildings need no build: the game keeps them built
    seeded.pieces.Set(i, p);
  }
  // The mine site and the castle "Fog 2_1" brings, on free blocks: a cleared area missing them gets them back.
  for (auto [index, obid, kind, grass, level] :
       {std::tuple{4, "MN_A", Define::PieceType::MINE, 64, 0}, std::tuple{5, "AM", Define::PieceType::CASTLE, 48, 1}}) {
    PieceSaveData p;
    p.obid = obid;
    p.objectIndex = index;
    p.grassIndex = grass;
    p.dataType = kind;
    p.level = level;
    seeded.pieces.Set(index, p);
  }
  seeded.objectIndex = 5;
  // The first area cleared too: a new player's first unlock would otherwise rewrite the board at start.
  seeded.areas = {{"Fog 0_1", 0}, {"Fog 1_1", 1}, {"Fog 2_1", 0}};
  seeded.lootList.Set(2, {"A1", "A2"});
  engine::Application::SetPersistentDataPath(data_);
  {
    engine::App app;
    // Spaced out, so the game's own rewrite shows as the compact text.
    std::string spaced;
    for (char c : engine::json::ToText(seeded)) spaced += c == ',' ? std::string(", ") : std::string(1, c);
    engine::PlayerPrefs::SetString(DataMap::kKey, spaced);
    engine::PlayerPrefs::Save();
  }
  engine::PlayerPrefs::Close();
  ASSERT_NE(StoredBoard(), engine::json::ToText(seeded));

  const pid_t game = Launch(Args(10000000));
  // The game rewrites the board 1 s of play after loading it; wait until its loading has finished and well past.
  const std::filesystem::path log = data_ / "Log/output_log.txt";
  for (int i = 0; i < 600 && ReadFile(log).find("Loading steps done") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Then until the rewrite is on disk: a loaded machine may take far longer than the 1 s.
  const std::string compact = engine::json::ToText(seeded);
  for (int i = 0; i < 600; ++i) {
    auto store = engine::PrefsStore::Open(data_ / engine::PlayerPrefs::kFileName);
    if (store && store->GetString(DataMap::kKey) == compact) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(kill(game, SIGKILL), 0);
  EXPECT_EQ(WaitFor(game), 128 + SIGKILL);
  ASSERT_NE(ReadFile(log).find("Loading steps done"), std::string::npos) << ReadFile(log);

  const std::string after = StoredBoard();
  DataMapSave read;
  engine::json::FromText(after, read);
  EXPECT_EQ(after, compact) << "the game's write of the board, whole after the kill";
  ASSERT_EQ(read.pieces.size(), 5u);
  EXPECT_EQ(read.pieces.Find(2)->obid, "B1");
  EXPECT_EQ(read.areas, seeded.areas);
}

}  // namespace
