// Scripted sessions on the main island restored from a fixture save with a piece of every kind and state on cleared
// tiles (app/testdata/EveryKindBoard.json: its clock fields are seconds before the run): the pieces stand where the
// save puts them and are drawn over their tiles; a script's fingers and checks pass or fail with the check's text;
// the saved board's hash is printed.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include <regex>
#include <string>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUserSave.h"
#include "game/quests/DataQuest.h"

namespace {

// The panel manager reports the panels of subsystems not yet in the game; anything else is a fault.

struct Placed {
  const char* obid;
  int x, y;  // its tile (a 2x2 piece: the lower-right one)
};
// The fixture's pieces by the board tile of their grass index.
constexpr Placed kPlaced[] = {
    {"MN_A", 3, 7},      {"AM", 5, 7},       {"A3", 3, 8},         {"NPC_A", 3, 9},     {"NPC_B2", 4, 8},
    {"PR_A2", 4, 9},     {"Soft3", 5, 8},    {"Mana2", 6, 7},      {"OB2_A", 4, 10},    {"CH1_A", 5, 9},
    {"HL1_A", 5, 10},    {"SK2_PR", 6, 9},   {"Boost_CR2", 7, 8},  {"Boost_WR2", 6, 10},
    {"PR_A4", 6, 8},     // growing its next harvest
    {"PR_A4", 7, 9},     // withered
    {"PR_A4", 7, 10},    // ripe
    {"A4", 2, 9},        // its build under way by the red worker
    {"MN_B", 3, 11},     // built by the red worker
    {"RC_A", 6, 11},     {"Hard1", 7, 11},
    {"OB3_A", 7, 6},     // its last cut under way
    {"Worker1", 2, 8},   // the red worker
    {"NPC_B", 7, 7},     // with a cooked order (app/testdata/EveryKindRecords.json)
    {"CH_Free", 0, 11},  {"Boost_CR", 1, 11}};

// The open ground of the fixture (the first area cleared), where the monkey's fingers go.
std::vector<std::pair<int, int>> OpenGround() {
  std::vector<std::pair<int, int>> tiles;
  for (int y = 6; y <= 11; ++y)
    for (int x = y >= 9 ? 0 : 2; x <= 7; ++x) tiles.emplace_back(x, y);
  return tiles;
}

class IslandSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    board_ = script::BoardSaveAt(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"),
                                 static_cast<int>(std::time(nullptr)));
    DataMapSave board;
    engine::json::FromText(board_, board);
    ASSERT_EQ(board.pieces.size(), std::size(kPlaced));
    SeedRecords({{DataMap::kKey, board_}});
  }

  int Play(const std::string& script, std::string& output, const std::string& screenshot = {}) const {
    return RunCapturing(Args(3000, screenshot, WriteFile("script.json", script).string()), output);
  }

  static std::string PieceChecks() {
    std::string steps;
    for (const Placed& p : kPlaced)
      steps += R"({"do": "check", "piece": ")" + std::string(p.obid) + R"(", "tile": [)" + std::to_string(p.x) +
               ", " + std::to_string(p.y) + "]},";
    return steps;
  }

  std::string board_;  // the fixture's board save, its clock fields made absolute
};

