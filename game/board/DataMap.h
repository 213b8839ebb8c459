#pragma once
// The main island's saved board: every piece ("DataMapSave": pieces by object index, area fog states, the
// object-index counter, loot lists, records dropped at load), the purple tiles ("DataMapTileSave") and the loot
// ships ("ShipDataSave").
//
// The board record is written 1 s after the last change of a burst (a change restarts the wait), and a pending
// write is flushed at once on pause, on quit and when the board's scene is left, so no change is lost. The tile
// and ship records are written at once. A loaded record whose collections are missing or null reads them empty.
//
//   DataMap::Instance()->Init();                                  // loading step 2
//   DataMap::Instance()->UnlockArea("Fog 1_1");                   // written 1 s later
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "engine/routines/Routine.h"
#include "game/board/BaseObject.h"
#include "game/board/PieceConfigs.h"
#include "game/board/SlotMap.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

class MergeObject;

// The saved form of one main-board piece. Fields a kind does not use stay zero (and `loots` empty).
struct PieceSaveData {
  std::string obid;
  int32_t objectIndex = 0;
  int32_t grassIndex = 0;  // the tile (a 2x2 piece: the largest of its four); -1 when on no tile
  int32_t lastActiveTime = 0;
  int32_t cutTimes = 0;
  LootTable loots;
  Define::PieceType dataType = Define::PieceType::UNKNOW;
  int32_t level = 0;
  bool isRedWorker = false;
  int32_t castTime = 0;
  CreatePieceSource createPieceSource = CreatePieceSource::Normal;
  bool isBase = false;
  std::vector<int32_t> buildingIndexs;
  int32_t curUpgradePrice = 0;
  int32_t startUnearthTime = 0;
  int32_t startBuildingTime = 0;
  int32_t curLoop = 0;
  int32_t curUnearthLoop = 0;
  int32_t startMineBuildingTime = 0;
  bool isBuildingActive = false;
  int32_t curLimit = 0;
  int32_t startCollectTime = 0;
  int32_t delay = 0;
  int32_t startTime = 0;
  bool seasonLootAdded = false;  // a chest's
  JSON_RECORD(PieceSaveData, obid, objectIndex, grassIndex, lastActiveTime, cutTimes, loots, dataType, level,
              isRedWorker, castTime, createPieceSource, isBase, buildingIndexs, curUpgradePrice, startUnearthTime,
              startBuildingTime, curLoop, curUnearthLoop, startMineBuildingTime, isBuildingActive, curLimit,
              startCollectTime, delay, startTime, seasonLootAdded)
  friend bool operator==(const PieceSaveData&, const PieceSaveData&) = default;
};

// The saved fog state of one area: 1 unlocked (still fogged), 0 cleared. No entry: locked.
struct AreaState {
  std::string areaId;
  int32_t fogStatus = 0;
  JSON_RECORD(AreaState, areaId, fogStatus)
  friend bool operator==(const AreaState&, const AreaState&) = default;
};

struct DataMapSave {
  board::SlotMap<int32_t, PieceSaveData> pieces;  // by object index, walked in slot order
  std::vector<AreaState> areas;
  int32_t objectIndex = 0;  // the last handed out
  board::SlotMap<int32_t, std::vector<std::string>> lootList;
  board::SlotMap<int32_t, PieceSaveData> invalidPieceDic;  // dropped at load: their id names no piece
  JSON_RECORD(DataMapSave, pieces, areas, objectIndex, lootList, invalidPieceDic)
};

class DataMap : public Singleton<DataMap> {
 public:
  static constexpr const char* kKey = "DataMapSave";
  static constexpr float kSaveDelaySeconds = 1.0f;

  void Init();
  // Asks for the delayed write.
  void Save();
  // Writes a pending delayed write now (nothing when none is pending).
  void Flush();
  bool SavePending() const { return pending_; }

  DataMapSave& GetDataMap() { return record_; }

  // Stores a fresh record of the model under `index`, on the tile of `grassIndex`.
  // A new index (the counter + 1) goes to a model whose index is not stored, and into the model.
  void UpdatePieces(int32_t index, MergeObject& data, int32_t grassIndex);
  void DestroyPiece(int32_t index);
  void UpdateLoot(int32_t index, const std::vector<std::string>& loot);
  int32_t GetObjectIndex() const { return record_.objectIndex; }
  void UpdateObjectIndex();

  void UnlockArea(std::string_view id) { SetArea(id, 1); }
  void ClearArea(std::string_view id) { SetArea(id, 0); }
  void DeleteFogArea(std::string_view id);
  bool IsClearArea(std::string_view id) const;
  bool IsUnlockArea(std::string_view id) const;
  int32_t FogAreaState(std::string_view id) const;  // -1 when absent
  bool IsExistArea(std::string_view id) const { return FogAreaState(id) != -1; }
  AreaState* GetAreaById(std::string_view id);
  std::vector<AreaState>& GetAreaList() { return record_.areas; }
  int32_t GetClearedAreaCount() const;
  // Workers busy on the main board's saved tasks: building, mine and castle work without a red worker, obstacle
  // and resource clearing, harvested-out level-4 plants, and seasonal specials as buildings.
  int32_t BusyWorkers() const;

