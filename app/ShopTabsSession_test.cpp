// Scripted sessions of the shop's market tabs on the save an hour of play leaves, the shipped content and the test
// ad network: a material bought with coins, a building with crystals through the box, the coin video watched, the
// free chest claimed; the shop closed, its ship unloaded onto the board, the wallet and the invariants checked.
// Short of crystals a crystal row opens only its tip; a pack bought in the crystal shop is granted once, after which
// the row sells. While the chest tutorial's quest runs (on content that has it), the free chest's claim closes the
// shop and drops the chest on the board. Pictures of the material tab, and of the special tab with its free chest,
// over the island.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "app/testing/RepackedContent.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace market_tabs_session {

constexpr const char* kFirstPack = "veloria_merge_ruby_0001";  // 500 crystals
constexpr int kClockStart = 1798811400;
constexpr int kMaterialPrice = 150;  // row 802001, coins
constexpr int kBuildingPrice = 15;   // row 803002, crystals
constexpr int kVideoCoins = 100;     // row 801004

class ShopTabsSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    Seed(-1);
  }
  void Seed(int crystalsNow) {
    SeedHourOldSave([&](engine::json::Json& user) {
      if (crystalsNow >= 0) user["crystal"] = crystalsNow;
      crystals = user.value("crystal", 0);
      coins = user.value("coin", 0);
    });
  }
  int Play(const std::string& steps, std::string& output, const std::string& shot = {}, const std::string& size = {},
           const std::string& before = {}) const {
    const std::string script = R"([{"do": "wait", "for": "board"}, )" + before + R"({"do": "wait", "seconds": 3},
        {"do": "tap", "control": "ShopBtn"}, {"do": "wait", "control": "MaterialToggle"}, )" +
                               steps + "]";
    std::vector<std::string> args = Args(9000, shot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", std::to_string(kClockStart)});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    return RunCapturing(args, output);
  }
  static std::string Currency(const char* word, int n) {
    return std::string(R"({"do": "check", "currency": ")") + word + R"(", "exactly": )" + std::to_string(n) + "}";
  }
  static std::string Tap(const std::string& control, double wait = 0.7) {
    return R"({"do": "wait", "control": ")" + control + R"(", "within": 3}, {"do": "tap", "control": ")" + control +
           R"("}, {"do": "wait", "seconds": )" + std::to_string(wait) + "}, ";
  }
  // How many pieces of a kind the saved board holds.
  int OnBoard(const std::string& obid) const {
    const std::string text = StoredRecord("DataMapSave");
    int n = 0;
    for (size_t at = text.find("\"" + obid + "\""); at != std::string::npos; at = text.find("\"" + obid + "\"", at + 1))
      ++n;
    return n;
  }
  int crystals = 0;
  int coins = 0;
};

class ShopTabsWithAds : public ShopTabsSession {
 protected:
  ShopTabsWithAds() { withAds = true; }
};

TEST_F(ShopTabsWithAds, TheTabsSellForCoinsCrystalsAVideoAndFreeAndTheShipUnloadsOntoTheBoard) {
  const int chestsBefore = OnBoard("CH_Free");
  std::string output;
  const std::string consent =
      R"({"do": "wait", "control": "mAgreeBtn", "within": 5}, {"do": "tap", "control": "mAgreeBtn"}, )";
  ASSERT_EQ(Play(R"({"do": "watch", "every": 30}, )" + Tap("MaterialToggle") + Tap("Market802001/ShopInfo/BuyBtn", 1.5) +
                     Currency("Coins", coins - kMaterialPrice) + ", " + Tap("BuildingToggle") +
                     Tap("Market803002/ShopInfo/BuyBtn") + Tap("ConfirmBtn", 1.5) +
                     Currency("Crystals", crystals - kBuildingPrice) + ", " + Tap("CoinToggle") +
                     Tap("Market801004/ShopInfo/AdBtn", 8) + R"({"do": "wait", "seconds": 3}, )" +
                     Currency("Coins", coins - kMaterialPrice + kVideoCoins) + ", " + Tap("SpecialToggle", 1) +
                     Tap("Market804001/ShopInfo/RewardBtn", 1.5) + R"({"do": "check", "hidden": "Market804001/ShopInfo/RewardBtn"}, )" +
                     Tap("CloseBtn", 2) + Tap("UIShip(Clone)", 3) + R"({"do": "check", "invariants": true}, )" + kNoErrors,
                 output, {}, {}, consent),
            0)
      << output;
  EXPECT_NE(output.find("UISpendDiamondBox2Logic"), std::string::npos) << output;
  EXPECT_NE(output.find("video_finish"), std::string::npos) << "the coin video played to its end: " << output;
  EXPECT_EQ(OnBoard("CH_Free"), chestsBefore + 1) << "the free chest came off the ship onto the board";
  EXPECT_NE(StoredRecord("DataMapSave").find("PR_"), std::string::npos);
}