TEST_F(IslandSession, EveryKindStandsOnItsTileAndIsDrawnOverTheGround) {
  // The camera over a tile showing 1200 units in 1920 pixels, so a tile is 204.8 pixels apart: the board's zoom is
  // tuned on a 16:9 landscape screen, so on the portrait screen that is size 600 × (9/16)². The portrait picture is
  // five tiles wide: one over (5, 9) frames the pieces east of column 3, one over (1, 9) the others.
  constexpr int kCentreY = 9;
  for (const int centreX : {5, 1}) {
    SCOPED_TRACE("the camera over column " + std::to_string(centreX));
    const std::string look = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [)" + std::to_string(centreX) +
                             ", " + std::to_string(kCentreY) + R"(], "size": 189.84375}, {"do": "wait", "frames": 60}, )";
    const std::string shot = data_.string() + ".png", empty = data_.string() + "-empty.png";
    SeedRecords({{DataMap::kKey, board_}});
    std::string output;
    ASSERT_EQ(Play(look + PieceChecks() + kNoErrors + "]", output, shot), 0) << output;
    const std::string log = ReadFile(data_ / "Log/output_log.txt");
    EXPECT_EQ(log.find("dropped a saved piece that does not fit here"), std::string::npos) << "every fixture id is a piece:\n" << log;

    // The same island without its pieces, for comparison: the same screen, so not the later session that would
    // tell the story the first run left unread.
    SeedRecords({{DataMap::kKey, engine::json::ToText(DataMapSave{})}, {DataQuest::UnannouncedSaveName, "{\"quests\":[]}"}});
    ASSERT_EQ(Play(look + R"({"do": "wait", "frames": 1}])", output, empty), 0) << output;
    auto with = engine::Texture::Load(shot), without = engine::Texture::Load(empty);
    ASSERT_TRUE(with && without);
    ASSERT_EQ(with->width(), without->width());
    constexpr float kPixelsPerUnit = 1920.0f / 1200.0f;
    for (const Placed& p : kPlaced) {
      if ((p.x >= 3) != (centreX == 5)) continue;  // the other picture's
      // A piece stands 45 units below its tile's point; the picture's rows run downwards.
      const int cx = with->width() / 2 + static_cast<int>((p.x - centreX) * 128 * kPixelsPerUnit);
      const int cy = with->height() / 2 + static_cast<int>(((p.y - kCentreY) * 128 + 45) * kPixelsPerUnit);
      int differing = 0, n = 0;
      for (int y = cy - 24; y < cy + 24; y += 2)
        for (int x = cx - 24; x < cx + 24; x += 2, ++n) {
          const engine::Color a = with->GetPixel(x, y), b = without->GetPixel(x, y);
          differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
        }
      EXPECT_GT(differing, n / 2) << p.obid << " on " << p.x << "," << p.y << " shows over its tile at " << cx << ","
                                  << cy;
    }
  }
}

TEST_F(IslandSession, AScriptThatTapsAndPansPassesAndPrintsTheBoardsHash) {
  std::string output;
  const int rc = Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 1},
      {"do": "tap", "tile": [3, 8]}, {"do": "wait", "frames": 40},
      {"do": "down", "tile": [1, 9]}, {"do": "move", "x": 500, "y": 900}, {"do": "move", "x": 560, "y": 1000},
      {"do": "up"}, {"do": "wait", "frames": 10},
      {"do": "check", "piece": "A3", "tile": [3, 8]}, {"do": "check", "currency": "Coins", "atLeast": 0},
      )" + kNoErrors + "]",
                      output);
  EXPECT_EQ(rc, 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  std::smatch hash;
  ASSERT_TRUE(std::regex_search(output, hash, std::regex("board hash: ([0-9a-f]{32})"))) << output;

  // The same session again from the board it saved: the same board, the same hash.
  std::string again;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "check", "piece": "A3", "tile": [3, 8]}])", again), 0)
      << again;
  EXPECT_NE(again.find("board hash: " + hash[1].str()), std::string::npos) << again;
}

