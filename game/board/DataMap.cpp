/*
 * Keeps three saved records of the board in memory and moves them to and from GameSaveData: pieces
 * with areas and loot lists, tiles, and loot ships. Each Init loads its record and registers its
 * key for the cloud save, so it has to run before the other calls on that object. DataMap gathers
 * changes behind a restarting delayed write that Flush can bring forward, while the tile and ship
 * records are saved straight from each change, apart from ship placements, which wait one frame.
 * Live models enter the piece record through MakeSaveData, which flattens a MergeObject into a
 * PieceSaveData. Many lookups hand out pointers into the records, so an edit made through one is
 * stored only by a later save.
 */
#include "game/board/DataMap.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/text/Format.h"
#include "game/board/MergeObject.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

namespace {

template <class T>
const T* As(const MergeObject& data) {
  // Gives null when the object is not a T at run time, so callers test the result and leave the
  // saved fields at their defaults on a mismatch.
  return dynamic_cast<const T*>(&data);
}

void RegisterCloud(std::string_view key) { ports::Use<CloudSave>().RegisterCloudData(key); }

// The stored record, or a new one written at once; either way the key joins the cloud save.
template <class R>
void LoadOrCreate(R& record, const char* key) {
  if (auto stored = GameSaveData::Instance()->Load<R>(key)) {
    record = std::move(*stored);
  } else {
    record = R{};
    GameSaveData::Instance()->Save(key, record);
  }
  RegisterCloud(key);
}

// A piece's timers as the views will count them: a start more than a day ahead and a length no table allows are
// damage (or a clock far off when they were written) and read as a timer started now, or as the longest length.
void SaneTimers(PieceSaveData& p, int32_t now) {
  // The label is built once per piece and each call adds its field name, giving for instance
  // "DataMapSave piece 12 (obid) startTime".
  const std::string piece =
      std::string(DataMap::kKey) + " piece " + std::to_string(p.objectIndex) + " (" + p.obid + ") ";
  p.lastActiveTime = time_left::SaneStart(p.lastActiveTime, now, piece + "lastActiveTime");
  p.startUnearthTime = time_left::SaneStart(p.startUnearthTime, now, piece + "startUnearthTime");
  p.startBuildingTime = time_left::SaneStart(p.startBuildingTime, now, piece + "startBuildingTime");
  p.startMineBuildingTime = time_left::SaneStart(p.startMineBuildingTime, now, piece + "startMineBuildingTime");
  p.startCollectTime = time_left::SaneStart(p.startCollectTime, now, piece + "startCollectTime");
  p.startTime = time_left::SaneStart(p.startTime, now, piece + "startTime");
  p.castTime = time_left::SaneLength(p.castTime, piece + "castTime");
}

}  // namespace

// ---- DataMap --------------------------------------------------------------------------------------------------

void DataMap::Init() {
  // Not done through LoadOrCreate: the timers have to be repaired before anything is written, and
  // the write goes through the delayed Save.
  if (auto stored = GameSaveData::Instance()->Load<DataMapSave>(kKey))
    record_ = std::move(*stored);
  else
    record_ = DataMapSave{};
  // One timestamp is taken for the whole pass, so all pieces are judged against the same moment.
  const int32_t now = Utils::GetTimeStamp();
  for (auto& [index, piece] : record_.pieces) SaneTimers(piece, now);
  Save();
  RegisterCloud(kKey);
}

void DataMap::Save() {
  // Dropping the running wait and starting a new one turns a burst into one write: changes at 0.0
  // s and 0.6 s give a single write at 1.6 s.
  if (pending_) StopCoroutine(write_);
  pending_ = true;
  write_ = StartCoroutine(DelayedWrite(engine::Ref<DataMap>(this)), {.tag = "Save", .name = "DataMap.Save"});
}

// Static, with the object passed as a Ref that is tested after the wait, because the object may be
// gone by the time the routine resumes.
engine::Routine DataMap::DelayedWrite(engine::Ref<DataMap> self) {
  co_await engine::WaitForSeconds{kSaveDelaySeconds};
  if (self) self->WriteNow();
}

