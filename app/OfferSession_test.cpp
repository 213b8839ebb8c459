// Scripted sessions of the offer packs on the shipped content, on the fixture island of every kind of piece
// (app/testdata/EveryKindBoard.json): a player short of energy at a cut is offered the energy pack, sees its
// button with the countdown on the main screen, opens it from there and buys it through the local store; a damaged
// offer record and a broken remote switch list each boot to the island with their error logged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"

namespace {

constexpr const char* kEnergyPack = "veloria_merge_pack_energy_0001";

class OfferSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    SeedRecords({{DataMap::kKey, script::BoardSaveAt(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) /
                                                              "EveryKindBoard.json"),
                                                     static_cast<int>(std::time(nullptr)))}});
  }
  // A player with no energy and too few coins for the shop's big pack.
  void SeedShortOfEnergy() const { SeedRecords({{"DataUserSave", R"({"curEnergy": 0, "energy": 0, "coin": 100, "freebigEnergyPack": false, "freeScratchEnergyPack": false})"}}); }
  int Play(const std::string& script, std::string& output, const std::string& screenshot = {}) const {
    return RunCapturing(Args(4000, screenshot, WriteFile("script.json", script).string()), output);
  }
  // The cut of the fixture's obstacle, which takes energy the player lacks; the pack panel opens by itself.
  static std::string ShortAtACut() {
    return R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [4, 10], "size": 500},
        {"do": "wait", "frames": 30}, {"do": "tap", "tile": [4, 10]}, {"do": "wait", "control": "ClickBtn"},
        {"do": "tap", "control": "ClickBtn"}, {"do": "wait", "control": "BuyBtn", "within": 6}, )";
  }
  // No errors but the ones a case means.
  static std::string NoErrorsBut(const std::string& expected) {
    return R"({"do": "check", "noErrors": true, "ignoring": ["module load fail ", ")" + expected + R"("]})";
  }
};

TEST_F(OfferSession, AShortageAtACutStartsTheEnergyOfferWhoseButtonOpensThePackThatIsBoughtOnce) {
  SeedShortOfEnergy();
  std::string output;
  const std::string script = ShortAtACut() + R"(
      {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 1},
      {"do": "check", "shown": "StarterEnergyPack1/Image/Time"},
      {"do": "tap", "control": "PurchaseBtn"}, {"do": "wait", "control": "BuyBtn"},
      {"do": "store", "answer": "complete", "product": ")" + std::string(kEnergyPack) + R"("},
      {"do": "tap", "control": "BuyBtn"}, {"do": "wait", "control": "OkBtn"},
      {"do": "check", "order": "pending", "product": ")" + kEnergyPack + R"(", "count": 1},
      {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 3},
      {"do": "check", "currency": "Crystals", "atLeast": 20},
      {"do": "check", "order": "delivered", "product": ")" + kEnergyPack + R"(", "count": 1}, )" +
                             kNoErrors + "]";
  ASSERT_EQ(Play(script, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string offers = StoredRecord("DataOfferDataSave");
  EXPECT_NE(offers.find(R"("uid":"StarterEnergyPack1")"), std::string::npos) << offers;
  EXPECT_NE(offers.find(R"("buyOfferState":3)"), std::string::npos) << "bought:\n" << offers;
}

// The pack bought from the panel the shortage opened, with the local store's answer; then what the script checks.
std::string BuyFromPanel(const std::string& answer, const std::string& after) {
  return R"({"do": "store", "answer": ")" + answer + R"(", "product": ")" + kEnergyPack + R"("},
      {"do": "tap", "control": "BuyBtn"}, {"do": "wait", "control": "OkBtn"}, )" + after;
}
std::string Delivered(int count) {
  return R"({"do": "check", "order": "delivered", "product": ")" + std::string(kEnergyPack) + R"(", "count": )" +
         std::to_string(count) + "}";
}
std::string Crystals(int exactly) {
  return R"({"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(exactly) + "}";
}

TEST_F(OfferSession, TheSamePurchaseReportedTwiceDeliversOnce) {
  SeedShortOfEnergy();
  std::string output;
  ASSERT_EQ(Play(ShortAtACut() + BuyFromPanel("twice", R"({"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 3}, )") +
                     Crystals(20) + ", " + Delivered(1) + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
}

TEST_F(OfferSession, AFailedOrCancelledPurchaseShowsItsPopupAndTakesNothing) {
  for (const char* answer : {"fail", "cancel"}) {
    SCOPED_TRACE(answer);
    SeedShortOfEnergy();
    SeedRecords({{"DataOfferDataSave", R"({"offerDatas": []})"}});  // the energy offer starts afresh
    std::string output;
    ASSERT_EQ(Play(ShortAtACut() + BuyFromPanel(answer, R"({"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2}, )") +
                       Crystals(0) + ", " + Delivered(0) + R"(, {"do": "wait", "control": "BuyBtn"}, )" + kNoErrors + "]",
                   output),
              0)
        << output;
  }
}

