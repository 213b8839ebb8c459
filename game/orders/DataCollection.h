#pragma once
// The codex record "DataCollectionSave": every piece kind the player has found, by list, with whether its
// one-time gift was claimed. Found pieces arrive on the bus ("actual_unlock_piece", "land_actual_unlock_piece",
// "character_created"); each new entry is saved at once and announced ("new_piece_unlocked" or
// "land_new_piece_unlocked", then "Collection_RedPoint"). Lists marked sorted are kept in the codex's text order
// (CodexOrder.h); the others in the order found. An obid is listed once per list.
//
//   DataCollection::Instance()->Init();   // the first record of loading step 2
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

class MergeObject;
class Character;
class PieceData;
struct CollectionObject;

struct Collection {
  std::string obid;
  int32_t id = 0;  // the catalogue id of an event-island piece; 0 elsewhere
  bool isRewarded = false;
  JSON_RECORD(Collection, obid, id, isRewarded)
};

// Lists a record saved before some of them existed lacks read as empty, and are written back with the rest.
struct DataCollectionSave {
  std::vector<Collection> character;   // found order; never "Worker1"
  std::vector<Collection> decoration;  // sorted
  std::vector<Collection> building;    // sorted
  std::vector<Collection> castle;      // sorted
  std::vector<Collection> plant;       // found order
  std::vector<Collection> obstacle;    // sorted
  std::vector<Collection> res;         // sorted
  std::vector<Collection> chest;       // sorted
  std::vector<Collection> currency;    // found order
  std::vector<Collection> special;     // never filled
  std::vector<Collection> boostcr;     // sorted
  std::vector<Collection> boostwr;     // sorted
  std::vector<Collection> landevent;   // found order, with `id`
  std::vector<Collection> sk;          // sorted
  std::vector<Collection> sn;          // sorted
  JSON_RECORD(DataCollectionSave, character, decoration, building, castle, plant, obstacle, res, chest, currency,
              special, boostcr, boostwr, landevent, sk, sn)
};

class DataCollection : public Singleton<DataCollection> {
 public:
  static constexpr const char* DataSaveName = "DataCollectionSave";
  using List = std::vector<Collection>;

  void Awake() override;
  // Loads or creates the record, saves it whole and registers it for the cloud save.
  void Init();
  void Save();

  DataCollectionSave& GetDataCollection() { return dataSave; }
  List& GetAllCharacter() { return dataSave.character; }

  // The entry of a piece of any kind, from the list its kind is kept in; characters and kinds without a list
  // are looked up among the event-island entries.
  const Collection* GetCollectionById(std::string_view obid) const;
  const Collection* GetCharacterById(std::string_view obid) const { return Find(dataSave.character, obid); }
  const Collection* GetDecorationById(std::string_view obid) const { return Find(dataSave.decoration, obid); }
  const Collection* GetBuildingById(std::string_view obid) const { return Find(dataSave.building, obid); }
  const Collection* GetCastleById(std::string_view obid) const { return Find(dataSave.castle, obid); }
  const Collection* GetPlantById(std::string_view obid) const { return Find(dataSave.plant, obid); }
  const Collection* GetCurrencyById(std::string_view obid) const { return Find(dataSave.currency, obid); }
  const Collection* GetChestById(std::string_view obid) const { return Find(dataSave.chest, obid); }
  const Collection* GetBoostcrById(std::string_view obid) const { return Find(dataSave.boostcr, obid); }
  const Collection* GetBoostwrById(std::string_view obid) const { return Find(dataSave.boostwr, obid); }
  const Collection* GetObstacleById(std::string_view obid) const { return Find(dataSave.obstacle, obid); }
  const Collection* GetResById(std::string_view obid) const { return Find(dataSave.res, obid); }
  const Collection* GetSKById(std::string_view obid) const { return Find(dataSave.sk, obid); }
  const Collection* GetSNById(std::string_view obid) const { return Find(dataSave.sn, obid); }
  const Collection* GetLandCollection(std::string_view obid) const { return Find(dataSave.landevent, obid); }

  // Unlocking: a main-board piece that became available, an event-island piece, a character made on the board.
  void UpdateCollection(const MergeObject& piece);
  void UpdateLandCollection(const PieceData& piece);
  void UpdateCollection(const Character& character);

  // Marks the gift of the piece claimed (after the codex panel paid it) and sends "Collection_RedPoint".
  // Characters and kinds without a list are claimed among the event-island entries.
  void UpdateCollectionReward(std::string_view obid);
  void UpdateLandRewardState(std::string_view obid);
  // The analytics of a find ("collection_unlock"), also sent by the island codex.
  void SendUnlock(const std::string& obid) const;

  // A main-codex gift is waiting (the main screen's red point); the same over the currency families only.
  bool CollectionNotReward() const;
  bool MainCollectionNotReward() const;
  // Waiting gifts as the codex panel counts them.
  int GetAllNotRewardCount() const;
  // The red worker ("Boost_WR") once found: empty or one entry.
  List GetAllRedWorkers() const;
  // Found characters without an open order, in list order.
  List GetAllOrderCharacter() const;
  // "building" and "plant", highest obid first; the Max calls need a non-empty list.
  List GetAllBuilding() const;
  List GetAllPlant() const;
  const Collection& GetMaxBuilding() const;
  const Collection& GetMaxPlant() const;
  // The obid of the last entry of the kind's list; empty for kinds without one, or an empty list.
  std::string GetMaxObid(Define::PieceType kind) const;
  // Event-island entries of one catalogue category, highest catalogue id first.
  List GetLandCollectionListByCategoryId(int categoryId) const;
  void RemoveCharacterById(std::string_view obid);
  void ClearWorker();

  DataCollectionSave dataSave;

 protected:
  void OnDestroy() override;

 private:
  void OnPiece(MergeObject* piece);
  void OnLandPiece(PieceData* piece);
  void OnCharacter(Character* character);
  static const Collection* Find(const List& list, std::string_view obid);
  // The list a main-board kind is kept in and whether it is sorted; null for kinds without a list.
  List* ListOf(Define::PieceType kind, bool* sorted = nullptr);
  const List* ListOf(Define::PieceType kind) const;
  void Claim(List& list, std::string_view obid);
  bool Waiting(std::string_view obid) const;
  bool WaitingIn(const std::vector<CollectionObject>& rows) const;

  bool listening_ = false;
};