void DataMap::WriteNow() {
  // Cleared with the write, so a Flush that follows finds nothing pending and does not write the
  // same record again.
  pending_ = false;
  GameSaveData::Instance()->Save(kKey, record_);
}

void DataMap::Flush() {
  if (!pending_) return;
  // The waiting routine is stopped first; otherwise it would wake later and write a second time.
  StopCoroutine(write_);
  WriteNow();
}

void DataMap::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void DataMap::OnApplicationQuit() { Flush(); }

void DataMap::OnDestroy() {
  // Has to come before the base class teardown, while this object can still write its record.
  Flush();
  Singleton<DataMap>::OnDestroy();
}

// Copies the fields shared by all kinds first, then lets dataType choose which extra ones to take.
// Both the type value and the actual class must agree for the class-specific fields to be filled;
// a kind without a case stores only the shared ones.
PieceSaveData DataMap::MakeSaveData(int32_t index, const MergeObject& data, int32_t grassIndex) {
  using K = Define::PieceType;
  PieceSaveData s;
  s.dataType = data.GetDataType();
  s.obid = data.obid;
  s.objectIndex = index;
  s.level = data.level;
  s.castTime = data.castTime;
  s.startTime = data.startTime;
  s.createPieceSource = data.createPieceSource;
  s.grassIndex = grassIndex;
  switch (s.dataType) {
    case K::BUILDING:
      if (const auto* b = As<Building>(data)) {
        s.isBuildingActive = b->isBuildingActive;
        s.startBuildingTime = b->startBuildingTime;
        s.isRedWorker = b->isRedWorker;
      }
      break;
    case K::SN:
      if (const auto* b = As<Special>(data)) {
        s.isBuildingActive = b->isBuildingActive;
        s.startBuildingTime = b->startBuildingTime;
        s.isRedWorker = b->isRedWorker;
      }
      break;
    case K::PLANT:
      if (const auto* p = As<Plant>(data)) {
        s.curLimit = p->curLimit;
        s.startCollectTime = p->startCollectTime;
        s.lastActiveTime = p->lastActiveTime;
        s.loots = LootTable(p->loots);
      }
      break;
    case K::OBSTACLE:
    case K::RESOURCE:
      if (const auto* o = As<Obstacle>(data)) {
        s.lastActiveTime = o->lastActiveTime;
        s.cutTimes = o->cutTimes;
        s.loots = LootTable(o->loots);
      }
      break;
    case K::CASTLE:
      if (const auto* c = As<Castle>(data)) {
        s.isBase = c->isBase;
        s.buildingIndexs = c->buildingIndexs;
        s.curUpgradePrice = c->curUpgradePrice;
        s.startUnearthTime = c->startUnearthTime;
        s.startBuildingTime = c->startBuildingTime;
        // Replaces the level copied above: a castle is never stored below level 1, so a model at
        // level 0 is saved as 1 and one at level 3 stays 3.
        s.level = std::max(1, c->level);
        s.loots = LootTable(c->loots);
        s.isRedWorker = c->isRedWorker;
      }
      break;
    case K::MINE:
      if (const auto* m = As<Mine>(data)) {
        s.curLoop = m->curLoop;
        s.curUnearthLoop = m->curUnearthLoop;
        s.startMineBuildingTime = m->startMineBuildingTime;
        s.startUnearthTime = m->startUnearthTime;
        s.loots = LootTable(m->loots);
        s.isRedWorker = m->isRedWorker;
      }
      break;
    case K::CHEST:
      // Read through the base class, so a chest's loot is stored even when the cast on the next
      // line gives null.
      s.loots = LootTable(data.loots);
      if (const auto* c = As<Chest>(data)) s.seasonLootAdded = c->seasonLootAdded;
      break;
    case K::FOOD:
    case K::SK: s.loots = LootTable(data.loots); break;
    case K::BOOST_WR: s.delay = data.delay; break;
    default: break;
  }
  return s;
}

