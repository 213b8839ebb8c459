// Tiles from cell strings, and the two island tables read whole or refused with the table and field named.
#include "game/islands/land/LandMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "game/islands/testing/TableMap.h"

namespace {

// Builds a string of `count` entries in which only the indexes in `set` differ from `fill`. An
// entry set to "" becomes a hole, whereas the default "0" still makes a tile, neither grass nor
// bridge.
std::string Cells(const std::map<int, std::string>& set, int count, const std::string& fill = "0") {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i) text += ",";
    auto it = set.find(i);
    text += it == set.end() ? fill : it->second;
  }
  return text;
}

// Codes, empty entries before and after a tile, and the index-to-cell mapping.
TEST(LandTiles, BuildFromCellStrings) {
  struct Case {
    const char* what;
    std::string cells;
    int index;          // the tile looked at
    bool exists, grass, bridge;
    int sortOrder;
  };
  // In the 80-entry cases index 41 is row 1, column 1, and its sort order is 42 unless holes come
  // before it. Code 513 is 512 + 1: the low byte says grass, but the next byte is 2, so it is no
  // bridge. Code 258 is 256 + 2, a bridge without grass.
  const Case cases[] = {
      {"grass", Cells({{41, "1"}}, 80), 41, true, true, false, 42},
      {"bridge", Cells({{41, "256"}}, 80), 41, true, false, true, 42},
      {"grass and bridge", Cells({{41, "257"}}, 80), 41, true, true, true, 42},
      {"water", Cells({{41, "2"}}, 80), 41, true, false, false, 42},
      {"a high code whose low bits say grass", Cells({{41, "513"}}, 80), 41, true, true, false, 42},
      {"rock beside a bridge byte", Cells({{41, "258"}}, 80), 41, true, false, true, 42},
      {"an empty entry makes no tile", Cells({{41, ""}}, 80), 41, false, false, false, 0},
      {"empty entries before keep the index", Cells({{3, ""}, {10, ""}, {41, "1"}}, 80), 41, true, true, false, 40},
      {"an empty entry after changes nothing before", Cells({{41, "1"}, {42, ""}}, 80), 41, true, true, false, 42},
      {"a trailing comma", "1,1,", 1, true, true, false, 2},
      {"spaces around codes", " 1 , 256 ", 1, true, false, true, 2},
  };
  for (const Case& c : cases) {
    LandTiles tiles;
    std::string error;
    ASSERT_TRUE(tiles.Build(c.cells, error)) << c.what << ": " << error;
    TileData* tile = tiles.At(c.index);
    ASSERT_EQ(tile != nullptr, c.exists) << c.what;
    // For a hole the null pointer is the whole expectation; the other columns of such a case are
    // not compared.
    if (!tile) continue;
    EXPECT_EQ(tile->tileIndex, c.index) << c.what;
    EXPECT_EQ(tile->isGrass, c.grass) << c.what;
    EXPECT_EQ(tile->isBrige, c.bridge) << c.what;
    // Availability follows grass alone, so a tile with only the bridge bit starts unavailable.
    EXPECT_EQ(tile->IsAvailable(), c.grass) << c.what;
    EXPECT_EQ(tile->sortOrder, c.sortOrder) << c.what;
    // No fog has been set on these tiles, so grass reads as open and the rest as not grass.
    EXPECT_EQ(tile->FogStatus(), c.grass ? TileData::kOpen : TileData::kNotGrass) << c.what;
  }
  LandTiles tiles;
  std::string error;
  ASSERT_TRUE(tiles.Build(Cells({{41, "1"}, {79, ""}}, 80), error));
  TileData* tile = tiles.At(41);
  EXPECT_EQ(tile->x, 1);
  EXPECT_EQ(tile->y, 1);
  EXPECT_EQ(tile->int3Pos, (islands::GridCell{-1, -1, 0}));
  EXPECT_EQ(tiles.AtCell({-1, -1, 0}), tile);
  EXPECT_EQ(tiles.AtPosition({.X = -1, .Y = -1}), tile);
  EXPECT_EQ(tile->ToString(), "tileIndex 41 int3Pos (-1, -1, 0)");
  EXPECT_EQ(tiles.cellCount(), 80);
  // One hole at 79 separates the two counts: 80 entries, 79 tiles.
  EXPECT_EQ(tiles.tileCount(), 79);
  EXPECT_EQ(tiles.InCellOrder().size(), 79u);
  EXPECT_EQ(tiles.At(79), nullptr);
  // Null for a different reason than index 79: that entry is a hole, this one lies past the end of
  // the string.
  EXPECT_EQ(tiles.At(80), nullptr);
  // Tile 40 exists in this string, so a null here shows that the column itself was refused.
  EXPECT_EQ(tiles.AtCell({0, -40, 0}), nullptr) << "column 40 is off the map, not row 1's first cell";
  EXPECT_EQ(tiles.AtCell({1, 0, 0}), nullptr);
}

