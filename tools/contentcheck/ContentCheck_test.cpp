// The content check over a copy of the content's tables with one broken reference of each kind: each is found
// once, in its table and row, with what is wrong, and nothing else changes. The art is the build's packed art.
#include "tools/contentcheck/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/panels/testing/BuiltContent.h"

namespace fs = std::filesystem;

namespace {

class ContentCheckFixture : public ::testing::Test {
 protected:
  ContentCheckFixture() {
    fs::create_directories(content.path() / "tables");
    for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_SOURCE_DIR) / "content/tables"))
      if (entry.path().extension() == ".json") fs::copy_file(entry.path(), content.path() / "tables" / entry.path().filename());
  }

  // One run of the check in an App of its own (the game's singletons are filled by it).
  std::vector<std::string> Check() {
    engine::App app;
    engine::testing::LogCapture quiet;
    engine::Application::SetPersistentDataPath(data.path());
    engine::PlayerPrefs::Open(data.path() / engine::PlayerPrefs::kFileName);
    EXPECT_TRUE(AddBuiltContent());
    std::vector<std::string> lines;
    for (const auto& p : contentcheck::CheckContent(
             {.tables = contentcheck::FolderTables(content.path() / "tables"), .content = content.path()}))
      lines.push_back(contentcheck::Describe(p));
    return lines;
  }

  // Rewrites one table of the copy.
  void Edit(const std::string& table, const std::function<void(nlohmann::ordered_json&)>& edit) {
    const fs::path file = content.path() / "tables" / (table + ".json");
    std::ifstream in(file);
    auto json = nlohmann::ordered_json::parse(in);
    in.close();
    edit(json);
    std::ofstream(file) << json.dump(1);
  }

  // The row of a table whose `field` holds `value`.
  static nlohmann::ordered_json& Row(nlohmann::ordered_json& table, const char* field, const std::string& value) {
    for (auto& row : table)
      if (row.value(field, std::string()) == value) return row;
    throw std::runtime_error("no row " + value);
  }

  engine::testing::TempFolder content;
  engine::testing::TempFolder data;
};

