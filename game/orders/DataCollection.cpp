/*
 * Keeps the record of found pieces and claimed gifts, and answers questions about it. Awake
 * subscribes to three bus events; their handlers pass the piece to an Update method, which adds an
 * entry if the obid is new, broadcasts the find and saves. ListOf maps a piece kind to its list
 * and serves both the unlocking and the lookups by obid; kinds it does not know are looked up in
 * `landevent`. The gift queries join the record with the families of CollectionManager. Entry
 * pointers and references lead into the vectors of `dataSave` and go stale when a list changes.
 */
#include "game/orders/DataCollection.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceData.h"
#include "game/board/PieceManager.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/orders/CodexOrder.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataGameOrder.h"
#include "game/ports/CloudSave.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"

namespace {

using K = Define::PieceType;

// Island pieces of this catalogue category are kept out of `landevent`, and OnLandPiece has to
// flush their find itself.
constexpr int kIslandCharacterCategory = 300;
constexpr const char* kWorker = "Worker1";
constexpr const char* kRedWorker = "Boost_WR";

// A strict order, as the sort calls below require: an obid is not less than itself. The descending
// sorts swap its arguments.
bool ObidLess(const Collection& a, const Collection& b) { return orders::CodexLess(a.obid, b.obid); }

const CollectionManager* Table() { return CollectionManager::Instance(); }

}  // namespace

void DataCollection::Awake() {
  // Heard from creation on, before Init, so no piece announced while the records load is missed.
  if (listening_) return;
  // The flag makes a repeated Awake harmless: a second subscription would run each handler twice
  // per event. OnDestroy tests the same flag before it unsubscribes.
  listening_ = true;
  GameEvent::ACTUAL_UNLOCK_PIECE.AddListener(this, &DataCollection::OnPiece);
  GameEvent::LAND_ACTUAL_UNLOCK_PIECE.AddListener(this, &DataCollection::OnLandPiece);
  GameEvent::CHARACTER_CREATED.AddListener(this, &DataCollection::OnCharacter);
}

void DataCollection::OnDestroy() {
  Singleton<DataCollection>::OnDestroy();
  if (!listening_) return;
  listening_ = false;
  GameEvent::ACTUAL_UNLOCK_PIECE.RemoveListener(this, &DataCollection::OnPiece);
  GameEvent::LAND_ACTUAL_UNLOCK_PIECE.RemoveListener(this, &DataCollection::OnLandPiece);
  GameEvent::CHARACTER_CREATED.RemoveListener(this, &DataCollection::OnCharacter);
}

void DataCollection::OnPiece(MergeObject* piece) {
  if (piece) UpdateCollection(*piece);
}
void DataCollection::OnLandPiece(PieceData* piece) {
  if (!piece) return;
  // One find, one write: the island's codex takes the piece first, unflushed, and this record's write carries
  // both (the island's own hearing of the find right after then changes nothing).
  ports::Use<EventIsland>().FindIslandPiece(piece->obid, piece->pieceType.id);
  UpdateLandCollection(*piece);
  // For an island character UpdateLandCollection returns before its Save, so no write of this
  // record would carry the island's unflushed find. It is written out here instead.
  if (piece->pieceType.categoryId == kIslandCharacterCategory) engine::PlayerPrefs::SaveInBackground();
}
void DataCollection::OnCharacter(Character* character) {
  if (character) UpdateCollection(*character);
}

void DataCollection::Init() {
  // A record that does not parse has been set aside by the load; a fresh one takes its place.
  dataSave = GameSaveData::Instance()->Load<DataCollectionSave>(DataSaveName).value_or(DataCollectionSave{});
  // Writes the record back even when it loaded well, so lists that an older record lacked are
  // stored from now on.
  Save();
  ports::Use<CloudSave>().RegisterCloudData(DataSaveName);
}

void DataCollection::Save() { GameSaveData::Instance()->Save(DataSaveName, dataSave); }

// A linear search by exact bytes. The result points into the list: a push_back, sort or erase on
// that list invalidates it.
const Collection* DataCollection::Find(const List& list, std::string_view obid) {
  for (const Collection& entry : list)
    if (entry.obid == obid) return &entry;
  return nullptr;
}

