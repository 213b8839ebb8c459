/*
 * Loads small land and area tables, written as JSON text, into the MapManager singleton and checks
 * the grid, edges, lookups and areas built from them. Land() writes one land, and the fixture's
 * Load() passes it with the two area tables to MapManager::Init. Tests read the result back
 * through tiles(), areas() and the lookups, so a load has to come first. A test may load several
 * times in a row, and bad input is expected to throw a std::runtime_error that names the problem.
 */
#include "game/board/MapManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "game/board/testing/MapTables.h"

namespace {

// The row count follows from the codes: 6 codes in 3 columns make 2 rows. Zero columns give zero
// rows instead of a division by zero.
std::string Land(int col, std::vector<int> codes, int offsetX = 0, int offsetY = 0) {
  std::string grass;
  for (int c : codes) grass += (grass.empty() ? "" : ",") + std::to_string(c);
  return "{\"landId\":1,\"row\":" + std::to_string(col ? codes.size() / col : 0) + ",\"col\":" + std::to_string(col) +
         ",\"offsetX\":" + std::to_string(offsetX) + ",\"offsetY\":" + std::to_string(offsetY) + ",\"grass\":[" +
         grass + "]}";
}

class MapManagerTest : public ::testing::Test {
 protected:
  // Both area tables default to an empty array, so a test about the grid alone still supplies each
  // table by name.
  void Load(std::string land, std::string areas = "[]", std::string snAreas = "[]") {
    map->Init(board::testing::MapTables(
        {{"Land_00001", std::move(land)}, {"Areas", std::move(areas)}, {"SnAreas", std::move(snAreas)}}));
  }
  // Reads by board coordinates and expects ground there, since a water cell has no grass to ask.
  int Edge(int x, int y) const { return map->GetTileByXY(x, y, false)->grass->edge; }

