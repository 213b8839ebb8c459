/*
 * Holds the event island's progress in memory as two records, the island's own and its purple
 * tiles, and writes a record back to the save store as it changes. Init loads, repairs and saves
 * the island record, then hooks it to the game's events; from there finds, moves and claims arrive
 * through the update methods, which change record_ and store it. Pieces that can't be placed stay
 * in the record but are listed in hidden_, which the piece lookups consult. Codex claims and the
 * tile reset store with DefaultSave and leave the flush to one later step, so that several records
 * reach the disk together.
 */
#include "game/islands/land/DataEventLand.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/board/PieceData.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/islands/Islands.h"
#include "game/islands/land/TileData.h"
#include "game/islands/pieces/Piece.h"
#include "game/islands/pieces/IslandPieces.h"
#include "game/orders/CollectionManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

// Ceiling for the object key counter and the pack count; both wrap or stop here, before a signed
// increment could overflow.
constexpr int32_t kBound = std::numeric_limits<int32_t>::max();

// Decides whether a saved piece carries cut times; the other categories keep 0.
bool IsObstacle(const PieceType& type) { return type.categoryId == 1700 || type.categoryId == 1701; }

// The highest tile index any event island's map can hold; the loaded maps are the boot's.
int32_t TileBound() {
  // A bound of 0 would put every tile off the map and make Repair hide all pieces, so with no
  // islands loaded the fixed maximum is used.
  int32_t bound = 0;
  if (const EventIslands* islands = EventIslands::Existing()) bound = islands->LargestCellCount();
  return bound > 0 ? bound : islands::kMaxCells;
}

}  // namespace

// ---- DataEventLand: set-up -------------------------------------------------------------------------------------

void DataEventLand::Load() {
  if (loaded_) return;
  // Set before the work, so a call that comes back to Load meanwhile returns at once.
  loaded_ = true;
  GameSaveData* store = GameSaveData::Instance();
  // Taken before the store's Load, so the fallback can tell an absent text, which gives a plain
  // new record with 0 points, from an unreadable one, which gives 75 points and the new-event
  // flag.
  const bool present = store->Exist(kKey) && !store->GetData(kKey).empty();
  if (auto stored = store->Load<EventLandDataSave>(kKey)) {
    record_ = std::move(*stored);
  } else {
    record_ = EventLandDataSave{};
    // A damaged text without a good copy: the running event's island starts again, with a full tank.
    if (present && store->GetData(kKey) != "null") {
      record_.curEnergy = record_.energy;
      record_.isNewEvent = true;
    }
  }
  // Repair goes before Save so the text written back already holds the corrected values.
  Repair();
  Save();
  ports::Use<CloudSave>().RegisterCloudData(kKey);
}

// Corrects values in place and rebuilds hidden_. Pieces are never deleted here: a piece that can't
// be shown now may fit a later map or catalogue.
void DataEventLand::Repair() {
  auto warn = [](const std::string& what) { engine::Log::Warning(std::string(kKey) + " " + what); };
  // Only the lower end is checked; points above the cap are left alone.
  if (record_.curEnergy < 0) {
    warn(engine::Format("curEnergy {0} reads 0", record_.curEnergy));
    record_.curEnergy = 0;
  }
  if (record_.energy < 0) {
    warn(engine::Format("energy {0} reads {1}", record_.energy, kNewCapacity));
    record_.energy = kNewCapacity;
  }
  const size_t areas = record_.areas.size();
  // Erasing is enough to lock an area, because FogAreaState answers -1 for an id without an entry.
  std::erase_if(record_.areas, [](const AreaState& a) { return a.fogStatus != 0 && a.fogStatus != 1; });
  if (record_.areas.size() != areas)
    warn(engine::Format("areas: {0} entries of a state other than 0 and 1 read as locked",
                        areas - record_.areas.size()));
  hidden_.clear();
  const int32_t bound = TileBound();
  // Without a catalogue the id check is skipped, so pieces aren't hidden merely because it doesn't
  // exist yet.
  const PieceTypesManager* catalogue = PieceTypesManager::Existing();
  // Takes in tiles of shown pieces only, so a hidden piece never claims a tile. With pieces 2 and
  // 3 both on tile 41, piece 2 gets the tile and piece 3 is logged, yet stays findable by index.
  std::set<int32_t> tiles;
  for (auto& [index, piece] : record_.pieces) {
    piece.objectIndex = index;  // the key is the piece's index
    const bool offMap = piece.tileIndex < 0 || piece.tileIndex >= bound;
    const bool unknown = catalogue && !catalogue->GetPieceTypeById(piece.id);
    if (offMap || unknown) {
      hidden_.insert(index);
      warn(engine::Format("pieces {0} ({1}): {2} kept, not shown", index, piece.obid,
                          offMap ? "tileIndex " + std::to_string(piece.tileIndex) + " off the map"
                                 : "id " + std::to_string(piece.id) + " unknown"));
    } else if (!tiles.insert(piece.tileIndex).second) {
      warn(engine::Format("pieces {0} ({1}): tileIndex {2} holds another piece; kept for a free tile", index,
                          piece.obid, piece.tileIndex));
    }
  }
}