// The fixture's A3 waits for its 60 s build: a tap offers it, the start button takes a worker, the timer bubble
// counts it down over the board, and the building is built once its time has passed (game time, manual clock).
TEST_F(IslandSession, ABuildStartedWithAWorkerFinishesAfterItsTime) {
  const std::string start = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [3, 8], "size": 500},
      {"do": "wait", "frames": 30}, {"do": "check", "build": "waits", "tile": [3, 8]},
      {"do": "tap", "tile": [3, 8]}, {"do": "wait", "control": "BuidlingBtn"}, {"do": "tap", "control": "BuidlingBtn"},
      {"do": "wait", "frames": 30}, {"do": "check", "build": "running", "tile": [3, 8]}, )";
  std::string output;
  const std::string whole = start + R"({"do": "wait", "seconds": 29}, {"do": "check", "build": "running", "tile": [3, 8]},
      {"do": "wait", "seconds": 32}, {"do": "check", "build": "built", "tile": [3, 8]},
      {"do": "check", "piece": "A3", "tile": [3, 8]}, )" + kNoErrors + "]";
  ASSERT_EQ(RunCapturing(Args(8000, {}, WriteFile("script.json", whole).string()), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;

  // Mid-build, the picture shows the grey building with its timer bubble over it.
  SeedRecords({{DataMap::kKey, board_}});
  const std::string shot = data_.string() + "-building.png";
  ASSERT_EQ(Play(start + R"({"do": "wait", "seconds": 5}, )" + kNoErrors + "]", output, shot), 0) << output;
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  // The bubble's dark back stands 15 units under the piece's point, left of the middle (camera size 500).
  int dark = 0;
  const int cx = picture->width() / 2, cy = picture->height() / 2;
  for (int y = cy - 120; y < cy + 120; y += 4)
    for (int x = cx - 200; x < cx + 200; x += 4) {
      const engine::Color c = picture->GetPixel(x, y);
      dark += c.r < 0.25f && c.g < 0.2f && c.b < 0.15f;
    }
  EXPECT_GT(dark, 40) << "the timer bubble shows near the building";
}

// The fixture's OB2_A needs two cuts: a tap offers the first (2 s), its loot goes onto the board with a tap, the
// second cut counts down its step's 40 s, and the tap on its loot clears the obstacle from its tile.
TEST_F(IslandSession, AnObstacleIsClearedInItsTwoCuts) {
  const std::string open = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [4, 10], "size": 500},
      {"do": "wait", "frames": 30}, {"do": "tap", "tile": [4, 10]}, {"do": "wait", "control": "ClickBtn"}, )";
  const std::string whole = open + R"({"do": "tap", "control": "ClickBtn"}, {"do": "wait", "seconds": 3},
      {"do": "check", "piece": "OB2_A", "tile": [4, 10]}, {"do": "tap", "tile": [4, 10]}, {"do": "wait", "frames": 30},
      {"do": "tap", "tile": [4, 10]}, {"do": "wait", "control": "ClickBtn"}, {"do": "tap", "control": "ClickBtn"},
      {"do": "wait", "seconds": 20}, {"do": "check", "piece": "OB2_A", "tile": [4, 10]},
      {"do": "wait", "seconds": 22}, {"do": "tap", "tile": [4, 10]}, {"do": "wait", "seconds": 1},
      {"do": "check", "piece": "OB2_A", "tile": [4, 10], "gone": true}, )" + kNoErrors + "]";
  std::string output;
  ASSERT_EQ(RunCapturing(Args(8000, {}, WriteFile("script.json", whole).string()), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;

  // The cut bubble over the obstacle: its light frame above the piece's point, with the green start button.
  SeedRecords({{DataMap::kKey, board_}});
  const std::string shot = data_.string() + "-cut.png";
  ASSERT_EQ(Play(open + R"({"do": "wait", "frames": 40}, )" + kNoErrors + "]", output, shot), 0) << output;
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  int frame = 0, button = 0;
  const int cx = picture->width() / 2, cy = picture->height() / 2;
  for (int y = cy - 500; y < cy; y += 4)
    for (int x = cx - 200; x < cx + 200; x += 4) {
      const engine::Color c = picture->GetPixel(x, y);
      frame += c.r > 0.95f && c.g > 0.92f && c.b > 0.85f && c.b < 0.95f;
      button += std::abs(c.r - 0.30f) + std::abs(c.g - 0.70f) + std::abs(c.b - 0.28f) < 0.08f;
    }
  EXPECT_GT(frame, 100) << "the bubble's frame stands above the obstacle";
  EXPECT_GT(button, 40) << "with its start button";
  std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
  std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / "ObstacleCutBubble.png",
                             std::filesystem::copy_options::overwrite_existing);
}

