/*
 * Exercises how the board's pieces, fog areas, ships and tiles reach the key-value store and come
 * back from it. A test starts an EconomyRun, calls Init on the singleton, changes it and compares
 * its memory with the JSON read back through PlayerPrefs. A postponed write happens only while the
 * run's app is advanced, so the test decides when it is due. Tests that begin from a stored record
 * put its text under the key before Init, because Init is what reads it.
 */
#include "game/board/DataMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/MergeObject.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/TimeLeft.h"

namespace {

using economy_testing::EconomyRun;

std::string Stored() { return engine::PlayerPrefs::GetString(DataMap::kKey); }

// Parses the store and not the singleton, so a change still pending in memory does not show here.
DataMapSave StoredRecord() {
  DataMapSave r;
  engine::json::FromText(Stored(), r);
  return r;
}

class DataMapTest : public ::testing::Test {
 protected:
  // Init itself leaves a write pending about a second away, so a test that needs a quiet map runs
  // 1.1 s before it looks at SavePending.
  void SetUp() override { map->Init(); }

  // Counts the distinct texts written under the key while frames run for `seconds`.
  int WritesDuring(double seconds) {
    int writes = 0;
    std::string last = Stored();
    // Samples every 0.05 s: two writes inside one step count as one, and a write that leaves the
    // text as it was is not counted.
    for (double t = 0; t < seconds; t += 0.05) {
      run.app->RunFor(0.05);
      if (Stored() != last) {
        ++writes;
        last = Stored();
      }
    }
    return writes;
  }