void DataEventLand::Init() {
  Load();
  // Separate from loaded_, since another operation may have loaded the record before Init; the
  // listeners must still be added then, and only once.
  if (listening_) return;
  listening_ = true;
  GameEvent::LAND_GAME_START.AddListener(this, &DataEventLand::EnterGame);
  GameEvent::LAND_GAME_LEAVE.AddListener(this, &DataEventLand::LeaveGame);
  GameEvent::EVENT_LAND_ACTUAL_UNLOCK_PIECE.AddListener(this, &DataEventLand::OnUnlockPiece);
}

void DataEventLand::Save() { GameSaveData::Instance()->Save(kKey, record_); }

// ---- event life ------------------------------------------------------------------------------------------------

void DataEventLand::NewEvent() {
  Load();
  // Fills to the record's own cap, which may differ from kNewCapacity. ClearAllData sets the
  // points to 0, so a reset that needs both calls this one second.
  record_.curEnergy = record_.energy;
  record_.isNewEvent = true;
  Save();
}

void DataEventLand::ClearAllData() {
  Load();
  record_.areas.clear();
  record_.pieces.clear();
  record_.collections.clear();
  hidden_.clear();
  record_.curEnergy = 0;
  // The next new piece gets key 1 again, which is free because the pieces were just emptied.
  record_.objectIndex = 0;
  record_.isNewEvent = true;
  Save();
}

void DataEventLand::UpdateNewEventState() {
  record_.isNewEvent = false;
  Save();
}

void DataEventLand::ResetData() { ClearBigEnergyPackCount(); }

void DataEventLand::ClearBigEnergyPackCount() {
  Load();
  record_.bigEnergyPackCount = 0;
  Save();
}

int32_t DataEventLand::UpdateBigEnergyPackCount() {
  Load();
  // Stops at the ceiling instead of wrapping to a negative count.
  if (record_.bigEnergyPackCount < kBound) ++record_.bigEnergyPackCount;
  Save();
  return record_.bigEnergyPackCount;
}

// ---- pieces ----------------------------------------------------------------------------------------------------

void DataEventLand::UpdatePieces(int32_t index, PieceData& piece, int32_t tileIndex) {
  // Expects a loaded record, as the piece and area writes don't call Load themselves. The level is
  // left at its default of 0.
  DataPiece saved{.id = piece.pieceType.id,
                  .obid = piece.obid,
                  .objectIndex = index,
                  .tileIndex = tileIndex,
                  .createPieceSource = piece.createPieceSource,
                  .loots = piece.loots,
                  .startTime = piece.startTime,
                  .castTime = piece.castTime};
  // The category alone doesn't prove the class, so the cast is checked; a plain PieceData of
  // category 1700 is saved with 0 cuts.
  if (IsObstacle(piece.pieceType))
    if (const auto* obstacle = dynamic_cast<const ObstaclePieceData*>(&piece)) saved.cutTimes = obstacle->cutTimes;
  // An index that names no saved piece is not used as the key: passing 50 with no piece 50 stored
  // yields the counter's next free key.
  if (!record_.pieces.contains(index)) {
    if (record_.objectIndex < 0 || record_.objectIndex >= kBound) record_.objectIndex = 0;
    // Skips keys still in use. With the counter at the ceiling and piece 1 stored, it restarts at
    // 0, finds 1 taken and hands out 2.
    do {
      saved.objectIndex = ++record_.objectIndex;
      // The ceiling itself can be handed out; resetting right after keeps the next increment from
      // overflowing.
      if (record_.objectIndex == kBound) record_.objectIndex = 0;
    } while (record_.pieces.contains(saved.objectIndex));
    // Without this the next save of the same piece would create a second entry.
    piece.objectIndex = saved.objectIndex;
  }
  // A piece saved again has a current place, so it may be found from now on.
  hidden_.erase(saved.objectIndex);
  record_.pieces[saved.objectIndex] = std::move(saved);
  Save();
}

void DataEventLand::UpdatePieces(Piece& piece) {
  if (PieceData* data = piece.pieceData()) UpdatePieces(data->objectIndex, piece);
}

void DataEventLand::UpdatePieces(int32_t index, Piece& piece) {
  PieceData* data = piece.pieceData();
  const TileData* tile = piece.AttachTileData();
  if (!data || !tile) {
    engine::Log::Warning("EventLandDataSave: piece " + (data ? data->obid : piece.obid) +
                         " stands on no tile; its saved place is kept");
    // Nothing is written, so the stored entry still names the last tile.
    return;
  }
  UpdatePieces(index, *data, tile->tileIndex);
}