// A finger held on the plant opens the bubble of its merge chain (the catalogue's line while the game has no codex):
// its cells are named by the levels' ids and can be pressed; lifting the finger closes it again.
TEST_F(IslandSession, ALongPressOnAPieceShowsItsMergeChain) {
  std::string output;
  const int rc = Play(R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [4, 9], "size": 600},
      {"do": "wait", "frames": 30}, {"do": "down", "tile": [4, 9]}, {"do": "wait", "seconds": 1.3},
      {"do": "wait", "control": "PR_A1", "within": 2, "name": "the chain's first level"},
      {"do": "wait", "control": "PR_A2", "within": 1, "name": "the pressed level"},
      {"do": "wait", "control": "PR_A3", "within": 1, "name": "the next level"},
      {"do": "up"}, {"do": "wait", "seconds": 1},
      {"do": "check", "piece": "PR_A2", "tile": [4, 9]}, )" + kNoErrors + "]",
                      output);
  EXPECT_EQ(rc, 0) << output;
}

// Kept as screenshots/RewardShip.png: a saved ship that was never placed floats over the middle of the board with
// the icons of its three kinds of loot.
TEST_F(IslandSession, ASavedRewardShipFloatsOverTheBoard) {
  DataShip::ShipDataSave ships;
  DataShip::ShipData ship;
  ship.shipIndex = 1;
  ship.loots["PR_A1"] = 2;
  ship.loots["Mana2"] = 1;
  ship.loots["A1"] = 1;
  ships.shipIndex = 1;
  ships.shipList[1] = ship;
  // Past the first dialogue, which would dim the picture.
  SeedRecords({{DataShip::kKey, engine::json::ToText(ships)},
               {DataQuest::SaveName, R"({"questList": [{"questId": "2_ClearFog", "targetValue": 1}]})"}});
  const std::string shot = data_.string() + "-ship.png";
  std::string output;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "frames": 30}, )" + kNoErrors + "]", output, shot), 0)
      << output;
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  // The hull's brown, near the middle of the screen where an unplaced ship is put.
  int hull = 0;
  const int w = picture->width(), h = picture->height();
  for (int y = h / 4; y < h * 3 / 4; y += 2)
    for (int x = w / 4; x < w * 3 / 4; x += 2) {
      const engine::Color c = picture->GetPixel(x, y);
      hull += std::abs(c.r - 0.55f) + std::abs(c.g - 0.33f) + std::abs(c.b - 0.18f) < 0.06f;
    }
  EXPECT_GT(hull, 200) << "the ship is drawn";
  std::filesystem::create_directories(std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots");
  std::filesystem::copy_file(shot, std::filesystem::path(TEST_OUTPUT_DIR) / "screenshots" / "RewardShip.png",
                             std::filesystem::copy_options::overwrite_existing);
}

// The fixture holds a cut under way, which holds one of a new player's two workers (its builds under way are the
// red worker's): from the first frame of the board one worker is idle, and the piece and wallet invariants hold.
TEST_F(IslandSession, ANewPlayersIdleWorkersLeaveOutTheTasksTheSavedBoardHasUnderWay) {
  std::string output;
  EXPECT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "check", "invariants": true, "name": "at the start"},
                     {"do": "wait", "frames": 120}, {"do": "check", "invariants": true, "name": "two seconds on"}])",
                 output),
            0)
      << output;
}

TEST_F(IslandSession, AFailingCheckEndsTheRunWithExitCodeOneAndItsText) {
  std::string output;
  EXPECT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "check", "piece": "B1", "tile": [3, 8]},
                     {"do": "check", "noErrors": true}])",
                 output),
            1);
  EXPECT_NE(output.find("script failed: step 2 (check piece B1 on tile 3,8): the tile holds A3"), std::string::npos)
      << output;
  EXPECT_NE(output.find("board hash: "), std::string::npos) << output;
}

TEST_F(IslandSession, AScriptThatDoesNotReadStopsTheAppBeforeItStarts) {
  std::string output;
  EXPECT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "fly"}])", output), 2);
  EXPECT_NE(output.find("script: step 2: unknown action \"fly\""), std::string::npos) << output;
  EXPECT_EQ(RunCapturing(Args(10, {}, (data_ / "missing.json").string()), output), 2);
  EXPECT_NE(output.find("cannot read"), std::string::npos) << output;
}

// A monkey run: seeded random fingers on the every-kind board with its orders, ship and player
// (app/testdata/EveryKindRecords.json): taps and drags mostly on the open ground, presses on whatever button is shown,
// long presses, and taps and pans anywhere. Nothing may break: no crash, no error in the log, the invariants (no
// piece on two tiles, no figure below zero, no more idle workers than the busy ones leave) every 30 frames and at the
// end, and the saved board reads back identically after a restart. The 20,000 frames are played in runs of their
// own seeds, each its own process, so CI runs them side by side.
constexpr int kMonkeyFrames = 20000, kMonkeyRuns = 5;

