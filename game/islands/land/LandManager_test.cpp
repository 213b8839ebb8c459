// The island manager on a small island of two rows without a scene: the tile, piece and area look-ups, the
// empty-tile searches and their tie rules, creation by catalogue category, a merge's results, a new event's
// set-up run once per event (and whole after a kill in its middle), the way back to the start, and the island
// camera's profile.
#include "game/islands/land/LandManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/board/BoardCamera.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/islands/board/LandBase.h"
#include "game/islands/land/DataEventLand.h"
#include "game/islands/pieces/IslandPieces.h"
#include "game/islands/pieces/Piece.h"
#include "game/islands/testing/TableMap.h"
#include "game/startup/ActivityModel.h"
#include "game/startup/GameManager.h"

namespace {

// Row 0: columns 0-5 grass, 6 a bridge, 7 empty (no tile); row 1: columns 0-5 grass. Grid cell (-row, -column).
std::string Cells() {
  std::string cells;
  // An entry's position in the list is its tile index, row * 40 + column, so row 1, column 2 is
  // 42. The 40 and the 2 here must agree with Width and Height in Tables(), or every index the
  // tests expect shifts.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 40; ++column) {
      // The comma goes before each entry but the first, so the empty entry of column 7 still
      // stands between two commas and the cells after it keep their indexes.
      if (!cells.empty()) cells += ",";
      if (column <= 5) cells += "1";
      else if (row == 0 && column == 6) cells += "256";
      else if (row == 0 && column == 7) cells += "";
      else cells += "0";
    }
  return cells;
}

constexpr const char* kIsland = "Little_event";

std::map<std::string, std::string> Tables() {
  // Positions are grid cells, so X is minus the row and Y minus the column: E1_A1 starts on tiles
  // 1 and 2, NPC_P on 0, and the purple tile (-1, 0) is 1 * 40 + 0 = 40.
  const std::string map = R"({"Width": 40, "Height": 2, "Pieces": {"E1_A1": [{"X": 0, "Y": -1}, {"X": 0, "Y": -2}],
      "NPC_P": [{"X": 0, "Y": 0}]}, "StartPurpleFog": [{"X": -1, "Y": 0}], "Data": ")" + Cells() + R"("})";
  // Free covers tile 41 and brings one piece of its own; Closed covers 43, 44 and 45. IsActive
  // decides which of them a new event's set-up opens: the inactive one.
  const std::string fogs = R"([{"Uid": "Free", "IsActive": false, "Positions": [{"X": -1, "Y": -1}],
        "Pieces": {"E1_A2": [{"X": -1, "Y": -1}]}},
      {"Uid": "Closed", "IsActive": true, "Positions": [{"X": -1, "Y": -3}, {"X": -1, "Y": -4}, {"X": -1, "Y": -5}]}])";
  return {{std::string(kIsland) + "/" + kIsland, map}, {std::string(kIsland) + "/" + kIsland + "_fogs", fogs}};
}

std::unique_ptr<LandMap> ReadMap() {
  const auto tables = Tables();
  auto map = std::make_unique<LandMap>();
  std::string error;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
  // function has to return the map. A failed read is reported and the test goes on with whatever
  // was filled in.
  EXPECT_TRUE(islands::ReadLandMap(islands_testing::ReaderOf(tables), kIsland, *map, error)) << error;
  return map;
}

