// The board's tables as the build packs them: they load, and every object id they name is a catalogue piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/board/ChestsManager.h"
#include "game/board/MapManager.h"
#include "game/board/MineManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/TableRows.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/Utils.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/assets/testing/AssetsTesting.h"

namespace {

// Loads the managers from the packed tables for each test and collects the ids those tables name.
// The map is left out; the test that needs it loads it itself.
class PackedBoardTables : public Parcelo::testing::PackedTablesTest {
 protected:
  void SetUp() override {
    PackedTablesTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // managers would go on to load after it.
    if (HasFatalFailure()) return;
    // The catalogue comes first, as chest lookups go through it.
    PieceTypesManager::Instance()->Init();
    pieces = PieceManager::Instance();
    pieces->LoadData();
    PiecesMakingManager::Instance()->Init();
    MineManager::Instance()->Init();
    ChestsManager::Instance()->Init();
  }

  // Each id a table names, with where it was named.
  void Name(const std::string& id, const std::string& where) { named.emplace(id, where); }
  // Takes any list of weights, so the loot of obstacles, castles, mines and chests is gathered the
  // same way.
  template <class Rows>
  void NameWeights(const Rows& rows, const std::string& where) {
    for (const WeightObject& w : rows) Name(w.Uid, where);
  }

