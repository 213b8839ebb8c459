/*
 * Runs the piece manager over a small fixed set of tables and checks lookups, loot draws, cut
 * payments, piece creation and level-dependent weights. Each fixture test loads the same tables in
 * SetUp, then changes the inputs the manager asks for: the saved pieces, the codex, the running
 * rush and the scripted random source. Draws are steered by queueing offsets right before a call,
 * so the expected drops depend on the order in which the manager draws. Creation goes to a
 * recording creator that keeps the data it is handed, while the last test uses a real board run in
 * place of saved records.
 */
#include "game/board/PieceManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/PieceRows.h"
#include "game/board/testing/BoardRun.h"
#include "game/board/testing/MapTables.h"
#include "game/board/testing/TestCodex.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameRandom.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GamingData.h"

namespace {

using B = Define::BuildingType;
using K = Define::PieceType;

// Range(min, max) answers min plus the next scripted offset (0 when the script is spent).
class ScriptedRandom final : public RandomSource {
 public:
  // Consumed from the front, one entry per Range call, and added to that call's min. Entries are
  // not checked against max, so a queued value has to lie within the span of the draw it is meant
  // for; 9 fits a total of 10.
  std::deque<int> offsets;
  void InitState(int) override {}
  float Value() override { return 0; }
  int Range(int min, int) override {
    if (offsets.empty()) return min;
    const int r = min + offsets.front();
    offsets.pop_front();
    return r;
  }
};

// Some rows overlap on purpose. OB2_A appears twice, once without an index and once with index 3,
// and exchange level 3 appears with 40 and then 99, so lookups can show which row wins. Several
// tests change a copy of this set.
const board::testing::Tables kTables = {
    {"Pieces", R"([
      {"Uid": "Boost_WR", "Delay": 3600},
      {"Uid": "Soft3", "SpawnResources": {"Currency": "Coins", "Amount": 8}},
      {"Uid": "Soft1", "SpawnResources": {"Currency": "Coins", "Amount": 1}},
      {"Uid": "Mana1", "SpawnResources": {"Currency": "Mana", "Amount": 2}},
      {"Uid": "A2", "CreateRewards": [{"Currency": "Experience", "Amount": 2}, {"Currency": "Coins", "Amount": 1}]}
    ])"},
    {"Obstacles", R"([
      {"Uid": "OB1_A", "PieceAmount": 2, "PieceWeights": [{"Uid": "A1", "Weight": 3}, {"Uid": "Soft1", "Weight": 1}],
       "Price": {"Currency": "Energy", "Amount": 1}, "StepRewards": [{"Currency": "Coins", "Amount": 20},
       {"Currency": "Crystals", "Amount": 3}, {"Currency": "Mana", "Amount": 9}]},
      {"Uid": "OB2_A", "ChestId": "CH1_A", "PieceAmount": 1, "PieceWeights": [{"Uid": "A1", "Weight": 1}],
       "CharactersAmount": {"Min": 1, "Max": 1}, "HoldersAmount": {"Min": 2, "Max": 2},
       "Price": {"Currency": "Energy", "Amount": 4}},
      {"Uid": "OB2_A", "Index": 3, "PieceAmount": 0},
      {"Uid": "HL2_A", "Price": {"Currency": "Energy", "Amount": 7}},
      {"Uid": "OB_PR_B", "ProductionAmount": {"Min": 2, "Max": 2}, "HoldersAmount": {"Min": 1, "Max": 1},
       "Price": {"Currency": "Energy", "Amount": 2}}
    ])"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 0}, {"Weight": 4}, {"Weight": 6}],
                          "ChestWeights": [{"Weight": 5}, {"Weight": 1}]})"},
    {"Castle", R"([{"Uid": "AM_1", "Delay": 60, "PieceAmount": 3, "PieceWeights": [{"Uid": "A1", "Weight": 2}]}])"},
    {"piecesSpawn", R"([{"Uid": "TEMP_CH", "Index": 2, "SpawnPieces": [{"Currency": "Coins", "Amount": 5}]}])"},
    {"EventItemTemp", R"([{"Template": "TEMP_CH", "EventList": [{"eventName": "Order", "PieceList": ["CH3_TR"]},
                          {"eventName": "Chest", "PieceList": ["CH1_TR", "CH2_TR", "CH3_TR"]}]},
                         {"Template": "TEMP_X1", "EventList": [{"eventName": "Chest", "PieceList": ["CH1_A", "CH2_A"]}]}])"},
    {"CastleExchange", R"([{"level": 3, "coin": 40}, {"level": 3, "coin": 99}, {"level": 22, "coin": 7}])"},
};

// The main island's rush is whatever `name` holds when the board asks.
class MainRush final : public Rush::Absent {
 public:
  // Keeps a reference, not a copy, so a test can switch the rush by assigning to its own string
  // after installing the port. That string has to outlive the board's questions; a temporary must
  // not be passed.
  explicit MainRush(const std::string& name) : name_(name) {}
  Progress CurrentProgress() override {
    Progress p;
    p.activityRush = name_;
    return p;
  }

