/*
 * Checks the plant reproduction manager both as a table that answers lookups and steers loot, and
 * as a listener that turns retired board pieces into coins. The first fixture loads six rows and
 * calls the manager directly. The second puts pieces on a board, raises the player's level by
 * adding experience, broadcasts an event, and reads back the tiles and their save records. Both
 * reach the manager through Instance() and feed it tables written as JSON text. The expected
 * results depend on the player's level, the codex contents and the order of rows and loot entries.
 */
#include "game/board/PiecesReproductionManager.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/BoardRun.h"
#include "game/board/testing/MapTables.h"
#include "game/board/testing/TestCodex.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"

namespace {

using K = Define::PieceType;
using board::testing::BoardRun;

// The ReproductionId is PR_B5 whatever the Uid is. A test that gets PR_A5 for the PR_A4 row
// therefore shows that the produce id comes from the plant's line and not from this field.
std::string Row(const std::string& uid, int endLevel, int limit = 0) {
  return R"({"Uid": ")" + uid + R"(", "Delay": 300, "Limit": )" + std::to_string(limit) +
         R"(, "StepReward": {"Currency": "Coins", "Amount": 2}, "ReproductionId": "PR_B5",)" +
         R"( "ReproductionRange": {"Min": 1, "Max": 2}, "Obstacle": "OB_PR_B", "EndLevel": )" +
         std::to_string(endLevel) + "}";
}

// Rows in the order the retirement walks them: two rows name line B, one never retires, one is no plant, and one
// names a letter of no plant line (line A).
std::string Rows() {
  // The limits 4, 5 and 6 differ, so a plant that took its harvests from another row would show
  // it.
  return "[" + Row("PR_A4", 3, 4) + "," + Row("PR_B4", 12, 5) + "," + Row("PR_C4", 0, 6) + "," + Row("PR_B2", 2) +
         "," + Row("Tree", 1) + "," + Row("PR_Z4", 1) + "]";
}

board::TableReader Tables(std::string rows = Rows()) {
  return board::testing::MapTables({{"PiecesReproduction", std::move(rows)}});
}

// A codex holding characters B, C and D, with the next character and the recorded decorations.
board::testing::CodexContents CodexOf(std::string next, std::set<std::string> recorded) {
  // An empty next becomes nullopt, the state in which every character has been found.
  return {.characters = {"NPC_B", "NPC_C", "NPC_D"},
          .decorations = {recorded.begin(), recorded.end()},
          .next = next.empty() ? std::nullopt : std::optional<std::string>(next)};
}

// The App member is built before SetUp runs, so the managers are asked for while an App exists.
// SetUp loads the same six rows before each test, so a test may load another table without
// touching the next one.
class ReproductionTable : public ::testing::Test {
 protected:
  void SetUp() override {
    PieceTypesManager::Instance()->Init();
    manager = PiecesReproductionManager::Instance();
    manager->Init(Tables());
  }
  engine::App app;
  PiecesReproductionManager* manager = nullptr;
};

TEST_F(ReproductionTable, RowsAreFoundByPlantIdAndGiveNewPlantsTheirHarvests) {
  ASSERT_EQ(manager->pieces().size(), 6u);
  // The assertion ends the test on a missing row, because the lines below dereference the result.
  ASSERT_TRUE(manager->GetReproductionObject("PR_B4"));
  EXPECT_EQ(manager->GetReproductionObject("PR_B4")->EndLevel, 12);
  EXPECT_EQ(manager->GetReproductionObject("PR_B4")->StepReward.Amount, 2);
  EXPECT_EQ(manager->GetReproductionObject("PR_B4")->ReproductionRange.Max, 2);
  // Lookup is by exact id: rows PR_B2 and PR_B4 do not answer for PR_B3.
  EXPECT_FALSE(manager->GetReproductionObject("PR_B3"));

  EXPECT_EQ(Plant(Define::PlantType::B, 4).curLimit, 5) << "a mature plant starts with its row's harvests";
  EXPECT_EQ(Plant(Define::PlantType::C, 4).curLimit, 6);
  EXPECT_EQ(Plant(Define::PlantType::D, 4).curLimit, 0) << "no row, no harvests";
  // Line B has a row with 5 harvests, but it belongs to level 4, so a level 3 plant gets none.
  EXPECT_EQ(Plant(Define::PlantType::B, 3).curLimit, 0);
}

TEST_F(ReproductionTable, AMissingOrBadTableFailsWithItsNameAndKeepsTheRowsRead) {
  // The first reader has no such table at all, the second has one whose JSON breaks off.
  for (const board::TableReader& bad : {board::testing::MapTables({}), Tables("[{")}) {
    try {
      manager->Init(bad);
      ADD_FAILURE() << "a table that does not read must fail the loading step";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("PiecesReproduction"), std::string::npos) << e.what();
    }
    // These are the six rows from SetUp, so Init must not drop its old rows until the new ones
    // have been read.
    EXPECT_EQ(manager->pieces().size(), 6u);
  }
}