// One island in an App of its own: the catalogue, the island record and a board that never starts.
struct Island {
  // The order follows the dependencies: the catalogue and the record are set up first, then the
  // map that gives the tiles, then the board on which Put creates pieces.
  Island() {
    PieceTypesManager::Instance()->Init();
    DataEventLand::Instance()->Init();
    lands->SetLand(ReadMap());
    engine::GameObject* go = engine::GameObject::Create("Board");
    go->SetActive(false);  // its start-up is the entering routine's; here the test drives it
    board = go->AddComponent<LandBase>();
    lands->AttachBoard(board);
  }
  // Takes the column first, while the grid cell has the row first, both negated: At(4, 1) asks for
  // the cell (-1, -4, 0), which is tile 44. A place without a tile gives null, which Fog below
  // would dereference.
  TileData* At(int column, int row) const { return lands->GetTileDataByInt3Pos({-row, -column, 0}); }
  Piece* Put(const std::string& obid, int column, int row) {
    return board->CreatePieceById(obid, At(column, row), nullptr, CreatePieceSource::Normal, nullptr);
  }
  // A bare object stands in for the fog. Whether it is laid before or after a piece matters: a
  // piece made under fog starts gray and unavailable, one already standing there keeps its data
  // available.
  void Fog(int column, int row) { At(column, row)->SetFog(engine::GameObject::Create("Fog"), TileData::kDark); }
  // Plain indexes compare in order and print as readable numbers when an expectation fails, where
  // tile pointers would not.
  static std::vector<int> Indexes(const std::vector<TileData*>& tiles) {
    std::vector<int> out;
    for (const TileData* t : tiles) out.push_back(t->tileIndex);
    return out;
  }

  // Member initialisers run before the constructor's body, so the body can already use lands. The
  // manager is a singleton: a second Island in the same test gives it a new map and board.
  LandManager* lands = LandManager::Instance();
  LandBase* board = nullptr;
};

class IslandLand : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each one gets its own run and no pieces or
  // records carry over from the test before.
  economy_testing::EconomyRun run;
};