 private:
  const std::string& name_;
};

// Takes the tables by value, so a test can hand in an altered copy and kTables stays the same for
// the other tests.
PieceManager::TableReader Reader(board::testing::Tables tables = kTables) {
  return board::testing::MapTables(std::move(tables));
}

class PieceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PieceTypesManager::Instance()->Init();
    pieces = PieceManager::Instance();
    pieces->LoadData(Reader());
  }
  // A piece saved on the main board; its record's index.
  static int32_t Stand(std::string obid, K kind, bool isBase = false, int level = 0) {
    // Writes straight into the save data and makes no view, which is enough for the rules that ask
    // what stands on the board. The index is raised before use, so a new record does not replace
    // an earlier one, and it is returned so a test can remove the record again.
    DataMapSave& board = DataMap::Instance()->GetDataMap();
    PieceSaveData p;
    p.objectIndex = ++board.objectIndex;
    p.obid = std::move(obid);
    p.dataType = kind;
    p.isBase = isBase;
    p.level = level;
    board.pieces.Set(p.objectIndex, p);
    return p.objectIndex;
  }
  // A built mine unless told its level (0: the site an area brings, not built yet).
  static int32_t StandMine(B line, int level = 1) { return Stand(Mine::GetObid(line), K::MINE, false, level); }

  engine::App app;
  PieceManager* pieces = nullptr;
  std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
  // Must be declared after random, because members are initialised in declaration order and this
  // one is built from it. Destruction runs in reverse, so the scope ends before the source and the
  // app go.
  ScopedRandomSource scoped{random};
};

TEST_F(PieceManagerTest, TablesAreIndexedByTheirKeysWithTheFirstRowWinning) {
  ASSERT_TRUE(pieces->GetPieceById("Boost_WR"));
  EXPECT_EQ(pieces->GetPieceById("Boost_WR")->delay, 3600);
  EXPECT_FALSE(pieces->GetPieceById("Boost_CR"));
  const CurrencyTable* reward = pieces->GetCreateReward("A2");
  ASSERT_TRUE(reward);
  ASSERT_EQ(reward->size(), 2u);
  EXPECT_EQ(reward->begin()->first, Define::Currency::EXP) << "rewards keep the table's order";
  ASSERT_TRUE(pieces->GetCastleById("AM_1"));
  EXPECT_EQ(pieces->GetCastleById("AM_1")->pieceAmount, 3);
  EXPECT_TRUE(pieces->GetCastleById("AM_1")->cost.empty()) << "a row without a price costs nothing";
  EXPECT_EQ(pieces->GetObstacleConfig("OB2_A")->chestId, "CH1_A");
  EXPECT_EQ(pieces->GetObstacleConfig("OB2_A", 3)->pieceAmount, 0) << "the islands find a step by its index";
  EXPECT_FALSE(pieces->GetObstacleConfig("OB2_A", 4));
  // The position in the list stands for the character level, counted from 1: level 1 has weight 0
  // and cannot be drawn, level 2 has 4 and level 3 has 6.
  EXPECT_EQ(pieces->characterLootWeight().at("common"), (std::vector<int32_t>{0, 4, 6}));
  EXPECT_EQ(pieces->GetCharacterLootWeightWithChest(), (std::vector<int32_t>{5, 1}));
}

// Level 3 has two rows and gives 40, not 99. Level 4 has no row and falls back to 1, while level
// 21 has none either but lies above 20 and gives 1095. Level 22 shows that a row beats the high
// fallback. SN_A1 and AM are not plain building ids, so they give 1.
TEST_F(PieceManagerTest, BuildingExchangeValuesComeFromTheFirstRowOrTheFallbacks) {
  EXPECT_EQ(pieces->GetBuildingExchangeByObid("A3"), 40);
  EXPECT_EQ(pieces->GetBuildingExchangeByObid("A4"), 1);
  EXPECT_EQ(pieces->GetBuildingExchangeByObid("L21"), 1095);
  EXPECT_EQ(pieces->GetBuildingExchangeByObid("L22"), 7);
  EXPECT_EQ(pieces->GetBuildingExchangeByObid("SN_A1"), 1);
  EXPECT_EQ(pieces->GetBuildingExchangeByObid("AM"), 1);
}