  // Declared before map, so the app exists by the time the manager instance is fetched.
  engine::App app;
  MapManager* map = MapManager::Instance();
};

TEST_F(MapManagerTest, TheLandGivesItsCellsWithBoardCoordinatesAndSize) {
  Load(Land(3, {1, 0, 2, 3, 4, 1}, 2, 3));
  ASSERT_EQ(map->tiles().size(), 6u);
  const MapTile& first = *map->tiles()[0];
  EXPECT_EQ(first.x, 2);
  EXPECT_EQ(first.y, 3);
  EXPECT_EQ(first.grass->x, 0) << "the ground keeps its land coordinates";
  EXPECT_EQ(first.grass->y, 0);
  EXPECT_FALSE(map->tiles()[1]->HasGround()) << "code 0 is water";
  // Water keeps its place in the list, so index 4 is still the second cell of the second row,
  // whose code is 4.
  EXPECT_EQ(map->tiles()[4]->grass->color, 4);
  // The board size includes the offset: 2 + 3 columns and 3 + 2 rows.
  EXPECT_EQ(map->col, 5);
  EXPECT_EQ(map->row, 5);
  EXPECT_EQ(map->lands().size(), 1u);
}

TEST_F(MapManagerTest, ALandOffsetOutsideTheBoardFailsTheLoadNamingIt) {
  // Each case breaks one limit. The largest int would overflow once a column is added to it, so
  // the offset itself has to be checked. The 10001 columns come with two codes, which makes zero
  // rows, and must still be refused.
  struct Case {
    int col, offsetX, offsetY;
    const char* error;
  } cases[] = {
      {2, -1, 0, "land 1: offset x -1 is outside 0 to 10000"},
      {2, 0, -7, "land 1: offset y -7 is outside 0 to 10000"},
      {2, 2147483647, 0, "land 1: offset x 2147483647 is outside 0 to 10000"},
      {10001, 0, 0, "land 1: 10001 columns is past 10000"},
  };
  for (const Case& c : cases) {
    try {
      Load(Land(c.col, {1, 1}, c.offsetX, c.offsetY));
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.error << ": loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // The limit itself is allowed: offset 10000 loads, and the second cell lies at 10000 + 1.
  Load(Land(2, {1, 1}, 10'000, 10'000));
  EXPECT_EQ(map->tiles()[1]->x, 10'001);
}

TEST_F(MapManagerTest, AnEmptyLandHasNoCells) {
  // The land names 4 columns but has no codes, and the board size must stay 0 in both directions.
  Load(Land(4, {}));
  EXPECT_TRUE(map->tiles().empty());
  EXPECT_EQ(map->row, 0);
  EXPECT_EQ(map->col, 0);
}

TEST_F(MapManagerTest, EdgeBitsNameTheMissingNeighbours) {
  // 4 columns, 3 rows:
  //   1  1  1  1
  //   1  0  1 -1
  //   1  1  1  1
  Load(Land(4, {1, 1, 1, 1, 1, 0, 1, -1, 1, 1, 1, 1}));
  // Neighbours are found by position in the flat code list, and only code 0 counts as missing.
  // Cell (0, 1) has index 4, so its left neighbour is index 3, the end of the row above, which is
  // ground. Its right neighbour at index 5 is water, giving edge 2.
  struct Case {
    int x, y, edge;
    const char* why;
  };
  const std::vector<Case> cases = {
      {0, 0, 1 + 8, "first cell: above and left, always"},
      {1, 0, 1 + 4, "first row, water below"},
      {3, 0, 1, "a negative neighbour is not missing ground"},
      {0, 1, 2, "water right; the left neighbour of a row start is the previous row's end"},
      {2, 1, 8, "water left, the negative code right is ground for edges"},
      {0, 2, 4, "last row: below always; left is the previous row's end (-1, not missing)"},
      {1, 2, 1 + 4, "water above"},
      {3, 2, 2 + 4, "last cell: right and below, always"},
  };
  for (const Case& c : cases) EXPECT_EQ(Edge(c.x, c.y), c.edge) << c.x << "," << c.y << ": " << c.why;
  // The same -1 has two readings: the cell itself has no ground, yet the cells beside it draw no
  // edge towards it.
  EXPECT_FALSE(map->GetTileByXY(3, 1, false)->HasGround()) << "a negative code is water";
}

TEST_F(MapManagerTest, EditorCoordinatesAndLookups) {
  Load(Land(3, {1, 1, 1, 1, 1, 1}));
  // Editor X starts at 1, and editor Y counts down from the number of columns, not rows. On this
  // land of 3 columns, Y 3 is row 0 and Y 2 is row 1.
  EXPECT_EQ(map->GetTileByXY(1, map->col, true), map->GetTileByXY(0, 0, false));
  EXPECT_EQ(map->GetTileByXY(3, 2, true), map->GetTileByXY(2, 1, false));
  EXPECT_EQ(map->GetTileByXY(9, 9, false), nullptr);
  EXPECT_EQ(map->FixCoorX(1), 0);
  EXPECT_EQ(map->FixCoorY(3), 0);
}

TEST_F(MapManagerTest, GrassIndexOrderIsBySumThenLowerRowFirst) {
  // 6 x 6 of ground with water at (0, 1); (3, 5) and (5, 3) share a sum.
  std::vector<int> codes(36, 1);
  // Written as row times 6 plus column, so this is the first cell of the second row.
  codes[1 * 6 + 0] = 0;
  Load(Land(6, codes));
  const std::vector<MapTile*> order = map->GroundInGrassOrder();
  ASSERT_EQ(order.size(), 35u);
  std::vector<std::pair<int, int>> head;
  // Sum 1 has one cell here, because (0, 1) is water; sum 2 has three, starting with the largest
  // y.
  for (int i = 0; i < 5; ++i) head.emplace_back(order[i]->x, order[i]->y);
  EXPECT_EQ(head, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 2}, {1, 1}, {2, 0}}))
      << "water is left out; for one sum the cell further down comes first";
  auto at = [&](int x, int y) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->x == x && order[i]->y == y) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at(3, 5), at(5, 3));
  // No cell may sort before the one ahead of it, which checks the whole list against the
  // comparison itself.
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_FALSE(board::GrassIndexLess(*order[i], *order[i - 1])) << "sorted at " << i;
}

