#pragma once
// The shop's two tables: "Shop" (crystal packs, energy and event-energy items, extra workers) and "Lottery" (the
// free scratch-energy prizes), and the energy items priced for the moment of asking.
//
//   ShopManager::Instance()->LoadData();                 // loading step 1
//   for (const ShopItem& item : ShopManager::Instance()->GetShopEnergy()) ...   // priced copies
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/Singleton.h"

// A row of "Shop".
struct ShopObject {
  int32_t Id = 0;
  std::string Uid;  // the kind: "Crystals", "Energy", "EventEnergy", "Worker"
  std::optional<std::string> Tag;
  std::vector<CurrencyObject> Products;
  std::vector<CurrencyObject> Extras;
  std::optional<CurrencyObject> Price;
  std::string Icon;
  std::string Name;
  std::vector<int32_t> Delays;  // free scratch-energy slots, seconds after local midnight (first energy item)
  bool IsPermanent = false;
  std::optional<std::string> PurchaseKey;
  std::optional<std::string> SaleKey;
  int32_t Sale = 0;
  JSON_RECORD(ShopObject, Id, Uid, Tag, Products, Extras, Price, Icon, Name, Delays, IsPermanent, PurchaseKey, SaleKey,
              Sale)
};

// A row of "Lottery".
struct LotteryObject {
  int32_t Uid = 0;
  CurrencyObject Reward;
  bool IsMain = false;
  std::vector<float> Weights;
  int32_t Counter = 0;
  JSON_RECORD(LotteryObject, Uid, Reward, IsMain, Weights, Counter)
};

// A shop item as built from its row: currency name → amount.
struct ShopItem {
  int uid = 0;
  std::string id;  // the kind
  std::string tag;
  engine::OrderedMap<std::string, int> products;
  engine::OrderedMap<std::string, int> extras;
  engine::OrderedMap<std::string, int> price;  // one entry; empty when the row has none
  std::string icon;
  std::string name;
  std::vector<int> delays;
  bool isPermanent = false;
  std::string purchaseKey;
  std::string saleKey;
  int sale = 0;

  ShopItem() = default;
  ShopItem(const ShopItem& other) { *this = other; }
  ShopItem& operator=(const ShopItem& other);
  ShopItem(ShopItem&&) noexcept = default;
  ShopItem& operator=(ShopItem&&) noexcept = default;

  // The single price's amount (0 without one) and currency name ("" without one).
  int PriceAmount() const;
  std::string PriceCurrency() const;
};

class ShopManager : public Singleton<ShopManager> {
 public:
  static constexpr const char* kShopTable = "Shop";
  static constexpr const char* kLotteryTable = "Lottery";
  static constexpr size_t kLotteryColumns = 4;  // the draw's columns: every row weighs in each
  static constexpr int kBigEnergyPack = 503000;
  static constexpr int kSpendAllEnergy = 502000;
  static constexpr int kAdEnergy = 504000;
  static constexpr int kEventBigEnergyPack = 552000;
  static constexpr int kEventSpendAllEnergy = 551000;
  static constexpr int kEventAdEnergy = 553000;

  // Throws (naming the table, row and field) on a table that cannot be read safely.
  void LoadData();
  void LoadData(const board::TableReader& read);

  // "Crystals" items; one priced "AD" only while the "ShopFreeGem" placement is on.
  std::vector<ShopItem> GetShopDiamond() const;
  const ShopItem* GetShopDiamondByPurchaseKey(std::string_view purchaseKey) const;
  // The "Energy" (or "EventEnergy") items priced now: copies, so a panel charges the price it shows.
  std::vector<ShopItem> GetShopEnergy() const;
  std::vector<ShopItem> GetShopEventEnergy() const;
  std::vector<LotteryObject> GetLotteryObjectsWithMain() const;
  const ShopItem* GetShopWorker(int id) const;
  const ShopItem* GetShopWorkerByPurchaseKey(std::string_view purchaseKey) const;
  // Whole seconds to the next free scratch-energy slot; 0 before the game is entered, before the tutorial's end,
  // or with the "EnergyLotteryAvailable" reminder off.
  float GetShopEnergyDelay() const;

  // The big pack's coin price and the spend-all unit for `bought` big packs today.
  static int BigPackPrice(int originalPrice, int bought, int limit);
  static int SpendAllUnit(int bought, int limit);

  std::vector<ShopItem> shops;
  std::vector<LotteryObject> lotteryObjects;
  int originalPrice = 0;
  int eventOriginalPrice = 0;
  int energyPackLimit = 3;
  int eventEnergyPackLimit = 3;

 private:
  std::vector<ShopItem> PricedEnergy(const char* kind, int bigPack, int spendAll, int adItem, const char* placement,
                                     const char* product, int original, int bought, int limit) const;
};
