// The first order in scripted sessions from a fixture save (app/testdata/OrderBoard.json: "NPC_A" on tile
// (5, 7), its saved order of the first dish "RC_A" cooked long ago): a tap on the character drops the dish, the
// character rests, and a tap on the dish drops what the order pays. The order panel, which starts the cooking,
// is not in the game yet, so the order is saved as already cooking. A picture of the character with its order
// bubble is kept in screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/testing/GameRun.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"

namespace {

// Started at the first second of 1970: long cooked whatever the clock says.
const std::string kCookedOrder =
    R"({"gameOrderList": [{"characterId": "NPC_A", "uid": "RC_A", "startTime": 1, "castTime": 60, "makeFinished": false}]})";
const std::string kOrderStart = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [5, 7], "size": 500},
    {"do": "wait", "frames": 30}, )";

class OrderSession : public GameRun {
 protected:
  void Seed(const std::string& orders) const {
    SeedRecords({{DataMap::kKey, ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "OrderBoard.json")},
                 {"GameOrderDataSave", orders}});
  }
  int Play(const std::string& script, std::string& output, const std::string& screenshot = {}) const {
    return RunCapturing(Args(4000, screenshot, WriteFile("script.json", script).string()), output);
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