  // Declared before `map`, and members are initialised in that order, so the run exists when
  // Instance() is first asked for.
  EconomyRun run;
  DataMap* map = DataMap::Instance();
};

TEST_F(DataMapTest, ABurstOfChangesIsWrittenOnceASecondAfterTheLast) {
  run.app->RunFor(1.1);  // the write Init asks for
  ASSERT_FALSE(map->SavePending());
  Building piece(Define::BuildingType::A, 1);
  // The first call leaves the model with index 1 and the next five pass that index back, so six
  // calls make one entry. The changes span 2.5 s, longer than the one-second delay, so a delay
  // counted from the first change would write inside the loop.
  for (int i = 0; i < 6; ++i) {
    piece.level = i + 1;
    map->UpdatePieces(piece.objectIndex, piece, 3);
    run.app->RunFor(0.5);
    EXPECT_TRUE(map->SavePending()) << "a change 0.5 s after the last postpones the write";
  }
  EXPECT_EQ(StoredRecord().pieces.size(), 0u) << "nothing written during the burst";
  // Half a second has passed since the last change; one more second carries the clock beyond its
  // delay, and the two seconds further down show that the write does not repeat.
  EXPECT_EQ(WritesDuring(1.0), 1);
  const DataMapSave r = StoredRecord();
  ASSERT_EQ(r.pieces.size(), 1u) << "one piece, its entry replaced by each call";
  EXPECT_EQ(r.pieces.Find(1)->level, 6);
  EXPECT_EQ(r.objectIndex, 1);
  EXPECT_EQ(WritesDuring(2.0), 0);
}

// A plain test and not the fixture: each case ends its run in its own way, and the last one
// destroys the app, so every pass builds a fresh run.
TEST(DataMapFlushTest, APendingWriteIsFlushedOnPauseQuitAndWhenTheOwnerGoes) {
  struct Case {
    const char* name;
    void (*leave)(EconomyRun&);
  };
  const std::vector<Case> cases = {
      {"pause", [](EconomyRun& r) { r.app->SetPaused(true); }},
      {"quit", [](EconomyRun& r) { r.app->Quit(); }},
      {"end of the run", [](EconomyRun& r) { r.app.reset(); }},
  };
  for (const Case& c : cases) {
    EconomyRun fresh;
    DataMap* m = DataMap::Instance();
    m->Init();
    m->UnlockArea("Fog 7_1");
    ASSERT_TRUE(m->SavePending());
    // No frame runs between the change and this call, so the text can only have arrived through
    // the flush and not through the delay running out.
    c.leave(fresh);
    EXPECT_NE(Stored().find("Fog 7_1"), std::string::npos) << c.name << ": the change reached the store at once";
    // After the end of the run there is no app left to resume, so that case rests on the stored
    // text alone.
    if (fresh.app) {
      EXPECT_FALSE(m->SavePending()) << c.name;
      fresh.app->SetPaused(false);
    }
  }
}

TEST_F(DataMapTest, ObjectIndexesAndAreaStates) {
  Castle castle;
  castle.obid = "AM";
  castle.level = 0;
  map->UpdatePieces(0, castle, 7);
  EXPECT_EQ(castle.objectIndex, 1) << "index 0 is never a key: the model gets a fresh one";
  map->UpdatePieces(castle.objectIndex, castle, 8);
  // Index 1 is free from here on, yet the coin that asks for it below gets 2. The castle model
  // still carries 1 when it is saved again, so it is looked up by its tile, 8, and not by index.
  map->DestroyPiece(1);
  Currency coin(Define::Currency::COIN, 1);
  coin.obid = "Soft1";
  coin.loots["x"] = 1;
  map->UpdatePieces(1, coin, 2);
  EXPECT_EQ(coin.objectIndex, 2) << "a destroyed index is not reused";
  const PieceSaveData& saved = *map->GetPieceByIndex(2);
  EXPECT_TRUE(saved.loots.empty()) << "a currency saves no loot";
  map->UpdatePieces(castle.objectIndex, castle, 8);
  EXPECT_EQ(map->GetPieceByGrassIndex(8)->level, 1) << "a castle is saved at level 1 at least";

  map->UnlockArea("Fog 7_1");
  // Area states as these checks read them: 1 after unlocking, 0 after clearing, -1 for an id the
  // record does not hold.
  EXPECT_EQ(map->FogAreaState("Fog 7_1"), 1);
  map->ClearArea("Fog 7_1");
  map->UnlockArea("fog 7_1");
  EXPECT_EQ(map->GetAreaList(), (std::vector<AreaState>{{"Fog 7_1", 0}, {"fog 7_1", 1}})) << "ids are case-sensitive";
  EXPECT_EQ(map->GetClearedAreaCount(), 1);
  EXPECT_EQ(map->FogAreaState("Fog 9_1"), -1);
  // The changes above left a write pending; it has to run out first, or SavePending would be true
  // whatever the deletion did.
  run.app->RunFor(1.1);
  map->DeleteFogArea("Fog 9_1");
  EXPECT_FALSE(map->SavePending()) << "deleting an absent area asks for no write";
}

TEST_F(DataMapTest, AnIndexAtThe32BitLimitGoesOnFromTheFirstFreeOne) {
  Castle castle;
  castle.obid = "AM";
  map->UpdatePieces(0, castle, 7);  // index 1
  // The counter is set through the record itself, since no test could take two billion indexes.
  // One more step would overflow, so the search starts over from 1: with 1 held it gives 2, and
  // with 1 and 2 held it gives 3.
  map->GetDataMap().objectIndex = std::numeric_limits<int32_t>::max();
  Castle next;
  next.obid = "AM";
  map->UpdatePieces(0, next, 8);
  EXPECT_EQ(next.objectIndex, 2) << "1 is held";
  map->GetDataMap().objectIndex = std::numeric_limits<int32_t>::max();
  map->UpdateObjectIndex();
  EXPECT_EQ(map->GetObjectIndex(), 3);
}

TEST_F(DataMapTest, ARecordWithMissingOrNullCollectionsLoadsThemEmpty) {
  // The first text lacks the collections, the second holds them as null, and the third has a piece
  // whose own loot is null. Only the third has a piece 3, so for the other two the loot update and
  // the destruction below name an absent index.
  for (const char* text : {R"({"objectIndex": 4})",
                           R"({"pieces": null, "areas": null, "lootList": null, "invalidPieceDic": null})",
                           R"({"pieces": {"3": {"obid": "A1", "grassIndex": 2, "loots": null}}})"}) {
    engine::PlayerPrefs::SetString(DataMap::kKey, text);
    map->Init();
    DataMap& m = *map;
    EXPECT_TRUE(m.GetAreaList().empty()) << text;
    EXPECT_TRUE(m.GetInvalidPieceDic().empty()) << text;
    m.UpdateLoot(3, {"A1"});
    m.UnlockArea("Fog 1_1");
    for (auto* p : m.GetAllPiecesSaveData(Define::PieceType::UNKNOW)) EXPECT_TRUE(p->loots.empty()) << text;
    m.DestroyPiece(3);
    EXPECT_EQ(m.GetPieceByGrassIndex(2), nullptr) << text;
  }
}

// A stored timer no clock can explain reads as one started now (a start more than a day ahead) or as the longest
// any table allows (a length past it), logged; a start within the day and a length in range are kept.
TEST_F(DataMapTest, StoredTimersOutsideASaneRangeAreClampedWhenReadAndLogged) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Taken before Init with no frame run in between, so a clamped start can be compared with it for
  // equality.
  const int now = run.Now();
  PieceSaveData damaged;
  damaged.obid = "A1";
  damaged.objectIndex = 3;
  damaged.startBuildingTime = kMax;
  // One second past the allowed day (86400 s), the nearest start that must be clamped; the other
  // starts use the largest value.
  damaged.startMineBuildingTime = now + 86400 + 1;
  damaged.lastActiveTime = kMax;
  damaged.startCollectTime = kMax;
  damaged.startUnearthTime = kMax;
  damaged.startTime = kMax;
  damaged.castTime = kMax;
  PieceSaveData sound;
  sound.obid = "A1";
  sound.objectIndex = 4;
  sound.startBuildingTime = now + 3600;  // a clock out by an hour
  sound.castTime = 180;
  DataMapSave stored;
  stored.pieces.Set(3, damaged);
  stored.pieces.Set(4, sound);
  engine::PlayerPrefs::SetString(DataMap::kKey, engine::json::ToText(stored));
  LogCapture log(engine::LogLevel::Error);
  map->Init();
  const PieceSaveData& read = *map->GetPieceByIndex(3);
  for (const int32_t start : {read.startBuildingTime, read.startMineBuildingTime, read.lastActiveTime,
                              read.startCollectTime, read.startUnearthTime, read.startTime})
    EXPECT_EQ(start, now);
  EXPECT_EQ(read.castTime, time_left::kLongestSeconds);
  // The whole record is compared, so the start an hour ahead and the length of 180 must both come
  // through unchanged.
  EXPECT_EQ(*map->GetPieceByIndex(4), sound);
  // Six starts and one length were out of range in piece 3, one line each; piece 4 adds none.
  ASSERT_EQ(log.Lines().size(), 7u);
  EXPECT_NE(log.Lines()[0].find("piece 3 (A1) lastActiveTime"), std::string::npos) << log.Lines()[0];
  run.app->RunFor(1.1);
  EXPECT_EQ(StoredRecord().pieces.Find(3)->castTime, time_left::kLongestSeconds) << "the clamped record is written";
}