TEST_F(IslandLand, LookUpsFindTilesPiecesAndAreasInCellOrder) {
  Island island;
  LandManager& lands = *island.lands;
  // Two rows of 40 make 80 entries, less the empty one. The "0" entries count here too, although
  // they are not grass.
  EXPECT_EQ(lands.tileDataList().size(), 79u) << "every entry but the empty one makes a tile";
  ASSERT_NE(lands.GetTileDataByXY(-1, -2), nullptr);
  // Row 1, column 2: 1 * 40 + 2 = 42.
  EXPECT_EQ(lands.GetTileDataByXY(-1, -2)->tileIndex, 42);
  EXPECT_EQ(lands.GetTileDataByTileIndex(6)->isBrige, true);
  EXPECT_EQ(lands.GetTileDataByTileIndex(7), nullptr);
  EXPECT_EQ(lands.GetTileDataByInt3Pos({-2, 0, 0}), nullptr) << "no third row";
  Piece* a = island.Put("E1_A1", 1, 0);
  Piece* b = island.Put("E1_A1", 4, 1);
  // The fog comes after the piece, so b's data stays available. The look-up further down depends
  // on this when it finds b once a is made unavailable.
  island.Fog(4, 1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(lands.GetTileIndexByPiece(b), 44);
  EXPECT_EQ(lands.GetTileDataByPiece(a), island.At(1, 0));
  EXPECT_EQ(lands.GetPieceByTileData(island.At(4, 1)), b);
  EXPECT_EQ(lands.GetTileIndexByPiece(nullptr), -1);
  EXPECT_EQ(lands.GetPieceByObid("E1_A1"), a) << "the first in cell order";
  EXPECT_EQ(lands.GetPieceNumByObid("E1_A1"), 1) << "the fogged one does not count";
  // Set straight on the data, with no change to the tile or the look, so that only this flag
  // separates the two look-ups below.
  a->data->IsAvailable = false;
  EXPECT_EQ(lands.GetPieceByObid("E1_A1"), a) << "fog and availability are not asked";
  EXPECT_EQ(lands.GetPieceActiveByObid("E1_A1"), b) << "only the data's availability is asked, not the fog";
  a->data->IsAvailable = true;
  // Asking for five is no error: tile 44 is fogged, so the list just comes back shorter, with tile
  // 1 alone.
  EXPECT_EQ(Island::Indexes(lands.GetPieceListByObid("E1_A1", 5)), std::vector<int>{1});
  EXPECT_EQ(lands.GetLandAllMergablePiece(), std::vector<std::string>{"E1_A1"});
  EXPECT_TRUE(lands.IsExits("Closed"));
  EXPECT_FALSE(lands.IsExits("Fog 9"));
  // Checked before the next line dereferences it. There the returned owner is a temporary that
  // lives until the end of the statement, long enough for Indexes to copy the numbers out.
  ASSERT_NE(lands.GetAllTileDataByAreaId("Closed"), nullptr);
  EXPECT_EQ(Island::Indexes(*lands.GetAllTileDataByAreaId("Closed")), (std::vector<int>{43, 44, 45}));
  EXPECT_EQ(lands.GetAllTileDataByAreaId("Fog 9"), nullptr);
  EXPECT_EQ(island.At(4, 1)->AreaId(), "Closed");
  // With no offset and a stride of 40, index 41 is row 1 (41 / 40) and column 1 (41 % 40), and
  // both are negated.
  const islands::GridCell cell = LandManager::TiledIndexToGridCell(41, 0, 0, 40);
  EXPECT_EQ(cell, (islands::GridCell{-1, -1, 0}));
}

// The board's forms of the save: a view under its own key or another, on the tile that holds it; a view on no tile
// keeps the place it was saved at.
TEST_F(IslandLand, APiecesViewIsSavedOnTheTileThatHoldsIt) {
  Island island;
  DataEventLand& land = *DataEventLand::Instance();
  Piece* a = island.Put("E1_A1", 1, 0);
  ASSERT_NE(a, nullptr);
  // Kept by value, because the save under index 0 further down writes a new key into this same
  // field.
  const int32_t key = a->pieceData()->objectIndex;
  ASSERT_NE(land.GetPieceByIndex(key), nullptr) << "made and saved";
  // Changes only the view's data; the saved piece follows when UpdatePieces is called, which is
  // what the size check after it shows.
  a->pieceData()->loots = LootTable{{"Coins", 3}};
  land.UpdatePieces(*a);
  ASSERT_NE(land.GetPieceByIndex(key), nullptr);
  EXPECT_EQ(land.GetPieceByIndex(key)->tileIndex, island.At(1, 0)->tileIndex);
  EXPECT_EQ(land.GetPieceByIndex(key)->loots.size(), 1u) << "the same key, the view's data";
  land.UpdatePieces(0, *a);
  const int32_t fresh = a->pieceData()->objectIndex;
  EXPECT_NE(fresh, key) << "index 0 names no saved piece: a fresh key, written back into the data";
  ASSERT_NE(land.GetPieceByIndex(fresh), nullptr);
  EXPECT_EQ(land.GetPieceByIndex(fresh)->tileIndex, island.At(1, 0)->tileIndex);
  // Takes the piece off its tile, so the save below has no tile to record it on.
  island.At(1, 0)->SetPiece(nullptr);
  // Emptied so that a wrongful save would show: the record would then hold no loot, while the
  // untouched one still holds its single entry.
  a->pieceData()->loots.clear();
  land.UpdatePieces(*a);
  ASSERT_NE(land.GetPieceByIndex(fresh), nullptr);
  EXPECT_EQ(land.GetPieceByIndex(fresh)->loots.size(), 1u) << "on no tile: nothing saved";
}

// The searches from the corner tile (column 0, row 0) on an island where column 0 of row 1 and the tiles of row 1
// from column 3 on are taken or fogged.
TEST_F(IslandLand, EmptyTileSearchesKeepTheirTieRules) {
  Island island;
  LandManager& lands = *island.lands;
  // The piece takes tile 2 and the loop fogs 43, 44 and 45, which leaves eight empty tiles: 0, 1,
  // 3, 4, 5, 40, 41 and 42.
  island.Put("E1_A1", 2, 0);
  for (int column = 3; column <= 5; ++column) island.Fog(column, 1);
  const TileData& corner = *island.At(0, 0);
  struct Case {
    const char* what;
    int count;
    std::vector<TileData*> exclude;
    std::vector<int> expected;
  };
  // The squared distances from the corner give the order: tile 0 is 0 away, 1 and 40 are 1, 41 is
  // 1 + 1 = 2, 42 is 1 + 4 = 5, then 3, 4 and 5 are 9, 16 and 25. So 42 comes before 3 although it
  // lies in the next row.
  const Case cases[] = {
      {"nearest first; 1 and 40 both 1 away: cell order breaks the tie", 3, {}, {0, 1, 40}},
      {"a count above the empty tiles gives every one", 50, {}, {0, 1, 40, 41, 42, 3, 4, 5}},
      {"excluded tiles are skipped", 2, {island.At(0, 0), island.At(1, 0)}, {40, 41}},
      {"a count of 0 still takes one", 0, {}, {0}},
  };
  for (const Case& c : cases) {
    // An empty exclude list is passed as null, so both the null and the filled form of the
    // argument are run.
    const std::vector<TileData*> found = lands.FindEmptyTileData(corner, c.count, c.exclude.empty() ? nullptr : &c.exclude);
    EXPECT_EQ(Island::Indexes(found), c.expected) << c.what;
  }
  EXPECT_EQ(lands.FindEmptyTileData(corner, nullptr), island.At(0, 0));
  // This also takes tile 0 out of the empty tiles, so the list form below starts at tile 1, which
  // beats tile 40 at the same distance by cell order.
  island.At(0, 0)->SetAvailable(false);
  EXPECT_EQ(lands.FindEmptyTileData(corner, nullptr), nullptr) << "the single form refuses an unavailable origin";
  EXPECT_EQ(Island::Indexes(lands.FindEmptyTileData(corner, 1, nullptr)), std::vector<int>{1})
      << "the list form does not ask the origin";
  // The nearest tile by straight-line distance from the taken tile 2: tiles 1, 3 and 42 are all 1 away.
  TileData* near = island.board->GetTileDataWithMinDis(*island.At(2, 0));
  // This search belongs to the board and settles ties the other way round from the manager's: the
  // last of the equal tiles wins here, the first one there.
  ASSERT_NE(near, nullptr);
  EXPECT_EQ(near->tileIndex, 42) << "the later in cell order wins a tie";
  TileData* free = nullptr;
  // The out parameter tells the refusals apart: it stays null when the tile is fogged or missing,
  // but names the tile when it is open and merely taken.
  EXPECT_FALSE(lands.IsEmptyTileData(43, free)) << "fogged";
  EXPECT_EQ(free, nullptr);
  EXPECT_FALSE(lands.IsEmptyTileData(2, free)) << "open, but a piece stands there";
  EXPECT_EQ(free, island.At(2, 0));
  EXPECT_FALSE(lands.IsEmptyTileData(7, free)) << "no tile";
  EXPECT_TRUE(lands.IsEmptyTileData(41, free));
  EXPECT_FALSE(lands.IsLandFull());
  for (TileData* t : lands.FindAllEmptyTileData()) island.Fog(t->x, t->y);
  EXPECT_TRUE(lands.IsLandFull()) << "every free grass tile is under fog";
}

TEST_F(IslandLand, PiecesAreMadeByCatalogueCategory) {
  Island island;
  struct Case {
    const char* obid;
    const std::type_info* kind;  // null: no piece
    const char* view;
  };
  const Case cases[] = {
      {"E1_A1", &typeid(EventBuildingData), "EventBuilding"}, {"NPC_P", &typeid(NPCData), "NPC"},
      {"E1_CH1_A", &typeid(ChestData), "Chest"},              {"Soft1", &typeid(CurrencyData), "Currency"},
      {"IslandEnergy1", &typeid(EnergyData), "Energy"},       {"Boost_CR1", &typeid(BoostCRData), "BoostCR"},
      {"E1_OB1_A", &typeid(ObstaclePieceData), "Obstacle"},   {"E_SP_A1", &typeid(EventSpecialData), "EventSpecial"},
      {"SK1_PR", nullptr, ""},                                {"CR_A1", &typeid(PieceData), "Piece"},
      {"No_Such_Piece", nullptr, ""},
  };
  // Moves on only when a piece was made, so a refused id leaves its tile to the next case. The
  // first six pieces fill row 0 and the next three take columns 0 to 2 of row 1: SK1_PR is refused
  // on tile 42, and CR_A1 then lands there.
  int column = 0;
  for (const Case& c : cases) {
    // Counted around each creation, so that a refused id is shown to leave nothing behind in the
    // record, not just to return null.
    const size_t before = DataEventLand::Instance()->GetHoliday3Data().pieces.size();
    TileData* tile = island.At(column % 6, column / 6);
    Piece* piece = island.board->CreatePieceById(c.obid, tile, nullptr, CreatePieceSource::Normal, nullptr);
    const size_t after = DataEventLand::Instance()->GetHoliday3Data().pieces.size();
    if (!c.kind) {
      EXPECT_EQ(piece, nullptr) << c.obid;
      EXPECT_EQ(after, before) << c.obid << ": nothing recorded";
      continue;
    }
    ASSERT_NE(piece, nullptr) << c.obid;
    const PieceType& entry = piece->pieceData()->pieceType;
    EXPECT_EQ(islands::ViewKindOf(entry.categoryId, entry.typeId), c.view) << c.obid;
    // typeid on the dereferenced data compares the exact dynamic type. A dynamic_cast would also
    // accept a class derived from the expected one.
    EXPECT_EQ(typeid(*piece->pieceData()), *c.kind) << c.obid;
    EXPECT_EQ(tile->Piece(), piece) << c.obid << ": the tile is taken at once";
    EXPECT_EQ(after, before + 1) << c.obid << ": recorded";
    ++column;
  }
  // Without a tile no piece is made, even for an id the catalogue knows.
  EXPECT_EQ(island.board->CreatePieceById("E1_A1", nullptr, nullptr, CreatePieceSource::Normal, nullptr), nullptr);
  EXPECT_EQ(islands::ViewKindOf(900, 2), "") << "a booster of another type";
}

TEST_F(IslandLand, APieceIsGrayUnderFogPurpleOnAPurpleTileAndAvailableOtherwise) {
  Island island;
  // The fog has to be there before the piece is made, since the piece takes its gray look and its
  // availability from the tile at creation.
  island.Fog(1, 0);
  Piece* fogged = island.Put("E1_A1", 1, 0);
  Piece* open = island.Put("E1_A1", 2, 0);
  ASSERT_TRUE(fogged && open);
  EXPECT_TRUE(fogged->IsGray());
  EXPECT_FALSE(fogged->data->IsAvailable);
  EXPECT_FALSE(open->IsGray());
  EXPECT_TRUE(open->data->IsAvailable);
  EXPECT_EQ(open->pid, fogged->pid + 1) << "creation numbers count up";
  EXPECT_EQ(open->AttachTileData(), island.At(2, 0));
  int unlocks = 0;
  GameEvent::EVENT_LAND_ACTUAL_UNLOCK_PIECE.AddListener([&unlocks](PieceData*) { ++unlocks; });
  fogged->FogUnLock(true, false);
  EXPECT_FALSE(fogged->IsGray());
  EXPECT_TRUE(fogged->data->IsAvailable);
  EXPECT_EQ(unlocks, 2) << "once from the purple look's end and once itself; the record keeps each id once";
  // From here the piece is purple, and the unlock below must not make it available; only
  // SetPurple(false) does.
  open->SetPurple(true);
  EXPECT_FALSE(open->data->IsAvailable);
  open->FogUnLock(false, false);
  EXPECT_FALSE(open->data->IsAvailable) << "an area opened with purple fog leaves the piece purple";
  open->SetPurple(false);
  EXPECT_TRUE(open->data->IsAvailable);
}

TEST_F(IslandLand, AMergesResultsAllLandAndACharacterMadeByAMergeIsACharacter) {
  Island island;
  const PieceTypePtr npc = PieceTypesManager::Instance()->GetPieceTypeByObid("NPC_P1");
  ASSERT_TRUE(npc);
  NPCData templete;
  templete.SetPieceType(*npc);
  // The two counts ask for one piece of the next level and one of the template's own, hence two
  // results from NPC_P1: NPC_P2, then NPC_P1.
  std::vector<std::unique_ptr<PieceData>> results = island.board->CreateMergePieces(templete, 1, 1);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->pieceType.obid, "NPC_P2") << "the next level first";
  EXPECT_EQ(results[1]->pieceType.obid, "NPC_P1");
  EXPECT_NE(dynamic_cast<NPCData*>(results[0].get()), nullptr);
  // Room for two of three: everything else taken or fogged.
  for (TileData* t : island.lands->FindAllEmptyTileData())
    if (t->tileIndex != 0 && t->tileIndex != 1) island.Fog(t->x, t->y);
  const PieceTypePtr a1 = PieceTypesManager::Instance()->GetPieceTypeByObid("E1_A1");
  std::vector<std::unique_ptr<PieceData>> three;
  // The data are held by unique_ptr, which cannot be copied out of an initialiser list, so they
  // are pushed one at a time.
  for (int i = 0; i < 3; ++i) three.push_back(islands::NewPieceData(*a1));
  // Ownership of the three passes to the board and the vector is not used again. Only tiles 0 and
  // 1 are free, so two come back as pieces on the board.
  const std::vector<Piece*> made = island.board->CreatePieces(std::move(three), island.At(0, 0));
  EXPECT_EQ(made.size(), 2u);
  const DataEventLand::ShipData* ship = DataEventLand::Instance()->GetShipDataByIndex(island.board->lastShipIndex());
  ASSERT_NE(ship, nullptr) << "the third waits aboard a reward ship";
  EXPECT_EQ(ship->loots.at("E1_A1"), 1);
}

