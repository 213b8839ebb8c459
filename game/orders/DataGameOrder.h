#pragma once
// The characters' open orders, saved under "GameOrderDataSave" at every change and mirrored to the cloud save:
// at most six, in the order they were drawn, one per character. An order waits (`startTime` 0), cooks, and is
// cooked once its time has run; serving it removes it.
//
//   DataGameOrder::Instance()->Init();   // loading step 2, after the order catalogue
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct GameOrderData {
  std::string characterId;  // the object id of the character that placed the order
  std::string uid;          // the order id
  int startTime = 0;        // network-clock seconds when cooking started; 0 while waiting
  int castTime = 0;         // the cooking length fixed at the start; 0: the table's delay
  bool makeFinished = false;
  JSON_RECORD(GameOrderData, characterId, uid, startTime, castTime, makeFinished)
};

struct GameOrderDataSave {
  std::vector<GameOrderData> gameOrderList;
  JSON_RECORD(GameOrderDataSave, gameOrderList)
};

class DataGameOrder : public Singleton<DataGameOrder> {
 public:
  static constexpr const char* SaveName = "GameOrderDataSave";

  // A missing ingredient and how many units of it the waiting orders lack.
  struct FoodItem {
    std::string id;
    int count = 0;
    bool operator==(const FoodItem&) const = default;
  };

  // Loads or creates the record. An order whose id the catalogue no longer has is dropped (logged) and the
  // record saved, so every open order resolves.
  void Init();
  void Save();

  std::vector<GameOrderData>& GetOrderList() { return datasave.gameOrderList; }
  bool IsExistOrder(std::string_view uid) const;
  bool IsExistCharacterById(std::string_view characterId) const;
  // The character's first waiting order needs retired produce; false without a waiting order.
  bool IsExistCharacterUselessById(std::string_view characterId) const;
  GameOrderData* GetOrder(std::string_view uid);
  GameOrderData* GetOrderByCharacterId(std::string_view characterId);

  void InsertNewOrder(const std::string& characterId, const std::string& uid);
  // Removes the first open order with the id, if any; saves and sends "Order_RedPoint" either way.
  void RemoveOrder(const std::string& uid);
  bool MakeOrder(std::string_view uid, int castTime, int startTime);
  // Moves the start back by `remainderTime` seconds, so the order is cooked.
  void ClearMakeTime(std::string_view uid, int remainderTime);

  // Started orders whose table delay has run, in list order.
  std::vector<GameOrderData> GetOrderWithNoReward() const;
  // The started order with the least time left; none when no started order is still cooking.
  std::optional<GameOrderData> GetOrderMinDelay() const;
  // The first waiting order whose every price the stock covers.
  std::optional<GameOrderData> GetOrderCanMake() const;
  // True when there is no open order with the id.
  bool GetOrderCanMakeWhether(std::string_view uid) const;
  // What the waiting orders lack, most missing first, padded with the unlocked ingredients (count 0) when
  // anything is missing; empty when nothing is.
  std::vector<FoodItem> GetOrderCantMake() const;

  GameOrderDataSave datasave;
};