// Saves even when no piece has this index.
void DataEventLand::DestroyPiece(int32_t index) {
  record_.pieces.erase(index);
  hidden_.erase(index);
  Save();
}

// Scans in record order, so the first shown piece wins on a shared tile. The pointer leads into
// the record; don't hold it across piece changes.
const DataEventLand::DataPiece* DataEventLand::GetPieceByTileIndex(int32_t tileIndex) const {
  for (const auto& [index, piece] : record_.pieces)
    if (piece.tileIndex == tileIndex && !IsHidden(index)) return &piece;
  return nullptr;
}

const DataEventLand::DataPiece* DataEventLand::GetPieceByIndex(int32_t objectIndex) const {
  auto it = record_.pieces.find(objectIndex);
  return it == record_.pieces.end() || IsHidden(objectIndex) ? nullptr : &it->second;
}

const DataEventLand::DataPiece* DataEventLand::GetPieceById(std::string_view obid) const {
  for (const auto& [index, piece] : record_.pieces)
    if (piece.obid == obid && !IsHidden(index)) return &piece;
  return nullptr;
}

// ---- fog areas -------------------------------------------------------------------------------------------------

namespace {

AreaState* Find(std::vector<AreaState>& areas, std::string_view id) {
  for (AreaState& a : areas)
    if (a.areaId == id) return &a;
  return nullptr;
}

// Updates the entry or appends one, keeping a single entry per id. ClearArea can therefore add an
// area that was never unlocked.
void SetArea(std::vector<AreaState>& areas, std::string_view id, int32_t status) {
  if (AreaState* a = Find(areas, id)) a->fogStatus = status;
  else areas.push_back({.areaId = std::string(id), .fogStatus = status});
}

}  // namespace

void DataEventLand::UnlockArea(std::string_view id) {
  SetArea(record_.areas, id, 1);
  Save();
}

void DataEventLand::ClearArea(std::string_view id) {
  SetArea(record_.areas, id, 0);
  Save();
}

void DataEventLand::DeleteFogArea(std::string_view id) {
  auto it = std::find_if(record_.areas.begin(), record_.areas.end(), [&](const AreaState& a) { return a.areaId == id; });
  // Unlike DestroyPiece, a missing entry causes no write.
  if (it == record_.areas.end()) return;
  record_.areas.erase(it);
  Save();
}

int32_t DataEventLand::FogAreaState(std::string_view id) const {
  const AreaState* a = GetAreaById(id);
  return a ? a->fogStatus : -1;
}

const AreaState* DataEventLand::GetAreaById(std::string_view id) const {
  // The cast only lets the const lookup share Find; nothing is modified and the result is const
  // again.
  return Find(const_cast<std::vector<AreaState>&>(record_.areas), id);
}

int32_t DataEventLand::GetClearedAreaCount() const {
  return static_cast<int32_t>(
      std::count_if(record_.areas.begin(), record_.areas.end(), [](const AreaState& a) { return a.fogStatus == 0; }));
}

// ---- reward ships ----------------------------------------------------------------------------------------------

int32_t DataEventLand::UpdateShip(ShipData data) {
  Load();
  // StoreShip may advance shipIndex as well as change the list, so both are saved afterwards, also
  // when it answers -1.
  const int32_t result = DataShip::StoreShip(record_.shipIndex, record_.shipList, std::move(data));
  Save();
  return result;
}

int32_t DataEventLand::UpdateShip(const LootTable& loots) {
  ShipData data;
  data.loots = LootTable(loots);
  return UpdateShip(std::move(data));
}

void DataEventLand::UpdateShipLooks(int32_t shipIndex, const LootTable& loots) {
  Load();
  DataShip::AddShipLoots(record_.shipList, shipIndex, loots);
  Save();
}

const DataEventLand::ShipData* DataEventLand::GetShipDataByIndex(int32_t shipIndex) const {
  auto it = record_.shipList.find(shipIndex);
  return it == record_.shipList.end() ? nullptr : &it->second;
}

std::vector<const DataEventLand::ShipData*> DataEventLand::GetShipList() const {
  std::vector<const ShipData*> out;
  out.reserve(record_.shipList.size());
  for (const auto& [index, ship] : record_.shipList) out.push_back(&ship);
  return out;
}

void DataEventLand::UpdateShipPosition(int32_t shipIndex, float x, float y, float z) {
  // An unknown ship is ignored, though the record is still saved.
  if (auto it = record_.shipList.find(shipIndex); it != record_.shipList.end()) {
    it->second.x = x;
    it->second.y = y;
    it->second.z = z;
  }
  Save();
}