TEST_F(PieceManagerTest, BadTablesFailWithTheirNameAndLeaveTheLoadedOnes) {
  struct Case {
    const char* table;
    const char* text;
  };
  // The failures in turn: a repeated piece id, a repeated castle key, one currency twice within a
  // single reward list, text that breaks off, and an array where an object is expected.
  const Case cases[] = {
      {"Pieces", R"([{"Uid": "A1"}, {"Uid": "A1"}])"},
      {"Castle", R"([{"Uid": "AM_1"}, {"Uid": "AM_1"}])"},
      {"Obstacles", R"([{"Uid": "OB1_A", "StepRewards": [{"Currency": "Coins"}, {"Currency": "Coins"}]}])"},
      {"Obstacles", "[{"},
      {"CharacterLoot", "[]"},
  };
  for (const auto& c : cases) {
    // A fresh copy per case keeps exactly one table broken, so the name in the message can be tied
    // to it.
    auto tables = kTables;
    tables[c.table] = c.text;
    try {
      pieces->LoadData(Reader(tables));
      ADD_FAILURE() << c.table << " " << c.text << " loaded";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.table), std::string::npos) << e.what();
    }
    // In the first case the broken Pieces table has no Boost_WR row, so finding one proves that
    // the failed read did not replace the rows loaded in SetUp.
    EXPECT_TRUE(pieces->GetPieceById("Boost_WR")) << "the earlier tables stay";
  }
  auto missing = kTables;
  missing.erase("CastleExchange");
  EXPECT_THROW(pieces->LoadData(Reader(missing)), std::exception);
}

TEST_F(PieceManagerTest, EventTemplatesMapOnlyWhileARushRuns) {
  EXPECT_EQ(pieces->GetTemplateObidByObid("CH2_TR"), "");
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_CH2"), "");
  // The installed rush refers to this variable, so the later assignment of Order takes effect
  // without a second install.
  std::string rush = "Chest";
  ports::Install<Rush>(std::make_unique<MainRush>(rush));
  EXPECT_EQ(pieces->GetTemplateObidByObid("CH2_TR"), "TEMP_CH");
  EXPECT_EQ(pieces->GetTemplateObidByObid("CH2_A"), "TEMP_X1");
  EXPECT_EQ(pieces->GetTemplateObidByObid("CH3_A"), "");
  // The id splits into the template TEMP_CH and the level 2. The Chest event of that template
  // lists CH1_TR, CH2_TR and CH3_TR, and the one of level 2 is the answer.
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_CH2"), "CH2_TR");
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_X12"), "CH2_A") << "only the last digit is the level";
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_CH12"), "") << "the template TEMP_CH1 has no row";
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_CH4"), "");
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_CH"), "");
  EXPECT_EQ(pieces->GetObidByTemplateObid("CH3_A"), "") << "without a row the template itself must be that level";
  EXPECT_EQ(pieces->GetObidByTemplateObid("Soft3"), "Soft3");
  // The spawn row is found through the template: CH2_TR belongs to TEMP_CH and has level 2, which
  // matches the row with index 2. CH1_TR has the same template, but no row has index 1.
  ASSERT_TRUE(pieces->GetPieceSpawnConfig("CH2_TR"));
  EXPECT_EQ(pieces->GetPieceSpawnConfig("CH2_TR")->SpawnPieces.at(0).Amount, 5);
  EXPECT_FALSE(pieces->GetPieceSpawnConfig("CH1_TR"));
  rush = "Order";
  // The Order list holds CH3_TR alone, in first place, yet it answers to level 3. So the level is
  // compared with that of the listed id and not with its position in the list, and level 2 finds
  // nothing.
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_CH3"), "CH3_TR");
  EXPECT_EQ(pieces->GetObidByTemplateObid("TEMP_CH2"), "");
}

TEST_F(PieceManagerTest, AWeightedDrawWalksTheMapInOrder) {
  const WeightTable weights = {{"PR_A1", 3}, {"PR_B1", 1}};
  // With weights 3 and 1 the values 0, 1 and 2 fall to PR_A1 and 3 falls to PR_B1. The boundary
  // belongs to the next entry: a draw equal to the first weight has already passed it.
  for (int r : {0, 1, 2, 3}) {
    random->offsets = {r};
    EXPECT_EQ(PieceManager::GetPieceByWeight(weights, 4), r < 3 ? "PR_A1" : "PR_B1") << r;
  }
  EXPECT_EQ(PieceManager::GetPieceByWeight({}, 0), "");
  // An entry of weight 0 cannot be drawn even when it is the sole one, so the result is empty as
  // it is for an empty table.
  EXPECT_EQ(PieceManager::GetPieceByWeight({{"X", 0}}), "");
}