// An index already stored is overwritten in place. Otherwise the passed index is discarded: with
// the counter at 41 and 42 free, the piece is stored under 42.
void DataMap::UpdatePieces(int32_t index, MergeObject& data, int32_t grassIndex) {
  PieceSaveData s = MakeSaveData(index, data, grassIndex);
  if (!record_.pieces.contains(index)) {
    index = NextObjectIndex();
    // The map key, the record's own objectIndex and the model's must stay equal, or the model's
    // next update would miss its record and store a second one.
    s.objectIndex = index;
    data.objectIndex = index;
  }
  record_.pieces.Set(index, std::move(s));
  Save();
}

void DataMap::DestroyPiece(int32_t index) {
  // The loot list shares the piece's index and goes with it. The counter is not turned back, so
  // the freed index is not handed out again before the counter wraps.
  record_.pieces.Remove(index);
  record_.lootList.Remove(index);
  Save();
}

void DataMap::UpdateLoot(int32_t index, const std::vector<std::string>& loot) {
  if (!record_.lootList.contains(index) || !loot.empty())
    record_.lootList.Set(index, loot);
  else
    record_.lootList.Remove(index);
  Save();
}

void DataMap::UpdateObjectIndex() {
  // Uses up an index without storing a piece; the caller can read it through GetObjectIndex.
  NextObjectIndex();
  Save();
}

int32_t DataMap::NextObjectIndex() {
  // Steps at least once, then past indexes still held: from 7 with pieces 8 and 9 stored it gives
  // 10. The limit is tested before adding because signed overflow is undefined.
  do {
    record_.objectIndex = record_.objectIndex == std::numeric_limits<int32_t>::max() ? 1 : record_.objectIndex + 1;
  } while (record_.pieces.contains(record_.objectIndex));
  return record_.objectIndex;
}

void DataMap::SetArea(std::string_view id, int32_t state) {
  // The pointer leads into the areas vector, and a push_back may move its elements, so a pointer
  // from GetAreaById must not be kept across a call that adds an area.
  if (AreaState* a = GetAreaById(id))
    a->fogStatus = state;
  else
    record_.areas.push_back(AreaState{std::string(id), state});
  Save();
}

void DataMap::DeleteFogArea(std::string_view id) {
  auto it = std::find_if(record_.areas.begin(), record_.areas.end(), [&](const AreaState& a) { return a.areaId == id; });
  // An unknown id changes nothing and asks for no write. Removing an entry makes FogAreaState
  // return -1, which differs from ClearArea, whose entry stays with status 0.
  if (it == record_.areas.end()) return;
  record_.areas.erase(it);
  Save();
}

bool DataMap::IsClearArea(std::string_view id) const {
  // An area without an entry is neither clear nor unlocked, so a false here does not mean the area
  // is unlocked.
  return std::any_of(record_.areas.begin(), record_.areas.end(),
                     [&](const AreaState& a) { return a.areaId == id && a.fogStatus == 0; });
}

bool DataMap::IsUnlockArea(std::string_view id) const {
  return std::any_of(record_.areas.begin(), record_.areas.end(),
                     [&](const AreaState& a) { return a.areaId == id && a.fogStatus == 1; });
}

int32_t DataMap::FogAreaState(std::string_view id) const {
  for (const AreaState& a : record_.areas)
    if (a.areaId == id) return a.fogStatus;
  // IsExistArea relies on this value meaning "no entry", so -1 must not be used as a stored fog
  // status.
  return -1;
}

AreaState* DataMap::GetAreaById(std::string_view id) {
  for (AreaState& a : record_.areas)
    if (a.areaId == id) return &a;
  return nullptr;
}

int32_t DataMap::GetClearedAreaCount() const {
  return static_cast<int32_t>(
      std::count_if(record_.areas.begin(), record_.areas.end(), [](const AreaState& a) { return a.fogStatus == 0; }));
}

