/*
 * Reads the shop and lottery tables into memory and answers lookups over them, setting the energy
 * prices only when someone asks. LoadData turns the rows into ShopItem values and must have run
 * before a lookup finds anything. GetShopEnergy and GetShopEventEnergy pass their own ids, start
 * price and purchase count to PricedEnergy, which reworks copies using the coins held at that
 * moment. The lookups returning pointers point into the shared rows, so a later successful load
 * invalidates them.
 */
#include "game/shop/ShopManager.h"

#include <stdexcept>

#include "game/board/TableRows.h"
#include "game/economy/DataUser.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/shop/ShopParts.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/startup/GameManager.h"
#include "game/foundation/Utils.h"
#include "game/tutorial/DataGuide.h"

namespace {

using shop_parts::AdActive;
using shop_parts::AdReady;

// A currency named twice in one list would make the panels pay one and the lookups read the other.
engine::OrderedMap<std::string, int> AmountsOf(const std::vector<CurrencyObject>& list, const ShopObject& row,
                                               const char* field) {
  engine::OrderedMap<std::string, int> out;
  for (const CurrencyObject& c : list) {
    if (!out.emplace(c.Currency, c.Amount).second)
      throw std::invalid_argument(std::string(ShopManager::kShopTable) + " row " + std::to_string(row.Id) + ": " + field +
                                  " names \"" + c.Currency + "\" twice");
  }
  return out;
}

ShopItem Build(const ShopObject& row) {
  // Only these two kinds must carry a price; an energy row without one loads with an empty price
  // map, which PriceAmount reads as 0.
  if ((row.Uid == "Crystals" || row.Uid == "Worker") && !row.Price)
    throw std::invalid_argument(std::string(ShopManager::kShopTable) + " row " + std::to_string(row.Id) + " (" + row.Uid +
                                "): Price is missing");
  ShopItem item;
  // The names cross over here: the row's numeric Id becomes uid, and its kind string Uid becomes
  // id.
  item.uid = row.Id;
  item.id = row.Uid;
  item.tag = row.Tag.value_or("");
  item.products = AmountsOf(row.Products, row, "Products");
  item.extras = AmountsOf(row.Extras, row, "Extras");
  if (row.Price) item.price.emplace(row.Price->Currency, row.Price->Amount);
  item.icon = row.Icon;
  item.name = row.Name;
  item.delays.assign(row.Delays.begin(), row.Delays.end());
  item.isPermanent = row.IsPermanent;
  item.purchaseKey = row.PurchaseKey.value_or("");
  item.saleKey = row.SaleKey.value_or("");
  item.sale = row.Sale;
  return item;
}


// Without a user record the balance counts as 0, which makes PricedEnergy drop the spend-all item.
int Coins() {
  DataUser* user = DataUser::Existing();
  return user ? user->GetDataUser().coin : 0;
}

}  // namespace

// The copy constructor also runs through this list. A field added to ShopItem but not here would
// be lost in every copy the getters hand out, while moved items kept it.
ShopItem& ShopItem::operator=(const ShopItem& other) {
  if (this == &other) return *this;
  uid = other.uid;
  id = other.id;
  tag = other.tag;
  products = engine::OrderedMap<std::string, int>(other.products);
  extras = engine::OrderedMap<std::string, int>(other.extras);
  price = engine::OrderedMap<std::string, int>(other.price);
  icon = other.icon;
  name = other.name;
  delays = other.delays;
  isPermanent = other.isPermanent;
  purchaseKey = other.purchaseKey;
  saleKey = other.saleKey;
  sale = other.sale;
  return *this;
}

int ShopItem::PriceAmount() const { return price.empty() ? 0 : price.begin()->second; }
std::string ShopItem::PriceCurrency() const { return price.empty() ? std::string() : price.begin()->first; }

void ShopManager::LoadData() { LoadData(board::PackedTables()); }

void ShopManager::LoadData(const board::TableReader& read) {
  std::vector<ShopItem> built;
  // Both stay 0 when the table has no big pack row, and the big pack price steps then start from
  // 0.
  int original = 0, eventOriginal = 0;
  for (const ShopObject& row : board::ReadRows<ShopObject>(read, kShopTable)) {
    built.push_back(Build(row));
    if (row.Id == kBigEnergyPack) original = built.back().PriceAmount();
    if (row.Id == kEventBigEnergyPack) eventOriginal = built.back().PriceAmount();
  }
  std::vector<LotteryObject> lottery = board::ReadRows<LotteryObject>(read, kLotteryTable);
  // The draw reads a row's weight by column: a short row would be read past its end.
  for (const LotteryObject& row : lottery)
    if (row.Weights.size() < kLotteryColumns)
      throw std::runtime_error(std::string(kLotteryTable) + ": row " + std::to_string(row.Uid) + " has " +
                               std::to_string(row.Weights.size()) + " weights, needs " +
                               std::to_string(kLotteryColumns));
  // The members change only after both tables have been read and checked, so a throw above leaves
  // the previously loaded data whole.
  shops = std::move(built);
  lotteryObjects = std::move(lottery);
  originalPrice = original;
  eventOriginalPrice = eventOriginal;
}

std::vector<ShopItem> ShopManager::GetShopDiamond() const {
  std::vector<ShopItem> out;
  for (const ShopItem& item : shops) {
    if (item.id != "Crystals") continue;
    if (item.PriceCurrency() == "AD" && !AdActive("ShopFreeGem")) continue;
    out.push_back(item);
  }
  return out;
}

