// The event island's saved records: every operation on a small record, the stored text as other builds write it,
// the codex claim in both codex records, and the repairs of a damaged or hostile record at load.
#include "game/islands/land/DataEventLand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/PieceData.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/islands/IslandPorts.h"
#include "game/islands/pieces/IslandPieces.h"
#include "game/orders/CollectionManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/orders/DataCollection.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// Spells out the fields in the order of JSON_RECORD with their defaults, so a new, moved or
// differently initialised field changes this text.
constexpr const char* kNewLandRecord =
    R"({"pieces":{},"areas":[],"objectIndex":0,"energy":75,"curEnergy":0,"energyTime":0,"offlineTime":0,)"
    R"("shipIndex":0,"shipList":{},"bigEnergyPackCount":0,"refreshADEnergyTime":0,"collections":[],)"
    R"("isNewEvent":false})";

std::string StoredLand() { return engine::PlayerPrefs::GetString(DataEventLand::kKey); }

// The default category of 100 isn't an obstacle one, and the object index is left untouched, so
// the first save hands out a key.
PieceData IslandPiece(const std::string& obid, int32_t id, int32_t category = 100) {
  PieceData p;
  p.obid = obid;
  p.pieceType.id = id;
  p.pieceType.categoryId = category;
  return p;
}

// Gives each test its own run and the record's singleton, not loaded yet, so a test can plant a
// stored text before Load calls Init.
class EventLandRecord : public ::testing::Test {
 protected:
  // The record as stored before the run loads it.
  DataEventLand& Load(const std::string& text = "") {
    // Without a text nothing is planted, and Init takes the path of an absent record.
    if (!text.empty()) engine::PlayerPrefs::SetString(DataEventLand::kKey, text);
    land->Init();
    return *land;
  }
  // Whether the operation wrote the record (also when it changed nothing).
  template <class F>
  bool Writes(F&& op) {
    // Blanks only the stored text, not the record in memory; if the operation saves, the whole
    // record appears there again, even with unchanged values.
    engine::PlayerPrefs::SetString(DataEventLand::kKey, "");
    op();
    return !StoredLand().empty();
  }

  // Declared before the singleton pointer because members are initialised in order: the run must
  // be set up before Instance() is called.
  economy_testing::EconomyRun run;
  DataEventLand* land = DataEventLand::Instance();
};

// Init saves right after loading, so the text is there without any further operation.
TEST_F(EventLandRecord, ANewRecordIsStoredAtOnceInTheSavedForm) {
  Load();
  EXPECT_EQ(StoredLand(), kNewLandRecord);
  EXPECT_EQ(land->Capacity(), 75);
  EXPECT_EQ(land->CurEnergy(), 0);
  EXPECT_FALSE(land->IsNewEventState());
}

// Loading goes through Repair and Save, so equal text also shows that a valid record passes the
// repairs unchanged.
TEST_F(EventLandRecord, ARecordWrittenByTheseRulesReadsBackByteForByte) {
  const std::string text =
      R"({"pieces":{"3":{"id":1000101,"obid":"E1_A1","objectIndex":3,"tileIndex":41,"level":0,)"
      R"("createPieceSource":2,"loots":{"E1_B1":2},"startTime":1773144000,"castTime":60,"cutTimes":0}},)"
      R"("areas":[{"areaId":"Fog 1","fogStatus":0},{"areaId":"Fog 2","fogStatus":1}],"objectIndex":3,)"
      R"("energy":75,"curEnergy":12,"energyTime":40,"offlineTime":1773143000,"shipIndex":7,)"
      R"("shipList":{"7":{"shipIndex":7,"loots":{"E1_A1":1},"x":1.5,"y":-2.0,"z":0.0}},"bigEnergyPackCount":2,)"
      R"("refreshADEnergyTime":0,"collections":[{"obid":"E1_A1","id":1000101,"isRewarded":true}],"isNewEvent":false})";
  Load(text);
  EXPECT_EQ(StoredLand(), text);
  EXPECT_EQ(land->GetPieceByTileIndex(41)->obid, "E1_A1");
  EXPECT_EQ(land->GetShipDataByIndex(7)->loots.at("E1_A1"), 1);
}