class IslandMonkey : public IslandSession, public ::testing::WithParamInterface<int> {
 protected:
  void SeedRecordsOfEveryKind() const {
    const engine::json::Json records =
        engine::json::ParseTree(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [key, record] : records.items()) seeded.emplace_back(key, record.dump());
    SeedRecords(seeded);
  }
};

TEST_P(IslandMonkey, BreaksNothingAndItsBoardReadsBackIdentically) {
  SeedRecordsOfEveryKind();
  script::MonkeyOptions monkey;
  monkey.seed = 20261228 + static_cast<unsigned>(GetParam());
  monkey.frames = kMonkeyFrames / kMonkeyRuns;
  monkey.tiles = OpenGround();
  monkey.ignoring = {"module load fail "};
  monkey.watchEvery = 30;
  std::string output;
  // Room for the dialogues the runner reads through and the waits at the end.
  const int cap = monkey.frames * 2 + 2000;
  ASSERT_EQ(RunCapturing(Args(cap, {}, WriteFile("monkey.json", script::MonkeyScript(monkey)).string()), output), 0)
      << output;
  std::smatch hash;
  ASSERT_TRUE(std::regex_search(output, hash, std::regex("board hash: ([0-9a-f]{32})"))) << output;
  // The fingers reach the pieces and the panels they open (beyond the main screen and the first dialogue, which
  // every start opens).
  const std::map<std::string, int> tapped = Tally(output, "pieces tapped");
  std::map<std::string, int> opened = Tally(output, "panels opened");
  for (const char* start : {"UIFrameLogic", "UIStoryLogic", "UITaskNewLogic"}) opened.erase(start);
  EXPECT_GE(tapped.size(), 8u) << output;
  EXPECT_GE(opened.size(), 3u) << output;
  std::printf("%s", output.substr(0, output.find("board hash")).c_str());

  engine::Application::SetPersistentDataPath(data_);
  std::string stored;
  {
    engine::App app;
    stored = engine::PlayerPrefs::GetString(DataMap::kKey);
  }
  engine::PlayerPrefs::Close();
  DataMapSave board;
  ASSERT_NO_THROW(engine::json::FromText(stored, board)) << stored.substr(0, 200);
  EXPECT_FALSE(board.pieces.empty()) << "the pieces are still on the board";

  std::string again;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "wait", "frames": 30}, {"do": "check", "invariants": true}])",
                 again),
            0)
      << again;
  EXPECT_NE(again.find("board hash: " + hash[1].str()), std::string::npos) << "the restart reads the same board";
}

INSTANTIATE_TEST_SUITE_P(Runs, IslandMonkey, ::testing::Range(0, kMonkeyRuns));

// A golden session: three producers in a row on a saved board, a chest and a player three experience points short
// of level 2. Dragging the east producer onto the middle one merges the three into one of the next level on the
// drop tile, whose experience takes the level-up; the chest is then opened. The same script from the same save
// gives the same saved board, and a restart from that save shows the same board. (The saved areas keep the level
// from unlocking a new area, whose chest would roll its contents at random.)
class GoldenSession : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    seed_ = ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "GoldenMergeBoard.json");
    DataUserSave player;
    player.version = 8;
    player.firstLoginTime = player.lastLoginTime = player.resetDataTime = static_cast<int>(std::time(nullptr));
    player.exp = 6;
    player.curEnergy = 78;
    player.curWorker = 2;
    user_ = engine::json::ToText(player);
    Seed();
  }
  void Seed() const { SeedRecords({{DataMap::kKey, seed_}, {"DataUserSave", user_}}); }
  int Play(const std::string& script, std::string& output) const {
    return RunCapturing(Args(3000, {}, WriteFile("script.json", script).string()), output);
  }
  static std::string Hash(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("board hash: ([0-9a-f]{32})")) ? m[1].str() : std::string();
  }
  std::string seed_, user_;
};

