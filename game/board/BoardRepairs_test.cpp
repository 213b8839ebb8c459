/*
 * Checks the start repairs at two levels. The grass-index tests build records by hand, run the
 * repair over a plain strip of tiles and compare where each record ends up, so they need no map.
 * The big-piece tests load the shipped areas, clear or unlock some, add records and ask which
 * mines and castles must be built again. The grass repair changes the records it is given in
 * place, while the big-piece query only reports.
 */
#include "game/board/BoardRepairs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/board/MapManager.h"
#include "game/economy/testing/EconomyRun.h"

namespace {

using K = Define::PieceType;

struct Rec {
  int objectIndex;
  int grassIndex;
  K kind = K::BUILDING;
};

// Stores each record under its own object index, so these cases never reach the removal of
// duplicates.
board::SlotMap<int32_t, PieceSaveData> Records(const std::vector<Rec>& recs) {
  board::SlotMap<int32_t, PieceSaveData> m;
  for (const Rec& r : recs) {
    PieceSaveData s;
    s.objectIndex = r.objectIndex;
    s.grassIndex = r.grassIndex;
    s.dataType = r.kind;
    m.Set(r.objectIndex, s);
  }
  return m;
}

// Sorted by key, so a comparison does not depend on the slot map's own order.
std::map<int, int> GrassOf(const board::SlotMap<int32_t, PieceSaveData>& m) {
  std::map<int, int> out;
  for (const auto& [index, r] : m) out[index] = r.grassIndex;
  return out;
}

// A strip of tiles; a 2x2 piece on tile i covers i-1, i-2 and i-3 (enough to tell covered from free).
board::TileFacts Strip(int count, std::vector<int> unavailable = {}) {
  board::TileFacts f;
  f.count = count;
  // The list is captured by value because the function outlives this call's parameter.
  f.available = [unavailable](int i) { return std::find(unavailable.begin(), unavailable.end(), i) == unavailable.end(); };
  // Below tile 3 the block runs off the strip: tile 1 would need 0, -1 and -2, and the repair
  // refuses such a footprint whole.
  f.blockOf = [](int i) { return std::array<int, 3>{i - 1, i - 2, i - 3}; };
  return f;
}

TEST(GrassIndexRepairTest, EveryRecordEndsOnTilesOfItsOwnOrWithoutATile) {
  struct Case {
    const char* name;
    std::vector<Rec> records;
    board::TileFacts tiles;
    std::map<int, int> after;  // object index to grass index
    std::vector<int32_t> aside = {};
  };
  // Tiles 1 to 100 are exactly the reach of a record that starts from tile 0: the search begins at
  // 1 and ends at 1 + 99. Tile 101 is free but one step too far, so the record gets -1.
  std::vector<int> firstHundredTaken;
  for (int i = 1; i <= 100; ++i) firstHundredTaken.push_back(i);
  // For the castle on 8 and the mine on 9, the castle claims 5 to 8. The mine's search starts at
  // 10, but 10 and 11 still need tiles 7 and 8; 12 covers 9 to 12 and is the first whole free
  // block. With tile 10 unavailable the mine has to go on to 14, covering 11 to 14.
  const std::vector<Case> cases = {
      {"the second claim of a tile moves on", {{10, 5}, {12, 5}}, Strip(20), {{10, 5}, {12, 6}}},
      {"missing indexes fill on from the first kept one, each after the last",
       {{1, 3}, {2, -1}, {3, -1}, {4, 4}}, Strip(20), {{1, 3}, {2, 5}, {3, 6}, {4, 4}}},
      {"an unavailable tile is skipped", {{1, 2}, {2, 2}}, Strip(20, {3}), {{1, 2}, {2, 4}}},
      {"at the last tile the search turns back", {{1, 9}, {2, 9}, {3, 8}}, Strip(10), {{1, 9}, {2, 7}, {3, 8}}},
      {"no free tile within 100: the record is left without a tile", {{1, 0}, {2, 0}},
       Strip(300, firstHundredTaken), {{1, 0}, {2, -1}}, {2}},
      {"a piece under a big piece's block moves off it, whichever comes first",
       {{2, 5}, {1, 8, K::CASTLE}, {3, 6}}, Strip(20), {{1, 8}, {2, 9}, {3, 10}}},
      {"a big piece over another big piece's block moves to a free block",
       {{1, 8, K::CASTLE}, {2, 9, K::MINE}}, Strip(20), {{1, 8}, {2, 12}}},
      {"a big piece on an unavailable block tile is not moved there", {{1, 8, K::MINE}, {2, 8, K::MINE}},
       Strip(20, {10}), {{1, 8}, {2, 14}}},
      {"a big piece whose block runs off the board moves to a whole block", {{1, 1, K::CASTLE}}, Strip(20),
       {{1, 3}}},
      {"a big piece with no free block within reach is left without a tile", {{1, 3, K::CASTLE}, {2, 3, K::CASTLE}},
       Strip(6), {{1, 3}, {2, -1}}, {2}},
      {"an index past the tiles is placed like a missing one", {{1, 4}, {2, 5000}, {3, INT32_MAX}}, Strip(20),
       {{1, 4}, {2, 5}, {3, 6}}},
  };
  for (const Case& c : cases) {
    auto records = Records(c.records);
    const board::GrassRepair repair = board::RepairGrassIndexes(records, c.tiles);
    EXPECT_EQ(GrassOf(records), c.after) << c.name;
    EXPECT_EQ(repair.aside, c.aside) << c.name;
  }
}

// Two records of one object index are one piece saved twice: one stays, and the board's key is its index.
TEST(GrassIndexRepairTest, AnObjectIndexUnderTwoKeysKeepsOneRecord) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Rec>> stored;  // key, record
    std::map<int, int> after;                 // key to grass index
    std::vector<int> dropped;                 // the keys removed
  };
  // In the last row the two records differ in object index, so both stay and each takes its key as
  // its index: 5 becomes 9 and 7 becomes 5. The tiles differ too, so no record is moved and only
  // the duplicate step shows.
  const std::vector<Case> cases = {
      {"the record under its own key wins over an earlier one", {{9, {5, 2}}, {5, {5, 3}}}, {{5, 3}}, {9}},
      {"the first wins when neither is under its own key", {{9, {5, 2}}, {11, {5, 3}}}, {{9, 2}}, {11}},
      {"distinct indexes under other keys stay", {{9, {5, 2}}, {5, {7, 3}}}, {{9, 2}, {5, 3}}, {}},
  };
  for (const Case& c : cases) {
    board::SlotMap<int32_t, PieceSaveData> m;
    std::vector<int> keys;
    for (const auto& [key, r] : c.stored) {
      PieceSaveData s;
      s.objectIndex = r.objectIndex;
      s.grassIndex = r.grassIndex;
      s.dataType = r.kind;
      // Remembers the key in a field the repair leaves alone; a removed record's object index is
      // the same as that of the one kept.
      s.obid = "key" + std::to_string(key);
      m.Set(key, s);
    }
    const board::GrassRepair repair = board::RepairGrassIndexes(m, Strip(20));
    EXPECT_EQ(GrassOf(m), c.after) << c.name;
    for (const auto& [key, r] : m) EXPECT_EQ(r.objectIndex, key) << c.name;
    std::vector<int> dropped;
    for (const PieceSaveData& r : repair.duplicates) dropped.push_back(std::stoi(r.obid.substr(3)));
    EXPECT_EQ(dropped, c.dropped) << c.name;
  }
}

class BigPieceRepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped map and areas.
    MapManager::Instance()->Init([](std::string_view name) { return economy_testing::ContentTable(name); });
    map->Init();
  }
  // Writes the record as a save would hold it; a grass index of -1 makes it a piece without a
  // tile.
  void Add(int index, const char* obid, K kind, int grass, int level) {
    PieceSaveData s;
    s.obid = obid;
    s.objectIndex = index;
    s.dataType = kind;
    s.grassIndex = grass;
    s.level = level;
    map->GetDataMap().pieces.Set(index, s);
  }
  economy_testing::EconomyRun run;
  DataMap* map = DataMap::Instance();
};

// The shipped map: "Fog 2_1" brings the mine MN_A and the castle AM, "Fog 4_1" the mine MN_B.
TEST_F(BigPieceRepairTest, TheTableIsTheShippedAreasMinesAndCastles) {
  std::vector<std::string> table;
  for (const board::BigPieceArea& a : board::BigPieceAreas())
    table.push_back(a.areaId + " " + a.obid + " " + std::to_string(a.level));
  EXPECT_EQ(table, (std::vector<std::string>{"Fog 2_1 MN_A 0", "Fog 2_1 AM 1", "Fog 4_1 MN_B 0"}))
      << "a mine comes back as the unbuilt site its area brings";
}

// Clearing "Fog 2_1" expects MN_A at level 0 and AM at level 1. Record 1 has no tile and raises
// MN_A to its own level 3. Record 2 stands and takes AM off the list, then record 3 puts it back
// at level 2. MN_B is not asked for, as its area is only unlocked.
TEST_F(BigPieceRepairTest, ClearedAreasAskForTheirMissingMinesAndCastles) {
  map->ClearArea("Fog 2_1");   // MN_A and AM
  map->UnlockArea("Fog 4_1");  // MN_B, not cleared
  Add(1, "MN_A", K::MINE, -1, 3);
  Add(2, "AM", K::CASTLE, 12, 1);
  Add(3, "AM", K::CASTLE, -1, 2);  // a later tile-less record of a piece that stands
  Add(4, "MN_B", K::MINE, 20, 1);
  std::vector<int32_t> stale;
  const auto needs = board::MissingBigPieces(*map, &stale);
  ASSERT_EQ(needs.size(), 2u);
  EXPECT_EQ(needs[0].obid, "MN_A");
  EXPECT_EQ(needs[0].level, 3) << "rebuilt at the dropped record's level";
  EXPECT_EQ(needs[0].dropped, std::vector<int32_t>{1}) << "deleted only once rebuilt";
  EXPECT_EQ(needs[1].obid, "AM") << "the last record of an id decides";
  EXPECT_EQ(needs[1].level, 2);
  // Only a tile-less record whose id has left the list is stale, and AM is on it again.
  EXPECT_TRUE(stale.empty());
  EXPECT_NE(map->GetPieceByIndex(1), nullptr) << "nothing is deleted by the count";
}

}  // namespace