TEST_F(PieceManagerTest, ACutDrawsPiecesCharactersProductionAndHolders) {
  board::testing::CodexContents codex{.decorations = {"NPC_C1"}, .next = "NPC_C"};
  board::testing::FillCodex(codex);
  StandMine(B::A);

  // OB1_A: two piece draws (r 0 and 3 of total 4), no characters, no production, no holders row id.
  random->offsets = {0, 3};
  auto drop = pieces->GetRemoveObstacleLoots("OB1_A", -1, false);
  ASSERT_TRUE(drop);
  EXPECT_EQ(*drop, (LootTable{{"A1", 1}, {"Soft1", 1}}));

  // The last step of OB2_A drops its chest alone.
  drop = pieces->GetRemoveObstacleLoots("OB2_A", -1, true);
  EXPECT_EQ(*drop, (LootTable{{"CH1_A", 1}}));

  // Not last: one piece, one character draw of NPC_C3 (r 9 of 10) which the codex turns into NPC_C2, two holders.
  random->offsets = {0, 0, 9, 0};
  drop = pieces->GetRemoveObstacleLoots("OB2_A", -1, false);
  EXPECT_EQ(*drop, (LootTable{{"A1", 1}, {"NPC_C2", 1}, {"HL1_A", 2}})) << "mine A stands on the board";

  // A plant obstacle draws from the plant weights and drops holders of its plant letter while its mine stands.
  EXPECT_TRUE(pieces->GetRemoveObstacleLoots("OB_PR_B", -1, false)->empty())
      << "no mine B, no holders; an empty plant pool draws nothing";
  const int32_t siteB = StandMine(B::B, 0);
  EXPECT_TRUE(pieces->GetRemoveObstacleLoots("OB_PR_B", -1, false)->empty()) << "mine B's unbuilt site";
  // The site goes before the built mine is added, so the holder that follows can come from the
  // built one alone.
  DataMap::Instance()->GetDataMap().pieces.Remove(siteB);
  const int32_t mineB = StandMine(B::B);
  EXPECT_TRUE(pieces->GetRemoveObstacleLoots("OB_PR_B", -1, false)->count("HL1_B") == 1);
  DataMap::Instance()->GetDataMap().pieces.Remove(mineB);
  EXPECT_TRUE(pieces->GetRemoveObstacleLoots("OB_PR_B", -1, false)->empty()) << "a mine gone from the board";

  // An id without a row gives no value at all, unlike the empty tables above, where the row exists
  // but nothing came out of it.
  EXPECT_FALSE(pieces->GetRemoveObstacleLoots("OB7_Z", -1, false));
  // This query returns the candidates with their weights instead of a drawn sample, so A1 has 3
  // here as its weight, not as a count. On the last step the chest replaces them with weight 1.
  EXPECT_EQ(*pieces->GetMayRemoveObstacleLoots("OB1_A", -1, false), (WeightTable{{"A1", 3}, {"Soft1", 1}}));
  EXPECT_EQ(*pieces->GetMayRemoveObstacleLoots("OB2_A", -1, true), (WeightTable{{"CH1_A", 1}}));
}

TEST_F(PieceManagerTest, TheCharacterDrawKeepsTheDrawnLevelWhenTheCodexHasEveryLowerOne) {
  board::testing::CodexContents codex{.decorations = {"NPC_C1", "NPC_C2"}, .next = "NPC_C"};
  board::testing::FillCodex(codex);
  random->offsets = {0, 0, 9, 0};
  // Levels 1 and 2 are recorded and the drawn decoration itself does not qualify, so the search
  // finds no replacement and NPC_C3 drops as drawn.
  EXPECT_TRUE(pieces->GetRemoveObstacleLoots("OB2_A", -1, false)->count("NPC_C3") == 1);
  // The installed codex follows this local object, so clearing the list is enough. With nothing
  // recorded, the same draw of NPC_C3 now falls to level 1. The offsets are queued again because
  // the previous cut used them up.
  codex.decorations.clear();
  random->offsets = {0, 0, 9, 0};
  EXPECT_TRUE(pieces->GetRemoveObstacleLoots("OB2_A", -1, false)->count("NPC_C1") == 1);
  ports::Install<Codex>(std::make_unique<Codex::Absent>());
  random->offsets = {0, 0};
  // The exact match also relies on no mine standing in this test, since mine A would add two HL1_A
  // holders.
  EXPECT_EQ(*pieces->GetRemoveObstacleLoots("OB2_A", -1, false), (LootTable{{"A1", 1}}))
      << "without a next character no decoration drops";
}

TEST_F(PieceManagerTest, TheStageIsTheCodexLinesPastTheHighestStandingCastle) {
  board::testing::CodexContents codex{.buildings = {"A3", "D1", "B2", "E4", "D5"}};
  board::testing::FillCodex(codex);
  EXPECT_EQ(pieces->GetCurrentLevelBuildingType(), std::vector<B>{B::A}) << "no castle stands: line A";
  Stand(Castle::GetObid(B::E), K::CASTLE, /*isBase=*/true);
  EXPECT_EQ(pieces->GetCurrentLevelBuildingType(), std::vector<B>{B::A}) << "a foundation sets no stage";
  Stand(Castle::GetObid(B::C), K::CASTLE);
  // The lower castle is saved after the higher one, so the stage has to come from the highest line
  // and not from the latest record. With C as the highest, A3 and B2 drop out, and D1, E4 and D5
  // leave D and E.
  Stand(Castle::GetObid(B::B), K::CASTLE);
  Stand(Mine::GetObid(B::E), K::MINE);
  EXPECT_EQ(pieces->GetCurrentLevelBuildingType(), (std::vector<B>{B::D, B::E}))
      << "the collected lines past castle C, each once, in the codex's order";
  codex.buildings.clear();
  EXPECT_TRUE(pieces->GetCurrentLevelBuildingType().empty()) << "nothing collected past the castles";
}