// Characters have no case here, so callers that get null must decide what to do with them: the
// lookups by obid turn to `landevent`, and UpdateCollection adds nothing. `sorted` is also set to
// true when the result is null, so test the list first.
DataCollection::List* DataCollection::ListOf(K kind, bool* sorted) {
  bool keepSorted = true;
  List* list = nullptr;
  switch (kind) {
    case K::BUILDING: list = &dataSave.building; break;
    case K::DECORATION: list = &dataSave.decoration; break;
    case K::PLANT: list = &dataSave.plant; keepSorted = false; break;
    case K::CURRENCY: list = &dataSave.currency; keepSorted = false; break;
    case K::OBSTACLE: list = &dataSave.obstacle; break;
    case K::CHEST: list = &dataSave.chest; break;
    case K::CASTLE: list = &dataSave.castle; break;
    case K::RESOURCE: list = &dataSave.res; break;
    case K::SK: list = &dataSave.sk; break;
    case K::BOOST_CR: list = &dataSave.boostcr; break;
    case K::BOOST_WR: list = &dataSave.boostwr; break;
    case K::SN: list = &dataSave.sn; break;
    default: break;
  }
  if (sorted) *sorted = keepSorted;
  return list;
}

const DataCollection::List* DataCollection::ListOf(K kind) const {
  // The cast reaches the overload above, which only takes addresses and changes nothing; without
  // it this function would call itself.
  return const_cast<DataCollection*>(this)->ListOf(kind);
}

const Collection* DataCollection::GetCollectionById(std::string_view obid) const {
  // "NPC_B" is of a kind without a list, so it is searched in `landevent` and not in `character`;
  // GetCharacterById finds that entry.
  const List* list = ListOf(PieceManager::GetPieceTypeByKey(obid));
  return Find(list ? *list : dataSave.landevent, obid);
}

// ---- unlocking ------------------------------------------------------------------------------------------------

void DataCollection::SendUnlock(const std::string& obid) const {
  // The managers may be absent. Level and island count are then sent as 0, and `none` supplies the
  // default energy, coins and rubies.
  const DataUser* user = DataUser::Instance();
  const DataMap* map = DataMap::Instance();
  const LevelManager* levels = LevelManager::Instance();
  const DataUserSave none{};
  const DataUserSave& save = user ? user->GetDataUser() : none;
  TAEvent::SendEvent("collection_unlock", {{"user_level", levels ? levels->GetUserLevel() : 0},
                                           {"user_island", map ? map->GetClearedAreaCount() : 0},
                                           {"user_energy", save.curEnergy},
                                           {"user_coin", save.coin},
                                           {"user_ruby", save.crystal},
                                           {"item_id", obid}});
}

void DataCollection::UpdateCollection(const MergeObject& piece) {
  const std::string obid = piece.obid;
  bool sorted = false;
  List* list = ListOf(piece.GetDataType(), &sorted);
  // A kind without a list and an obid already listed end the same way: saved, but neither
  // announced nor sent to analytics.
  if (!list || Find(*list, obid)) {
    Save();
    return;
  }
  list->push_back({.obid = obid});
  // The new entry is sorted in before the broadcasts, so a listener that looks at the codex finds
  // the list complete and in order. With A3 and A10 present, adding A2 gives A10, A2, A3.
  if (sorted) std::stable_sort(list->begin(), list->end(), ObidLess);
  GameEvent::NEW_PIECE_UNLOCKED.Broadcast(obid);
  GameEvent::COLLECTION_REDPOINT.Broadcast();
  SendUnlock(obid);
  Save();
}

void DataCollection::UpdateLandCollection(const PieceData& piece) {
  // Must come before the entry is made, since this list takes no island characters. Nothing is
  // saved on this path.
  if (piece.pieceType.categoryId == kIslandCharacterCategory) return;
  const std::string obid = piece.obid;
  if (Find(dataSave.landevent, obid)) {
    // Saving a known piece is not idle: this write also carries what the island's codex stored,
    // unflushed, in OnLandPiece.
    Save();
    return;
  }
  // The catalogue id is kept because GetLandCollectionListByCategoryId needs it to find the
  // category again.
  dataSave.landevent.push_back({.obid = obid, .id = piece.pieceType.id});
  GameEvent::LAND_NEW_PIECE_UNLOCKED.Broadcast(obid);
  GameEvent::COLLECTION_REDPOINT.Broadcast();
  SendUnlock(obid);
  Save();
}

