// Scripted sessions of the hot-air balloons on the shipped content, from the save an hour of play leaves
// (app/testdata/FirstHourRecords.json, level 6): seeded past level 10 with the first island out of the fog and
// waiting for its purchase, the island's balloon opens the island panel and the area is bought with crystals; a
// merge that makes the fourth PR_A4 brings the ad balloon, whose video plays to its end on the local ad network.
// With UPDATE_SCREENSHOTS set to a folder, the pictures of the balloon over the island, the island panel and the
// crystal shop are copied there (screenshots/ keeps them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace {

using Json = engine::json::Json;

const std::filesystem::path kContent = std::filesystem::path(APP_TESTDATA_DIR) / ".." / ".." / "content" / "tables";

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The board's tile index of a cell of the tables (the areas' "X"/"Y"), as the board numbers its ground: land cells
// in diagonals from the corner, each diagonal from its top.
int GrassIndex(int x, int y) {
  const Json land = Json::parse(ReadText(kContent / "Land_00001.json"));
  const int col = land.at("col").get<int>();
  const std::vector<int> cells = land.at("grass").get<std::vector<int>>();
  std::vector<std::pair<int, int>> ground;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i)
    if (cells[static_cast<size_t>(i)] >= 1) ground.emplace_back(i % col, i / col);
  std::stable_sort(ground.begin(), ground.end(), [](const auto& a, const auto& b) {
    const int sa = a.first + a.second, sb = b.first + b.second;
    return sa != sb ? sa < sb : a.second > b.second;
  });
  const std::pair<int, int> tile{x - 1, col - y};
  const auto at = std::find(ground.begin(), ground.end(), tile);
  return at == ground.end() ? -1 : static_cast<int>(at - ground.begin());
}

std::vector<int> AreaTiles(const std::string& areaId) {
  std::vector<int> out;
  const Json rows = Json::parse(ReadText(kContent / "Areas.json"));
  for (const Json& row : rows)
    if (row.at("Uid") == areaId)
      for (const Json& p : row.at("Positions")) out.push_back(GrassIndex(p.at("X").get<int>(), p.at("Y").get<int>()));
  return out;
}

class BalloonSession : public GameRun {
 protected:
  // The hour-old save, its records open for changes before they are seeded.
  void Load() {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedSwitches();
    SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    records.clear();
    const Json saved = Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    for (const auto& [name, value] : saved.items()) records[name] = Json::parse(value.get<std::string>());
  }
  void Seed() const {
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records) seeded.emplace_back(name, value.dump());
    SeedRecords(seeded);
  }
  // Past level 10, with the crystals for the first island, which is out of the fog and waits for its purchase.
  void SeedIslandForSale() {
    Load();
    Json& user = records["DataUserSave"];
    user["exp"] = 450;  // level 11
    user["crystal"] = 400;
    records["DataMapSave"]["areas"].push_back({{"areaId", "Island1"}, {"fogStatus", 0}});
    Json tiles = Json::object();
    for (int index : AreaTiles("Island1")) tiles[std::to_string(index)] = {{"grassIndex", index}, {"state", 0}};
    records["DataMapTileSave"] = {{"tileDataList", tiles}};
    Seed();
  }
  int Play(const std::string& steps, std::string& output, const std::string& shot = {}, const std::string& size = {}) const {
    std::vector<std::string> args = Args(4000, shot, WriteFile("script.json", "[" + steps + "]").string());
    args.insert(args.end(), {"--clock-start", "1798811400"});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    return RunCapturing(args, output);
  }
  static void Keep(const std::filesystem::path& shot, const std::string& name) {
    if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  std::map<std::string, Json> records;
};

// The camera over the first island's centre, where its balloon stands.
// A player past level 7 is shown the diamond card panel at the start; it is closed first.
const std::string kOverTheIsland = R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
    {"do": "wait", "control": "CloseBtn", "within": 3, "name": "the diamond card panel"}, {"do": "tap", "control": "CloseBtn"},
    {"do": "wait", "seconds": 1}, {"do": "look", "tile": [2, 2], "size": 500}, {"do": "wait", "seconds": 1.5})";

TEST_F(BalloonSession, TheIslandsBalloonOpensItsPanelAndTheIslandIsBoughtWithCrystals) {
  SeedIslandForSale();
  std::string output;
  ASSERT_EQ(Play(kOverTheIsland + R"(, {"do": "check", "level": 11},
      {"do": "check", "area": "Island1", "state": "purple"},
      {"do": "wait", "control": "BuyBtn", "within": 3, "name": "the island's balloon"},
      {"do": "tap", "control": "BuyBtn"},
      {"do": "wait", "control": "DiamondBtn", "within": 3, "name": "the island panel's crystal price"},
      {"do": "tap", "control": "DiamondBtn"}, {"do": "wait", "seconds": 2},
      {"do": "check", "area": "Island1", "state": "cleared"},
      {"do": "check", "currency": "Crystals", "exactly": 100},
      {"do": "wait", "closed": "BuyBtn", "within": 1, "name": "the balloon went with the purchase"}, )" +
                     kNoErrors,
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// Past the first hour the islands come by their quests: at level 10 the first island's quest runs, and its
// completion brings the island out of the fog, purple until bought, and starts the second island's quest.
TEST_F(BalloonSession, TheIslandsQuestsComeIntoPlayPastLevelTenAndTheFirstOnesCompletionBringsItsIsland) {
  Load();
  records["DataUserSave"]["exp"] = 330;  // level 10
  Seed();
  std::string output;
  ASSERT_EQ(Play(R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2}, {"do": "check", "level": 10},
      {"do": "check", "quest": "island_1", "state": "running"}, {"do": "check", "quest": "island_2", "state": "none"},
      {"do": "check", "area": "Island1", "state": "locked"}, )" + kNoErrors,
                 output),
            0)
      << output;

  Load();
  records["DataUserSave"]["exp"] = 450;  // level 11
  records["QuestDataSave"]["questList"].push_back(
      {{"questId", "island_1"}, {"targetValue", 3}, {"curValue", 3}, {"status", 3}});
  Seed();
  ASSERT_EQ(Play(R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "check", "area": "Island1", "state": "purple"}, {"do": "check", "area": "Island2", "state": "locked"},
      {"do": "check", "quest": "island_2", "state": "running"}, )" + kNoErrors,
                 output),
            0)
      << output;
}

