// The first order in scripted sessions from a fixture save (app/testdata/OrderBoard.json: "NPC_A" on tile
// (5, 7)): with its saved order of the first dish "RC_A" cooked long ago, a tap on the character drops the dish,
// the character rests, and a tap on the dish drops what the order pays; with the order waiting and its two PR_A5
// in stock, the tap opens the order panel, which cooks it and, once the minute has run, serves it. A picture of
// the character with its order bubble is kept in screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>
#include <string>

#include "app/testing/GameRun.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"

namespace {

// Started at the first second of 1970: long cooked whatever the clock says.
const std::string kCookedOrder =
    R"({"gameOrderList": [{"characterId": "NPC_A", "uid": "RC_A", "startTime": 1, "castTime": 60, "makeFinished": false}]})";
const std::string kWaitingOrder =
    R"({"gameOrderList": [{"characterId": "NPC_A", "uid": "RC_A", "startTime": 0, "castTime": 0, "makeFinished": false}]})";
const std::string kOrderStart = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [5, 7], "size": 500},
    {"do": "wait", "frames": 30}, )";

class OrderSession : public GameRun {
 protected:
  void Seed(const std::string& orders, const std::string& user = {}) const {
    std::vector<std::pair<std::string, std::string>> records = {
        {DataMap::kKey, ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "OrderBoard.json")},
        {"GameOrderDataSave", orders}};
    if (!user.empty()) records.emplace_back(DataUser::DataUserSaveName, user);
    SeedRecords(records);
  }
  int Play(const std::string& script, std::string& output, const std::string& screenshot = {},
           int frames = 4000) const {
    return RunCapturing(Args(frames, screenshot, WriteFile("script.json", script).string()), output);
  }
};

TEST_F(OrderSession, TheFirstOrderIsCollectedTheCharacterRestsAndTheDishPays) {
  Seed(kCookedOrder);
  const std::string script = kOrderStart +
      R"({"do": "check", "order": "cooked", "tile": [5, 7], "name": "the saved order is cooked"},
      {"do": "tap", "tile": [5, 7]}, {"do": "wait", "seconds": 1},
      {"do": "check", "order": "resting", "tile": [5, 7], "name": "the dish is out and the character rests"},
      {"do": "check", "piece": "RC_A", "tile": [5, 6]},
      {"do": "wait", "seconds": 16},
      {"do": "check", "order": "none", "tile": [5, 7], "name": "the rest is over; no order the stock covers"},
      {"do": "tap", "tile": [5, 6]}, {"do": "wait", "seconds": 1.5},
      {"do": "check", "piece": "Mana1", "tile": [4, 6], "name": "the dish paid its mana pile"},
      {"do": "check", "piece": "Soft1", "tile": [4, 7]}, {"do": "check", "piece": "Soft1", "tile": [6, 6]}, )" +
      kNoErrors + "]";
  std::string output;
  ASSERT_EQ(Play(script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

TEST_F(OrderSession, TheOrderPanelCooksTheWaitingOrderAndServesItWhenItIsDone) {
  Seed(kWaitingOrder, R"({"orders": {"PR_A5": 3}})");
  const std::string script = kOrderStart +
      R"({"do": "check", "order": "ready", "tile": [5, 7], "name": "the stock covers the order"},
      {"do": "tap", "tile": [5, 7]}, {"do": "wait", "control": "BtnMake", "within": 3},
      {"do": "tap", "control": "Click"}, {"do": "wait", "seconds": 1},
      {"do": "check", "order": "cooking", "tile": [5, 7], "name": "cooking started from the panel"},
      {"do": "wait", "seconds": 61},
      {"do": "wait", "control": "BtnReward", "within": 3},
      {"do": "tap", "control": "BtnReward"}, {"do": "wait", "seconds": 1},
      {"do": "check", "order": "resting", "tile": [5, 7], "name": "the dish is served and the character rests"},
      {"do": "check", "piece": "RC_A", "tile": [5, 6]}, )" +
      kNoErrors + "]";
  std::string output;
  ASSERT_EQ(Play(script, output, {}, 6000), 0) << output;  // headless, the minute passes in frames
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// Kept as screenshots/CharacterOrder.png: the first character with its cooked order's bubble.
TEST_F(OrderSession, APictureOfTheCharacterWithItsOrderBubble) {
  Seed(kCookedOrder);
  const std::string shot = data_.string() + "-order.png";
  std::string output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [5, 7], "size": 300},
                    {"do": "wait", "frames": 60}, {"do": "check", "order": "cooked", "tile": [5, 7]}, )" +
                     kNoErrors + "]",
                 output, shot),
            0)
      << output;
  ASSERT_TRUE(engine::Texture::Load(shot));
  std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
  std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / "CharacterOrder.png",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