TEST_F(EventLandRecord, PiecesTakeKeysFromOneAndAreReplacedByKey) {
  Load();
  PieceData a = IslandPiece("E1_A1", 1000101);
  land->UpdatePieces(a.objectIndex, a, 41);
  EXPECT_EQ(a.objectIndex, 1) << "the key is written back into the piece";
  // Changes the piece as well as its tile, then saves under key 1; the entry count of 1 shows that
  // the entry was replaced.
  a.castTime = 30;
  land->UpdatePieces(a.objectIndex, a, 42);
  EXPECT_EQ(land->GetHoliday3Data().pieces.size(), 1u) << "saved again: the same entry";
  EXPECT_EQ(land->GetPieceByIndex(1)->tileIndex, 42);
  PieceData b = IslandPiece("E1_B1", 1000201);
  // Index 0 names no saved piece, so the counter moves from 1 to 2.
  land->UpdatePieces(0, b, 43);
  EXPECT_EQ(b.objectIndex, 2);
  EXPECT_EQ(land->GetPieceById("E1_B1")->tileIndex, 43);
  EXPECT_EQ(land->GetPieceByTileIndex(43)->objectIndex, 2);
  EXPECT_EQ(land->GetPieceByTileIndex(99), nullptr);

  // Cut times are saved only if the category is an obstacle's and the object is an
  // ObstaclePieceData; this piece meets both conditions.
  ObstaclePieceData rock;
  rock.obid = "E1_OB1_A";
  rock.pieceType.id = 17000101;
  rock.pieceType.categoryId = 1700;
  rock.cutTimes = 2;
  land->UpdatePieces(0, rock, 44);
  EXPECT_EQ(land->GetPieceByIndex(rock.objectIndex)->cutTimes, 2) << "an obstacle keeps its cuts";

  EXPECT_TRUE(Writes([&] { land->DestroyPiece(1); }));
  EXPECT_EQ(land->GetPieceByIndex(1), nullptr);
  EXPECT_TRUE(Writes([&] { land->DestroyPiece(99); })) << "a removal of a missing piece still saves";
  // Pieces 2 and 3 remain, so the stored list now opens with key 2.
  EXPECT_THAT(StoredLand(), HasSubstr(R"("pieces":{"2":)"));
}

TEST_F(EventLandRecord, NewKeysNeverReplaceAStoredPieceOrShipAfterTheCounterWraps) {
  const std::string max = std::to_string(std::numeric_limits<int32_t>::max());
  // Both counters sit at the ceiling and key 1 is taken in both lists. The omitted fields, such as
  // energy, take a new record's values.
  Load(R"({"pieces":{"1":{"id":1000101,"obid":"E1_A1","objectIndex":1,"tileIndex":41}},"objectIndex":)" + max +
       R"(,"shipIndex":)" + max + R"(,"shipList":{"1":{"shipIndex":1,"loots":{"E1_A1":1}}}})");
  PieceData b = IslandPiece("E1_B1", 1000201);
  // The counter restarts from 0, tries 1, finds it in use and settles on 2.
  land->UpdatePieces(0, b, 42);
  EXPECT_EQ(b.objectIndex, 2) << "key 1 is still in use";
  EXPECT_EQ(land->GetPieceByIndex(1)->obid, "E1_A1");

  EXPECT_EQ(land->UpdateShip(LootTable{{"E1_B1", 3}}), 2);
  EXPECT_EQ(land->GetShipDataByIndex(1)->loots.at("E1_A1"), 1) << "the stored ship is kept";
  // The bound itself is handed out once, then the keys start again.
  EXPECT_EQ(land->GetHoliday3Data().shipIndex, 2);
}

