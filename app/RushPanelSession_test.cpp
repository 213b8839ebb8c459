// Scripted sessions of the main land's rush panel on the shipped content, over the every-kind board at level 7 and a
// "Chest" rush whose first step pays a chest onto the ship (app/testdata/RemoteChestRushShip.json): the tapped
// crown's tokens reach the first step, the level-up panel opens the rush panel, the step's reward is claimed onto
// the panel's ship, whose panel at the close puts it on the board to unload. Past the rush's window the panel shows
// the last phase: the almost-done offer first, then the claim pass, and the slot is free. The golden key and the
// almost-done offer are bought against the local store through the crystal shop. Pictures of the panel with
// reached and unreached steps, portrait and landscape, go to the test output's screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "app/testing/RushScripts.h"
#include "engine/render/Texture.h"

namespace {

// 2027-01-01 13:50 UTC, the rush's second day; four days later its window (to 2027-01-05 00:00 UTC) is over.
constexpr int64_t kPanelRushDay = 1798811400;
constexpr int64_t kPanelAfterTheRush = kPanelRushDay + 4 * 86400;
constexpr const char* kPanelCrystalPack = "veloria_merge_ruby_0001";  // 500 crystals

class RushPanelSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    Seed(30);
  }
  void Seed(int crystals) {
    const std::string board = script::BoardSaveAt(
        ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"), static_cast<int>(kPanelRushDay));
    SeedRecords({{"DataMapSave", board},
                 {"DataUserSave", R"({"version": 8, "exp": 130, "mana": 12, "crystal": )" + std::to_string(crystals) +
                                      R"(, "coin": 300, "curEnergy": 90, "worker": 2, "curWorker": 2})"}});
  }
  // An empty data folder seeded again, past the tutorial.
  void Fresh(int crystals) {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    SeedSwitches();
    Seed(crystals);
  }
  int Play(const std::string& script, std::string& output, int64_t clock = kPanelRushDay, const std::string& shot = {},
           const std::string& size = {}) const {
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG",
             (std::filesystem::path(APP_TESTDATA_DIR) / "RemoteChestRushShip.json").c_str(), 1);
    std::vector<std::string> args = Args(3600, shot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", std::to_string(clock)});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  void Passes(const std::string& script, int64_t clock = kPanelRushDay) const {
    std::string output;
    ASSERT_EQ(Play(script, output, clock), 0) << output;
    ASSERT_NE(output.find("script passed"), std::string::npos) << output;
  }
  // The chest opened, its crown tapped: the first step's level-up panel continues into the rush panel.
  static std::string ToTheRushPanel() {
    return rush_scripts::OpenTheCrownedChest() + R"js({"do": "tap", "control": "UIActivitySprite"},
        {"do": "wait", "control": "ContinueBtn", "within": 15, "name": "the first step's level-up panel"},
        {"do": "wait", "seconds": 1.5}, {"do": "tap", "control": "ContinueBtn"},
        {"do": "wait", "control": "UIActivityItem1/NormalItem", "within": 10, "name": "the rush panel"},
        {"do": "wait", "seconds": 1}, )js";
  }
  static std::string Rush(const std::string& rush, int tokens, int steps) {
    return R"({"do": "check", "rush": ")" + rush + R"(", "slot": "Main", "tokens": )" + std::to_string(tokens) +
           R"(, "steps": )" + std::to_string(steps) + "}";
  }
  static std::string Crystals(int n) {
    return R"({"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(n) + "}";
  }
  static std::string Tap(const std::string& control, double wait = 1) {
    return R"({"do": "wait", "control": ")" + control + R"(", "within": 10}, {"do": "tap", "control": ")" + control +
           R"("}, {"do": "wait", "seconds": )" + std::to_string(wait) + "}, ";
  }
  void Picture(const std::string& size) const {
    std::string output;
    const std::string shot = data_.string() + "-rushpanel-" + size + ".png";
    ASSERT_EQ(Play(ToTheRushPanel() + R"({"do": "wait", "seconds": 1}, {"do": "check", "framing": true}, )" +
                       kNoErrors + "]",
                   output, kPanelRushDay, shot, size),
              0)
        << output;
    ASSERT_NE(output.find("script passed"), std::string::npos) << output;
    auto picture = engine::Texture::Load(shot);
    ASSERT_TRUE(picture) << shot;
    std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
    std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / ("RushPanel-" + size + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(RushPanelSession, TheFirstStepsRewardIsClaimedOntoTheShipWhosePanelPutsItOnTheBoardToUnload) {
  Passes(ToTheRushPanel() + R"({"do": "check", "pieces": "CH3_A", "exactly": 0},
      {"do": "tap", "control": "UIActivityItem1/NormalItem"}, {"do": "wait", "seconds": 1.5},
      {"do": "check", "shown": "UIActivityItem1/NormalItem/Finished", "name": "claimed"}, )" +
         Tap("CloseBtn", 2) + R"({"do": "wait", "control": "ContinueBtn", "name": "the ship's panel"},
      {"do": "wait", "seconds": 1.5}, )" + Tap("ContinueBtn", 2) +
         R"({"do": "wait", "control": "BuyBtn", "within": 10, "name": "the rush pack's panel"}, )" + Tap("CloseBtn", 2) +
         Tap("UIShip(Clone)", 3) +
         R"({"do": "check", "pieces": "CH3_A", "exactly": 1, "name": "the claimed chest off the ship"},
      {"do": "check", "invariants": true}, )" + Rush("Chest", 2, 1) + ", " + kNoErrors + "]");
  EXPECT_EQ(StoredRecord("ShipDataSave").find("CH3_A"), std::string::npos) << "the ship is unloaded";
}