TEST_F(ReproductionTable, TheShippedTableHasOneRowPerPlantLineOfTheBoard) {
  // Init replaces the fixture's rows, so the checks below see the shipped ones only.
  manager->Init(board::testing::MapTables({{"PiecesReproduction", economy_testing::ContentTable("PiecesReproduction")}}));
  std::set<std::string> lines;
  for (const PiecesReproductionObject& row : manager->pieces()) {
    const board::PieceInfo info = board::GetPieceInfo(row.Uid);
    EXPECT_EQ(info.pieceType, K::PLANT) << row.Uid;
    EXPECT_EQ(row.ReproductionId, Plant::GetObid(info.plantType, 5)) << row.Uid;
    // The character at position 3 is the line's letter: PR_B4 gives B, and so the obstacle
    // OB_PR_B.
    EXPECT_EQ(row.Obstacle, "OB_PR_" + row.Uid.substr(3, 1)) << row.Uid;
    EXPECT_GT(row.Limit, 0) << row.Uid;
    EXPECT_GT(row.Delay, 0) << row.Uid;
    EXPECT_LE(row.ReproductionRange.Min, row.ReproductionRange.Max) << row.Uid;
    // End level 0 means the line never retires; another value above the top level could never be
    // reached.
    EXPECT_TRUE(row.EndLevel == 0 || row.EndLevel <= LevelManager::kMaxLevel) << row.Uid;
    EXPECT_TRUE(lines.insert(row.Uid.substr(3, 1)).second) << "line of " << row.Uid << " twice";
  }
  // The lines the board itself knows, A to M inclusive, leaving out those whose highest level is
  // 0. Comparing the two sets catches a line without a row as well as a row without a line.
  std::set<std::string> boardLines;
  for (auto t = static_cast<int>(Define::PlantType::A); t <= static_cast<int>(Define::PlantType::M); ++t)
    if (Plant::GetMaxLevel(static_cast<Define::PlantType>(t)) > 0)
      boardLines.insert(Plant::GetObid(static_cast<Define::PlantType>(t), 1).substr(3, 1));
  EXPECT_EQ(lines, boardLines);
}

TEST_F(ReproductionTable, RetiredProduceFollowsThePlayersLevelInTableOrder) {
  LevelManager* levels = LevelManager::Instance();
  levels->LoadFrom(economy_testing::ContentTable("Level"));
  struct Case {
    int level;
    // One entry for each retired row, repeats included: at level 12 both PR_B4 and PR_B2 give
    // PR_B5. The row that is no plant gives nothing, although its end level is 1.
    std::vector<std::string> produce;
  };
  // Rows: A at 3, B at 12, C never, B again at 2, a row that is no plant, and a letter of no line (A) at 1.
  const std::vector<Case> cases = {
      {1, {"PR_A5"}},
      {2, {"PR_B5", "PR_A5"}},
      {3, {"PR_A5", "PR_B5", "PR_A5"}},
      {11, {"PR_A5", "PR_B5", "PR_A5"}},
      {12, {"PR_A5", "PR_B5", "PR_B5", "PR_A5"}},
      {LevelManager::kMaxLevel, {"PR_A5", "PR_B5", "PR_B5", "PR_A5"}},
  };
  // Shared by all cases, which therefore have to be listed by rising level: experience only grows
  // here.
  int exp = 0;
  // Experience rises one point at a time so that the wanted level is met on the way. The cap ends
  // the search if the level never comes, and the assertion then reports it.
  for (const Case& c : cases) {
    while (levels->GetUserLevel() < c.level && exp < 10'000'000) levels->SetLevelData(++exp);
    ASSERT_EQ(levels->GetUserLevel(), c.level);
    EXPECT_EQ(manager->GetOrderPriceRecover(), c.produce) << "level " << c.level;
  }
}

// ---- Decoration loot ------------------------------------------------------------------------------------------

struct LootCase {
  const char* what;
  std::string next;                // the codex's next character; empty: every character found
  std::set<std::string> recorded;  // decorations the codex holds
  // Entries are compared in walk order, so a case fixes positions as well as amounts.
  LootTable in, out;
};