TEST_F(EventLandRecord, ShipsAreStoredReplacedAddedToAndRemoved) {
  Load();
  const int32_t first = land->UpdateShip(LootTable{{"E1_A1", 1}});
  EXPECT_EQ(first, 1);
  // The answer of -1 goes with an unchanged list, as the size check that follows shows.
  EXPECT_EQ(land->UpdateShip(LootTable{}), -1) << "a ship without loot is not stored";
  EXPECT_EQ(land->GetShipList().size(), 1u);
  // Loot is added to what is there: 1 plus 2 makes 3 of E1_A1, and E1_B1 joins as a new entry.
  land->UpdateShipLooks(first, LootTable{{"E1_A1", 2}, {"E1_B1", 1}});
  EXPECT_EQ(land->GetShipDataByIndex(first)->loots, (LootTable{{"E1_A1", 3}, {"E1_B1", 1}}));
  EXPECT_TRUE(Writes([&] { land->UpdateShipLooks(99, LootTable{{"E1_A1", 1}}); }));
  land->UpdateShipPosition(first, 1.5f, 2, 0);
  EXPECT_EQ(land->GetShipDataByIndex(first)->x, 1.5f);
  // Takes a copy, which carries the stored ship's index; storing it again replaces that ship
  // instead of adding one.
  DataEventLand::ShipData replace = *land->GetShipDataByIndex(first);
  replace.loots = LootTable{{"E1_C1", 1}};
  EXPECT_EQ(land->UpdateShip(replace), first);
  EXPECT_EQ(land->GetShipDataByIndex(first)->loots, (LootTable{{"E1_C1", 1}}));
  // Emptied loot under a stored index removes the ship, where the empty ship above was merely not
  // stored.
  replace.loots.clear();
  EXPECT_EQ(land->UpdateShip(replace), -1);
  EXPECT_EQ(land->GetShipDataByIndex(first), nullptr);
}

TEST_F(EventLandRecord, TheEventResetsKeepShipsAndTheDayCount) {
  Load();
  PieceData a = IslandPiece("E1_A1", 1000101);
  // Puts something in each part the reset should empty and in the two it should keep, so neither
  // outcome can pass by default.
  land->UpdatePieces(0, a, 41);
  land->UnlockArea("Fog 2");
  land->UpdateCollection(a);
  land->UpdateShip(LootTable{{"E1_A1", 1}});
  EXPECT_EQ(land->UpdateBigEnergyPackCount(), 1);
  // Gives 7 points so that the 0 after the reset is a real change; true leaves out the energy
  // broadcast.
  land->UpdateEnergy(7, true, Define::CurrencyChangeType::UNKNOW);

  land->ClearAllData();
  EXPECT_EQ(land->GetHoliday3Data().pieces.size(), 0u);
  EXPECT_TRUE(land->GetAreaList().empty());
  EXPECT_EQ(land->GetCollectionById("E1_A1"), nullptr);
  EXPECT_EQ(land->CurEnergy(), 0);
  EXPECT_TRUE(land->IsNewEventState());
  EXPECT_EQ(land->GetShipList().size(), 1u) << "the last event's ships stay";
  EXPECT_EQ(land->GetBigEnergyPackCount(), 1);
  // Passes 0 although the piece still carries its old index; the cleared counter then hands out 1.
  land->UpdatePieces(0, a, 41);
  EXPECT_EQ(a.objectIndex, 1) << "keys start from 1 again";

  land->NewEvent();
  // From 0 after the reset to the full cap of 75.
  EXPECT_EQ(land->CurEnergy(), 75);
  land->UpdateNewEventState();
  EXPECT_FALSE(land->IsNewEventState());
  land->ResetData();
  EXPECT_EQ(land->GetBigEnergyPackCount(), 0);
}