// Unlike GetShopDiamond, this ignores the ad placement. A row without a key holds an empty one, so
// an empty argument matches the first such crystal row.
const ShopItem* ShopManager::GetShopDiamondByPurchaseKey(std::string_view purchaseKey) const {
  for (const ShopItem& item : shops)
    if (item.id == "Crystals" && item.purchaseKey == purchaseKey) return &item;
  return nullptr;
}

// With original 500 and limit 3, packs already bought of 0 to 2 give 500, 3 to 7 give 850, and 8
// or more give 1200. The limit is tested first, so a limit above 8 keeps the start price for
// longer.
int ShopManager::BigPackPrice(int original, int bought, int limit) {
  if (bought < limit) return original;
  return bought <= 7 ? original + 350 : original + 700;
}

// Coins per unit of energy, rising at the same counts as BigPackPrice; the two must step together
// for the spend-all offer to follow the big pack.
int ShopManager::SpendAllUnit(int bought, int limit) {
  if (bought < limit) return 5;
  return bought <= 7 ? 10 : 15;
}

std::vector<ShopItem> ShopManager::PricedEnergy(const char* kind, int bigPack, int spendAll, int adItem,
                                                const char* placement, const char* product, int original, int bought,
                                                int limit) const {
  const int big = BigPackPrice(original, bought, limit);
  std::vector<ShopItem> out;
  for (const ShopItem& shared : shops) {
    if (shared.id != kind) continue;
    ShopItem item = shared;  // priced here, never in the shared rows
    if (item.uid == adItem) {
      if (!AdActive(placement)) continue;
    } else if (item.uid == bigPack) {
      // Replaces the amount under "Coins". A row priced in another currency would gain a second
      // entry here, breaking the one-entry rule PriceAmount relies on.
      item.price["Coins"] = big;
    } else if (item.uid == spendAll) {
      // Spend-all is listed only while the big pack is out of reach and at least one unit is
      // affordable. With 3 packs bought and 849 coins, the big pack costs 850, so 849 / 10 gives
      // 84 energy for 840 coins and 9 coins remain.
      const int coins = Coins();
      if (coins >= big) continue;
      const int unit = SpendAllUnit(bought, limit);
      const int energy = coins / unit;
      if (energy < 1) continue;
      item.products[product] = energy;
      item.price["Coins"] = unit * energy;
    }
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<ShopItem> ShopManager::GetShopEnergy() const {
  DataUser* user = DataUser::Existing();
  return PricedEnergy("Energy", kBigEnergyPack, kSpendAllEnergy, kAdEnergy, "EnergyShop", "Energy", originalPrice,
                      user ? user->GetBigEnergyPackCount() : 0, energyPackLimit);
}

std::vector<ShopItem> ShopManager::GetShopEventEnergy() const {
  return PricedEnergy("EventEnergy", kEventBigEnergyPack, kEventSpendAllEnergy, kEventAdEnergy, "EventEnergyShop",
                      "EventEnergy", eventOriginalPrice, ports::Use<EventIsland>().BigEnergyPackCount(),
                      eventEnergyPackLimit);
}

std::vector<LotteryObject> ShopManager::GetLotteryObjectsWithMain() const {
  std::vector<LotteryObject> out;
  for (const LotteryObject& row : lotteryObjects)
    if (row.IsMain) out.push_back(row);
  return out;
}

const ShopItem* ShopManager::GetShopWorker(int id) const {
  for (const ShopItem& item : shops)
    if (item.id == "Worker" && item.uid == id) return &item;
  return nullptr;
}

const ShopItem* ShopManager::GetShopWorkerByPurchaseKey(std::string_view purchaseKey) const {
  for (const ShopItem& item : shops)
    if (item.id == "Worker" && item.purchaseKey == purchaseKey) return &item;
  return nullptr;
}

float ShopManager::GetShopEnergyDelay() const {
  GameManager* game = GameManager::Instance();
  DataGuide* guide = DataGuide::Existing();
  NotificationManager* reminders = NotificationManager::Instance();
  if (!game || !game->enterGame || !guide || !guide->IsGuideFinish() || !reminders ||
      !reminders->IsActivate("EnergyLotteryAvailable"))
    return 0;
  // The slots come from the first item still listed after filtering, so they belong on a row that
  // is never hidden, unlike the ad and spend-all items.
  const std::vector<ShopItem> energy = GetShopEnergy();
  if (energy.empty()) return 0;
  const int64_t now = Utils::GetTimeStamp();
  const engine::DateTime local = Utils::TimeStampToDateTime(now);
  engine::DateTime midnight = local;
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  const int64_t todayStart = Utils::DateTimeToTimeStamp(midnight);
  for (int slot : energy.front().delays) {
    const int64_t at = todayStart + slot;
    // A slot counts only if its clock hour is later than the current one. At 10:20 a 10:00 slot is
    // passed over and an 11:00 slot is taken, 40 minutes away.
    if (Utils::TimeStampToDateTime(at).hour < local.hour + 1) continue;
    const int64_t left = at - now;
    if (left != 0) return static_cast<float>(std::max<int64_t>(left, 0));
    break;
  }
  // No slot is left today, so the wait runs to 08:00 tomorrow, whatever the table's first slot is.
  engine::DateTime tomorrow = midnight;
  tomorrow.day += 1;
  tomorrow.hour = 8;
  return static_cast<float>(std::max<int64_t>(Utils::DateTimeToTimeStamp(tomorrow) - now, 0));
}