TEST_F(ShopTabsSession, ShortOfCrystalsACrystalRowShowsItsTipAndAPackBoughtOnceLetsItSell) {
  for (const char* answer : {"complete", "twice"}) {
    SCOPED_TRACE(answer);
    Seed(5);
    std::string output;
    ASSERT_EQ(Play(R"({"do": "store", "answer": ")" + std::string(answer) + R"(", "product": ")" + kFirstPack +
                       R"("}, )" + Tap("BuildingToggle") + Tap("Market803002/ShopInfo/BuyBtn") +
                       R"({"do": "check", "hidden": "ConfirmBtn"}, )" + Tap("CloseBtn", 1.5) + Tap("AddCrystalsBtn", 1.5) +
                       Tap("BtnBuy1", 1) + Tap("OpenBtn", 4) + Currency("Crystals", 5 + 500) +
                       R"(, {"do": "check", "order": "delivered", "product": ")" + kFirstPack +
                       R"(", "count": 1}, )" + R"({"do": "tap", "control": "ShopBtn"}, {"do": "wait", "seconds": 1}, )" +
                       Tap("BuildingToggle") + Tap("Market803002/ShopInfo/BuyBtn") + Tap("ConfirmBtn", 1.5) +
                       Currency("Crystals", 5 + 500 - kBuildingPrice) + ", " + kNoErrors,
                   output),
              0)
        << output;
  }
}

// The shipped quests have no "21_OpenChest": a copy of the content authors it (a chest-opening quest like the
// tutorial's first) and the save has it running, so the claim takes the tutorial's path to the board.
TEST_F(ShopTabsSession, WhileTheChestQuestRunsTheFreeChestClosesTheShopAndLandsOnTheBoard) {
  const std::filesystem::path bundles =
      app_testing::RepackedContent(data_.string() + ".content", "Quest", [](std::string& text) {
        engine::json::Json quests = engine::json::Json::parse(text);
        quests["21_OpenChest"] = quests.at("10_OpenChest");
        text = quests.dump();
      });
  engine::json::Json record = engine::json::Json::parse(StoredRecord("QuestDataSave"));
  record["questList"].push_back({{"questId", "21_OpenChest"}, {"targetValue", 1}, {"curValue", 0}, {"status", 1}});
  SeedRecords({{"QuestDataSave", record.dump()}});
  const int chestsBefore = OnBoard("CH_Free");
  const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "tap", "control": "ShopBtn"}, {"do": "wait", "control": "MaterialToggle"}, )" +
                             Tap("SpecialToggle", 1.5) + Tap("Market804001/ShopInfo/RewardBtn", 3) +
                             R"({"do": "check", "hidden": "SpecialToggle"}, {"do": "wait", "seconds": 2}, )" +
                             kNoErrors + "]";
  std::vector<std::string> args = Args(9000, {}, WriteFile("script.json", script).string());
  args.insert(args.end(), {"--clock-start", std::to_string(kClockStart), "--streaming-assets", bundles.string()});
  std::string output;
  ASSERT_EQ(RunCapturing(args, output), 0) << output;
  EXPECT_EQ(OnBoard("CH_Free"), chestsBefore + 1) << "the chest stands on the board";
  EXPECT_EQ(StoredRecord("ShipDataSave").find("CH_Free"), std::string::npos) << "and rides in no ship";
}

// Kept as screenshots/ShopMaterials-*.png and ShopSpecial-*.png.
TEST_F(ShopTabsSession, PicturesOfTheMaterialAndSpecialTabsInPortraitAndLandscape) {
  const std::pair<const char*, const char*> sizes[] = {
      {"1080x1920", R"({"do": "look", "frame": true}, {"do": "wait", "seconds": 1}, )"},
      {"1920x1080", R"({"do": "look", "tile": [6, 10], "size": 800}, {"do": "wait", "seconds": 1}, )"}};
  for (const char* tab : {"MaterialToggle", "SpecialToggle", "BuildingToggle", "CoinToggle"}) {
    for (const auto& [size, look] : sizes) {
      SCOPED_TRACE(std::string(tab) + " " + size);
      Seed(-1);
      const std::string shot = data_.string() + "-" + tab + "-" + size + ".png";
      std::string output;
      ASSERT_EQ(Play(Tap(tab, 2) + kNoErrors, output, shot, size, look), 0) << output;
      const auto picture = engine::Texture::Load(shot);
      ASSERT_TRUE(picture);
      EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
      const std::string name =
          std::string("Shop") + tab + "-" + size + ".png";
      std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
      std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / name,
                                 std::filesystem::copy_options::overwrite_existing);
      if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace market_tabs_session