TEST_F(ContentCheckFixture, OneBrokenReferenceOfEachKindIsReportedInItsTableAndRow) {
  const std::vector<std::string> before = Check();

  Edit("Chests", [](auto& t) { t[0]["PieceWeights"][0]["Uid"] = "ZZ9"; });
  Edit("Areas", [](auto& t) {
    Row(t, "Uid", "Fog 1_1")["Price"]["Currency"] = "Pebbles";
    Row(t, "Uid", "Fog 2_1")["Piece"] = "NPC_ZZ";
    Row(t, "Uid", "Fog 3_1")["Locks"] = {"Fog 404"};
    Row(t, "Uid", "Fog 0_1")["Pieces"]["SN_CH1_A"] = {{{"X", 1}, {"Y", 1}}};  // a season chest: no main-board row
  });
  Edit("Constants", [](auto& t) { Row(t, "Key", "4Plus1Item")["Value"] = "A4,ZZ4"; });
  Edit("Obstacles", [](auto& t) { t[0]["PieceWeights"] = nlohmann::ordered_json::array(); });
  Edit("Castle", [](auto& t) {
    for (auto& w : t[0]["PieceWeights"]) w["Weight"] = 0;
  });
  Edit("PiecesReproduction", [](auto& t) { Row(t, "Uid", "PR_B4")["ReproductionId"] = "PR_ZZ5"; });
  Edit("Icon", [](auto& t) { t[0]["SpriteName"] = "NoSuchSprite"; });
  Edit("Localization", [](auto& t) { t[0]["French"] = ""; });
  Edit("Tips", [](auto& t) { t[0]["LocalizationID"] = "tips.not.there"; });
  Edit("Quest", [](auto& t) {
    t["11_CreatePiece_PR_A2"]["PieceObid"] = "PR_ZZ";
    t["12_Match"]["DescHint"] = "quest.not.there";
  });
  Edit("QuestCondition", [](auto& t) {
    Row(t, "Id", "FirstChest")["QuestUnlock"] = {"10_OpenChest", "99_Nowhere"};
    Row(t, "Id", "FirstOrder")["Conditions"][1]["Value"] = "Fog 404";
  });
  Edit("Greetings", [](auto& t) { t[0]["GiftCharactor"] = "A1"; });
  Edit("Story", [](auto& t) { t[0]["BeforeQuestID"] = "Nobody"; });
  Edit("GuideStep", [](auto& t) {
    t[1]["Content"] = "guide.not.there";
    t[2]["PieceList"] = {"PR_A1"};  // no cells for it in Guide_001
    t[3]["QuestId"] = "99_Nowhere";
    t[4]["Id"] = 7;
  });
  const std::vector<std::string> after = Check();

  std::vector<std::string> added;
  for (const std::string& line : after)
    if (std::find(before.begin(), before.end(), line) == before.end()) added.push_back(line);
  std::vector<std::string> gone;
  for (const std::string& line : before)
    if (std::find(after.begin(), after.end(), line) == after.end()) gone.push_back(line);
  const std::vector<std::string> expected = {
      "Castle AM_1: loot weight list PieceWeights sums to 0",
      "Obstacles OB1_TT: loot weight list PieceWeights is empty",
      "Chests Chest_A 1: object id \"ZZ9\" is not in the catalogue",
      "Areas Fog 1_1: price currency \"Pebbles\" is not a currency",
      "Areas Fog 2_1: object id \"NPC_ZZ\" is not in the catalogue",
      "Areas Fog 3_1: unlock \"Fog 404\" is no area",
      "Areas Fog 0_1: chest \"SN_CH1_A\" has no Chests row, so it opens empty",
      "Constants 4Plus1Item: object id \"ZZ4\" is not in the catalogue",
      "PiecesReproduction PR_B4: object id \"PR_ZZ5\" is not in the catalogue",
      "Localization common.button.free: no French text",
      "Tips 1: text key \"tips.not.there\" is not in Localization",
      "Quest 11_CreatePiece_PR_A2: object id \"PR_ZZ\" is not in the catalogue",
      "Quest 12_Match: text key \"quest.not.there\" is not in Localization",
      "QuestCondition FirstChest: quest \"99_Nowhere\" is not in Quest",
      "QuestCondition FirstOrder: fog \"Fog 404\" is no area",
      "Greetings Greeting_A_Morning: \"A1\" is not a character",
      "Story 1: \"Nobody\" is neither a quest nor a greeting",
      "GuideStep 2: text key \"guide.not.there\" is not in Localization",
      "GuideStep 3: \"PR_A1\" has no cells in Guide_001",
      "GuideStep 4: quest \"99_Nowhere\" is not in Quest",
      "GuideStep 7: step 5 expected here",
  };
  for (const std::string& line : expected)
    EXPECT_NE(std::find(added.begin(), added.end(), line), added.end()) << "missing: " << line;
  const bool sprite = std::any_of(added.begin(), added.end(), [](const std::string& line) {
    return line.rfind("Icon", 0) == 0 && line.find("sprite \"NoSuchSprite\" has no art") != std::string::npos;
  });
  EXPECT_TRUE(sprite) << "the Icon table's sprite without art";
  EXPECT_EQ(added.size(), expected.size() + 1) << ::testing::PrintToString(added);
  EXPECT_TRUE(gone.empty()) << ::testing::PrintToString(gone);
}

TEST_F(ContentCheckFixture, ATableThatDoesNotReadIsOneProblemAndTheOthersAreStillChecked) {
  std::ofstream(content.path() / "tables" / "Mine.json") << "[{\"Uid\": ";
  fs::remove(content.path() / "tables" / "Tips.json");
  const std::vector<std::string> lines = Check();
  auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("Mine: does not load: ")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("Tips: does not load: ")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(has("Chests: does not load")) << "the other tables still load";
}

}  // namespace