// Two steps explain the results. A decoration of another character moves to the next character at
// the same level, and an entry of that character then drops to its lowest level that is neither
// recorded nor in the loot. With no next character left, level 1 becomes Soft1, levels 2 and 3
// Soft2, and level 6 Soft3.
TEST_F(ReproductionTable, DecorationLootIsSteeredTowardTheNextCharacterOrIntoCoins) {
  // With all six levels recorded there is no missing level to drop to, so these cases show the
  // redirect alone.
  const std::set<std::string> allOfC = {"NPC_C1", "NPC_C2", "NPC_C3", "NPC_C4", "NPC_C5", "NPC_C6"};
  // In the passed-over case NPC_C3 skips NPC_C1, which is in the loot, and becomes NPC_C2 at the
  // end. NPC_C4 then finds NPC_C1 and NPC_C2 present and NPC_C3 in the table as it stood, so it
  // stays.
  const std::vector<LootCase> cases = {
      {"two characters land on one id of the next, which then takes its missing first level", "NPC_C", {},
       {{"NPC_B2", 1}, {"NPC_D2", 2}}, {{"NPC_C1", 3}}},
      {"with the first level recorded the redirected entry stays", "NPC_C", {"NPC_C1"},
       {{"NPC_B2", 1}, {"NPC_D2", 2}}, {{"NPC_C2", 3}}},
      {"a redirect adds to an entry already there; the other ids keep their places", "NPC_C", allOfC,
       {{"Soft1", 1}, {"NPC_C2", 1}, {"A1", 2}, {"NPC_B2", 2}}, {{"Soft1", 1}, {"NPC_C2", 3}, {"A1", 2}}},
      {"a redirected id that is new goes last", "NPC_C", allOfC, {{"NPC_B3", 1}, {"A1", 2}},
       {{"A1", 2}, {"NPC_C3", 1}}},
      {"a lower level in the table as it stood, or just added, is passed over", "NPC_C", {},
       {{"NPC_C1", 1}, {"NPC_C3", 2}, {"NPC_C4", 1}}, {{"NPC_C1", 1}, {"NPC_C4", 1}, {"NPC_C2", 2}}},
      {"a first level stays itself", "NPC_C", {}, {{"NPC_C1", 4}}, {{"NPC_C1", 4}}},
      {"every character found: coins by level, adding up", "", {},
       {{"NPC_C1", 2}, {"NPC_C6", 1}, {"Soft1", 1}}, {{"Soft1", 3}, {"Soft3", 1}}},
      {"every character found: levels 2 and 3 are the middle coin", "", {}, {{"NPC_B2", 1}, {"NPC_D3", 2}},
       {{"Soft2", 3}}},
      {"no decorations: unchanged", "NPC_C", {}, {{"Soft1", 2}, {"NPC_C", 1}, {"PR_A1", 1}},
       {{"Soft1", 2}, {"NPC_C", 1}, {"PR_A1", 1}}},
      {"a next character that names none leaves the loot alone", "Worker1", {}, {{"NPC_B2", 1}},
       {{"NPC_B2", 1}}},
  };
  board::testing::CodexContents codex;
  // The codex is filled once and each case assigns to the same object, so the object is read live
  // and has to outlive the loop.
  board::testing::FillCodex(codex);
  for (const LootCase& c : cases) {
    codex = CodexOf(c.next, c.recorded);
    LootTable loots = c.in;
    LootTable& back = manager->GetObidByCharacterId(loots);
    // The loot is edited in place and the same table is handed back, not a copy.
    EXPECT_EQ(&back, &loots) << c.what;
    // Vectors make the comparison cover the order of the entries too.
    EXPECT_EQ(std::vector(loots.begin(), loots.end()), std::vector(c.out.begin(), c.out.end())) << c.what;
  }
}

TEST_F(ReproductionTable, WithoutACodexDecorationLootIsLeftAsItIs) {
  const LootTable in = {{"NPC_B2", 1}, {"NPC_C6", 1}};
  LootTable loots = in;
  EXPECT_EQ(manager->GetObidByCharacterId(loots), in) << "no codex: nothing to ask, so no coins either";
}

