// Chest and pack contents rolled against scripted draws: the counts come from a scripted source, the weighted
// picks from a seeded table whose fractions the test writes.
#include "game/rewards/ChestContents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <deque>

#include "game/board/ChestsManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/RandomUtils.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pair;

// The counts a chest draws, scripted in draw order; a spent script answers the lower bound.
class ScriptedCounts final : public RandomSource {
 public:
  std::deque<int> counts;
  void InitState(int) override {}
  float Value() override { return 0; }
  int Range(int min, int max) override {
    const int wanted = counts.empty() ? min : counts.front();
    if (!counts.empty()) counts.pop_front();
    return std::clamp(wanted, std::min(min, max), std::max(min, max));
  }
};

// The level table: its first row names the produce and resources; the others only fill the table.
std::string LevelTable() {
  std::string rows = R"([{"Index": 1, "Price": {"Currency": "Experience", "Amount": 10},
    "PieceWeights": [{"Uid": "PR_A1", "Weight": 1}, {"Uid": "PR_B1", "Weight": 5}],
    "ResourcesWeights": [{"Uid": "HL1_A", "Weight": 8}]})";
  for (int level = 2; level <= 100; ++level)
    rows += R"(, {"Index": )" + std::to_string(level) + R"(, "Price": {"Currency": "Experience", "Amount": 10}})";
  return rows + "]";
}

class ChestContentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelManager::Instance()->LoadFrom(LevelTable());
    PieceTypesManager::Instance()->Init();
    PieceManager::Instance()->LoadData(board::testing::MapTables({
        {"Pieces", "[]"},
        {"Obstacles", "[]"},
        {"CharacterLoot", R"({"PieceWeights": [], "ChestWeights": [{"Weight": 5}, {"Weight": 1}, {"Weight": 4}]})"},
        {"Castle", "[]"},
        {"piecesSpawn", "[]"},
        {"EventItemTemp", "[]"},
        {"CastleExchange", "[]"},
    }));
    PieceManager::Instance()->UpdateLevelLootWeight(1);
    ChestsManager::Instance()->Init(board::testing::MapTables({
        {"Chests", R"([
          {"Uid": "Chest_A", "Index": 1, "ProductionAmount": {"Min": 0, "Max": 0},
           "ResourcesAmount": {"Min": 1, "Max": 1}, "CharactersAmount": {"Min": 0, "Max": 2}, "PieceAmount": 3,
           "PieceWeights": [{"Uid": "Main3", "Weight": 1}, {"Uid": "A2", "Weight": 3}]},
          {"Uid": "Chest_A", "Index": 3, "ProductionAmount": {"Min": 1, "Max": 4}, "PieceAmount": 1,
           "PieceWeights": [{"Uid": "Main3", "Weight": 1}, {"Uid": "PR_B1", "Weight": 3}]},
          {"Uid": "SK_PR", "Index": 2, "ProductionAmount": {"Min": 2, "Max": 2}, "PieceAmount": 5,
           "PieceWeights": [{"Uid": "A2", "Weight": 1}]}])"},
        {"Conformity", R"([{"Uid": "CH1_A", "Template": "Chest_A"}])"},
        {"TemplateMap", "[]"},
    }));
    // The codex as the test sets it.
    struct TestCodex final : Codex::Absent {
      explicit TestCodex(const std::optional<std::string>& next) : next(next) {}
      std::optional<std::string> NextCharacter() override { return next; }
      const std::optional<std::string>& next;
    };
    ports::Install<Codex>(std::make_unique<TestCodex>(nextCharacter));
    RandomUtils::Init();
  }

  // The next weighted picks read these fractions, in order.
  static void Table(std::initializer_list<double> fractions) {
    int at = RandomUtils::NextIndex();
    for (double f : fractions) RandomUtils::mRandom()[static_cast<size_t>(at++ % RandomUtils::mMaxRandom)] = f;
  }

  static Chest ChestOf(const char* obid) {
    Chest chest;
    chest.obid = obid;
    chest.objType = Define::BuildingType::A;
    return chest;
  }

  economy_testing::EconomyRun run;
  std::shared_ptr<ScriptedCounts> random = std::make_shared<ScriptedCounts>();
  ScopedRandomSource scoped{random};
  std::optional<std::string> nextCharacter = "NPC_C";
};