TEST_F(EventLandRecord, AreasMoveLockedUnlockedCleared) {
  Load();
  EXPECT_EQ(land->FogAreaState("Fog 2"), -1);
  land->UnlockArea("Fog 2");
  EXPECT_TRUE(land->IsUnlockArea("Fog 2"));
  land->ClearArea("Fog 2");
  // Fog 3 was never unlocked, so clearing it has to create its entry; that makes two areas, both
  // cleared.
  land->ClearArea("Fog 3");
  EXPECT_TRUE(land->IsClearArea("Fog 2"));
  EXPECT_EQ(land->GetAreaList().size(), 2u);
  EXPECT_EQ(land->GetClearedAreaCount(), 2);
  land->DeleteFogArea("Fog 3");
  EXPECT_FALSE(land->IsExistArea("Fog 3"));
  EXPECT_EQ(land->GetAreaById("Fog 2")->fogStatus, 0);
}

TEST_F(EventLandRecord, AFoundPieceJoinsTheCodexOnceAndItsClaimMarksBothCodexRecordsOnce) {
  // The claim marks the main codex only if that object exists, so it is set up first.
  DataCollection::Instance()->Init();
  Load();
  int redPoints = 0;
  auto token = GameEvent::COLLECTION_REDPOINT.AddListener([&] { ++redPoints; });
  PieceData a = IslandPiece("E1_A1", 1000101);
  // Enters the piece in the main codex, whose own entry is checked after the claim.
  DataCollection::Instance()->UpdateLandCollection(a);
  GameEvent::EVENT_LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&a);
  // The second find meets the existing entry and returns early, leaving one entry.
  GameEvent::EVENT_LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&a);
  ASSERT_NE(land->GetCollectionById("E1_A1"), nullptr);
  EXPECT_EQ(land->GetHoliday3Data().collections.size(), 1u);
  EXPECT_FALSE(land->GetCollectionById("E1_A1")->isRewarded);

  // The finds above also send the red-point event, so the count starts over before the claim.
  redPoints = 0;
  land->UpdateRewardState("E1_A1");
  EXPECT_TRUE(land->GetCollectionById("E1_A1")->isRewarded);
  EXPECT_TRUE(DataCollection::Instance()->GetLandCollection("E1_A1")->isRewarded);
  EXPECT_EQ(redPoints, 1);
  EXPECT_THAT(StoredLand(), HasSubstr(R"({"obid":"E1_A1","id":1000101,"isRewarded":true})"));
  land->UpdateRewardState("E1_A1");
  EXPECT_EQ(redPoints, 2) << "a claim of a claimed gift changes nothing but still tells the red points";
  // The listener holds a reference to a local counter, so it has to go before the test returns.
  GameEvent::COLLECTION_REDPOINT.RemoveListener(token);
}

// A piece found on the island reaches both codex records in one flush, before the island itself hears of it: a
// kill after the first of the view's two broadcasts leaves both entries or neither. Island chests, which send only
// the second, are written by the island alone.
TEST_F(EventLandRecord, APieceFoundOnTheIslandWritesBothCodexRecordsInOneFlush) {
  islands::InstallPorts();
  DataCollection::Instance()->Init();
  Load();
  // Lets earlier background writes finish, so what is read from disk later stems from the
  // broadcasts.
  engine::PlayerPrefs::store().WaitForBackground();
  // Opens a second store from the same file after waiting for the writer, so it sees what was
  // flushed and not just what the live store holds in memory.
  auto onDisk = [](const char* key) {
    engine::PlayerPrefs::store().WaitForBackground();
    return engine::PrefsStore::Open(engine::PlayerPrefs::store().path())->GetString(key);
  };
  PieceData building = IslandPiece("E1_A1", 1000101);
  GameEvent::LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&building);
  EXPECT_THAT(onDisk(DataCollection::DataSaveName), HasSubstr(R"("obid":"E1_A1")"));
  EXPECT_THAT(onDisk(DataEventLand::kKey), HasSubstr(R"({"obid":"E1_A1","id":1000101,"isRewarded":false})"));
  // Kept to compare the whole text after the second broadcast, which would reveal any change and
  // not only an extra entry.
  const std::string both = engine::PlayerPrefs::GetString(DataEventLand::kKey);
  GameEvent::EVENT_LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&building);
  EXPECT_EQ(land->GetHoliday3Data().collections.size(), 1u);
  EXPECT_EQ(StoredLand(), both) << "the island's hearing changes nothing";

  // Category 300 shows a find that the island codex records although the main one doesn't.
  PieceData character = IslandPiece("NPC_C1", 3000301, 300);
  GameEvent::LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&character);
  EXPECT_THAT(onDisk(DataEventLand::kKey), HasSubstr(R"("obid":"NPC_C1")")) << "the main codex keeps no character";
  PieceData chest = IslandPiece("E1_CH1_A", 5400001, 540);
  GameEvent::EVENT_LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&chest);
  EXPECT_THAT(onDisk(DataEventLand::kKey), HasSubstr(R"("obid":"E1_CH1_A")"));
  EXPECT_EQ(DataCollection::Instance()->GetLandCollection("E1_CH1_A"), nullptr);
}