// Works from the saved records alone, not the live models. Each condition adds 0 or 1, so a piece
// occupies at most one worker.
int32_t DataMap::BusyWorkers() const {
  using Type = Define::PieceType;
  int32_t busy = 0;
  for (const auto& [index, p] : record_.pieces) {
    switch (p.dataType) {
      case Type::BUILDING:
      // An inactive building started at time 1000 without a red worker adds 1; once it is active
      // it adds 0, even if the start time is still set.
      case Type::SN: busy += !p.isBuildingActive && !p.isRedWorker && p.startBuildingTime > 0; break;
      // Building and unearthing are joined with "or", so a mine with both timers set still counts
      // once.
      case Type::MINE: busy += !p.isRedWorker && (p.startMineBuildingTime > 0 || p.startUnearthTime > 0); break;
      // Unearthing alone does not count for a castle, unlike for a mine.
      case Type::CASTLE: busy += p.startBuildingTime > 0 && !p.isRedWorker; break;
      case Type::OBSTACLE:
      // No red worker test here: MakeSaveData does not store that flag for these kinds.
      case Type::RESOURCE: busy += p.lastActiveTime > 0; break;
      // A harvested-out level-4 plant keeps a worker until it grows back.
      case Type::PLANT: busy += p.level == 4 && p.lastActiveTime > 0 && p.curLimit < 1; break;
      default: break;
    }
  }
  return busy;
}

// A linear walk that returns the first match in slot order. Asking for -1 finds the first piece
// that is on no tile, not null, if there is one.
PieceSaveData* DataMap::GetPieceByGrassIndex(int32_t grassIndex) {
  for (auto& [index, p] : record_.pieces)
    if (p.grassIndex == grassIndex) return &p;
  return nullptr;
}

PieceSaveData* DataMap::GetPieceById(std::string_view obid) {
  for (auto& [index, p] : record_.pieces)
    if (p.obid == obid) return &p;
  return nullptr;
}

std::vector<PieceSaveData*> DataMap::GetAllPiecesSaveData(Define::PieceType type) {
  std::vector<PieceSaveData*> out;
  for (auto& [index, p] : record_.pieces)
    if (p.dataType == type) out.push_back(&p);
  return out;
}

// ---- DataMapFull ----------------------------------------------------------------------------------------------

void DataMapFull::Init() { LoadOrCreate(record_, kKey); }

void DataMapFull::Save() { GameSaveData::Instance()->Save(kKey, record_); }

void DataMapFull::AddTileByGrassIndex(int32_t grassIndex) {
  // Assigning by key means that adding the same tile twice leaves one entry.
  record_.tileDataList[grassIndex] = TileData{grassIndex, 2};
  Save();
}

void DataMapFull::RemoveTileByGrassIndex(int32_t grassIndex) {
  record_.tileDataList.erase(grassIndex);
  Save();
}

void DataMapFull::ClearAllTile() {
  record_.tileDataList.clear();
  Save();
}

// ---- DataShip -------------------------------------------------------------------------------------------------

void DataShip::Init() {
  LoadOrCreate(record_, kKey);
  const size_t count = record_.shipList.size();
  // Up to 20 ships the record is left as loaded, with no further write.
  if (count <= kMaxShips) return;
  // Rebuilt rather than erased from: each erase moves every later ship up a place.
  engine::OrderedMap<int32_t, ShipData> kept;
  kept.reserve(kMaxShips);
  for (auto& [index, ship] : record_.shipList) {
    // With 23 ships, the first 20 in map order are kept and the last 3 give their loot to the
    // 20th; the positions of those 3 are dropped.
    if (kept.size() < kMaxShips) {
      kept.emplace(index, std::move(ship));
      continue;
    }
    // The kept map is full, and so not empty, whenever this is reached, which makes std::prev
    // valid.
    LootTable& into = std::prev(kept.end())->second.loots;
    for (const auto& [obid, n] : ship.loots) {
      int32_t& total = into[obid];
      // Summed in 64 bits and then clamped, because a 32-bit sum could overflow: 2147483647 + 5
      // stays 2147483647.
      total = static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + n, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    }
  }
  record_.shipList = std::move(kept);
  engine::Log::Warning(engine::Format("ship record holds {0} ships; the loot of the last {1} is merged into ship {2}",
                                    count, count - kMaxShips, std::prev(record_.shipList.end())->first));
  Save();
}

void DataShip::Save() {
  placed_ = false;  // this write takes any waiting placement along
  GameSaveData::Instance()->Save(kKey, record_);
}