  PieceManager* pieces = nullptr;
  // A multimap, so an id named in several places is reported for each of them.
  std::multimap<std::string, std::string> named;
};

// Reads the rows straight from the tables instead of asking the managers, so a row that no lookup
// would reach is checked too.
TEST_F(PackedBoardTables, EveryObjectIdTheTablesNameIsInTheCatalogue) {
  auto read = board::PackedTables();
  for (const auto& row : board::ReadRows<PieceObject>(read, "Pieces")) Name(row.Uid, "Pieces");
  for (const auto& row : board::ReadRows<ObstacleObject>(read, "Obstacles")) {
    Name(row.Uid, "Obstacles");
    // An empty ChestId means the step drops no chest, so it is not an id to look up.
    if (!row.ChestId.empty()) Name(row.ChestId, "Obstacles " + row.Uid);
    NameWeights(row.PieceWeights, "Obstacles " + row.Uid);
  }
  for (const auto& row : board::ReadRows<CastleObject>(read, "Castle")) {
    // These rows are keyed by piece and step: "AM_1" is checked as "AM". Without an underscore
    // find gives npos and the whole id is kept.
    Name(row.Uid.substr(0, row.Uid.find('_')), "Castle " + row.Uid);
    NameWeights(row.PieceWeights, "Castle " + row.Uid);
  }
  for (const auto& row : board::ReadRows<EventItemTempObject>(read, "EventItemTemp"))
    for (const auto& event : row.EventList)
      for (const auto& id : event.PieceList) Name(id, "EventItemTemp " + row.Template);
  for (const auto& row : board::ReadRows<PiecesMakingObject>(read, "PiecesMaking")) {
    Name(row.Uid.substr(0, row.Uid.find('_')), "PiecesMaking " + row.Uid);
    NameWeights(row.PieceWeights, "PiecesMaking " + row.Uid);
  }
  for (const auto& row : board::ReadRows<PiecesToUpgradeObject>(read, "PiecesToUpgradeMonument"))
    Name(row.Uid, "PiecesToUpgradeMonument");
  for (const auto& row : board::ReadRows<MineObject>(read, "Mine")) {
    Name(row.Uid, "Mine");
    NameWeights(row.StepPiecesRewards, "Mine " + row.Uid);
    NameWeights(row.LastPiecesRewards, "Mine " + row.Uid);
    if (!row.LockedByMonument.empty()) Name(row.LockedByMonument, "Mine " + row.Uid);
  }
  for (const auto& row : board::ReadRows<ChestObject>(read, "Chests"))
    NameWeights(row.PieceWeights, "Chests " + row.Uid + " " + std::to_string(row.Index));
  for (const auto& row : board::ReadRows<ConformityObject>(read, "Conformity")) Name(row.Uid, "Conformity");
  for (const auto& row : board::ReadRows<TemplateMapObj>(read, "TemplateMap"))
    for (const auto& id : row.child) Name(id, "TemplateMap " + row.templ);

  // Without this floor, tables that read as empty would leave the loop below with nothing to check
  // and the test would pass.
  ASSERT_GT(named.size(), 1000u) << "the main island's pieces are all there";
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  for (const auto& [id, where] : named)
    EXPECT_TRUE(catalogue->GetPieceTypeByObid(id)) << '"' << id << "\" in " << where << " is no catalogue piece";
}

TEST_F(PackedBoardTables, TheMainIslandsLaddersAreWhole) {
  const char* letters = "ABCDEFGHIJKLM";
  // Walks the letters up to the string's closing zero, one building type each. The ladders'
  // lengths come from the pieces' own GetMaxLevel, so a longer ladder is checked to its new end.
  for (const char* t = letters; *t; ++t) {
    const std::string type(1, *t);
    const auto bt = Utils::ToEnum(type, Define::BuildingType::UNKNOW);
    for (int level = 1; level <= Building::GetMaxLevel(bt); ++level)
      EXPECT_TRUE(pieces->GetPieceById(type + std::to_string(level))) << type << level << " has a piece row";
    for (int step = 1; step <= Obstacle::GetMaxLevel(bt); ++step)
      EXPECT_TRUE(pieces->GetObstacleConfig(Obstacle::GetObid(bt, step))) << "obstacle step " << step << " of " << type;
    Obstacle last(bt, 9, false);
    EXPECT_FALSE(last.GetObstacleConfig(9)->chestId.empty()) << "the last cut of " << type << " drops a chest";
    for (int step = 1; step <= Res::GetMaxLevel(bt); ++step)
      EXPECT_TRUE(pieces->GetObstacleConfig(Res::GetObid(bt, step))) << "holder step " << step << " of " << type;
    // A castle needs a row under the same key in two tables, its own and the one for making
    // pieces; for type A that is "AM_1" in both.
    EXPECT_TRUE(pieces->GetCastleById(type + "M_1")) << "castle " << type;
    EXPECT_TRUE(PiecesMakingManager::Instance()->GetPiecesMakingById(type + "M_1")) << "castle " << type;
    for (int level = 1; level <= 3; ++level) {
      // For type A the ids run from "MN_A1" to "MN_A3". Each must be known to both managers, one
      // for the mine's row and one for its build time.
      const std::string mine = "MN_" + type + std::to_string(level);
      EXPECT_TRUE(MineManager::Instance()->GetMine(mine)) << "mine " << mine << " has a row";
      EXPECT_TRUE(pieces->GetPieceById(mine)) << "mine " << mine << " has its build time";
    }
    for (int level = 1; level <= 3; ++level)
      EXPECT_TRUE(ChestsManager::Instance()->GetChest("CH" + std::to_string(level) + "_" + type))
          << "chest CH" << level << "_" << type << " has contents";
  }
  // These stand outside the letter ladders, so the loop above does not reach them.
  for (const char* id : {"CH_Free", "CH_NPC", "CH1_TR", "CH3_TR"})
    EXPECT_TRUE(ChestsManager::Instance()->GetChest(id)) << id;
  for (const char* id : {"SK1_PR", "SK2_PR", "SK3_PR"}) EXPECT_TRUE(ChestsManager::Instance()->GetSKPack(id)) << id;
  EXPECT_GT(pieces->GetPieceById("Boost_WR")->delay, 0) << "the red worker works for a while";
  EXPECT_FALSE(pieces->characterLootWeight().at("common").empty());
  EXPECT_FALSE(pieces->GetCharacterLootWeightWithChest().empty());
  // Starts at 2 because each coin piece is compared with the level below it. The value must grow
  // strictly, and at() throws, which fails the test, when a piece has no coin entry.
  for (int level = 2; level <= 8; ++level) {
    const PieceConfig* coins = pieces->GetPieceById("Soft" + std::to_string(level));
    ASSERT_TRUE(coins);
    EXPECT_GT(coins->spawnResources.at(Define::Currency::COIN),
              pieces->GetPieceById("Soft" + std::to_string(level - 1))->spawnResources.at(Define::Currency::COIN))
        << "a coin piece is worth more than the one it merges from";
  }
}

TEST_F(PackedBoardTables, TheMainIslandsMapAndAreasLoadAndHoldTogether) {
  MapManager* map = MapManager::Instance();
  map->Init();
  EXPECT_GT(map->GroundInGrassOrder().size(), 100u);
  // Fatal, unlike the checks on single areas, because the mist areas draw their pieces from this
  // one.
  ASSERT_NE(map->GetAreaById(MapManager::kSeasonIsland), nullptr) << "the mist areas take their pieces from it";
  // Shared by all areas: insert reports false for a tile already taken, so an overlap fails in
  // whichever area comes second.
  std::set<const MapTile*> covered;
  for (const auto& area : map->areas()) {
    EXPECT_NE(area->centerTile, nullptr) << area->areaId;
    EXPECT_FALSE(area->grassList.empty()) << area->areaId;
    for (const MapTile* t : area->grassList) {
      EXPECT_TRUE(t->HasGround()) << area->areaId << " covers water at " << t->x << "," << t->y;
      EXPECT_TRUE(covered.insert(t).second) << area->areaId << " shares a cell at " << t->x << "," << t->y;
    }
    for (const auto& [obid, cells] : area->pieces) {
      EXPECT_TRUE(PieceTypesManager::Instance()->GetPieceTypeByObid(obid)) << area->areaId << " names " << obid;
      // A piece must stand on its own area's tiles; ground that belongs to a neighbouring area
      // does not count.
      for (const MapTile* t : cells)
        EXPECT_NE(std::find(area->grassList.begin(), area->grassList.end(), t), area->grassList.end())
            << obid << " stands outside " << area->areaId;
    }
  }
  // Neighbours are compared in pairs, which proves the whole list is in order of unlock level;
  // equal levels may follow each other.
  for (size_t i = 1; i < map->areas().size(); ++i)
    EXPECT_LE(map->areas()[i - 1]->unlockLevel, map->areas()[i]->unlockLevel);
  // Stops on an empty list, where the loop below would check nothing and pass.
  ASSERT_FALSE(map->seaAreas().empty());
  for (const auto& mist : map->seaAreas()) {
    EXPECT_NE(mist->positionTile, nullptr) << mist->areaId;
    EXPECT_FALSE(mist->piece.empty()) << mist->areaId << " makes a piece";
    EXPECT_GT(mist->unlockMistMana, 0) << mist->areaId;
  }
}

}  // namespace