void DataCollection::UpdateCollection(const Character& character) {
  const std::string obid = character.obid;
  // Unlike the piece overloads, a repeated character returns without saving. Only the exact obid
  // "Worker1" is turned away.
  if (obid == kWorker || Find(dataSave.character, obid)) return;
  dataSave.character.push_back({.obid = obid});
  GameEvent::NEW_PIECE_UNLOCKED.Broadcast(obid);
  GameEvent::NEW_CHARACTER_UNLOCKED.Broadcast();
  GameEvent::COLLECTION_REDPOINT.Broadcast();
  // A new character can be free to take an order, see GetAllOrderCharacter, so the order red point
  // is announced too. No analytics event is sent for characters.
  GameEvent::ORDER_REDPOINT.Broadcast();
  Save();
}

// ---- gifts ----------------------------------------------------------------------------------------------------

void DataCollection::Claim(List& list, std::string_view obid) {
  // Stopping at the first match is enough, since an obid is listed once per list. An unknown obid
  // changes nothing, but the record is still saved.
  for (Collection& entry : list)
    if (entry.obid == obid) {
      entry.isRewarded = true;
      break;
    }
  Save();
}

void DataCollection::UpdateCollectionReward(std::string_view obid) {
  if (List* list = ListOf(PieceManager::GetPieceTypeByKey(obid))) Claim(*list, obid);
  else UpdateLandRewardState(obid);
  // Sent after either path has marked and saved, so listeners that ask for waiting gifts see the
  // new state. It goes out even when no entry was found.
  GameEvent::COLLECTION_REDPOINT.Broadcast();
}

void DataCollection::UpdateLandRewardState(std::string_view obid) {
  // The event island keeps its own codex of each event; it is marked by the island when it is in the game.
  for (Collection& entry : dataSave.landevent)
    if (entry.obid == obid && !entry.isRewarded) {
      entry.isRewarded = true;
      break;
    }
  Save();
}

bool DataCollection::Waiting(std::string_view obid) const {
  // A piece not yet found has no entry and so no waiting gift. A character's own entry is never
  // reached from here, because GetCollectionById does not search `character`.
  const Collection* entry = GetCollectionById(obid);
  return entry && !entry->isRewarded;
}

bool DataCollection::WaitingIn(const std::vector<CollectionObject>& rows) const {
  for (const CollectionObject& row : rows)
    for (const std::string& obid : row.Icons)
      if (Waiting(obid)) return true;
  return false;
}

bool DataCollection::CollectionNotReward() const {
  const CollectionManager* table = Table();
  if (!table) return false;
  // The event islands' own categories are not among these, so their gifts do not light this red
  // point.
  for (const char* category : {"Character", "Building", "Plant", "Resource", "Chest", "Currency", "Special"})
    if (WaitingIn(table->Category(category))) return true;
  return false;
}

bool DataCollection::MainCollectionNotReward() const {
  const CollectionManager* table = Table();
  return table && WaitingIn(table->GetCurrencyList());
}

int DataCollection::GetAllNotRewardCount() const {
  const CollectionManager* table = Table();
  if (!table) return 0;
  int count = 0;
  for (const CollectionObject& row : table->GetChracterList())
    if (const auto* family = table->GetCollectionObjectList(CollectionManager::Tail(row.Id, '.')))
      for (const std::string& obid : *family) count += Waiting(obid) ? 1 : 0;
  const PieceManager* pieces = PieceManager::Instance();
  for (const char* category : {"Building", "Chest", "Currency", "Plant", "Resource"})
    for (const CollectionObject& row : table->Category(category))
      for (const std::string& obid : row.Icons)
        if (pieces && pieces->GetPieceById(obid)) count += Waiting(obid) ? 1 : 0;
  return count;
}

// ---- other queries --------------------------------------------------------------------------------------------