TEST_F(IslandLand, ANewEventIsSetUpOnceInOneFlush) {
  Island island;
  DataEventLand* record = DataEventLand::Instance();
  // CreateNewData works only while the record is in the new-event state; this call puts it there.
  record->NewEvent();
  island.lands->CreateNewData();
  // Counted by id rather than by key, as the keys are given out during creation. The map's three
  // start pieces and the free area's one make four.
  std::map<std::string, int> saved;
  for (const auto& [index, piece] : record->GetHoliday3Data().pieces) ++saved[piece.obid];
  EXPECT_EQ(saved, (std::map<std::string, int>{{"E1_A1", 2}, {"NPC_P", 1}, {"E1_A2", 1}}))
      << "the start pieces and the free area's piece";
  EXPECT_FALSE(record->IsNewEventState());
  EXPECT_TRUE(DataEventLandMapFull::Instance()->TileIsExist(40)) << "the start purple tile";
  EXPECT_EQ(record->FogAreaState("Free"), 0) << "the free area is cleared";
  EXPECT_EQ(record->FogAreaState("Closed"), -1) << "an active area stays locked";
  EXPECT_FALSE(island.At(0, 1)->IsAvailable()) << "the purple tile takes no piece";
  island.lands->CreateNewData();
  EXPECT_EQ(record->GetHoliday3Data().pieces.size(), 4u) << "once per event";
  // The next event, on a fresh board.
  record->ClearAllData();
  record->NewEvent();
  // The tiles of the first map still hold their pieces, so the next event needs a new map and
  // board. The record is the same singleton, emptied above, so four pieces again means a full
  // second set-up.
  Island again;
  again.lands->CreateNewData();
  EXPECT_EQ(record->GetHoliday3Data().pieces.size(), 4u);
}