TEST(DataShipTest, ShipsTakeIndexesAndLeaveWhenEmpty) {
  EconomyRun run;
  DataShip* ships = DataShip::Instance();
  ships->Init();
  const int first = ships->UpdateShip(LootTable{{"A1", 2}});
  EXPECT_EQ(first, 1);
  ships->UpdateShipLooks(first, LootTable{{"A1", 1}, {"B1", 1}});
  EXPECT_EQ(ships->GetShipDataByIndex(first)->loots.at("A1"), 3);
  // A copy: clearing its loot leaves the held ship alone until UpdateShip receives it, removes the
  // ship and answers -1.
  DataShip::ShipData emptied = *ships->GetShipDataByIndex(first);
  emptied.loots.clear();
  EXPECT_EQ(ships->UpdateShip(emptied), -1);
  EXPECT_EQ(ships->GetShipDataByIndex(first), nullptr);
  // The only ship is gone, so the index found is the record's own counter, which stays at 1 when a
  // ship leaves.
  EXPECT_NE(engine::PlayerPrefs::GetString(DataShip::kKey).find("\"shipIndex\":1"), std::string::npos);

  DataMapFull* tiles = DataMapFull::Instance();
  tiles->Init();
  tiles->AddTileByGrassIndex(5);
  // The same tile again makes no second entry; the one it has then stands at state 2.
  tiles->AddTileByGrassIndex(5);
  EXPECT_EQ(tiles->GetTileDataList().size(), 1u);
  EXPECT_EQ(tiles->GetTileDataList().at(5).state, 2);
  EXPECT_NE(engine::PlayerPrefs::GetString(DataMapFull::kKey).find("\"5\""), std::string::npos) << "written at once";
}