// Levels 9, 3, 9, 3 give two ties. Position (40, 40) and the centre of Island4 lie off the land,
// and Fog 2_1 has no positions at all. The SN_ pieces of Island4 are what the mist areas look up.
constexpr const char* kAreas = R"([
  {"Uid": "Fog 3_1", "Level": 9, "Piece": "NPC_C", "Center": {"X": 2, "Y": 3},
   "Positions": [{"X": 2, "Y": 3}, {"X": 3, "Y": 3}, {"X": 40, "Y": 40}],
   "Price": {"Currency": "Mana", "Amount": 120}, "Pieces": {"B2": [{"X": 3, "Y": 3}], "A1": [{"X": 2, "Y": 3}]}},
  {"Uid": "Fog 1_1", "Level": 3, "Price": {"Currency": "Crystals", "Amount": 5}, "Center": {"X": 1, "Y": 1},
   "Positions": [{"X": 1, "Y": 1}], "PurchaseKey": "island.one"},
  {"Uid": "Island4", "Level": 9, "Price": {"Currency": "Mana", "Amount": 1}, "Center": {"X": 9, "Y": 9},
   "Positions": [{"X": 1, "Y": 2}], "Pieces": {"SN_A1": [{"X": 1, "Y": 2}], "SN_B1": [{"X": 2, "Y": 2}]}},
  {"Uid": "Fog 2_1", "Level": 3, "Quest": "q7", "Price": {"Currency": "Mana", "Amount": 40},
   "Reward": {"Currency": "Coins", "Amount": 9}, "Center": {"X": 3, "Y": 1}, "Positions": []}
])";

TEST_F(MapManagerTest, AreasLoadSortedByLevelKeepingTableOrderForTies) {
  Load(Land(3, {1, 1, 1, 1, 1, 1, 1, 1, 1}), kAreas,
       R"([{"Uid": "Mist 1", "Position": {"X": 2, "Y": 2}, "Price": {"Currency": "MistMana", "Amount": 6}},
           {"Uid": "Mist 2", "Position": {"X": 3, "Y": 1}, "Price": {"Currency": "Coins", "Amount": 6}}])");
  std::vector<std::string> ids;
  for (const auto& a : map->areas()) ids.push_back(a->areaId);
  EXPECT_EQ(ids, (std::vector<std::string>{"Fog 1_1", "Fog 2_1", "Fog 3_1", "Island4"}));

  const Area* fog3 = map->GetAreaById("Fog 3_1");
  ASSERT_NE(fog3, nullptr);
  EXPECT_EQ(fog3->unlockCharacter, Define::Character::C);
  EXPECT_EQ(fog3->unlockMana, 120);
  EXPECT_EQ(fog3->grassList.size(), 2u) << "a position on no cell is left out";
  EXPECT_EQ(fog3->centerTile, map->GetTileByXY(2, 3, true));
  ASSERT_EQ(fog3->pieces.size(), 2u);
  EXPECT_EQ(fog3->pieces.begin()->first, "B2") << "pieces keep table order";

  const Area* fog1 = map->GetAreaById("Fog 1_1");
  EXPECT_EQ(fog1->unlockMana, 0) << "priced in crystals";
  EXPECT_EQ(fog1->price.at(Define::Currency::CRYSTAL), 5);
  EXPECT_EQ(map->GetIslandPurchaseKey("island.one"), fog1);
  // Areas without a purchase key must not be found by an empty product name.
  EXPECT_EQ(map->GetIslandPurchaseKey(""), nullptr);
  EXPECT_EQ(map->GetAreaById("Fog 2_1")->rewards.at(Define::Currency::COIN), 9);
  EXPECT_EQ(map->GetAreaById("Fog 2_1")->unlockQuest, "q7");
  EXPECT_EQ(map->GetAreaById("Island4")->centerTile, nullptr);

  // Mist 1 lies at (2, 2), where Island4 places SN_B1, so it takes that piece. Mist 2 lies on a
  // cell without a season piece, and its price in coins leaves the mist mana at 0.
  const SeasionArea* mist1 = map->GetSeaAreaById("Mist 1");
  ASSERT_NE(mist1, nullptr);
  EXPECT_EQ(mist1->unlockMistMana, 6);
  EXPECT_EQ(mist1->piece, "SN_B1") << "the season island's piece on its cell";
  EXPECT_EQ(map->GetSeaAreaById("Mist 2")->piece, "");
  EXPECT_EQ(map->GetSeaAreaById("Mist 2")->unlockMistMana, 0);
}

TEST_F(MapManagerTest, MissingTablesAndMistAreasWithoutTheSeasonIslandFailWithTheirName) {
  EXPECT_THROW(map->Init(board::testing::MapTables({})), std::runtime_error);
  try {
    // The mist area's position is a real cell of this 2 by 1 land, so the lack of Island4 is the
    // one thing left to fail on.
    Load(Land(2, {1, 1}), "[]", R"([{"Uid": "Mist 1", "Position": {"X": 1, "Y": 2}}])");
    FAIL() << "no season island";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("SnAreas"), std::string::npos) << e.what();
  }
}

}  // namespace