// Decides by key and loot: a ship without loot is removed if stored and -1 returned, a known key
// is overwritten, and an unknown key is replaced by a new one even if it is not zero. It changes
// only the map and counter passed in; writing them is the caller's part.
int32_t DataShip::StoreShip(int32_t& counter, engine::OrderedMap<int32_t, ShipData>& ships, ShipData data) {
  const bool known = ships.contains(data.shipIndex);
  if (data.loots.empty()) {
    if (known) ships.erase(data.shipIndex);
    return -1;
  }
  if (!known) {
    constexpr int32_t kBound = std::numeric_limits<int32_t>::max();
    // A counter loaded as negative or already at the bound restarts at 0, so the increment below
    // cannot overflow and new keys begin at 1.
    if (counter < 0 || counter >= kBound) counter = 0;
    // After the wrap the keys start again from 1, past those still stored.
    do {
      data.shipIndex = ++counter;
      // From 2147483646 the next key is 2147483647 and the counter returns to 0, so the following
      // ship tries key 1.
      if (counter == kBound) counter = 0;
    } while (ships.contains(data.shipIndex));
  }
  const int32_t index = data.shipIndex;
  ships[index] = std::move(data);
  return index;
}

void DataShip::AddShipLoots(engine::OrderedMap<int32_t, ShipData>& ships, int32_t shipIndex, const LootTable& loots) {
  auto it = ships.find(shipIndex);
  // The lookup comes first because indexing the map with an unknown key would create an empty
  // ship.
  if (it == ships.end()) return;
  for (const auto& [obid, count] : loots) {
    int32_t& total = it->second.loots[obid];
    total = static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + count, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  }
}

int32_t DataShip::UpdateShip(ShipData data) {
  const int32_t result = StoreShip(record_.shipIndex, record_.shipList, std::move(data));
  // Saved even when the result is -1, since a removal has to reach the record too.
  Save();
  return result;
}

int32_t DataShip::UpdateShip(const LootTable& loots) {
  // The default shipIndex of 0 is never a key StoreShip hands out, so this normally adds a new
  // ship under a fresh key.
  ShipData data;
  data.loots = LootTable(loots);
  return UpdateShip(std::move(data));
}

void DataShip::UpdateShipLooks(int32_t shipIndex, const LootTable& loots) {
  AddShipLoots(record_.shipList, shipIndex, loots);
  Save();
}

DataShip::ShipData* DataShip::GetShipDataByIndex(int32_t shipIndex) {
  auto it = record_.shipList.find(shipIndex);
  return it == record_.shipList.end() ? nullptr : &it->second;
}

std::vector<DataShip::ShipData*> DataShip::GetShipList() {
  std::vector<ShipData*> out;
  for (auto& [index, ship] : record_.shipList) out.push_back(&ship);
  return out;
}

// Changes memory only and ignores an unknown index; the two callers differ in when they write.
void DataShip::SetPosition(int32_t shipIndex, const engine::Vector3& pos) {
  if (ShipData* ship = GetShipDataByIndex(shipIndex)) {
    ship->x = pos.x;
    ship->y = pos.y;
    ship->z = pos.z;
  }
}

void DataShip::UpdateShipPosition(int32_t shipIndex, const engine::Vector3& pos) {
  SetPosition(shipIndex, pos);
  Save();
}

void DataShip::PlaceShip(int32_t shipIndex, const engine::Vector3& pos) {
  // Stored before the flag is tested, so ships placed later in the same frame are carried by the
  // write already waiting.
  SetPosition(shipIndex, pos);
  if (placed_) return;
  placed_ = true;
  StartCoroutine(WriteNextFrame(engine::Ref<DataShip>(this)), {.name = "DataShip.PlaceShip"});
}

engine::Routine DataShip::WriteNextFrame(engine::Ref<DataShip> self) {
  co_await engine::NextFrame{};
  // The flag is tested again because a Save in between has already written the placement. If that
  // was followed by another PlaceShip in the same frame, two routines wake, but the first one's
  // Save clears the flag and the second does nothing.
  if (self && self->placed_) self->Save();
}

void DataShip::OnApplicationQuit() {
  // Quitting may come before the next frame, so a waiting placement is written here.
  if (placed_) Save();
}