// A new player's codex has found no character yet; its loot still leads to the first one.
TEST_F(ReproductionTable, ACodexThatHasFoundNoCharacterYetStillSteersTheLoot) {
  // NPC_B2 becomes NPC_C2 and goes behind NPC_C6. NPC_C6 is therefore met first and takes the
  // missing NPC_C1, after which NPC_C2 has no lower level to take and stays.
  board::testing::SetNextCharacter("NPC_C");
  LootTable loots = {{"NPC_B2", 1}, {"NPC_C6", 1}};
  manager->GetObidByCharacterId(loots);
  const LootTable out = {{"NPC_C2", 1}, {"NPC_C1", 1}};
  EXPECT_EQ(std::vector(loots.begin(), loots.end()), std::vector(out.begin(), out.end()));
}

// ---- Retiring pieces on the board -----------------------------------------------------------------------------

class Retirement : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = PiecesReproductionManager::Instance();
    // One line that ends at 12, one that never ends, and a row that is no plant.
    manager->Init(Tables("[" + Row("PR_B4", 12, 5) + "," + Row("PR_C4", 0, 6) + "," + Row("Tree", 1) + "]"));
    destroys = GameEvent::PIECE_DESTROY.AddListener([this] { ++destroyed; });
  }
  // The listener captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { GameEvent::PIECE_DESTROY.RemoveListener(destroys); }

  void ReachLevel(int level) {
    LevelManager* levels = LevelManager::Instance();
    while (levels->GetUserLevel() < level && exp < 1'000'000) levels->SetLevelData(++exp);
    ASSERT_EQ(levels->GetUserLevel(), level);
  }
  BoardPiece* ViewAt(int x, int y) const { return board.map->GetPieceByGrass(board.At(x, y)); }
  // An empty string stands for a tile without a piece.
  std::string At(int x, int y) const {
    BoardPiece* view = ViewAt(x, y);
    return view ? BoardRun::Obid(view) : std::string();
  }
  // Needs the view of an occupied tile, since the model is dereferenced without a check.
  MergeObject& Model(BoardPiece* view) const { return *BoardRun::Of(view).data; }
  // The pieces on these tiles, and whether each one's saved record names it.
  std::vector<std::string> Board(const std::vector<std::pair<int, int>>& tiles) const {
    std::vector<std::string> out;
    for (const auto& [x, y] : tiles) {
      out.push_back(At(x, y));
      if (BoardPiece* view = ViewAt(x, y)) {
        // The record is found through the model's index, so a coin that replaced a plant must have
        // a matching record of its own.
        const PieceSaveData* saved = DataMap::Instance()->GetPieceByIndex(Model(view).objectIndex);
        EXPECT_TRUE(saved && saved->obid == out.back()) << "the save of (" << x << ", " << y << ")";
      }
    }
    return out;
  }

  BoardRun board;
  PiecesReproductionManager* manager = nullptr;
  PubSub::Token destroys{};
  int destroyed = 0;
  // Carries over between ReachLevel calls, so one test has to ask for its levels in rising order.
  int exp = 0;
};

TEST_F(Retirement, APlantLineTurnsIntoCoinsOnItsOwnTilesFromItsEndLevel) {
  const std::vector<std::pair<int, int>> line = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}};
  for (const auto& [obid, x, y] : std::vector<std::tuple<std::string, int, int>>{
           {"PR_B1", 0, 0}, {"PR_B2", 1, 0}, {"PR_B3", 2, 0}, {"PR_B4", 3, 0}, {"PR_B4", 4, 0}, {"PR_B5", 0, 1},
           {"PR_C1", 1, 1}, {"PR_C4", 2, 1}, {"PR_A1", 3, 1}})
    ASSERT_TRUE(board.Put(obid, x, y)) << obid;
  ASSERT_EQ(dynamic_cast<Plant&>(Model(ViewAt(3, 0))).curLimit, 5);
  // Two PR_B4 plants now differ only in the harvests left, 5 and 0, which decides between Soft3
  // and Soft2.
  dynamic_cast<Plant&>(Model(ViewAt(4, 0))).curLimit = 0;  // harvested out
  // Taken now, because the piece behind this view is gone after the retirement.
  const int retiredIndex = Model(ViewAt(0, 0)).objectIndex;
  const std::vector<std::pair<int, int>> others = {{1, 1}, {2, 1}, {3, 1}};

  // One level below the end level of line B, so the broadcast must change nothing.
  ReachLevel(11);
  GameEvent::PLANT_RECOVER.Broadcast();
  EXPECT_EQ(Board(line), (std::vector<std::string>{"PR_B1", "PR_B2", "PR_B3", "PR_B4", "PR_B4", "PR_B5"}));
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(manager->GetOrderPriceRecover().empty());

  ReachLevel(12);
  GameEvent::PLANT_RECOVER.Broadcast();
  // Level 1 gives Soft1, levels 2 and 3 give Soft2, and the produce PR_B5 gives only Soft1.
  EXPECT_EQ(Board(line), (std::vector<std::string>{"Soft1", "Soft2", "Soft2", "Soft3", "Soft2", "Soft1"}))
      << "a mature plant is worth the top coin only while it still has harvests";
  EXPECT_EQ(Board(others), (std::vector<std::string>{"PR_C1", "PR_C4", "PR_A1"})) << "other lines stay";
  EXPECT_EQ(destroyed, 6);
  EXPECT_FALSE(DataMap::Instance()->GetPieceByIndex(retiredIndex)) << "a retired piece leaves the save";
  EXPECT_EQ(manager->GetOrderPriceRecover(), std::vector<std::string>{"PR_B5"});

  GameEvent::PLANT_RECOVER.Broadcast();
  EXPECT_EQ(destroyed, 6) << "retiring again finds nothing";
  EXPECT_EQ(Board(line), (std::vector<std::string>{"Soft1", "Soft2", "Soft2", "Soft3", "Soft2", "Soft1"}));

  // If end level 0 were compared like any other, line C would retire here at the latest.
  ReachLevel(LevelManager::kMaxLevel);
  GameEvent::GAME_START.Broadcast();
  EXPECT_EQ(Board(others), (std::vector<std::string>{"PR_C1", "PR_C4", "PR_A1"})) << "end level 0 is never";
  EXPECT_EQ(destroyed, 6);
}

