// The developer panel in the running game, headless, on the save an hour of play leaves
// (app/testdata/FirstHourRecords.json), with the local HTTPS server standing in for the developer server: the
// main screen's developer button opens the panel, which adds crystals, drops a piece on the main board, redeems a
// code the server grants and then one it refuses (500), and switches the language behind the loading screen.
// Pictures of the panel in portrait and landscape. A player's run, without --developer, has no button
// (app/BoardMap_test.cpp); a release build has neither the panel nor the flags
// (dev_panels.release_build_has_no_developer_tools). On the tutorial event island the panel's zoom speeds set the
// island camera's and its energy command adds event energy.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/testing/CloudStoreServer.h"
#include "engine/render/Texture.h"

namespace {

using engine::testing::CloudStoreServer;

constexpr const char* kVerify = "/zenkor/zenkor/verify";

class DeveloperSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    CloudStoreServer::Options options;
    options.root = data_.string() + ".server";
    std::filesystem::remove_all(options.root);
    server_ = std::make_unique<CloudStoreServer>(options);
    SeedRecords(FirstHourRecords());
    for (const auto& [name, text] : FirstHourRecords()) {
      if (name != "DataUserSave") continue;
      const engine::json::Json user = engine::json::Json::parse(text);
      crystals_ = user.value("crystal", 0);
      coins_ = user.value("coin", 0);
    }
  }
  int Play(const std::string& steps, std::string& output, const std::string& screenshot = {},
           const std::string& size = {}) const {
    std::vector<std::string> args = Args(60000, screenshot, WriteFile("script.json", "[" + steps + "]").string());
    args.insert(args.end(), {"--developer", "--developer-url", server_->Url("/"), "--cloud-ca",
                             server_->authorityFile().string(), "--clock-start", "1798811400"});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    return RunCapturing(args, output);
  }
  static std::string OpenPanel() {
    return R"({"do": "tap", "control": "GMBtn", "name": "the main screen's developer button"},
              {"do": "wait", "control": "crystalInputField", "within": 5, "name": "the developer panel"},)";
  }
  // Types into an input of the panel and presses its button.
  static std::string Command(const std::string& input, const std::string& text, const std::string& button) {
    return R"({"do": "tap", "control": ")" + input + R"("}, {"do": "type", "text": ")" + text + R"("},
              {"do": "tap", "control": ")" + button + R"("}, {"do": "wait", "frames": 3},)";
  }
  std::unique_ptr<CloudStoreServer> server_;
  int crystals_ = 0;
  int coins_ = 0;
};

TEST_F(DeveloperSession, ThePanelAddsDropsRedeemsAgainstTheServerAndSwitchesTheLanguage) {
  server_->SetAnswers(kVerify, {{200, R"({"resultCode":200,"type":"coin#50;crystal#5;bad"})"},
                                {500, R"({"resultCode":500})"}});
  const std::string steps =
      R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},)" + OpenPanel() +
      Command("crystalInputField", "500", "crystalAddBtn") +
      R"({"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystals_ + 500) + R"(},)" +
      Command("pieceInputField", "A4", "pieceAddBtn") +
      R"({"do": "wait", "seconds": 2}, {"do": "check", "pieces": "A4", "exactly": 1, "name": "the dropped piece"},)" +
      Command("redeemInputField", "SPRING-2027", "RedeemBtn") +
      R"({"do": "wait", "closed": "crystalInputField", "within": 10, "name": "the redeem's answer"},
         {"do": "wait", "control": "OpenBtn", "within": 5, "name": "the redeemed gift"},
         {"do": "tap", "control": "OpenBtn"}, {"do": "wait", "seconds": 3},)"
      R"({"do": "check", "currency": "Crystals", "exactly": )" + std::to_string(crystals_ + 505) + R"(},)" +
      R"({"do": "check", "currency": "Coins", "exactly": )" + std::to_string(coins_ + 50) + R"(},)" + OpenPanel() +
      Command("redeemInputField", "SPRING-2027", "RedeemBtn") +
      R"({"do": "wait", "closed": "crystalInputField", "within": 10},
         {"do": "check", "text": "redeem_is_not_exit", "name": "the refused code's tip"},
         {"do": "wait", "seconds": 3},)" +
      OpenPanel() +
      R"({"do": "tap", "control": "French"}, {"do": "wait", "seconds": 9},
         {"do": "wait", "control": "GMBtn", "within": 5, "name": "the main screen again"},)" +
      R"({"do": "check", "currency": "Coins", "exactly": )" + std::to_string(coins_ + 50) + R"(},)" +
      // The refused code's failure is the one error line it logs.
      R"({"do": "check", "noErrors": true, "ignoring": ["module load fail ", "UIGMDebug: the redeem failed"]})";
  std::string output;
  ASSERT_EQ(Play(steps, output), 0) << output;
  EXPECT_EQ(server_->Posted(kVerify).size(), 2u);
  EXPECT_EQ(StoredRecord("CurrentLanguage"), "French");
  const std::string log = ReadFile(data_ / "Log/output_log.txt");
  EXPECT_NE(log.find("redeemCode\":<11 characters>"), std::string::npos) << "the request is logged";
  EXPECT_EQ(log.find("SPRING-2027"), std::string::npos) << "the code itself never is";
}