// ---- the island codex ------------------------------------------------------------------------------------------

void DataEventLand::OnUnlockPiece(PieceData* piece) {
  if (piece) UpdateCollection(*piece);
}

void DataEventLand::UpdateCollection(const PieceData& piece) {
  // Mostly the codex has taken the find already (UpdateCollectionUnflushed) and this write changes nothing.
  UpdateCollectionUnflushed(piece.obid, piece.pieceType.id);
  Save();
}

void DataEventLand::UpdateCollectionUnflushed(const std::string& obid, int32_t id) {
  Load();
  // A known find ends here, so repeated finds add no entry and send no events.
  if (GetCollectionById(obid)) return;
  record_.collections.push_back({.obid = obid, .id = id, .isRewarded = false});
  // Stored before the broadcasts, so listeners already see the new entry.
  GameSaveData::Instance()->DefaultSave(kKey, record_);
  GameEvent::LAND_NEW_PIECE_UNLOCKED.Broadcast(obid);
  GameEvent::COLLECTION_REDPOINT.Broadcast();
  if (const DataCollection* codex = DataCollection::Existing()) codex->SendUnlock(obid);
}

const Collection* DataEventLand::GetCollectionById(std::string_view obid) const {
  for (const Collection& c : record_.collections)
    if (c.obid == obid) return &c;
  return nullptr;
}

const Collection* DataEventLand::GetCollectionByCategoryId(int32_t categoryId) const {
  const PieceTypesManager* catalogue = PieceTypesManager::Existing();
  if (!catalogue) return nullptr;
  // The codex keeps only the catalogue id, so the category is looked up for each entry until one
  // matches.
  for (const Collection& c : record_.collections)
    if (PieceTypePtr type = catalogue->GetPieceTypeById(c.id); type && type->categoryId == categoryId) return &c;
  return nullptr;
}

void DataEventLand::UpdateRewardState(std::string_view obid) {
  Load();
  for (Collection& c : record_.collections)
    if (c.obid == obid && !c.isRewarded) {
      c.isRewarded = true;
      // One entry per claim, even if the same obid were listed twice.
      break;
    }
  // Both codex records, one flush: the main codex's write takes this one along.
  GameSaveData::Instance()->DefaultSave(kKey, record_);
  if (DataCollection* codex = DataCollection::Existing()) codex->UpdateLandRewardState(obid);
  else engine::PlayerPrefs::SaveInBackground();
  GameEvent::COLLECTION_REDPOINT.Broadcast();
}

bool DataEventLand::CollectionNotReward() const {
  const GameManager* game = GameManager::Existing();
  const CollectionManager* table = CollectionManager::Existing();
  if (game && table) {
    const std::string& land = game->GetCurrentLand();
    // Checks the current land's buildings, then its chests. Icons not found yet have no codex
    // entry and don't count as waiting gifts.
    for (const auto& rows : {table->GetEventBuildingList(land), table->GetEventChestList(land)})
      for (const CollectionObject& row : rows)
        for (const std::string& obid : row.Icons)
          if (const Collection* c = GetCollectionById(obid); c && !c->isRewarded) return true;
  }
  const DataCollection* codex = DataCollection::Existing();
  return codex && codex->MainCollectionNotReward();
}

// ---- DataEventLandMapFull --------------------------------------------------------------------------------------

void DataEventLandMapFull::Init() {
  if (loaded_) return;
  loaded_ = true;
  if (auto stored = GameSaveData::Instance()->Load<DataEventLandTileSave>(kKey)) {
    record_ = std::move(*stored);
    // The key is the tile; a state other than 2 is not written by this game.
    for (auto& [index, tile] : record_.tileDataList) {
      tile.tileIndex = index;
      tile.state = 2;
    }
  } else {
    record_ = DataEventLandTileSave{};
    // Reached for an absent and for an unreadable text alike; the empty record is stored at once.
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(kKey);
}

void DataEventLandMapFull::Save() { GameSaveData::Instance()->Save(kKey, record_); }

void DataEventLandMapFull::AddTileByTileIndex(int32_t tileIndex) {
  // Adding a tile that is already there just replaces its entry.
  record_.tileDataList[tileIndex] = TileData{.tileIndex = tileIndex, .state = 2};
  Save();
}

void DataEventLandMapFull::RemoveTileByTileIndex(int32_t tileIndex) {
  record_.tileDataList.erase(tileIndex);
  Save();
}

void DataEventLandMapFull::ClearAllTile() {
  ClearAllTileUnflushed();
  engine::PlayerPrefs::SaveInBackground();
}

void DataEventLandMapFull::ClearAllTileUnflushed() {
  // Loads first, so a later Init returns at once and can't replace the cleared record.
  Init();
  record_.tileDataList.clear();
  GameSaveData::Instance()->DefaultSave(kKey, record_);
}