TEST_F(Retirement, ATileWhoseViewIsOfAnotherKindIsLeftAlone) {
  ASSERT_TRUE(board.Put("PR_B1", 0, 0));
  ASSERT_TRUE(board.Put("NPC_C1", 1, 0));
  // The ids still name a plant and a decoration, and the level and codex below make both due. Only
  // the changed type keeps them on the board.
  Model(ViewAt(0, 0)).type = K::BUILDING;
  Model(ViewAt(1, 0)).type = K::BUILDING;
  static const board::testing::CodexContents codex{.characters = {"NPC_C"}};
  board::testing::FillCodex(codex);
  ReachLevel(12);
  GameEvent::GAME_START.Broadcast();
  EXPECT_EQ(At(0, 0), "PR_B1");
  EXPECT_EQ(At(1, 0), "NPC_C1");
  EXPECT_EQ(destroyed, 0);
}

TEST_F(Retirement, DecorationsOfTheCodexCharactersTurnIntoCoinsByLevel) {
  const std::vector<std::pair<int, int>> tiles = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}};
  for (const auto& [obid, x, y] : std::vector<std::tuple<std::string, int, int>>{
           {"NPC_C1", 0, 0}, {"NPC_C3", 1, 0}, {"NPC_C5", 2, 0}, {"NPC_D2", 3, 0}, {"NPC_B2", 4, 0}, {"NPC_C", 0, 1}})
    ASSERT_TRUE(board.Put(obid, x, y)) << obid;
  const std::vector<std::string> before = {"NPC_C1", "NPC_C3", "NPC_C5", "NPC_D2", "NPC_B2", "NPC_C"};

  GameEvent::NPC_RECOVER.Broadcast();
  EXPECT_EQ(Board(tiles), before) << "without a codex nothing is retired";

  // Only NPC_C can match a decoration here. NPC_D2 and NPC_B2 stay because their characters are
  // not in the codex.
  board::testing::CodexContents codex{.characters = {"Worker1", "NPC_C", "NPC_Z", "NPC_"}};
  board::testing::FillCodex(codex);
  GameEvent::NPC_RECOVER.Broadcast();
  EXPECT_EQ(Board(tiles), (std::vector<std::string>{"Soft1", "Soft2", "Soft3", "NPC_D2", "NPC_B2", "NPC_C"}))
      << "ids that name no character are passed over; the character itself stays";
  EXPECT_EQ(destroyed, 3);

  // The codex is not filled again: the change to the same object is enough for the next event to
  // see it.
  codex.characters.push_back("NPC_B");
  GameEvent::GAME_START.Broadcast();
  // Only NPC_B2 is newly due, so the count of destroyed pieces goes from 3 to 4.
  EXPECT_EQ(Board(tiles), (std::vector<std::string>{"Soft1", "Soft2", "Soft3", "NPC_D2", "Soft2", "NPC_C"}));
  EXPECT_EQ(destroyed, 4) << "what was retired before is coins and stays so";
}

}  // namespace