// A record read with more ships than the bound keeps the first ones and carries the later ships' loot in the last
// one kept, in order, counts added; the merge is saved at once.
TEST(DataShipTest, AShipRecordIsBoundedWhenReadAndLosesNoLoot) {
  struct Case {
    const char* name;
    size_t ships;
    LootTable last;  // the last ship kept
  };
  // Ship i carries i of "A<i % 3>"; the bound's ship (20) carries 20 of A2.
  const std::vector<Case> cases = {
      {"under the bound", DataShip::kMaxShips - 1, {{"A1", 19}}},
      {"at the bound", DataShip::kMaxShips, {{"A2", 20}}},
      {"over the bound", DataShip::kMaxShips + 4, {{"A2", 20 + 23}, {"A0", 21 + 24}, {"A1", 22}}},
  };
  // Over the bound, 24 ships are stored and ship 20 takes the loot of 21 to 24: 21 and 24 bring 45
  // of A0, 22 brings 22 of A1, and 23 raises its own A2 from 20 to 43.
  for (const Case& c : cases) {
    EconomyRun run;
    DataShip::ShipDataSave stored;
    int total = 0;
    for (size_t i = 1; i <= c.ships; ++i) {
      DataShip::ShipData ship;
      ship.shipIndex = static_cast<int32_t>(i * 10);  // indexes need not follow each other
      ship.loots["A" + std::to_string(i % 3)] = static_cast<int32_t>(i);
      stored.shipList[ship.shipIndex] = ship;
      total += static_cast<int>(i);
    }
    engine::PlayerPrefs::SetString(DataShip::kKey, engine::json::ToText(stored));
    DataShip* ships = DataShip::Instance();
    ships->Init();
    const std::vector<DataShip::ShipData*> kept = ships->GetShipList();
    ASSERT_EQ(kept.size(), std::min(c.ships, DataShip::kMaxShips)) << c.name;
    EXPECT_EQ(kept.back()->loots, c.last) << c.name;
    // The last ship kept retains its own index, 200 over the bound, and does not take one from the
    // ships merged into it.
    EXPECT_EQ(kept.back()->shipIndex, static_cast<int32_t>(kept.size() * 10)) << c.name;
    int aboard = 0;
    for (const DataShip::ShipData* ship : kept)
      for (const auto& [obid, n] : ship->loots) aboard += n;
    EXPECT_EQ(aboard, total) << c.name << ": nothing lost";
    DataShip::ShipDataSave reread;
    engine::json::FromText(engine::PlayerPrefs::GetString(DataShip::kKey), reread);
    EXPECT_EQ(reread.shipList.size(), kept.size()) << c.name << ": the bounded record is saved";
  }
}

TEST(DataShipTest, MergedCountsSaturateInsteadOfWrapping) {
  EconomyRun run;
  DataShip::ShipDataSave stored;
  // Two ships beyond the bound: the first merge already reaches the limit, and the second adds to
  // a count that stands there.
  for (int i = 1; i <= static_cast<int>(DataShip::kMaxShips) + 2; ++i) {
    DataShip::ShipData ship;
    ship.shipIndex = i;
    ship.loots["A1"] = std::numeric_limits<int32_t>::max() - 1;
    stored.shipList[i] = ship;
  }
  engine::PlayerPrefs::SetString(DataShip::kKey, engine::json::ToText(stored));
  DataShip::Instance()->Init();
  EXPECT_EQ(DataShip::Instance()->GetShipList().back()->loots.at("A1"), std::numeric_limits<int32_t>::max());
}

// Ships placed in one frame (a board entered with many never placed) are written once, at the next frame.
TEST(DataShipTest, PlacementsOfOneFrameAreWrittenOnceAtTheNext) {
  EconomyRun run;
  DataShip* ships = DataShip::Instance();
  ships->Init();
  const int32_t a = ships->UpdateShip(LootTable{{"A1", 1}}), b = ships->UpdateShip(LootTable{{"B1", 1}});
  // Taken after both ships are made, so a difference from it could come only from the placements.
  const std::string before = engine::PlayerPrefs::GetString(DataShip::kKey);
  ships->PlaceShip(a, {5, 6, 0});
  ships->PlaceShip(b, {7, 8, 0});
  EXPECT_EQ(engine::PlayerPrefs::GetString(DataShip::kKey), before) << "not yet written";
  EXPECT_EQ(ships->GetShipDataByIndex(b)->x, 7) << "but stored";
  run.app->Step(1.0f / 60);
  run.app->Step(1.0f / 60);
  DataShip::ShipDataSave written;
  engine::json::FromText(engine::PlayerPrefs::GetString(DataShip::kKey), written);
  // One coordinate of each ship, to show that the same stored record carries both placements.
  EXPECT_EQ(written.shipList.at(a).y, 6);
  EXPECT_EQ(written.shipList.at(b).x, 7);
}

}  // namespace