TEST_F(PieceManagerTest, CutRewardsAndCostsComeFromTheStepRows) {
  Obstacle ob(B::A, 5, false);
  // After one cut the payment is read from the row of the finished cut, OB1_A, while the energy
  // cost is read from the next, OB2_A. The step reward has three currencies, but the sums leave
  // out Mana.
  ob.cutTimes = 1;
  const ObstacleRewardSums sums = pieces->GetRemoveObstacleRewardSums(ob);
  EXPECT_EQ(sums.coins, 20);
  EXPECT_EQ(sums.crystals, 3);
  EXPECT_EQ(sums.exp, 0);
  EXPECT_EQ(ob.GetObstacleStepReward().size(), 3u);
  EXPECT_EQ(ob.GetObstacleEnergyCost(), 4) << "the next cut's row, OB2_A";
  Res holder(B::A, 3, true);
  holder.cutTimes = 1;
  EXPECT_EQ(holder.GetObstacleEnergyCost(), 7) << "holders read their own rows, HL2_A";
  EXPECT_EQ(pieces->GetRemoveObstacleRewardSums(holder).coins, 20) << "but are paid by the obstacle row";
  EXPECT_EQ(Plant::GetObstacleEnergyCost("OB_PR_B"), 2);
  EXPECT_EQ(Plant::GetObstacleEnergyCost("OB_PR_Z"), 0);
  // No row OB4_A exists, so a finished cut without a row pays zero and has an empty reward list
  // instead of failing.
  ob.cutTimes = 4;
  EXPECT_EQ(pieces->GetRemoveObstacleRewardSums(ob).coins, 0);
  EXPECT_TRUE(ob.GetObstacleStepReward().empty());
  // The table's delay goes to level 5, which is also the level a piece created from the id
  // Boost_WR gets; level 4 stays at 0.
  EXPECT_EQ(BoostWR(5).delay, 3600);
  EXPECT_EQ(BoostWR(4).delay, 0);
}

// Records what each creator was handed, as a piece without a view; stands every piece on a clear tile unless
// told otherwise.
class RecordingCreator final : public PieceBoardCreator {
 public:
  // Owns everything handed over and runs parallel to the names in creators. The pieces point at
  // the data objects, not at the slots of this vector, so their pointers stay valid when it grows.
  std::vector<std::unique_ptr<MergeObject>> made;
  std::vector<std::string> creators;
  bool clear = true;

  // Records the call and returns a real BoardPiece, since a null would look like a failed
  // creation. The pointer to the data is taken after the move, from the vector that now owns it.
  BoardPiece* Keep(const char* creator, std::unique_ptr<MergeObject> data) {
    creators.emplace_back(creator);
    made.push_back(std::move(data));
    auto* piece = engine::GameObject::Create(std::string("Piece ") + creator)->AddComponent<BoardPiece>();
    piece->data = made.back().get();
    return piece;
  }
// Turns each override into a call of Keep. The data ends up as a MergeObject owner, which is why
// tests use dynamic_cast to reach the fields of a kind.
#define RECORD(Method, Kind, Name) \
  BoardPiece* Method(std::unique_ptr<Kind> d, MapTile*, UIGrass*) override { return Keep(Name, std::move(d)); }
  // Building and Special share one method name and are told apart by the parameter type alone, so
  // the recorded name is what shows which overload ran.
  RECORD(CreateBuildingToMap, Building, "Building")
  RECORD(CreateBuildingToMap, Special, "Special")
  RECORD(CreateCharacterToMap, Character, "Character")
  RECORD(CreateDecorationToMap, Decoration, "Decoration")
  RECORD(CreatePlantToMap, Plant, "Plant")
  RECORD(CreateCurrencyToMap, Currency, "Currency")
  RECORD(CreateObstacleToMap, Obstacle, "Obstacle")
  RECORD(CreateChestToMap, Chest, "Chest")
  RECORD(CreateFoodToMap, Food, "Food")
  RECORD(CreateCastleToMap, Castle, "Castle")
  RECORD(CreateMineToMap, Mine, "Mine")
  RECORD(CreateResToMap, Res, "Res")
  RECORD(CreateSKPackToMap, SKPack, "SKPack")
  RECORD(CreateBoostCRToMap, BoostCR, "BoostCR")
  RECORD(CreateBoostWRToMap, BoostWR, "BoostWR")
#undef RECORD
  bool StandsOnClearTile(BoardPiece*) override { return clear; }
};