TEST(LandTiles, RefuseCodesThatAreNoNumberAndStringsPastTheLimit) {
  struct Case {
    std::string cells;
    const char* error;
  };
  // Each number fails in its own way: "x1" has no leading digits, "1.5" leaves text unread, and
  // 99999999999 does not fit in 32 bits. In the last case 10240 commas separate 10241 entries, one
  // over the limit.
  const Case cases[] = {
      {"1,x1,1", "entry 1 \"x1\" is not a cell code"},
      {"1,1.5", "entry 1 \"1.5\" is not a cell code"},
      {"1,99999999999", "entry 1 \"99999999999\" is not a cell code"},
      {std::string(islands::kMaxCells, ','), "holds 10241 cells, more than 10240"},
  };
  for (const Case& c : cases) {
    LandTiles tiles;
    std::string error;
    EXPECT_FALSE(tiles.Build(c.cells, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(tiles.cellCount(), 0);
  }
}

// A tile in two areas takes the later; a position of an area over a cell without a tile is skipped.
TEST(LandTiles, AreasMarkTheirTilesTheLaterWins) {
  LandTiles tiles;
  std::string error;
  // Cells 0 to 2 are grass, grass and a hole; the rest are "0" tiles that no area covers, which is
  // why tile 3 ends with an empty area id.
  ASSERT_TRUE(tiles.Build(Cells({{0, "1"}, {1, "1"}, {2, ""}}, 40), error));
  std::vector<AreaObject> areas(2);
  areas[0].Uid = "Fog 1";
  areas[0].Positions = {{.X = 0, .Y = 0}, {.X = 0, .Y = -1}, {.X = 0, .Y = -2}};
  areas[1].Uid = "Fog 2";
  areas[1].Positions = {{.X = 0, .Y = -1}};
  islands::AssignAreas(areas, tiles);
  EXPECT_EQ(tiles.At(0)->AreaId(), "Fog 1");
  EXPECT_EQ(tiles.At(1)->AreaId(), "Fog 2");
  EXPECT_EQ(tiles.At(2), nullptr);
  EXPECT_EQ(tiles.At(3)->AreaId(), "");
}

// Two small tables, read whole; then one broken copy at a time, each refused with its one line.
class LandMapTables : public ::testing::Test {
 protected:
  board::TableReader Reader() { return islands_testing::ReaderOf(tables); }
  // Folds the result into one string: empty for success, otherwise the error line, so tests
  // compare a single value.
  std::string Read(LandMap& map) {
    std::string error;
    return islands::ReadLandMap(Reader(), "Isle", map, error) ? "" : error;
  }
  // The 80 cells make two rows, so X may be 0 or -1 and Y may run from 0 to -39. Fog 2's positions
  // are cells 41, 42 and 43, the last of them a hole. The refusal test replaces exact pieces of
  // this text, so a change of spacing or order here must be repeated in its cases.
  std::map<std::string, std::string> tables = {
      {"Isle/Isle",
       R"({"Width": 30, "Height": 2, "Pieces": {"E1_A1": [{"X": -1, "Y": -1}], "NPC_A": [{"X": 0, "Y": -2}]},)"
       R"( "StartPurpleFog": [{"X": -1, "Y": -2}], "Data": ")" + Cells({{0, "1"}, {1, "1"}, {2, "256"}, {41, "1"},
                                                                         {42, "1"}, {43, ""}}, 80) + "\"}"},
      {"Isle/Isle_fogs",
       R"([{"Uid": "Fog 1", "Positions": [{"X": 0, "Y": 0}, {"X": 0, "Y": -1}], "IsActive": false,)"
       R"(  "Locks": ["E1_A2"], "Center": {"X": 0, "Y": 0}},)"
       R"( {"Uid": "Fog 2", "Positions": [{"X": -1, "Y": -1}, {"X": -1, "Y": -2}, {"X": -1, "Y": -3}],)"
       R"(  "IsActive": true, "isActivePurpleFog": true, "Pieces": {"E1_OB1_A": [{"X": -1, "Y": -2}]},)"
       R"(  "Center": {"X": -1, "Y": -1}}])"}};
};

TEST_F(LandMapTables, ReadsTheMapAndItsAreas) {
  LandMap map;
  ASSERT_EQ(Read(map), "");
  EXPECT_EQ(map.name, "Isle");
  EXPECT_EQ(map.landObj.Width, 30) << "read, but the layout stays 40 wide";
  EXPECT_EQ(map.tiles.At(41)->x, 1);
  EXPECT_EQ(map.tiles.At(41)->y, 1);
  ASSERT_EQ(map.landObj.Pieces.size(), 2u);
  EXPECT_EQ(map.landObj.Pieces.begin()->first, "E1_A1") << "start pieces keep the table's order";
  // Position (-1, -2) is row 1, column 2, and 1 * 40 + 2 = 42.
  EXPECT_EQ(map.tiles.AtPosition(map.landObj.StartPurpleFog[0])->tileIndex, 42);
  ASSERT_EQ(map.areaList.size(), 2u);
  EXPECT_TRUE(map.areaList[1].isActivePurpleFog);
  EXPECT_EQ(map.areaList[0].Locks[0], "E1_A2");
  EXPECT_EQ(map.tiles.At(0)->AreaId(), "Fog 1");
  EXPECT_EQ(map.tiles.At(41)->AreaId(), "Fog 2");
  EXPECT_EQ(map.tiles.At(43), nullptr) << "Fog 2's third position is an empty entry: no tile, no area";
  EXPECT_EQ(map.tiles.At(44)->AreaId(), "");
}