TEST_F(GoldenSession, AMergeALevelUpAndAChestGiveTheSameSavedBoardEveryTimeAndAfterARestart) {
  // The camera centres tile (4, 9); the last small move lets the hover check see the piece over that tile.
  const std::string merge = R"([{"do": "wait", "for": "board"}, {"do": "look", "tile": [4, 9], "size": 600},
      {"do": "wait", "frames": 10},
      {"do": "down", "tile": [5, 9]}, {"do": "wait", "frames": 3}, {"do": "move", "tile": [5, 8]},
      {"do": "wait", "frames": 3}, {"do": "move", "tile": [4, 8]}, {"do": "wait", "frames": 3},
      {"do": "move", "tile": [4, 9]}, {"do": "wait", "frames": 5}, {"do": "move", "x": 546, "y": 954},
      {"do": "wait", "frames": 5}, {"do": "up"},
      {"do": "wait", "seconds": 1.5},
      {"do": "check", "piece": "PR_A3", "tile": [4, 9], "name": "the merge's result on the drop tile"},
      {"do": "check", "piece": "A3", "tile": [3, 8], "name": "a bystander stays"},
      {"do": "check", "level": 2, "name": "the merge's experience took the level"},
      {"do": "wait", "control": "ContinueBtn"}, {"do": "wait", "seconds": 1.5},
      {"do": "tap", "control": "ContinueBtn", "name": "take the level-up"}, {"do": "wait", "seconds": 2},
      {"do": "wait", "control": "ContinueBtn", "name": "level 2's new recipe"}, {"do": "wait", "seconds": 1},
      {"do": "tap", "control": "ContinueBtn"}, {"do": "wait", "seconds": 1.5},
      {"do": "check", "currency": "Coins", "atLeast": 60, "name": "the level's rewards"},
      {"do": "tap", "tile": [6, 8], "name": "tap the chest"}, {"do": "wait", "control": "OpenBtn"},
      {"do": "wait", "seconds": 0.5}, {"do": "tap", "control": "OpenBtn", "name": "open the chest"},
      {"do": "wait", "seconds": 2},
      {"do": "check", "piece": "PR_A1", "tile": [5, 8], "name": "the chest's contents around it"},
      {"do": "check", "piece": "Mana2", "tile": [6, 7], "name": "the chest's contents around it"},
      )" + kNoErrors + "]";
  std::string first;
  ASSERT_EQ(Play(merge, first), 0) << first;
  const std::string hash = Hash(first);
  ASSERT_FALSE(hash.empty()) << first;

  // The same session from the same save.
  Seed();
  std::string second;
  ASSERT_EQ(Play(merge, second), 0) << second;
  EXPECT_EQ(Hash(second), hash) << "the same play gives the same saved board";

  // A restart from what the session saved.
  std::string again;
  ASSERT_EQ(Play(R"([{"do": "wait", "for": "board"}, {"do": "check", "piece": "PR_A3", "tile": [4, 9]},
                     {"do": "check", "piece": "A3", "tile": [3, 8]},
                     {"do": "check", "piece": "PR_A1", "tile": [5, 8]}, {"do": "check", "level": 2}])",
                 again),
            0)
      << again;
  EXPECT_EQ(Hash(again), hash) << "the restart reads the same board";
}

// A new player's first minutes on the shipped content (app/testdata/FirstMinutesScript.json): the free first area
// is cleared from its popup, its plants merge, its chest opens, the chest's plants merge on to level 2, the level-up
// is taken, the mana piles are collected and pay for the first mana area, which clears. Nothing is seeded. The quest
// line follows: the fog quest completes and the chest quest comes into play, then the merge quests, the mana
// area's quest and the first order's.
class FirstMinutes : public GameRun {};

TEST_F(FirstMinutes, ANewPlayerMergesOpensTheChestLevelsUpAndClearsTheFirstManaArea) {
  std::string output;
  const std::string script = (std::filesystem::path(APP_TESTDATA_DIR) / "FirstMinutesScript.json").string();
  ASSERT_EQ(RunCapturing(Args(6000, {}, script), output), 0) << output;
  EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

}  // namespace