// The island codex by catalogue category, and the market's found chest: the chest taken from the last of the
// island's chest rows that holds a found one (each row's first found icon).
TEST_F(EventLandRecord, TheCodexAnswersByCategoryAndTheMarketsChestIsTheLastRowsFind) {
  // The category lookup and the obid lookups in this test need a filled catalogue.
  PieceTypesManager::Instance()->Init();
  islands::InstallPorts();
  Load();
  // Selects the land whose chest rows are set up under "Isle_Chest" just below.
  GameManager::Instance()->currentLandName = "Isle";
  CollectionManager::Instance()->collections["Isle_Chest"] = {
      {.Id = "window.codex.isle.chest.A", .Desc = "", .Icons = {"E1_CH1_A", "E1_CH2_A", "E1_CH3_A"}},
      {.Id = "window.codex.isle.chest.B", .Desc = "", .Icons = {"E1_CH1_B", "E1_CH2_B"}},
      {.Id = "window.codex.isle.chest.C", .Desc = "", .Icons = {"E2_CH1_A", "E2_CH2_A", "E2_CH3_A"}}};
  EventIsland& island = ports::Use<EventIsland>();
  EXPECT_FALSE(island.ShopChestType().has_value()) << "no chest found yet";
  EXPECT_EQ(land->GetCollectionByCategoryId(540), nullptr);
  // The order matters: E2_CH3_A is found before E2_CH2_A, while the third row lists E2_CH2_A
  // first. Getting E2_CH2_A shows that the row's order decides, not the order of finding.
  for (const char* obid : {"ZZ_Unknown", "E1_A1", "E1_CH2_A", "E2_CH3_A", "E2_CH2_A"}) {
    const PieceTypePtr type = PieceTypesManager::Instance()->GetPieceTypeByObid(obid);
    // The unknown obid gets an id the catalogue lacks, placed first so that the category lookup
    // must step over it.
    land->UpdateCollectionUnflushed(obid, type ? type->id : 99999999);
  }
  const PieceTypePtr found = PieceTypesManager::Instance()->GetPieceTypeByObid("E2_CH2_A");
  ASSERT_TRUE(found);
  EXPECT_EQ(island.ShopChestType(), found->id) << "the third row's first found icon, in the row's order";
  ASSERT_NE(land->GetCollectionByCategoryId(540), nullptr);
  EXPECT_EQ(land->GetCollectionByCategoryId(540)->obid, "E1_CH2_A") << "the first of that category";
  EXPECT_EQ(land->GetCollectionByCategoryId(101)->obid, "E1_A1") << "the unknown id skipped";
  EXPECT_EQ(land->GetCollectionByCategoryId(9999), nullptr);
  // Leaves the shared game manager on another land than the test's own, so its name doesn't
  // linger.
  GameManager::Instance()->currentLandName = "Main";
}

TEST_F(EventLandRecord, ADamagedRecordStartsTheRunningEventAgainAndIsKeptAside) {
  engine::testing::LogCapture log;
  // Cut off in the middle of an object, so it can't be parsed, yet it is present; that sends Load
  // into the branch that fills the tank and sets the flag.
  Load(R"({"pieces":{"1":)");
  EXPECT_TRUE(land->IsNewEventState()) << "the running event's island is laid out again";
  EXPECT_EQ(land->CurEnergy(), 75);
  // The unreadable text survives under a second key, while the main key now holds the new record.
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataEventLand::kKey) + ".corrupt"), R"({"pieces":{"1":)");
  EXPECT_THAT(log.Lines(), ::testing::Contains(HasSubstr("EventLandDataSave")));
}