class CreatePieceTest : public PieceManagerTest {
 protected:
  void SetUp() override {
    // Has to run first: it sets pieces, which is null until then.
    PieceManagerTest::SetUp();
    pieces->SetBoardCreator(creator);
  }
  // Passing a restored record also marks the call as made by map loading. The size check prevents
  // a piece from an earlier call being returned when nothing new was handed over. The result
  // belongs to the recording creator.
  MergeObject* Create(std::string_view id, const MergeObject* restored = nullptr) {
    const size_t before = creator->made.size();
    BoardPiece* view = pieces->CreatePieceById(id, nullptr, nullptr, CreatePieceSource::Merge, restored,
                                             restored != nullptr);
    if (!view || creator->made.size() == before) return nullptr;
    return creator->made.back().get();
  }
  // The sole owner of the creator, because the manager holds it weakly. It has to live as long as
  // pieces are to be made.
  std::shared_ptr<RecordingCreator> creator = std::make_shared<RecordingCreator>();
};

TEST_F(CreatePieceTest, EachKindGoesToItsCreatorWithTheIdItsConstructorWrites) {
  struct Case {
    const char* id;
    const char* creator;
    const char* built;
    K kind;
    int level;
  };
  // The built id can differ from the requested one: A9 is capped to A7, SN_CH1_TR becomes CH1_TR,
  // AMFake becomes AM with the foundation flag, and MN_C2 becomes MN_C with its 2 kept as the
  // level.
  const Case cases[] = {
      {"B3", "Building", "B3", K::BUILDING, 3},       {"A9", "Building", "A7", K::BUILDING, 7},
      {"SN_B4", "Special", "SN_B4", K::SN, 4},        {"Worker1", "Character", "Worker1", K::CHARACTER, 1},
      {"NPC_D", "Character", "NPC_D", K::CHARACTER, 1}, {"NPC_C2", "Decoration", "NPC_C2", K::DECORATION, 2},
      {"PR_A1", "Plant", "PR_A1", K::PLANT, 1},       {"Mana2", "Currency", "Mana2", K::CURRENCY, 2},
      {"OB3_C", "Obstacle", "OB3_C", K::OBSTACLE, 3}, {"HL2_B", "Res", "HL2_B", K::RESOURCE, 2},
      {"CH2_C", "Chest", "CH2_C", K::CHEST, 2},       {"SN_CH1_TR", "Chest", "CH1_TR", K::CHEST, 1},
      {"CH_Free", "Chest", "CH_Free", K::CHEST, 1},   {"RC_AB", "Food", "RC_AB", K::FOOD, 0},
      {"AMFake", "Castle", "AM", K::CASTLE, 1},       {"MN_C2", "Mine", "MN_C", K::MINE, 2},
      {"SK_PR", "SKPack", "SK1_PR", K::SK, 1},        {"Boost_CR", "BoostCR", "Boost_CR", K::BOOST_CR, 4},
      {"Boost_WR", "BoostWR", "Boost_WR", K::BOOST_WR, 5},
  };
  for (const auto& c : cases) {
    MergeObject* data = Create(c.id);
    ASSERT_TRUE(data) << c.id;
    EXPECT_EQ(creator->creators.back(), c.creator) << c.id;
    EXPECT_EQ(data->obid, c.built) << c.id;
    EXPECT_EQ(data->GetDataType(), c.kind) << c.id;
    EXPECT_EQ(data->level, c.level) << c.id;
    EXPECT_EQ(data->createPieceSource, CreatePieceSource::Merge) << c.id;
  }
  EXPECT_TRUE(dynamic_cast<Castle*>(Create("AMFake"))->isBase);
  EXPECT_FALSE(dynamic_cast<Castle*>(Create("AM"))->isBase);
  EXPECT_FALSE(Create("OB3_C")->isDragable);
  EXPECT_TRUE(Create("HL2_B")->isDragable);
  EXPECT_EQ(Create("Boost_WR")->delay, 3600);
  const size_t before = creator->made.size();
  EXPECT_EQ(pieces->CreatePieceById("TEMP_1", nullptr, nullptr, CreatePieceSource::Normal, nullptr, false), nullptr);
  // The unchanged size shows that an id of no kind stops before the creator is called, not that
  // the creator refused it.
  EXPECT_EQ(creator->made.size(), before);
}

