// A scripted session of the shop's energy tab on the save an hour of play leaves, with both first-time gifts
// waiting and the clock inside the morning's free slot: the main screen's add-energy button opens the tab on the
// free big pack, which pays and closes the shop; opened again, the tab offers the scratch ticket, whose lottery pays
// the first-ticket prize on a tapped gift; then the big pack is bought with coins. With both gifts used and the test
// ad network on, the big pack and the energy video each pay their energy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kClockStart = 1798799400;  // 10:30 UTC: the 10:00 slot is open
constexpr int kBigPack = 100;            // energy of the shipped big pack
constexpr int kBigPackPrice = 500;

class EnergyShopSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    setenv("TZ", "UTC", 1);
    Seed();
  }
  // The hour-old save with both first-time gifts waiting, on a fresh data folder.
  void Seed() {
    SeedHourOldSave([&](engine::json::Json& user) {
      user["freebigEnergyPack"] = true;
      user["freeScratchEnergyPack"] = true;
      user["coin"] = 5000;
      energy = user.value("curEnergy", 0);
    });
  }
  void TearDown() override {
    unsetenv("TZ");
    GameRun::TearDown();
  }
  static std::string Energy(int n) {
    return R"({"do": "check", "currency": "Energy", "exactly": )" + std::to_string(n) + "}";
  }
  static std::string Coins(int n) {
    return R"({"do": "check", "currency": "Coins", "exactly": )" + std::to_string(n) + "}";
  }
  int energy = 0;
};

TEST_F(EnergyShopSession, TheAddEnergyButtonLeadsToTheFreePackTheScratchTicketsLotteryAndTheCoinPack) {
  const int firstTicket = 20;  // the shipped "LotteryEnergyFirstTime"
  const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      )" + Energy(energy) + R"(,
      {"do": "tap", "control": "AddEnergyBtn"}, {"do": "wait", "control": "FreeBtn", "within": 3},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "FreeBtn"}, {"do": "wait", "seconds": 2},
      {"do": "check", "hidden": "EnergyToggle"}, )" +
                             Energy(energy + kBigPack) + R"(,
      {"do": "tap", "control": "AddEnergyBtn"}, {"do": "wait", "control": "ClaimedBtn", "within": 3},
      {"do": "wait", "seconds": 1},
      {"do": "tap", "control": "ClaimedBtn"}, {"do": "wait", "control": "Gift", "within": 3},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "Gift"}, {"do": "wait", "seconds": 2}, )" +
                             Energy(energy + kBigPack + firstTicket) + R"(,
      {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 2},
      {"do": "wait", "control": "CoinBuyBtn", "within": 3}, {"do": "tap", "control": "CoinBuyBtn"},
      {"do": "wait", "seconds": 2}, )" +
                             Energy(energy + 2 * kBigPack + firstTicket) + ", " + Coins(5000 - kBigPackPrice) +
                             ", " + kNoErrors + "]";
  std::vector<std::string> args = Args(5000, {}, WriteFile("script.json", script).string());
  args.insert(args.end(), {"--clock-start", std::to_string(kClockStart)});
  std::string output;
  ASSERT_EQ(RunCapturing(args, output), 0) << output;
  EXPECT_NE(output.find("UIEnergyActivityLogic"), std::string::npos) << "the panels-opened line: " << output;
}

class EnergyShopWithAds : public EnergyShopSession {
 protected:
  EnergyShopWithAds() { withAds = true; }
  void SetUp() override {
    EnergyShopSession::SetUp();
    SeedHourOldSave([&](engine::json::Json& user) {
      user["freebigEnergyPack"] = false;
      user["freeScratchEnergyPack"] = false;
      user["coin"] = 5000;
      energy = user.value("curEnergy", 0);
    });
  }
};

TEST_F(EnergyShopWithAds, TheBigPackForCoinsAndTheEnergyVideoOnTheTestNetworkEachPayTheirEnergy) {
  const int videoEnergy = 20;  // the shipped "EnergyShop" row
  const std::string script = R"([{"do": "wait", "for": "board"},
      {"do": "wait", "control": "mAgreeBtn", "within": 5}, {"do": "tap", "control": "mAgreeBtn"},
      {"do": "wait", "seconds": 3}, )" + Energy(energy) + R"(,
      {"do": "tap", "control": "AddEnergyBtn"}, {"do": "wait", "control": "AdBtn", "within": 3},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "CoinBuyBtn"}, {"do": "wait", "seconds": 2}, )" +
                             Energy(energy + kBigPack) + ", " + Coins(5000 - kBigPackPrice) + R"(,
      {"do": "tap", "control": "AdBtn"}, {"do": "wait", "seconds": 8}, {"do": "wait", "seconds": 3}, )" +
                             Energy(energy + kBigPack + videoEnergy) + ", " + kNoErrors + "]";
  std::vector<std::string> args = Args(5000, {}, WriteFile("script.json", script).string());
  args.insert(args.end(), {"--clock-start", std::to_string(kClockStart)});
  std::string output;
  ASSERT_EQ(RunCapturing(args, output), 0) << output;
  EXPECT_NE(output.find("video_finish"), std::string::npos) << "the energy video played to its end: " << output;
}

// Kept as screenshots/EnergyTab-<size>.png and EnergyLottery-<size>.png: the tab with its scratch ticket open, and the
// lottery with its tapped gift over the island.
TEST_F(EnergyShopSession, PicturesOfTheEnergyTabAndTheLotteryInPortraitAndLandscape) {
  const std::string toTab = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "tap", "control": "AddEnergyBtn"}, {"do": "wait", "control": "FreeBtn", "within": 3},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "FreeBtn"}, {"do": "wait", "seconds": 2},
      {"do": "tap", "control": "AddEnergyBtn"}, {"do": "wait", "control": "ClaimedBtn", "within": 3},
      {"do": "wait", "seconds": 2}, )";
  const std::string toLottery = R"({"do": "tap", "control": "ClaimedBtn"}, {"do": "wait", "control": "Gift", "within": 3},
      {"do": "wait", "seconds": 1}, {"do": "tap", "control": "Gift"}, {"do": "wait", "seconds": 2}, )";
  for (const char* size : {"1080x1920", "1920x1080"})
    for (const auto& [name, steps] : {std::pair<std::string, std::string>{"EnergyTab", ""}, {"EnergyLottery", toLottery}}) {
      SCOPED_TRACE(name + " " + size);
      Seed();
      const std::string shot = data_.string() + "-" + name + "-" + size + ".png";
      std::vector<std::string> args =
          Args(5000, shot, WriteFile("script.json", toTab + steps + kNoErrors + "]").string());
      args.insert(args.end(), {"--clock-start", std::to_string(kClockStart), "--size", size});
      std::string output;
      ASSERT_EQ(RunCapturing(args, output), 0) << output;
      const auto picture = engine::Texture::Load(shot);
      ASSERT_TRUE(picture);
      EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
      const std::string file = name + "-" + size + ".png";
      std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
      std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / file,
                                 std::filesystem::copy_options::overwrite_existing);
      if (const char* keep = std::getenv("UPDATE_SCREENSHOTS"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
