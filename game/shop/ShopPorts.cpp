/*
 * Answers the Shop port for the rest of the game by passing each question to the shop's own
 * managers and saved records. The answering object keeps no state and looks up its source at every
 * call, so it can be installed before those sources exist. When a source is absent, the answer
 * falls back to zero, false, an empty list or no value, and commands do nothing, except that a
 * purchase reports an error text. InstallPorts has to run before other code can get these answers.
 */
#include "game/shop/ShopPorts.h"

#include <memory>

#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/shop/DataOrder.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataShop.h"
#include "game/shop/DataCards.h"
#include "game/shop/HotAirBalloons.h"
#include "game/shop/IAPManager.h"
#include "game/shop/MarketManager.h"
#include "game/shop/OfferManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/shop/ShopManager.h"

namespace shop {
namespace {

// A port method not overridden here keeps the answer of Shop::Absent, so the compiler will not
// point out one that was forgotten.
struct ShopAnswers final : Shop::Absent {
  bool OpenBalloonOffer(const std::string& obid, int grassIndex) override {
    return UIHotAirBalloonAdLogic::Create(obid, grassIndex) != nullptr;
  }
  std::vector<std::string> BalloonAreas() override { return balloons::IslandAreas(); }
  void CreateBalloon(const std::string& areaId, int grassIndex) override {
    UIHotAirBalloonAdIslandLogic::Create(areaId, grassIndex);
  }
  void CloseBalloon(const std::string& areaId) override { balloons::CloseIsland(areaId); }
  std::optional<std::string> OrderProduct(const std::string& orderId) override {
    DataOrder* orders = DataOrder::Existing();
    if (!orders || !orders->IsPending(orderId)) return std::nullopt;  // a delivered order is never delivered again
    // The lookup result is used without a null check, relying on IsPending having just accepted
    // the same id; keep the two calls together and in this order.
    return orders->GetByOrderId(orderId)->produceName;
  }
  void SetOrderDelivered(const std::string& orderId) override {
    if (DataOrder* orders = DataOrder::Existing()) orders->SetOrder(orderId, DataOrder::kDelivered);
  }
  engine::OrderedMap<std::string, std::string> StorePrices() override {
    IAPManager* store = IAPManager::Existing();
    // Hands out a copy, so the caller's map does not change with the store's own.
    return store ? engine::OrderedMap<std::string, std::string>(store->IAPkey)
                 : engine::OrderedMap<std::string, std::string>();
  }
  int LastRefreshTime() override {
    DataShop* shop = DataShop::Existing();
    return shop ? shop->GetRefreshTime() : 0;
  }
  int LastADEnergyTime() override {
    DataShop* shop = DataShop::Existing();
    return shop ? shop->GetRefreshADEnergyTime() : 0;
  }
  void ClearShopCapacity() override {
    if (DataShop* shop = DataShop::Existing()) shop->ClearCapacity();
  }
  void DailyReset() override {
    if (DataShop* shop = DataShop::Existing()) shop->ClearEnergyActivityData();
  }
  int FreeRefreshDelay() override {
    ConstantsManager* constants = ConstantsManager::Instance();
    return constants ? constants->CalShopDelay() : 0;
  }
  bool HoldsFreeEnergyPack() override {
    DataUser* user = DataUser::Existing();
    return user && (user->FreebigEnergyPack() || user->FreeScratchEnergyPack());
  }
  // No value means there is no manager or no listed item; an empty list means the first item
  // simply has no slots. It reads the same first item as GetShopEnergyDelay, so the slots and the
  // delay agree.
  std::optional<std::vector<int>> FreeEnergySlots() override {
    ShopManager* shop = ShopManager::Existing();
    if (!shop) return std::nullopt;
    const std::vector<ShopItem> energy = shop->GetShopEnergy();
    if (energy.empty()) return std::nullopt;
    return energy.front().delays;
  }
  bool IsSlotTaken(int index) override {
    DataShop* shop = DataShop::Existing();
    return shop && shop->IsExist(index);
  }
  double EnergySlotDelay() override {
    ShopManager* shop = ShopManager::Existing();
    // A 0 can mean that there is no manager as well as that the delay itself is 0, so callers
    // cannot tell the two apart.
    return shop ? shop->GetShopEnergyDelay() : 0;
  }
  std::vector<MarketItem> MainSpecial() override {
    MarketManager* market = MarketManager::Existing();
    DataShop* bought = DataShop::Existing();
    std::vector<MarketItem> out;
    if (!market) return out;
    // Without a purchase record the rows are still listed, each with 0 bought; only a missing
    // market gives an empty list.
    for (const MarketObject& row : market->GetMainSpecial())
      out.push_back({.uid = row.Uid,
                     .capacity = row.Capacity,
                     .weightUid = row.Weight.Uid,
                     .bought = bought ? bought->GetCapacity(row.Uid) : 0});
    return out;
  }
  std::optional<WorkerRow> ShopWorker(int uid) override {
    ShopManager* shop = ShopManager::Existing();
    const ShopItem* item = shop ? shop->GetShopWorker(uid) : nullptr;
    if (!item) return std::nullopt;
    // Copies the two fields out, so the caller never holds a pointer into the shop rows, which the
    // next load replaces.
    return WorkerRow{.uid = item->uid, .purchaseKey = item->purchaseKey};
  }
  std::vector<Offer> ActiveOffers() override {
    std::vector<Offer> out;
    DataOffer* data = DataOffer::Existing();
    OfferManager* offers = OfferManager::Existing();
    if (!data || !offers) return out;
    for (const std::string& uid : data->GetAcitveAndNotEnd()) {
      const OfferObject* row = offers->GetOfferObject(uid);
      const DataOffer::OfferData* record = data->GetOfferDataByUid(uid);
      // An active offer needs both its table row and its saved record; a uid lacking either is
      // left out and the others still go through.
      if (!row || !record) continue;
      // The duration is the offer's whole span and not the time left: a start of 1000 and an end
      // of 4600 give 3600, however late the question comes.
      out.push_back({.uid = uid,
                     .offerIcon = row->OfferIcon,
                     .duration = record->endTime - record->startTime,
                     .purchaseKey = row->PurchaseKey,
                     .startTime = record->startTime});
    }
    return out;
  }
  std::optional<SpecialOfferState> SpecialOfferItem(const std::string& uid) override {
    DataSpecialOffer* cards = DataSpecialOffer::Existing();
    const DataSpecialOfferSaveObject* item = cards ? cards->GetItem(uid) : nullptr;
    if (!item) return std::nullopt;
    return SpecialOfferState{.status = item->status, .checkbox = item->checkbox,
                             .todayRewardStatus = item->todayRewardStatus};
  }
  void OnNewDay() override {
    if (DataSpecialOffer* cards = DataSpecialOffer::Existing()) cards->DailyReset();
  }
  void OnDayCheck() override {
    if (DataOffer* data = DataOffer::Existing()) data->CheckExpireOffer();
  }
  bool IsOpenEnergyPack() override {
    OfferManager* offers = OfferManager::Existing();
    // The offer record must exist as well before the manager is asked; either one missing reads as
    // not open.
    return offers && DataOffer::Existing() && offers->IsOpenEnergyPack();
  }
  void OpenPurchasePopup(const std::string& textKey) override {
    if (UIManager* panels = UIManager::Existing())
      panels->OpenUI(ModuleEnum::UIPurchasePackagePopupLogic, {textKey, std::any(OfferPopupType::Ok), std::string()});
  }
  void BuyProduct(const std::string& productId, std::function<void(const std::string&)> done) override {
    IAPManager* store = IAPManager::Existing();
    // The outcome travels only through the callback, which runs before this method returns and
    // receives the string from BuyProductID as it is. With no store it still runs, with the fixed
    // text, so a waiting caller is always answered; an empty callback is skipped.
    const std::string error = store ? store->BuyProductID(productId) : "the store is not started";
    if (done) done(error);
  }
};

}  // namespace

// Every call builds a new answering object and hands its ownership to the port. Repeating the call
// loses nothing, since the object has no state; the tests do so after a restart.
void InstallPorts() { ports::Install<Shop>(std::make_unique<ShopAnswers>()); }

}  // namespace shop