// A character's way back to the obstacle nearest it, the later of two at the same distance.
TEST_F(IslandLand, TheWayBackStopsAtTheNearestObstacleTheLaterOnATie) {
  Island island;
  EXPECT_EQ(island.lands->ReturnTarget(), nullptr) << "no activity row names the island";
  ActivityModel row;
  row.Name = kIsland;
  // The first name in this list is the character the distances are measured from.
  row.NPCList = {"NPC_P"};
  GameManager::Instance()->activityDic.emplace(kIsland, row);
  EXPECT_EQ(island.lands->ReturnTarget(), nullptr) << "the character is not on the island";
  island.Put("NPC_P", 0, 0);
  // The character is on tile 0, so tiles 1 and 40 are both one away and tile 3 is three away. Tile
  // 40 wins the tie as the later one, and once it is fogged the answer falls back to tile 1.
  island.Put("E1_OB1_A", 1, 0);  // one away
  island.Put("E1_OB1_A", 0, 1);  // one away, later in cell order
  island.Put("E1_OB1_A", 3, 0);
  ASSERT_NE(island.lands->ReturnTarget(), nullptr);
  EXPECT_EQ(island.lands->ReturnTarget()->tileIndex, 40);
  island.Fog(0, 1);
  EXPECT_EQ(island.lands->ReturnTarget()->tileIndex, 1) << "an obstacle under fog is not a stop";
}