TEST_F(CreatePieceTest, ARestoredPieceKeepsTheFieldsItsKindSaves) {
  // A foundation saved under the plain id AM: the id alone would make a full castle, so isBase can
  // only come back from the record.
  Castle saved(B::A, true);
  saved.level = 3;
  saved.buildingIndexs = {4, 5};
  saved.loots = LootTable{{"A1", 2}, {"Soft1", 1}};
  saved.objectIndex = 17;
  saved.newCreatePiece = false;
  saved.createPieceSource = CreatePieceSource::CutObstacle;
  auto* castle = dynamic_cast<Castle*>(Create("AM", &saved));
  ASSERT_TRUE(castle);
  EXPECT_TRUE(castle->isBase);
  EXPECT_EQ(castle->level, 3);
  EXPECT_EQ(castle->buildingIndexs, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(castle->loots, saved.loots);
  EXPECT_EQ(castle->objectIndex, 17);
  EXPECT_FALSE(castle->newCreatePiece);
  EXPECT_EQ(castle->createPieceSource, CreatePieceSource::CutObstacle) << "a restored piece keeps its source";

  Decoration decoration(Define::Character::C, 1);
  decoration.level = 5;
  decoration.objectIndex = 3;
  EXPECT_EQ(Create("NPC_C2", &decoration)->level, 2) << "decorations keep the level of their id";

  Building building(B::B, 2);
  building.isBuildingActive = true;
  building.castTime = 30;
  auto* restored = dynamic_cast<Building*>(Create("B2", &building));
  EXPECT_TRUE(restored->isBuildingActive);
  EXPECT_EQ(restored->castTime, 30);

  // A mine's running dig and build, and where its loops stand, come back with it.
  Mine mine(B::A, 2);
  // The loops and start times have different values, so two fields swapped while copying would
  // show up.
  mine.curLoop = 2;
  mine.curUnearthLoop = 1;
  mine.startMineBuildingTime = 1000;
  mine.startUnearthTime = 2000;
  mine.isRedWorker = true;
  auto* dig = dynamic_cast<Mine*>(Create("MN_A", &mine));
  ASSERT_TRUE(dig);
  EXPECT_EQ(dig->curLoop, 2);
  EXPECT_EQ(dig->curUnearthLoop, 1);
  EXPECT_EQ(dig->startMineBuildingTime, 1000);
  EXPECT_EQ(dig->startUnearthTime, 2000);
  EXPECT_TRUE(dig->isRedWorker);

  MergeObject plain;
  plain.level = 2;
  plain.loots = LootTable{{"PR_A1", 1}};
  EXPECT_EQ(Create("CH1_A", &plain)->level, 2) << "chests are restored from a plain record";
  EXPECT_EQ(Create("CH1_A", &plain)->loots, plain.loots);
}

TEST_F(CreatePieceTest, NewPiecesOnClearTilesCountAsMapResources) {
  Create("Soft1");
  Create("Soft3");
  Create("Mana1");
  Create("CH1_TR");
  Create("CH1_TR");
  Create("Boost_WR");
  Create("Boost_CR");
  Create("A1");
  // A reference, so the later check sees whatever the following creations add to the tally.
  const UserMapResourceData& tally = GamingData::Instance()->userMapResourceData;
  EXPECT_EQ(tally.map_coins, 8) << "coins of level 1 are not counted";
  EXPECT_EQ(tally.map_potion, 2);
  EXPECT_EQ(tally.map_rushChest->at("CH1_TR"), 2);
  EXPECT_EQ(tally.map_worker->at("Boost_WR"), 1);
  EXPECT_EQ(tally.map_magic->at("Boost_CR"), 1);

  creator->clear = false;
  Create("Soft3");
  MergeObject restored;
  // Set back to clear before the restored piece is made, so that being restored is the one reason
  // left for it not to count. Either count would raise the 8 coins to 16.
  creator->clear = true;
  pieces->CreatePieceById("Soft3", nullptr, nullptr, CreatePieceSource::LoadData, &restored, true);
  EXPECT_EQ(tally.map_coins, 8) << "fogged tiles and restored pieces count nothing";
}

TEST_F(CreatePieceTest, FixCreateRemakesCastlesAndMinesAtALevel) {
  // AMFake normally makes a foundation; this path makes a full castle of the same line at the
  // given level.
  ASSERT_TRUE(pieces->FixCreatePieceById("AMFake", nullptr, nullptr, 4));
  auto* castle = dynamic_cast<Castle*>(creator->made.back().get());
  EXPECT_FALSE(castle->isBase);
  EXPECT_EQ(castle->level, 4);
  ASSERT_TRUE(pieces->FixCreatePieceById("MN_B", nullptr, nullptr, 2));
  EXPECT_EQ(creator->made.back()->level, 2);
  EXPECT_EQ(pieces->FixCreatePieceById("A1", nullptr, nullptr, 2), nullptr);
  EXPECT_EQ(GamingData::Instance()->userMapResourceData.map_coins, 0);
}

TEST_F(CreatePieceTest, WithoutABoardNothingIsMade) {
  // Releases the last owner, so the manager's weak reference expires and creation has no board to
  // go to.
  creator.reset();
  EXPECT_EQ(pieces->CreatePieceById("A1", nullptr, nullptr, CreatePieceSource::Normal, nullptr, false), nullptr);
}

}  // namespace

