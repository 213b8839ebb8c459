#pragma once
// The running event island's saved state, one record for the whole game (a new event wipes it):
//   DataEventLand        "EventLandDataSave": pieces by object index, area states, the event energy, the reward
//                        ships, the day's big event-energy packs, the island codex and the new-event flag;
//   DataEventLandMapFull "DataEventLandTileSave": the purple tiles by tile index.
// Both load in loading step 2 (the tile record first) and join the cloud save. A record is read as it was
// written: fields missing from the text keep a new record's values.
//
// Every operation writes its record at once. An action that changes several entries or both records (a claim in
// both codex records, the new-event reset) sets everything first and flushes the store once, so a kill leaves
// the state before or after the action, never between.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "engine/routines/Routine.h"
#include "game/board/BaseObject.h"
#include "game/board/DataMap.h"
#include "game/board/PieceConfigs.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"
#include "game/orders/DataCollection.h"

class Piece;
class PieceData;

class DataEventLand : public Singleton<DataEventLand> {
 public:
  static constexpr const char* kKey = "EventLandDataSave";
  static constexpr int32_t kNewCapacity = 75;
  static constexpr int32_t kSecondsPerPoint = 180;

  struct DataPiece {
    int32_t id = 0;  // catalogue id
    std::string obid;
    int32_t objectIndex = 0;
    int32_t tileIndex = 0;  // the first tile, in tile-list order, that holds it
    int32_t level = 0;      // written as 0, never read
    CreatePieceSource createPieceSource = CreatePieceSource::Normal;
    LootTable loots;
    int32_t startTime = 0;
    int32_t castTime = 0;
    int32_t cutTimes = 0;  // obstacles only
    JSON_RECORD(DataPiece, id, obid, objectIndex, tileIndex, level, createPieceSource, loots, startTime, castTime,
                cutTimes)
    friend bool operator==(const DataPiece&, const DataPiece&) = default;
  };
  using ShipData = DataShip::ShipData;
  struct EventLandDataSave {
    engine::OrderedMap<int32_t, DataPiece> pieces;
    std::vector<AreaState> areas;
    int32_t objectIndex = 0;
    int32_t energy = kNewCapacity;
    int32_t curEnergy = 0;
    int32_t energyTime = 0;   // the countdown left at the last pause or leave
    int32_t offlineTime = 0;  // the time stamp of that moment; 0: none
    int32_t shipIndex = 0;
    engine::OrderedMap<int32_t, ShipData> shipList;
    int32_t bigEnergyPackCount = 0;
    int32_t refreshADEnergyTime = 0;  // written as 0, never read
    std::vector<Collection> collections;
    bool isNewEvent = false;
    JSON_RECORD(EventLandDataSave, pieces, areas, objectIndex, energy, curEnergy, energyTime, offlineTime, shipIndex,
                shipList, bigEnergyPackCount, refreshADEnergyTime, collections, isNewEvent)
  };

  // Loads the record (a new one when absent, or when the stored text is damaged and has no last good copy: then
  // as a new event's, so the running event's island is laid out again), repairs hostile values with a line naming
  // the field, saves, joins the cloud save and listens for the island's start, leave and finds. Runs once; the
  // other operations load it first when something asks before the loading step.
  void Init();
  void Save();
  bool Loaded() const { return loaded_; }

  // Event life.
  void NewEvent();      // a full tank, the new-event flag set
  void ClearAllData();  // areas, pieces and codex emptied, no energy, keys from 1 again; ships stay
  void UpdateNewEventState();
  bool IsNewEventState() const { return record_.isNewEvent; }
  void ResetData();  // the daily reset
  void ClearBigEnergyPackCount();
  int32_t GetBigEnergyPackCount() const { return record_.bigEnergyPackCount; }
  int32_t UpdateBigEnergyPackCount();
  const EventLandDataSave& GetHoliday3Data() const { return record_; }

  // Pieces. A piece whose object index is 0 (or names no saved piece) gets a fresh key, written back into it;
  // keys are never reused while a piece holds them.
  void UpdatePieces(int32_t index, PieceData& piece, int32_t tileIndex);
  // The island board's forms: a piece's view saved under its own key, or under `index`, on the first tile that holds
  // it. A view on no tile is not saved (logged): its record keeps the last place it was saved at.
  void UpdatePieces(Piece& piece);
  void UpdatePieces(int32_t index, Piece& piece);
  void DestroyPiece(int32_t index);
  // Hidden pieces (kept for a later build, off the map or of an unknown kind) are never found.
  const DataPiece* GetPieceByTileIndex(int32_t tileIndex) const;
  const DataPiece* GetPieceByIndex(int32_t objectIndex) const;
  const DataPiece* GetPieceById(std::string_view obid) const;
  bool IsHidden(int32_t objectIndex) const { return hidden_.contains(objectIndex); }