// The game stopped while the success popup was still open: the order stays pending, and the next start shows
// the popup again, whose close delivers once.
TEST_F(OfferSession, APurchaseWhosePopupWasNeverClosedIsShownAndDeliveredAtTheNextStart) {
  SeedShortOfEnergy();
  std::string output;
  ASSERT_EQ(Play(ShortAtACut() + BuyFromPanel("complete", "") + Crystals(0) + ", " + Delivered(0) + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
  const std::string restart = R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "OkBtn", "within": 8},
      {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2}, )" + Crystals(20) + ", " + Delivered(1) + ", " +
                              kNoErrors + "]";
  ASSERT_EQ(Play(restart, output), 0) << output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 4}, )" + Crystals(20) + ", " +
                     Delivered(1) + ", " + kNoErrors + "]",
                 output),
            0)
      << "delivered once: " << output;
}

// A pack paid for that only the store still held is replayed at the start, shown and delivered once.
TEST_F(OfferSession, AnUnfinishedPackPurchaseTheStoreHeldIsReplayedAndDeliveredOnce) {
  SeedShortOfEnergy();
  std::filesystem::create_directories(data_ / "Store");
  std::ofstream(data_ / "Store/transactions.json")
      << R"({"storeId": "0123456789abcdef", "next": 2, "transactions": [{"productId": ")" << kEnergyPack
      << R"(", "receipt": "LOCAL-0123456789abcdef-1"}]})";
  std::string output;
  const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "OkBtn", "within": 8},
      {"do": "tap", "control": "OkBtn"}, {"do": "wait", "seconds": 2}, )" + Crystals(20) + ", " + Delivered(1) + ", " +
                             kNoErrors + "]";
  ASSERT_EQ(Play(script, output), 0) << output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 4}, )" + Crystals(20) + ", " +
                     Delivered(1) + ", " + kNoErrors + "]",
                 output),
            0)
      << output;
}

// Kept as screenshots/OfferPackPanel.png: the pack panel over the island.
TEST_F(OfferSession, ThePackPanelStandsOverTheIsland) {
  SeedShortOfEnergy();
  const std::string shot = data_.string() + "-pack.png";
  std::string output;
  ASSERT_EQ(Play(ShortAtACut() + R"({"do": "wait", "frames": 40}, )" + kNoErrors + "]", output, shot), 0) << output;
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  int panel = 0, buy = 0;
  for (int y = 0; y < picture->height(); y += 4)
    for (int x = 0; x < picture->width(); x += 4) {
      const engine::Color c = picture->GetPixel(x, y);
      panel += std::abs(c.r - 0.97f) + std::abs(c.g - 0.93f) + std::abs(c.b - 0.84f) < 0.05f;
      buy += std::abs(c.r - 0.30f) + std::abs(c.g - 0.68f) + std::abs(c.b - 0.32f) < 0.06f;
    }
  EXPECT_GT(panel, 5000) << "the panel's face";
  EXPECT_GT(buy, 200) << "its buy button";
  std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
  std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / "OfferPackPanel.png",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(OfferSession, ADamagedOfferRecordIsSetAsideAndTheGameBootsToTheIsland) {
  SeedRecords({{"DataOfferDataSave", R"({"offerDatas": [{"uid": )"}});
  std::string output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
      {"do": "check", "piece": "OB2_A", "tile": [4, 10]}, )" + NoErrorsBut("DataOfferDataSave") + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_NE(log.find("DataOfferDataSave"), std::string::npos) << "the damage is logged";
}

TEST_F(OfferSession, ABrokenRemoteSwitchListIsLoggedAndTheShippedSwitchesStand) {
  SeedShortOfEnergy();
  const std::filesystem::path remote = WriteFile("remote.json", R"({"fa_offer_switch": "[{\"OfferGroup\": 5"})");
  ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", remote.c_str(), 1);
  std::string output;
  const int rc = Play(ShortAtACut() + NoErrorsBut("offer") + "]", output);
  ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
  ASSERT_EQ(rc, 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_NE(log.find("the switch list does not read"), std::string::npos) << log;
}

// app/testdata/RemoteOfferSwitch.json turns the energy pack off: the same shortage opens the shop's energy tab.
TEST_F(OfferSession, ARemoteSwitchTurnsTheEnergyPackOff) {
  SeedShortOfEnergy();
  ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", (std::filesystem::path(APP_TESTDATA_DIR) / "RemoteOfferSwitch.json").c_str(), 1);
  std::string output;
  const int rc = Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "look", "tile": [4, 10], "size": 500}, {"do": "wait", "frames": 30}, {"do": "tap", "tile": [4, 10]},
      {"do": "wait", "control": "ClickBtn"}, {"do": "tap", "control": "ClickBtn"}, {"do": "wait", "seconds": 4}, )" +
                          kNoErrors + "]",
                      output);
  ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
  ASSERT_EQ(rc, 0) << output;
  EXPECT_EQ(StoredRecord("DataOfferDataSave").find("StarterEnergyPack1"), std::string::npos)
      << StoredRecord("DataOfferDataSave");
}

}  // namespace