DataCollection::List DataCollection::GetAllRedWorkers() const {
  List red;
  for (const Collection& entry : dataSave.boostwr)
    if (entry.obid == kRedWorker) red.push_back(entry);
  return red;
}

DataCollection::List DataCollection::GetAllOrderCharacter() const {
  List free;
  const DataGameOrder* book = DataGameOrder::Instance();
  for (const Collection& entry : dataSave.character)
    if (!book || !book->IsExistCharacterById(entry.obid)) free.push_back(entry);
  return free;
}

DataCollection::List DataCollection::GetAllBuilding() const {
  List list = dataSave.building;
  // Swapped arguments turn the ascending order round: A10, A2, B1 becomes B1, A2, A10. The stored
  // list keeps its own order, as this sorts a copy.
  std::stable_sort(list.begin(), list.end(), [](const Collection& a, const Collection& b) { return ObidLess(b, a); });
  return list;
}

DataCollection::List DataCollection::GetAllPlant() const {
  List list = dataSave.plant;
  std::stable_sort(list.begin(), list.end(), [](const Collection& a, const Collection& b) { return ObidLess(b, a); });
  return list;
}

const Collection& DataCollection::GetMaxBuilding() const {
  if (dataSave.building.empty()) throw std::out_of_range("GetMaxBuilding: the codex has no building");
  // Under the swapped comparison the smallest element is the highest obid. The reference leads
  // into the record, so it must not be kept past a change to the list.
  const auto it = std::min_element(dataSave.building.begin(), dataSave.building.end(),
                                   [](const Collection& a, const Collection& b) { return ObidLess(b, a); });
  return *it;
}

const Collection& DataCollection::GetMaxPlant() const {
  if (dataSave.plant.empty()) throw std::out_of_range("GetMaxPlant: the codex has no plant");
  // The list stands in the order found, so its last entry need not be the highest; all entries
  // have to be compared.
  const auto it = std::min_element(dataSave.plant.begin(), dataSave.plant.end(),
                                   [](const Collection& a, const Collection& b) { return ObidLess(b, a); });
  return *it;
}

std::string DataCollection::GetMaxObid(K kind) const {
  const List* list = nullptr;
  switch (kind) {
    case K::BUILDING: list = &dataSave.building; break;
    case K::CHARACTER: list = &dataSave.character; break;
    case K::DECORATION: list = &dataSave.decoration; break;
    case K::CURRENCY: list = &dataSave.currency; break;
    case K::OBSTACLE: list = &dataSave.obstacle; break;
    case K::CASTLE: list = &dataSave.castle; break;
    case K::BOOST_CR: list = &dataSave.boostcr; break;
    case K::BOOST_WR: list = &dataSave.boostwr; break;
    default: break;
  }
  // For sorted lists the last entry is the highest obid. `character` and `currency` stand in the
  // order found, so there it is the latest find: Mana2 followed by Mana1 gives "Mana1".
  return list && !list->empty() ? list->back().obid : std::string();
}

DataCollection::List DataCollection::GetLandCollectionListByCategoryId(int categoryId) const {
  List list;
  const PieceTypesManager* catalogue = PieceTypesManager::Instance();
  for (const Collection& entry : dataSave.landevent)
    if (const PieceTypePtr type = catalogue ? catalogue->GetPieceTypeById(entry.id) : nullptr;
        type && type->categoryId == categoryId)
      list.push_back(entry);
  std::stable_sort(list.begin(), list.end(), [](const Collection& a, const Collection& b) { return a.id > b.id; });
  return list;
}

void DataCollection::RemoveCharacterById(std::string_view obid) {
  auto& list = dataSave.character;
  const auto it = std::find_if(list.begin(), list.end(), [&](const Collection& c) { return c.obid == obid; });
  if (it != list.end()) list.erase(it);
  Save();
}

void DataCollection::ClearWorker() {
  // Removes every obid that contains "Worker", such as "ZooWorker1", a wider test than the exact
  // one in UpdateCollection.
  std::erase_if(dataSave.character, [](const Collection& c) { return c.obid.find("Worker") != std::string::npos; });
  Save();
}