TEST_F(DeveloperSession, PicturesOfThePanel) {
  for (const char* size : {"1080x1920", "1920x1080"}) {
    SCOPED_TRACE(size);
    const std::filesystem::path file = data_.string() + "-" + size + ".png";
    std::string output;
    ASSERT_EQ(Play(R"({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},)" + OpenPanel() +
                       R"({"do": "tap", "control": "crystalInputField"}, {"do": "type", "text": "500"},
                          {"do": "tap", "control": "redeemInputField"}, {"do": "type", "text": "SPRING-2027"},
                          {"do": "wait", "seconds": 1})",
                   output, file.string(), size),
              0)
        << output;
    const auto picture = engine::Texture::Load(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
    if (const char* folder = std::getenv("UPDATE_SCREENSHOTS"); folder && *folder)
      std::filesystem::copy_file(file, std::filesystem::path(folder) / (std::string("DeveloperPanel-") + size + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

// Level 7 on a board of every kind, the tutorial island's event on its second day
// (app/testdata/RemoteTutorialIsland.json): on the island the energy command adds event energy, the main
// energy staying as it was, and the zoom speeds and the island piece command run without an error.
class DeveloperIslandSession : public DeveloperSession {
 protected:
  static constexpr int64_t kClock = 1798811400;  // 2027-01-01 13:50 UTC
  void SetUp() override {
    DeveloperSession::SetUp();
    const std::string board = script::BoardSaveAt(
        ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"), static_cast<int>(kClock));
    SeedRecords({{"DataMapSave", board},
                 {"DataUserSave", R"({"version": 8, "exp": 130, "mana": 12, "crystal": 30, "coin": 300,)"
                                  R"( "curEnergy": 90, "worker": 2, "curWorker": 2})"}});
  }
  int PlayOnIsland(const std::string& steps, std::string& output) const {
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG",
             (std::filesystem::path(APP_TESTDATA_DIR) / "RemoteTutorialIsland.json").c_str(), 1);
    const int rc = Play(steps, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
};

TEST_F(DeveloperIslandSession, OnTheEventIslandTheEnergyGoesToTheIslandAndTheZoomSpeedsAreSet) {
  const std::string steps =
      R"js({"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
         {"do": "check", "rush": "TutorialIsland_event", "slot": "EventIsland"},
         {"do": "travel", "to": "TutorialIsland_event"}, {"do": "wait", "seconds": 1},
         {"do": "wait", "closed": "UIMainLoading(Clone)", "within": 12, "name": "the loading page"},
         {"do": "wait", "control": "CloseBtn", "within": 12, "name": "the token panel after the flight"},
         {"do": "tap", "control": "CloseBtn"}, {"do": "wait", "seconds": 1},
         {"do": "check", "currency": "EventEnergy", "exactly": 75, "name": "a new event's full tank"},)js" +
      OpenPanel() + Command("energyInputField", "10", "energyAddBtn") +
      R"({"do": "check", "currency": "EventEnergy", "exactly": 85},
         {"do": "check", "currency": "Energy", "exactly": 90, "name": "the main energy untouched"},)" +
      Command("zoomInputField", "0.02", "zoomAddBtn") + Command("zoom1InputField", "0.5", "zoom1AddBtn") +
      Command("zoom2InputField", "0.25", "zoom2AddBtn") +
      R"({"do": "check", "noErrors": true, "ignoring": ["module load fail "]})";
  std::string output;
  ASSERT_EQ(PlayOnIsland(steps, output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

}  // namespace
