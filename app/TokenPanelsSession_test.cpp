// Scripted sessions of the rush's token panels on the shipped content, over the every-kind board at level 7: on
// the rush's start day the prepare panel shows with its countdown; on a later day the opened chest's crown,
// tapped, passes the remote table's first step and the level-up panel's continue pays its 50 coins. Pictures of
// both panels over the island, portrait and landscape, go to the test output's screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "app/testing/RushScripts.h"
#include "engine/render/Texture.h"

namespace {

// 2027-01-01 13:50 UTC.
constexpr int64_t kClock = 1798811400;

// The fixture fixes the board, the balances and the clock; what differs between the tests is the
// remote table they pass to Play and the script. The two picture helpers hold a whole test each,
// so portrait and landscape run the same steps.
class TokenPanelsSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    // The board is set to the moment the session's clock starts. The cast loses nothing, as this
    // clock still fits in 32 bits.
    const std::string board = script::BoardSaveAt(
        ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"), static_cast<int>(kClock));
    // The 300 coins are the base for the payment test, which expects exactly 350 after a step
    // worth 50.
    SeedRecords({{"DataMapSave", board},
                 {"DataUserSave", R"({"version": 8, "exp": 130, "mana": 12, "crystal": 30, "coin": 300,)"
                                  R"( "curEnergy": 90, "worker": 2, "curWorker": 2})"}});
  }
  // The remote table is a file name in the test data folder, and the game gets its path through
  // the environment, not as an argument. An empty shot or size leaves that option out.
  int Play(const std::string& remote, const std::string& script, std::string& output, const std::string& shot = {},
           const std::string& size = {}) const {
    ::setenv("MERGE_ISLANDS_REMOTE_CONFIG", (std::filesystem::path(APP_TESTDATA_DIR) / remote).c_str(), 1);
    std::vector<std::string> args = Args(3600, shot, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", std::to_string(kClock)});
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    // The code is held so that the variable can be unset before returning; otherwise the next game
    // started by this process would inherit this table.
    const int rc = RunCapturing(args, output);
    ::unsetenv("MERGE_ISLANDS_REMOTE_CONFIG");
    return rc;
  }
  // Returns void because the fatal assertions inside need it. Loading the picture first makes an
  // unreadable file fail here and not end up among the screenshots.
  static void Keep(const std::string& shot, const std::string& name) {
    auto picture = engine::Texture::Load(shot);
    ASSERT_TRUE(picture) << shot;
    std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
    // Without the overwrite option the copy would throw when a picture from an earlier run is
    // there.
    std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The board up and the chest opened, its crown standing over the board.
  static std::string OpenTheCrownedChest() { return rush_scripts::OpenTheCrownedChest(); }
  // The size, as in 1080x1920, goes to the game and into both file names, so the two shapes do not
  // overwrite each other's pictures.
  void PreparePicture(const std::string& size) const {
    std::string output;
    const std::string shot = data_.string() + "-prepare-" + size + ".png";
    // This table puts the rush's start on the session's own day, which brings up the prepare
    // panel. The wait before the end lets the panel settle, since the picture shows the run's last
    // moment.
    ASSERT_EQ(Play("RemoteChestRushToday.json", R"([{"do": "wait", "for": "board"},
        {"do": "wait", "control": "OpenBtn", "within": 20, "name": "the prepare panel"},
        {"do": "check", "shown": "BoxTime/ExpireTime", "name": "its countdown"},
        {"do": "wait", "seconds": 2}, )" + std::string(kNoErrors) + "]",
                   output, shot, size),
              0)
        << output;
    // A zero exit code is not taken as enough: the output must also say that the script came to
    // its end.
    ASSERT_NE(output.find("script passed"), std::string::npos) << output;
    Keep(shot, "TokenPrepare-" + size + ".png");
  }
  void LevelUpPicture(const std::string& size) const {
    std::string output;
    const std::string shot = data_.string() + "-levelup-" + size + ".png";
    // OpenTheCrownedChest supplies the opening bracket and its steps with a trailing comma, so the
    // next step follows it directly. UIActivitySprite is the crown to tap.
    ASSERT_EQ(Play("RemoteChestRush.json", OpenTheCrownedChest() + R"({"do": "tap", "control": "UIActivitySprite"},
        {"do": "wait", "control": "ContinueBtn", "within": 15, "name": "the level-up panel"},
        {"do": "wait", "seconds": 2}, )" + std::string(kNoErrors) + "]",
                   output, shot, size),
              0)
        << output;
    ASSERT_NE(output.find("script passed"), std::string::npos) << output;
    Keep(shot, "TokenLevelUp-" + size + ".png");
  }
};

TEST_F(TokenPanelsSession, OnTheStartDayThePreparePanelCountsDownInPortrait) { PreparePicture("1080x1920"); }
TEST_F(TokenPanelsSession, OnTheStartDayThePreparePanelCountsDownInLandscape) { PreparePicture("1920x1080"); }
TEST_F(TokenPanelsSession, TheLevelUpPanelStandsOverTheIslandInPortrait) { LevelUpPicture("1080x1920"); }
TEST_F(TokenPanelsSession, TheLevelUpPanelStandsOverTheIslandInLandscape) { LevelUpPicture("1920x1080"); }

// The coins are checked on both sides of the tap: still 300 while the panel waits, then exactly
// 350. A payment made when the panel opens fails the first check, and a double payment, 400, fails
// the second.
TEST_F(TokenPanelsSession, TheTappedCrownsTokensOpenTheLevelUpPanelWhoseContinuePaysItsCoins) {
  std::string output;
  ASSERT_EQ(Play("RemoteChestRush.json", OpenTheCrownedChest() + R"({"do": "tap", "control": "UIActivitySprite"},
      {"do": "wait", "control": "ContinueBtn", "within": 15}, {"do": "wait", "seconds": 1.5},
      {"do": "check", "currency": "Coins", "exactly": 300, "name": "nothing paid before continue"},
      {"do": "tap", "control": "ContinueBtn"}, {"do": "wait", "seconds": 3},
      {"do": "check", "currency": "Coins", "exactly": 350, "name": "the step's 50 coins, once"}, )" +
                                         std::string(kNoErrors) + "]",
                 output),
            0)
      << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

}  // namespace