TEST_F(BalloonSession, AMergeThatMakesTheFourthPR_A4BringsTheBalloonWhoseVideoPlaysToItsEnd) {
  withAds = true;
  Load();
  // Two more PR_A4 beside the hour's one, and three PR_A3 in a row on the open ground to merge into the fourth.
  Json& pieces = records["DataMapSave"]["pieces"];
  Json plant;
  for (const auto& [key, p] : pieces.items())
    if (p.at("obid") == "PR_A4") plant = p;
  ASSERT_FALSE(plant.is_null());
  int next = records["DataMapSave"]["objectIndex"].get<int>();
  auto add = [&](const std::string& obid, int level, int x, int y) {
    Json p = plant;
    p["obid"] = obid;
    p["level"] = level;
    p["objectIndex"] = ++next;
    p["grassIndex"] = GrassIndex(x, y);
    if (level < 4) p["startCollectTime"] = 0;
    pieces[std::to_string(next)] = p;
  };
  add("PR_A4", 4, 7, 5);
  add("PR_A4", 4, 8, 5);
  add("PR_A3", 3, 4, 3);
  add("PR_A3", 3, 5, 3);
  add("PR_A3", 3, 6, 3);
  records["DataMapSave"]["objectIndex"] = next;
  Seed();
  std::string output;
  ASSERT_EQ(Play(R"({"do": "wait", "for": "board"},
      {"do": "wait", "control": "mAgreeBtn", "within": 5, "name": "the consent"}, {"do": "tap", "control": "mAgreeBtn"},
      {"do": "wait", "seconds": 2}, {"do": "check", "level": 6},
      {"do": "merge", "piece": "PR_A3"},
      {"do": "wait", "control": "RewardBtn", "within": 3, "name": "the ad balloon"},
      {"do": "tap", "control": "RewardBtn"}, {"do": "wait", "seconds": 9}, )" +
                     kNoErrors,
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  // The analytics the placement sends: the balloon shown, its button pressed, the video watched to its end.
  const std::string analytics = ReadFile(data_ / "Analytics" / "analytics.jsonl");
  for (const char* step : {"\"show\":1,\"video_type\":\"4Plus1\"", "\"btn_click\":1,\"video_type\":\"4Plus1\"",
                           "\"video_finish\":1,\"video_type\":\"4Plus1\""})
    EXPECT_NE(analytics.find(step), std::string::npos) << step << "\n" << analytics;
  const Json board = Json::parse(StoredRecord("DataMapSave"));
  int fourths = 0;
  for (const auto& [key, p] : board.at("pieces").items()) fourths += p.at("obid") == "PR_A4";
  EXPECT_EQ(fourths, 5) << "the merge's fourth and the balloon's fifth";
}

struct BalloonPicture {
  const char* name;
  std::string steps;  // after the camera is over the island
};

class BalloonPictures : public BalloonSession, public ::testing::WithParamInterface<std::tuple<BalloonPicture, const char*>> {};

TEST_P(BalloonPictures, TheMomentIsPictured) {
  const auto& [picture, size] = GetParam();
  SeedIslandForSale();
  const std::string file = std::string(picture.name) + "-" + size + ".png";
  const std::filesystem::path shot = data_.string() + "-" + file;
  std::string output;
  ASSERT_EQ(Play(kOverTheIsland + picture.steps + ", " + kNoErrors, output, shot.string(), size), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  ASSERT_TRUE(engine::Texture::Load(shot));
  Keep(shot, file);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, BalloonPictures,
    ::testing::Combine(
        ::testing::Values(
            BalloonPicture{"IslandBalloon", R"(, {"do": "wait", "control": "BuyBtn", "within": 3})"},
            BalloonPicture{"IslandPanel", R"(, {"do": "tap", "control": "BuyBtn"},
                {"do": "wait", "control": "DiamondBtn", "within": 3}, {"do": "wait", "seconds": 1})"},
            BalloonPicture{"CrystalShop", R"(, {"do": "tap", "control": "AddCrystalsBtn"},
                {"do": "wait", "control": "BtnBuy1", "within": 3}, {"do": "wait", "seconds": 1})"}),
        ::testing::Values("1080x1920", "1920x1080")),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::string(std::get<1>(info.param)) == "1080x1920" ? "Portrait" : "Landscape");
    });

}  // namespace