// The golden key bought, the first step's premium reward (crystals) goes onto the ship with its chest; the ship
// credits the crystals as it unloads the chest, and keeps neither.
TEST_F(RushPanelSession, ACurrencyClaimedOntoTheShipIsCreditedWhenTheShipUnloads) {
  Seed(500);
  Passes(ToTheRushPanel() + Tap("BuyPremiumRewards") + Tap("OpenBtn", 1.5) + Crystals(100) + ", " +
         Tap("UIActivityItem1/NormalItem", 1.5) + Tap("UIActivityItem1/PremiumItem", 1.5) +
         R"({"do": "check", "shown": "UIActivityItem1/PremiumItem/Finished", "name": "claimed"}, )" + Crystals(100) +
         ", " + Tap("CloseBtn", 2) + R"({"do": "wait", "control": "ContinueBtn", "name": "the ship's panel"},
      {"do": "wait", "seconds": 1.5}, )" + Tap("ContinueBtn", 2) +
         R"({"do": "wait", "control": "BuyBtn", "within": 10, "name": "the rush pack's panel"}, )" + Tap("CloseBtn", 2) +
         Tap("UIShip(Clone)", 3) + Crystals(105) +
         R"(, {"do": "check", "pieces": "CH3_A", "exactly": 1}, {"do": "check", "invariants": true}, )" + kNoErrors +
         "]");
  EXPECT_EQ(StoredRecord("ShipDataSave").find("Crystals"), std::string::npos) << StoredRecord("ShipDataSave");
}

TEST_F(RushPanelSession, PastItsWindowTheRushOffersTheNextStepThenPaysEveryReachedRewardAndFreesTheSlot) {
  // The first step reached on the rush's second day, its reward left unclaimed.
  Passes(ToTheRushPanel() + Tap("CloseBtn", 2) + Rush("Chest", 2, 1) + ", " + kNoErrors + "]");
  Passes(R"([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "UIActivityItem1/NormalItem", "within": 15, "name": "the rush panel, last phase"},
      {"do": "wait", "seconds": 1}, )" + Tap("CloseBtn", 1.5) +
             R"({"do": "check", "shown": "UIAlomstDone(Clone)/Panel/OpenBtn", "name": "the almost-done offer"}, )" +
             Tap("CloseBtn", 1.5) + Tap("CloseBtn", 4) + Rush("", 0, 0) + ", " + kNoErrors + "]",
         kPanelAfterTheRush);
  EXPECT_NE(StoredRecord("ShipDataSave").find("CH3_A"), std::string::npos)
      << "the claim pass put the reached reward on a ship: " << StoredRecord("ShipDataSave");
}

TEST_F(RushPanelSession, ShortOfCrystalsTheGoldenKeyLeadsToTheCrystalShopWhosePackOnceBuysTheKey) {
  for (const char* answer : {"complete", "twice"}) {
    SCOPED_TRACE(answer);
    Fresh(30);
    Passes(ToTheRushPanel() + Tap("BuyPremiumRewards") + Tap("OpenBtn", 1.5) +
           R"({"do": "store", "answer": ")" + answer + R"(", "product": ")" + kPanelCrystalPack + R"("}, )" + Tap("BtnBuy1", 2) +
           Tap("OpenBtn", 3) + Crystals(530) + ", " + Tap("BuyPremiumRewards") + Tap("OpenBtn", 1.5) + Crystals(130) +
           R"(, {"do": "check", "hidden": "BuyPremiumRewards", "name": "the key is bought"},
           {"do": "check", "order": "delivered", "product": ")" + kPanelCrystalPack + R"(", "count": 1}, )" + kNoErrors + "]");
  }
}