  PieceSaveData* GetPieceByGrassIndex(int32_t grassIndex);
  PieceSaveData* GetPieceByIndex(int32_t objectIndex) { return record_.pieces.Find(objectIndex); }
  PieceSaveData* GetPieceById(std::string_view obid);
  std::vector<PieceSaveData*> GetAllPiecesSaveData(Define::PieceType type);
  std::vector<PieceSaveData*> GetAllMinePiece() { return GetAllPiecesSaveData(Define::PieceType::MINE); }
  std::vector<PieceSaveData*> GetAllCastlePiece() { return GetAllPiecesSaveData(Define::PieceType::CASTLE); }
  std::vector<PieceSaveData*> GetAllBuildingPiece() { return GetAllPiecesSaveData(Define::PieceType::BUILDING); }
  std::vector<PieceSaveData*> GetAllSpecialPiece() { return GetAllPiecesSaveData(Define::PieceType::SN); }
  std::vector<PieceSaveData*> GetAllPlantPiece() { return GetAllPiecesSaveData(Define::PieceType::PLANT); }
  std::vector<PieceSaveData*> GetAllObstaclePiece() { return GetAllPiecesSaveData(Define::PieceType::OBSTACLE); }
  std::vector<PieceSaveData*> GetAllResourcePiece() { return GetAllPiecesSaveData(Define::PieceType::RESOURCE); }
  std::vector<PieceSaveData*> GetAllBoostWRPiece() { return GetAllPiecesSaveData(Define::PieceType::BOOST_WR); }

  // Requests no write of its own: the next change takes it along.
  void AddInvalidPieceDic(int32_t index, PieceSaveData record) { record_.invalidPieceDic.Set(index, std::move(record)); }
  board::SlotMap<int32_t, PieceSaveData>& GetInvalidPieceDic() { return record_.invalidPieceDic; }

  // The saved form of a model (what UpdatePieces stores).
  static PieceSaveData MakeSaveData(int32_t index, const MergeObject& data, int32_t grassIndex);

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void SetArea(std::string_view id, int32_t state);
  // One past the last index handed out; at the 32-bit limit, the first index from 1 that no piece holds.
  int32_t NextObjectIndex();
  void WriteNow();
  static engine::Routine DelayedWrite(engine::Ref<DataMap> self);

  DataMapSave record_;
  engine::RoutineHandle write_;
  bool pending_ = false;
};

// The tiles under purple fog, by grass index; written at once.
class DataMapFull : public Singleton<DataMapFull> {
 public:
  static constexpr const char* kKey = "DataMapTileSave";
  struct TileData {
    int32_t grassIndex = 0;
    int32_t state = 0;
    JSON_RECORD(TileData, grassIndex, state)
  };
  struct DataMapTileSave {
    engine::OrderedMap<int32_t, TileData> tileDataList;
    JSON_RECORD(DataMapTileSave, tileDataList)
  };

  void Init();
  void Save();
  void AddTileByGrassIndex(int32_t grassIndex);
  void RemoveTileByGrassIndex(int32_t grassIndex);
  bool TileIsExist(int32_t grassIndex) const { return record_.tileDataList.contains(grassIndex); }
  engine::OrderedMap<int32_t, TileData> GetTileDataList() const { return record_.tileDataList; }
  void ClearAllTile();

 private:
  DataMapTileSave record_;
};

// The loot ships over the board, by ship index; written at once.
class DataShip : public Singleton<DataShip> {
 public:
  static constexpr const char* kKey = "ShipDataSave";
  // Ships a record keeps when read: each is a view over the board, so a record grown past this has the loot of
  // its later ships merged into the last one kept (counts added, saturating), and nothing is lost.
  static constexpr size_t kMaxShips = 20;
  struct ShipData {
    int32_t shipIndex = 0;
    LootTable loots;
    float x = 0, y = 0, z = 0;
    JSON_RECORD(ShipData, shipIndex, loots, x, y, z)
  };
  struct ShipDataSave {
    int32_t shipIndex = 0;
    engine::OrderedMap<int32_t, ShipData> shipList;
    JSON_RECORD(ShipDataSave, shipIndex, shipList)
  };

  // Reads the record (bounded to kMaxShips, the merge saved at once and logged as a warning: a long session can
  // gather that many) or stores an empty one.
  void Init();
  void Save();
  // Stores the ship (a new index when it has none); -1 and the ship removed when it holds no loot.
  int32_t UpdateShip(ShipData data);
  // The same over any ship map and its key counter (the event island keeps its ships so too). A new key is never
  // one a stored ship holds, also after the counter's wrap at the 32-bit bound.
  static int32_t StoreShip(int32_t& counter, engine::OrderedMap<int32_t, ShipData>& ships, ShipData data);
  // Adds the counts into the ship's (saturating); nothing for a ship the map does not hold.
  static void AddShipLoots(engine::OrderedMap<int32_t, ShipData>& ships, int32_t shipIndex, const LootTable& loots);
  int32_t UpdateShip(const LootTable& loots);
  void UpdateShipLooks(int32_t shipIndex, const LootTable& loots);
  ShipData* GetShipDataByIndex(int32_t shipIndex);
  std::vector<ShipData*> GetShipList();
  void UpdateShipPosition(int32_t shipIndex, const engine::Vector3& pos);
  // Stores the position and writes the record at the next frame, once for every ship placed in this one: a board
  // entered with many ships never placed would otherwise write the whole record once a ship.
  void PlaceShip(int32_t shipIndex, const engine::Vector3& pos);

 protected:
  void OnApplicationQuit() override;

 private:
  void SetPosition(int32_t shipIndex, const engine::Vector3& pos);
  static engine::Routine WriteNextFrame(engine::Ref<DataShip> self);

  ShipDataSave record_;
  bool placed_ = false;  // a placement waits for its write
};