TEST_F(IslandLand, TheIslandCameraKeepsItsProfile) {
  ActivityModel row;
  // The edge is given as left, right, bottom, top, the order in which the bounds are checked
  // below.
  row.CameraEdge = Edge(-1400, 2600, -1300, 0);
  const board::CameraProfile p = islands::IslandProfile(row);
  EXPECT_EQ(p.bounds.xMin(), -1400);
  EXPECT_EQ(p.bounds.xMax(), 2600);
  EXPECT_EQ(p.bounds.yMin(), -1300);
  EXPECT_EQ(p.bounds.yMax(), 0);
  EXPECT_EQ(p.record, board::CameraProfile::Record::Island);
  struct Case {
    engine::Vector3 saved, expected;
  };
  // Each axis is clamped by itself: -5000 becomes -1400 and 400 becomes 0 in the second case, 9000
  // becomes 2600 and -9000 becomes -1300 in the third. z is passed through as saved, here -10 or
  // 0.
  const Case cases[] = {{{100, -300, -10}, {100, -300, -10}},
                        {{-5000, 400, -10}, {-1400, 0, -10}},
                        {{9000, -9000, 0}, {2600, -1300, 0}}};
  for (const Case& c : cases) {
    const engine::Vector3 at = islands::ClampedIntoEdge(row, c.saved);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
    EXPECT_EQ(at.z, c.expected.z);
  }
  // The movers on a camera with the island's profile: the pinch takes its range and keeps the island's zoom, a
  // move stays inside the edge.
  engine::GameObject* go = engine::GameObject::Create("GameCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(400);
  auto* drag = go->AddComponent<UIDragCamera>();
  drag->profile = p;
  drag->island = p.bounds;
  auto* pinch = go->AddComponent<PinchZoom>();
  pinch->UseProfile(p);
  // 3.12 in the row's units times 100 is 312, so the pinch can go in no further than the zoom the
  // opening flight ends at.
  EXPECT_EQ(pinch->ClampMin, islands::kOpeningZoom * islands::kZoomUnit);
  EXPECT_EQ(pinch->ClampMax, 600);
  // Addresses are compared, not values: the camera must read the very profile its drag component
  // holds, so that a later change to it takes effect.
  EXPECT_EQ(&board_camera::ProfileOf(*cam), &drag->profile);
  board_camera::MoveCamera(*cam, {100000, -100000, 0});
  const engine::Vector3 moved = cam->transform()->position();
  EXPECT_EQ(moved.z, board_camera::kZ);
  EXPECT_LE(moved.x, 2600);
  // The 1000 is slack, since the camera's own centre may sit below the edge while the middle of
  // the playable area is kept over it.
  EXPECT_GE(moved.y, -1300 - 1000) << "the playable area's middle stays over the edge";
  // A camera with no drag component has no profile of its own and falls back to the main board's.
  EXPECT_EQ(&board_camera::ProfileOf(*engine::GameObject::Create("Other")->AddComponent<engine::Camera>()),
            &board_camera::MainProfile());
}

// The edge scroll of a drag reads the camera's profile: its speed and ramp, and the island's edge as its bound.
TEST_F(IslandLand, TheEdgeScrollKeepsTheProfileOfItsCamera) {
  ActivityModel row;
  row.CameraEdge = Edge(-1400, 2600, -1300, 0);
  // A copy of the island's profile with only the speed and ramp changed, so the second case
  // differs from the first in nothing else.
  board::CameraProfile quick = islands::IslandProfile(row);
  quick.edgeSpeed = 1060;
  quick.edgeRampFrames = 1;
  struct Case {
    const char* what;
    board::CameraProfile profile;
    float startX;
    float steps;  // the full steps the five frames add up to
  };
  // The first frame adds nothing in any case. The three-frame ramp then gives 1/3, 2/3, 1 and 1,
  // three full steps in all; the one-frame ramp gives four.
  const Case cases[] = {
      {"the island's profile ramps up over three frames", islands::IslandProfile(row), 0, 0 + 1 / 3.0f + 2 / 3.0f + 1 + 1},
      {"a profile of one ramp frame runs at full speed from the second", quick, 0, 4},
      {"at the island's edge the camera stays", islands::IslandProfile(row), -1400, 0},
  };
  // One step gives deltaTime a value above zero. The loop steps no further, so all the scroll
  // calls share this dt and the distance is simply steps * speed * dt.
  run.app->Step(1.0f / 60);
  const float dt = engine::Time::deltaTime();
  ASSERT_GT(dt, 0);
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("GameCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(400);
    auto* drag = go->AddComponent<UIDragCamera>();
    drag->profile = c.profile;
    drag->island = c.profile.bounds;
    go->transform()->SetPosition({c.startX, -300, board_camera::kZ});
    // The ramp count is held by the caller and carried from frame to frame; starting each case at
    // 0 makes it ramp up anew.
    int ramp = 0;
    // One pixel from the left border and halfway up the screen, so only the horizontal scroll is
    // set off and y must stay at -300.
    const engine::Vector2 left{1, static_cast<float>(engine::Screen::height()) / 2};
    // The call returns true even when the bound stops the camera, so the result alone does not
    // tell whether it moved.
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(board_camera::EdgeScroll(*cam, left, ramp)) << c.what;
    const engine::Vector3 at = go->transform()->position();
    EXPECT_NEAR(at.x, c.startX - c.steps * c.profile.edgeSpeed * dt, 0.01f) << c.what;
    EXPECT_NEAR(at.y, -300, 0.01f) << c.what;
    EXPECT_EQ(at.z, c.profile.z) << c.what;
    engine::Object::Destroy(go);
  }
}

// A child lays out a new event and is killed with SIGKILL in the middle, after two of its start pieces; the
// record then still asks for the set-up, and the set-up after the restart places each start piece once.
TEST(IslandSetUpKill, AKillDuringTheSetUpLeavesItToBeDoneOnceAgain) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("island-setup-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A plain TEST without the fixture, so this test has no App running when it forks; the child and
  // the parent each build their own on the same directory.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Application::SetPersistentDataPath(dir);
    engine::App app;
    Island island;
    DataEventLand::Instance()->NewEvent();
    // The new-event state has to be on disk before the kill, or the restart would find no event to
    // set up and the test would prove nothing.
    if (!engine::PlayerPrefs::Save()) _exit(3);
    int made = 0;
    GameEvent::LAND_PIECE_CREATED.AddListener([&made](PieceData*) {
      // Killed on the third creation, with two pieces already complete. SIGKILL cannot be caught,
      // so no destructor or exit handler gets to write the half-done set-up.
      if (++made == 3) raise(SIGKILL);
    });
    island.lands->CreateNewData();
    // The child leaves through _exit, so it never runs on into the parent's checks or gtest's own
    // reporting. Codes 3 and 4 tell a failed save from a kill that never came.
    _exit(4);  // not reached
  }
  int status = 0;
  // Waits until the child is gone, so the parent does not open the record while the child could
  // still be writing it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  {
    // The same directory as the child's, which makes this App the restart. The block ends its life
    // before the store is closed and the directory removed.
    engine::Application::SetPersistentDataPath(dir);
    engine::App app;
    Island island;
    DataEventLand* record = DataEventLand::Instance();
    EXPECT_TRUE(record->IsNewEventState()) << "the set-up never reached the disk";
    EXPECT_TRUE(record->GetHoliday3Data().pieces.empty());
    island.lands->CreateNewData();
    std::map<std::string, int> saved;
    for (const auto& [index, piece] : record->GetHoliday3Data().pieces) ++saved[piece.obid];
    EXPECT_EQ(saved, (std::map<std::string, int>{{"E1_A1", 2}, {"NPC_P", 1}, {"E1_A2", 1}}));
    engine::PlayerPrefs::Save();
  }
  // Closed before the directory goes, so that the store no longer works on files that are being
  // deleted.
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