TEST_F(LandMapTables, DamagedOrHostileTablesAreRefusedWithTheTableAndFieldNamed) {
  struct Case {
    const char* table;
    std::string from, to;
    const char* error;
  };
  // Each case replaces the first match of `from` in one table. The trailing "Data" in the
  // StartPurpleFog case ties the match to that field. Column 40 and row 2 are the first values
  // past the limits of this map. The parse error text comes from the JSON library, so a version
  // that words it differently would fail that case.
  const Case cases[] = {
      {"Isle/Isle", "{\"Width\"", "not json {\"Width\"",
       "Isle/Isle: does not read: [json.exception.parse_error.101] parse error at line 1, column 2: syntax error "
       "while parsing value - invalid literal; last read: 'no'"},
      {"Isle/Isle", "\"Data\": \"1,1,256", "\"Data\": \"1,one,256", "Isle/Isle (Data): entry 1 \"one\" is not a cell code"},
      {"Isle/Isle", "\"Width\": 30", "\"Width\": \"thirty\"", "Isle/Isle (Width): does not read: expected an integer, found string \"thirty\""},
      {"Isle/Isle", "[{\"X\": -1, \"Y\": -1}]", "[{\"X\": -1, \"Y\": -40}]",
       "Isle/Isle E1_A1 (Pieces): cell (-1, -40) is off the map"},
      {"Isle/Isle", "[{\"X\": -1, \"Y\": -2}], \"Data\"", "[{\"X\": -2, \"Y\": -2}], \"Data\"",
       "Isle/Isle (StartPurpleFog): cell (-2, -2) is off the map"},
      {"Isle/Isle_fogs", "{\"X\": -1, \"Y\": -3}", "{\"X\": 1, \"Y\": -3}",
       "Isle/Isle_fogs Fog 2 (Positions): cell (1, -3) is off the map"},
      {"Isle/Isle_fogs", "\"Center\": {\"X\": -1, \"Y\": -1}", "\"Center\": {\"X\": -5, \"Y\": -1}",
       "Isle/Isle_fogs Fog 2 (Center): cell (-5, -1) is off the map"},
      {"Isle/Isle_fogs", "\"E1_OB1_A\": [{\"X\": -1, \"Y\": -2}]", "\"E1_OB1_A\": [{\"X\": -1, \"Y\": 2}]",
       "Isle/Isle_fogs Fog 2 (Pieces): E1_OB1_A's cell (-1, 2) is off the map"},
      {"Isle/Isle_fogs", "\"IsActive\": false", "\"IsActive\": \"no\"", "Isle/Isle_fogs (0.IsActive): does not read: expected true or false, found string \"no\""},
      {"Isle/Isle_fogs", "[{\"Uid\"", std::string(600, '[') + "{\"Uid\"",
       "Isle/Isle_fogs: does not read: nested deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    const std::string kept = tables[c.table];
    const size_t at = kept.find(c.from);
    // Fails the test when the fixture no longer contains the text; otherwise the case would have
    // nothing to break.
    ASSERT_NE(at, std::string::npos) << c.from;
    tables[c.table] = std::string(kept).replace(at, c.from.size(), c.to);
    LandMap map;
    // A marker that a refused read must leave alone, which shows that `out` is assigned only on
    // success.
    map.name = "untouched";
    EXPECT_EQ(Read(map), c.error) << c.to;
    EXPECT_EQ(map.name, "untouched");
    // Puts the good table back, so each case has exactly one fault.
    tables[c.table] = kept;
  }
  // Three million commas make 3000001 entries. The text is valid JSON, so the refusal comes from
  // the cell limit and not from the parser.
  tables["Isle/Isle"] = "{\"Data\": \"" + std::string(3'000'000, ',') + "\"}";
  LandMap map;
  EXPECT_EQ(Read(map), "Isle/Isle (Data): holds 3000001 cells, more than 10240");
  tables.erase("Isle/Isle_fogs");
  // The map table must read cleanly again, because it is read first and its error would hide the
  // missing fog table. "Data" alone is enough for that.
  tables["Isle/Isle"] = "{\"Data\": \"1\"}";
  EXPECT_EQ(Read(map), "Isle/Isle_fogs: does not read: no table Isle/Isle_fogs");
}

}  // namespace