  // Fog areas: 1 unlocked, 0 cleared; an area without an entry is locked.
  void UnlockArea(std::string_view id);
  void ClearArea(std::string_view id);
  void DeleteFogArea(std::string_view id);
  bool IsClearArea(std::string_view id) const { return FogAreaState(id) == 0; }
  bool IsUnlockArea(std::string_view id) const { return FogAreaState(id) == 1; }
  int32_t FogAreaState(std::string_view id) const;  // -1 without an entry
  bool IsExistArea(std::string_view id) const { return FogAreaState(id) != -1; }
  const AreaState* GetAreaById(std::string_view id) const;
  const std::vector<AreaState>& GetAreaList() const { return record_.areas; }
  int32_t GetClearedAreaCount() const;

  // Reward ships, as the main board's ship record keeps them.
  int32_t UpdateShip(ShipData data);
  int32_t UpdateShip(const LootTable& loots);
  void UpdateShipLooks(int32_t shipIndex, const LootTable& loots);
  const ShipData* GetShipDataByIndex(int32_t shipIndex) const;
  std::vector<const ShipData*> GetShipList() const;
  void UpdateShipPosition(int32_t shipIndex, float x, float y, float z);

  // The island codex.
  void UpdateCollection(const PieceData& piece);
  // The same entry written without a flush: the caller flushes once for the whole find.
  void UpdateCollectionUnflushed(const std::string& obid, int32_t id);
  const Collection* GetCollectionById(std::string_view obid) const;
  // The first entry whose catalogue entry is of that category; entries of ids the catalogue lacks are skipped.
  const Collection* GetCollectionByCategoryId(int32_t categoryId) const;
  // Marks the first unclaimed entry of the id in both codex records with one flush and sends
  // "Collection_RedPoint" (also when nothing was left to mark).
  void UpdateRewardState(std::string_view obid);
  // A gift of the running island's buildings or chests waits, else the main codex's currency answer.
  bool CollectionNotReward() const;

  // Event energy. The cap and the current points; a signed change that never goes below 0 (obstacle and
  // building spends reported to the analytics), "event_energy_updated" unless `onlyData`.
  int32_t Capacity() const { return record_.energy; }
  int32_t CurEnergy() const { return record_.curEnergy; }
  void UpdateEnergy(int32_t num, bool onlyData, Define::CurrencyChangeType changeType);
  // The catch-up for time away, at `now` (whole seconds).
  void UpdateEnergy(int32_t now);
  void UpdateEnergy();
  // Seconds before the next point while an island is shown; 0 when none runs or the tank is full.
  int32_t GetEnergyTime() const { return energyTime_; }
  // The island shown and left; a pause and a resume while it is.
  void EnterGame();
  void LeaveGame();
  void ApplicationPause();
  void ApplicationFocus() { UpdateEnergy(); }
  // One tick of the one-second routine (the routine calls it; public for the tests).
  void EnergyTick();
  bool EnergyRunning() const { return running_; }

 private:
  void Load();
  void Repair();
  void Flush();
  static engine::Routine EnergyTimeUpdate(engine::Ref<DataEventLand> self);
  void OnUnlockPiece(PieceData* piece);

  EventLandDataSave record_;
  std::set<int32_t> hidden_;  // object indices of saved pieces never shown
  int32_t energyTime_ = 0;
  bool loaded_ = false;
  bool listening_ = false;
  bool running_ = false;
  engine::RoutineHandle routine_{};
};

class DataEventLandMapFull : public Singleton<DataEventLandMapFull> {
 public:
  static constexpr const char* kKey = "DataEventLandTileSave";
  struct TileData {
    int32_t tileIndex = 0;
    int32_t state = 2;
    JSON_RECORD(TileData, tileIndex, state)
    friend bool operator==(const TileData&, const TileData&) = default;
  };
  struct DataEventLandTileSave {
    engine::OrderedMap<int32_t, TileData> tileDataList;
    JSON_RECORD(DataEventLandTileSave, tileDataList)
  };

  void Init();
  void Save();
  bool Loaded() const { return loaded_; }
  void AddTileByTileIndex(int32_t tileIndex);
  void RemoveTileByTileIndex(int32_t tileIndex);
  bool TileIsExist(int32_t tileIndex) const { return record_.tileDataList.contains(tileIndex); }
  engine::OrderedMap<int32_t, TileData> GetTileDataList() const { return record_.tileDataList; }
  void ClearAllTile();
  // Written without a flush: the caller flushes once for the whole action.
  void ClearAllTileUnflushed();

 private:
  DataEventLandTileSave record_;
  bool loaded_ = false;
};
