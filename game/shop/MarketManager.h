#pragma once
// The market: table "Market", the goods of the shop panel's coin, supplies, building, special and event-island
// tabs. Several rows are templates whose piece is chosen from the player's progress at the moment a tab asks (the
// plants grown, the codex's buildings, the castles on the board, the next character, the event island's chests);
// a choice is written into the shared row, so it holds for later lookups of the run. It also answers the store's
// purchases of crystal packs (the success panel grants them) and extra workers (granted here).
//
//   MarketManager::Instance()->LoadData();   // loading step 1
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/PubSub.h"

struct MarketObject {
  int32_t Uid = 0;
  std::string TabType;   // "Coins", "Supplies", "Building", "Magic", "Island"
  std::string GameType;  // "Base", "Main", "Event", a season's name, an event's rush name
  std::string Bundle;    // "IngredientsEasy", "IngredientsHard", "Chests", "Pieces", or none
  CurrencyObject UnlockLevel;
  int32_t Capacity = 0;
  int32_t Amount = 0;
  WeightObject Weight;
  std::vector<WeightObject> Weights;
  CurrencyObject Price;
  std::string RandomType;
  bool IsPermanent = false;
  std::string Icon;
  std::string Name;
  std::string Description;
  bool IsUnlock = false;
  JSON_RECORD(MarketObject, Uid, TabType, GameType, Bundle, UnlockLevel, Capacity, Amount, Weight, Weights, Price,
              RandomType, IsPermanent, Icon, Name, Description, IsUnlock)
};

class MarketManager : public Singleton<MarketManager> {
 public:
  static constexpr const char* kTableName = "Market";

  void LoadData();
  void LoadData(const board::TableReader& read);

  // The rows each tab shows now, in table order (snapshots of the shared rows).
  std::vector<MarketObject> GetMainCoins();
  std::vector<MarketObject> GetMainMaterials();
  std::vector<MarketObject> GetMainBuilding();
  std::vector<MarketObject> GetMainSpecial();
  std::vector<MarketObject> GetEventLand();

  // The store's answers for crystal packs and extra workers; other products are not the market's.
  void BuyGemSucess(const std::string& orderId);
  void BuyGemFail(const std::string& produceName);
  void BuyUserCancelled(const std::string& produceName);

  std::vector<MarketObject> marketObjects;

 protected:
  void OnDestroy() override;

 private:
  void Listen();
  void SendPurchaseEvent(int uid, int price, const std::string& orderId, const char* succeed);
  void Failed(const std::string& produceName, const char* textKey, const char* succeed);

  std::vector<std::pair<const char*, PubSub::Token>> listeners_;
};