namespace {

// A level table of the 100 rows the level manager needs; `weights` gives the rows that carry loot weights.
std::string LevelTable(const std::map<int, std::string>& weights) {
  std::string json = "[";
  for (int index = 1; index <= 100; ++index) {
    if (index > 1) json += ",";
    json += R"({"Index": )" + std::to_string(index) + R"(, "Price": {"Currency": "Experience", "Amount": 10})";
    // The given text is placed inside the row's object after a comma, so it has to be a list of
    // JSON members without a leading comma or braces.
    if (auto it = weights.find(index); it != weights.end()) json += ", " + it->second;
    json += "}";
  }
  return json + "]";
}

std::string W(const char* id, int weight) {
  return R"({"Uid": ")" + std::string(id) + R"(", "Weight": )" + std::to_string(weight) + "}";
}

TEST_F(PieceManagerTest, LevelEventsRebuildTheWeightMapsFromTheLevelRows) {
  LevelManager::Instance()->LoadFrom(LevelTable({
      {1, R"("PieceWeights": [)" + W("X", 10) + "], " + R"("OrdersWeights": [)" + W("RC_A", 1) + "]"},
      {3, R"("PieceWeights": [)" + W("X", 0) + "," + W("Y", 5) + "], " + R"("ResourcesWeights": [)" +
              W("HL1_B", 2) + "," + W("PR_C1", 1) + "]"},
  }));
  EXPECT_TRUE(pieces->plantLootWeight().empty()) << "nothing before the first level event";
  GameEvent::LEVEL_DATA_INIT.Broadcast(2);
  // Row 2 carries no weights, so X with 10 comes from row 1: the maps are built from the rows up
  // to the player's level, not from the row of that level alone.
  EXPECT_EQ(pieces->plantLootWeight(), (WeightTable{{"X", 10}}));
  EXPECT_EQ(pieces->ordersLootWeight(), (WeightTable{{"RC_A", 1}}));
  EXPECT_TRUE(pieces->resourceLootWeight().empty());
  GameEvent::LEVEL_UP.Broadcast(3);
  EXPECT_EQ(pieces->plantLootWeight(), (WeightTable{{"Y", 5}})) << "a 0 takes the id out from its level on";
  EXPECT_EQ(pieces->resourceLootWeight(), (WeightTable{{"HL1_B", 2}, {"PR_C1", 1}}));
  EXPECT_EQ(pieces->GetCurrentLevelPlantType(),
            (std::vector<Define::PlantType>{Define::PlantType::UNKNOW, Define::PlantType::C}));

  // Production draws now come from the plant weights.
  random->offsets = {0, 0, 0, 0, 0};
  // The production amount is 2 plus offset 0, and Y is the single plant weight left, so both draws
  // give it. No mine stands, so no holders are added.
  EXPECT_EQ(pieces->GetRemoveObstacleLoots("OB_PR_B", -1, false)->at("Y"), 2);
}

// A cut's holders come from the mines the main board holds, as they are put there and taken off.
TEST(PieceManagerOnTheBoard, ACutDropsHoldersOfALineWhoseMineStandsOnTheMainBoard) {
  board::testing::BoardRun board;
  PieceManager* pieces = PieceManager::Instance();
  auto tables = kTables;
  // The row has holders as its sole content, and equal minimum and maximum fix the count at 2
  // without a scripted random source.
  tables["Obstacles"] = R"([{"Uid": "OB1_B", "HoldersAmount": {"Min": 2, "Max": 2}}])";
  // Gives 0 both when there is no drop at all and when the drop lacks the holder, so the checks
  // below compare one number.
  auto holders = [pieces] {
    const auto drop = pieces->GetRemoveObstacleLoots("OB1_B", -1, false);
    return drop && drop->contains("HL1_B") ? drop->at("HL1_B") : 0;
  };
  pieces->LoadData(Reader(tables));
  EXPECT_EQ(holders(), 0) << "no mine on the board";
  const Mine built(B::B, 1), site(B::B, 0);
  // The record supplies the level while the id decides the line, so a line B record put down as
  // MN_C counts as mine C and brings no HL1_B.
  ASSERT_TRUE(board.Put("MN_C", 3, 2, &built));
  EXPECT_EQ(holders(), 0) << "another line's mine";
  BoardPiece* unbuilt = board.Put("MN_B", 1, 1, &site);
  ASSERT_TRUE(unbuilt);
  EXPECT_EQ(holders(), 0) << "the level-0 site the south area brings is no mine yet";
  UIGrass* siteTile = board.map->GetGrassByPiece(unbuilt);
  ASSERT_TRUE(siteTile);
  // The site is taken off first, which frees tile 1,1 for the built mine and leaves that one as
  // the only MN_B on the board.
  siteTile->RemovePiece(true);
  BoardPiece* mine = board.Put("MN_B", 1, 1, &built);
  ASSERT_TRUE(mine);
  EXPECT_EQ(holders(), 2);
  UIGrass* tile = board.map->GetGrassByPiece(mine);
  ASSERT_TRUE(tile);
  tile->RemovePiece(true);
  EXPECT_EQ(holders(), 0) << "the mine has left the board";
}

}  // namespace