TEST_F(EventLandRecord, HostileValuesAreRepairedAtLoadWithTheFieldNamed) {
  engine::testing::LogCapture log;
  // One fault of each kind: piece 1 is off the map, pieces 2 and 3 share tile 41, Fog 2 has state
  // 7 and the points are negative.
  Load(R"({"pieces":{"1":{"id":1000101,"obid":"E1_A1","objectIndex":1,"tileIndex":99999},)"
       R"("2":{"id":1000101,"obid":"E1_A2","objectIndex":2,"tileIndex":41},)"
       R"("3":{"id":1000201,"obid":"E1_B1","objectIndex":3,"tileIndex":41}},)"
       R"("areas":[{"areaId":"Fog 1","fogStatus":0},{"areaId":"Fog 2","fogStatus":7}],"curEnergy":-5})");
  EXPECT_EQ(land->CurEnergy(), 0);
  EXPECT_EQ(land->FogAreaState("Fog 2"), -1) << "an unknown state reads as locked";
  EXPECT_TRUE(land->IsHidden(1));
  EXPECT_EQ(land->GetPieceByIndex(1), nullptr) << "a piece off the map is never shown";
  EXPECT_THAT(StoredLand(), HasSubstr(R"("tileIndex":99999)")) << "but kept";
  // Piece 2 comes first in the record and so owns the tile; piece 3 can still be reached by its
  // index.
  EXPECT_EQ(land->GetPieceByTileIndex(41)->objectIndex, 2);
  EXPECT_NE(land->GetPieceByIndex(3), nullptr) << "the second piece on a tile is kept for a free tile";
  // Joins the log into one string, so the checks don't depend on which line carries which message.
  const std::string lines = ::testing::PrintToString(log.Lines());
  EXPECT_THAT(lines, HasSubstr("curEnergy -5"));
  EXPECT_THAT(lines, HasSubstr("tileIndex 99999 off the map"));
  EXPECT_THAT(lines, HasSubstr("tileIndex 41 holds another piece"));
  EXPECT_THAT(lines, HasSubstr("areas"));
}

TEST(EventLandTiles, PurpleTilesAreAddedRemovedCopiedAndCleared) {
  // This test uses no fixture, so it sets up its own run before touching the singleton.
  economy_testing::EconomyRun run;
  DataEventLandMapFull& tiles = *DataEventLandMapFull::Instance();
  tiles.Init();
  EXPECT_EQ(engine::PlayerPrefs::GetString(DataEventLandMapFull::kKey), R"({"tileDataList":{}})");
  tiles.AddTileByTileIndex(41);
  // A smaller index added second: the expected text lists 41 before 7, so entries keep the order
  // of insertion.
  tiles.AddTileByTileIndex(7);
  EXPECT_EQ(engine::PlayerPrefs::GetString(DataEventLandMapFull::kKey),
            R"({"tileDataList":{"41":{"tileIndex":41,"state":2},"7":{"tileIndex":7,"state":2}}})");
  // Taken before the removals; its size of 2 afterwards shows that the caller gets a snapshot.
  auto copy = tiles.GetTileDataList();
  tiles.RemoveTileByTileIndex(41);
  // Removing the same tile twice is allowed and leaves tile 7 in place.
  tiles.RemoveTileByTileIndex(41);
  EXPECT_EQ(copy.size(), 2u) << "a copy";
  EXPECT_TRUE(tiles.TileIsExist(7));
  EXPECT_FALSE(tiles.TileIsExist(41));
  tiles.ClearAllTile();
  EXPECT_EQ(engine::PlayerPrefs::GetString(DataEventLandMapFull::kKey), R"({"tileDataList":{}})");
}

}  // namespace