TEST_F(ChestContentsTest, AChestRollsProduceResourcesCharactersThenPiecesInThatOrder) {
  struct Case {
    std::optional<std::string> next;
    std::deque<int> counts;  // produce, resources, decorations
    std::initializer_list<double> table;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // one resource; two decorations at levels 1 and 2; the building line's A3, then A2 twice
      {"NPC_C", {0, 1, 2}, {0.0, 0.0, 0.55, 0.0, 0.3, 0.99}, {"HL1_A", "NPC_C1", "NPC_C2", "A3", "A2", "A2"}},
      {"NPC_C", {0, 1, 0}, {0.0, 0.99, 0.0, 0.0}, {"HL1_A", "A2", "A3", "A3"}},
      // every codex character found: no decorations, whatever the count allows
      {std::nullopt, {0, 1, 2}, {0.0, 0.0, 0.3, 0.0}, {"HL1_A", "A3", "A2", "A3"}},
  };
  for (const Case& c : cases) {
    nextCharacter = c.next;
    random->counts = c.counts;
    Table(c.table);
    EXPECT_THAT(ChestContents::CalChestObjects(ChestOf("CH1_A")), ElementsAreArray(c.expected));
  }
}

TEST_F(ChestContentsTest, ProduceIsPickedLargestWeightFirstAndAPackHoldsNoWeightedPieces) {
  // PR_B1 (5) comes before PR_A1 (1): six entries, the last one PR_A1's.
  Table({0.0, 0.9});
  random->counts = {2};
  nextCharacter.reset();
  SKPack pack(2);
  EXPECT_EQ(pack.obid, "SK2_PR");
  EXPECT_THAT(ChestContents::CalSKPackObjects(pack), ElementsAre("PR_B1", "PR_A1"));
  Table({0.5});
  EXPECT_EQ(ChestContents::GetPlant(), "PR_B1");
  EXPECT_EQ(ChestContents::GetCharacter(), std::nullopt);
}

TEST_F(ChestContentsTest, AnIslandChestNeverRollsTheBuildingLinesPieces) {
  // The counts and the table of the second mainland case, which picked A3 twice: only A2 is left to pick.
  random->counts = {0, 1, 0};
  Table({0.0, 0.99, 0.0, 0.0});
  EXPECT_THAT(ChestContents::CalLandChestObjects("CH1_A"), ElementsAre("HL1_A", "A2", "A2", "A2"));
  EXPECT_THAT(ChestContents::CalLandChestObjects("CH2_A"), IsEmpty()) << "no row";
}

TEST_F(ChestContentsTest, AChestWithoutARowHoldsNothing) {
  EXPECT_THAT(ChestContents::CalChestObjects(ChestOf("CH2_A")), IsEmpty());
  EXPECT_THAT(ChestContents::CalChestObjectsWithWeight(ChestOf("CH2_A")), IsEmpty());
  EXPECT_THAT(ChestContents::CalSKPackObjects(SKPack(1)), IsEmpty());
}

TEST_F(ChestContentsTest, ThePreviewGivesSureProduceOnlyWhenTheRowPromisesItAndNeverOverwritesAnEntry) {
  Table({0.0, 0.0});
  EXPECT_THAT(ChestContents::CalChestObjectsWithWeight(ChestOf("CH1_A")),
              ElementsAre(Pair("HL1_A", 1.0f), Pair("NPC_C1", 0.25f), Pair("NPC_C2", 0.5f), Pair("NPC_C3", 0.25f),
                          Pair("A3", 0.25f), Pair("A2", 0.75f)));
  nextCharacter.reset();
  Table({0.0});
  Chest third = ChestOf("CH3_A");
  third.level = 3;
  // PR_B1 comes in sure as produce first; its weighted share does not replace it.
  EXPECT_THAT(ChestContents::CalChestObjectsWithWeight(third), ElementsAre(Pair("PR_B1", 1.0f), Pair("A3", 0.25f)));
}

}  // namespace