TEST_F(RushPanelSession, ACancelledCrystalPackLeavesTheGoldenKeyLocked) {
  Passes(ToTheRushPanel() + Tap("BuyPremiumRewards") + Tap("OpenBtn", 1.5) +
         R"({"do": "store", "answer": "cancel", "product": ")" + kPanelCrystalPack + R"("}, )" + Tap("BtnBuy1", 2) +
         Tap("OkBtn", 1) + Crystals(30) + R"(, {"do": "check", "order": "delivered", "product": ")" + kPanelCrystalPack +
         R"(", "count": 0}, )" + kNoErrors + "]");
  EXPECT_NE(StoredRecord("NewDataRushSave").find(R"("isLockPremiumReward":false)"), std::string::npos);
}

TEST_F(RushPanelSession, ShortOfCrystalsTheAlmostDoneOfferLeadsToTheCrystalShopAndOnceBoughtCompletesTheStep) {
  for (const char* answer : {"complete", "twice"}) {
    SCOPED_TRACE(answer);
    Fresh(5);  // the second step costs 10
    Passes(ToTheRushPanel() + Tap("CloseBtn", 2) + kNoErrors + "]");
    // Past the window: the offer is short of crystals, the pack is bought; the run ends with the panel open.
    Passes(R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "UIActivityItem1/NormalItem", "within": 15},
        {"do": "wait", "seconds": 1}, )" + Tap("CloseBtn", 1.5) + Tap("UIAlomstDone(Clone)/Panel/OpenBtn", 1.5) +
               R"({"do": "store", "answer": ")" + answer + R"(", "product": ")" + kPanelCrystalPack + R"("}, )" +
               Tap("BtnBuy1", 2) + Tap("OpenBtn", 3) + Crystals(505) + ", " + kNoErrors + "]",
           kPanelAfterTheRush);
    // The panel opens again with its offer, which now buys the second step; the claim pass pays both.
    Passes(R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "UIActivityItem1/NormalItem", "within": 15},
        {"do": "wait", "seconds": 1}, )" + Tap("CloseBtn", 1.5) + Tap("UIAlomstDone(Clone)/Panel/OpenBtn", 1.5) +
               Crystals(495) + ", " + Rush("Chest", 12, 2) + ", " + Tap("CloseBtn", 4) + Rush("", 0, 0) + ", " +
               R"({"do": "check", "order": "delivered", "product": ")" + kPanelCrystalPack + R"(", "count": 1}, )" +
               kNoErrors + "]",
           kPanelAfterTheRush);
    const std::string ships = StoredRecord("ShipDataSave");
    EXPECT_NE(ships.find("CH3_A"), std::string::npos) << ships;
    EXPECT_NE(ships.find(R"("Coins":80)"), std::string::npos) << "the bought step's reward: " << ships;
  }
}

TEST_F(RushPanelSession, ACancelledPackForTheAlmostDoneOfferBuysNothingAndTheClaimPassStillPays) {
  Seed(5);
  Passes(ToTheRushPanel() + Tap("CloseBtn", 2) + kNoErrors + "]");
  Passes(R"([{"do": "wait", "for": "board"}, {"do": "wait", "control": "UIActivityItem1/NormalItem", "within": 15},
      {"do": "wait", "seconds": 1}, )" + Tap("CloseBtn", 1.5) + Tap("UIAlomstDone(Clone)/Panel/OpenBtn", 1.5) +
             R"({"do": "store", "answer": "cancel", "product": ")" + kPanelCrystalPack + R"("}, )" + Tap("BtnBuy1", 2) +
             Tap("OkBtn", 1) + Tap("CloseBtn", 1.5) + Tap("CloseBtn", 4) + Crystals(5) + ", " + Rush("", 0, 0) + ", " +
             kNoErrors + "]",
         kPanelAfterTheRush);
  EXPECT_NE(StoredRecord("ShipDataSave").find("CH3_A"), std::string::npos) << StoredRecord("ShipDataSave");
}

TEST_F(RushPanelSession, ThePanelWithReachedAndUnreachedStepsInPortrait) { Picture("1080x1920"); }
TEST_F(RushPanelSession, ThePanelWithReachedAndUnreachedStepsInLandscape) { Picture("1920x1080"); }

}  // namespace
