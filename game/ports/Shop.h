#pragma once
// What the lower libraries ask of the shop: offers, the islands' purchase balloons, the store's orders and prices,
// the purchase popup, the market and the energy offers. While the shop is not in the game no offer opens, no balloon
// stands or is made, no order or price is known, no popup opens, there was no refresh or ad claim yet, no free
// energy is held or due, no market chest is free, no offer pack or diamond card runs, there is nothing to
// clear, no worker row is sold and a store purchase answers "not available" and takes nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"

class Shop {
 public:
  class Absent;
  virtual ~Shop() = default;

  // Asked by the board.
  // Tiles are the board's tile indexes (a saved piece's `grassIndex`); -1 is none.
  // The balloon offer of a piece id, opened over a tile (the fourth piece of the id on the board); false when none
  // opened.
  virtual bool OpenBalloonOffer(const std::string& obid, int grassIndex) = 0;
  // Asked by the map model's island purchases.
  // Area ids of the purchase balloons on the board; a new balloon beside a tile; closing an area's first one.
  virtual std::vector<std::string> BalloonAreas() = 0;
  virtual void CreateBalloon(const std::string& areaId, int grassIndex) = 0;
  virtual void CloseBalloon(const std::string& areaId) = 0;
  // The product id of a store order, none when there is no such order; and its delivery.
  virtual std::optional<std::string> OrderProduct(const std::string& orderId) = 0;
  virtual void SetOrderDelivered(const std::string& orderId) = 0;
  // The purchase popup with a text key (the purchase failed or was cancelled).
  virtual void OpenPurchasePopup(const std::string& textKey) = 0;
  // Asked by the economy.
  // The market's last refresh and the last rewarded-ad energy claim, in clock seconds (0: never).
  virtual int LastRefreshTime() = 0;
  virtual int LastADEnergyTime() = 0;
  // The store's localized prices, product id to text (empty: none known yet).
  virtual engine::OrderedMap<std::string, std::string> StorePrices() = 0;
  // A new player: the market's bought counts go and its refresh time restarts.
  virtual void ClearShopCapacity() = 0;
  // The daily reset's step: today's claimed free scratch-energy slots.
  virtual void DailyReset() = 0;
  // The day check: every check ends expired offers; a new local date renews the special-offer cards.
  virtual void OnDayCheck() = 0;
  virtual void OnNewDay() = 0;
  // Asked by the reminders.
  // Seconds until the free refresh.
  virtual int FreeRefreshDelay() = 0;
  // A free big or scratch energy pack is held.
  virtual bool HoldsFreeEnergyPack() = 0;
  // The first energy row's free slot times (seconds after local midnight); none when there is no row.
  virtual std::optional<std::vector<int>> FreeEnergySlots() = 0;
  // Slot `index`'s reward was taken today.
  virtual bool IsSlotTaken(int index) = 0;
  // The shop's own delay to the next free energy slot, in seconds.
  virtual double EnergySlotDelay() = 0;

  // Asked by the main screen.
  // The market's special tab on the main island: each item with its units per refresh and those bought since.
  struct MarketItem {
    int uid = 0;
    int capacity = 0;
    std::string weightUid;  // the item's piece id ("CH_Free")
    int bought = 0;
  };
  virtual std::vector<MarketItem> MainSpecial() = 0;
  // The offer packs running on the current island, in saved order, with their rows.
  struct Offer {
    std::string uid;
    std::string offerIcon;
    int duration = 0;   // seconds; 0: no countdown
    std::string purchaseKey;
    int startTime = 0;  // clock seconds
  };
  virtual std::vector<Offer> ActiveOffers() = 0;
  // A diamond card's saved state: status 1 on offer, 2 bought; the reminder toggle; 1 while today's crystals wait.
  struct SpecialOfferState {
    int status = 0;
    bool checkbox = false;
    int todayRewardStatus = 0;
  };
  virtual std::optional<SpecialOfferState> SpecialOfferItem(const std::string& uid) = 0;
  // Asked by the plant views: a player short of energy is offered the energy pack rather than the shop.
  virtual bool IsOpenEnergyPack() = 0;

  // Asked by the extra-worker offer: the "Shop" row of id "Worker" with this uid, none when there is no such row.
  struct WorkerRow {
    int uid = 0;
    std::string purchaseKey;  // the store's product id
  };
  virtual std::optional<WorkerRow> ShopWorker(int uid) = 0;
  // A store purchase of a product. `done` runs exactly once, on a later frame or at once: with an empty error
  // when the store took the order (what it buys is granted by the shop when the store confirms), else with the
  // reason nothing was bought.
  virtual void BuyProduct(const std::string& productId, std::function<void(const std::string& error)> done) = 0;
};

class Shop::Absent : public Shop {
 public:
  bool OpenBalloonOffer(const std::string&, int) override { return false; }
  std::vector<std::string> BalloonAreas() override { return {}; }
  void CreateBalloon(const std::string&, int) override {}
  void CloseBalloon(const std::string&) override {}
  std::optional<std::string> OrderProduct(const std::string&) override { return std::nullopt; }
  void SetOrderDelivered(const std::string&) override {}
  void OpenPurchasePopup(const std::string&) override {}
  int LastRefreshTime() override { return 0; }
  int LastADEnergyTime() override { return 0; }
  engine::OrderedMap<std::string, std::string> StorePrices() override { return {}; }
  void ClearShopCapacity() override {}
  void DailyReset() override {}
  void OnDayCheck() override {}
  void OnNewDay() override {}
  int FreeRefreshDelay() override { return 0; }
  bool HoldsFreeEnergyPack() override { return false; }
  std::optional<std::vector<int>> FreeEnergySlots() override { return std::nullopt; }
  bool IsSlotTaken(int) override { return false; }
  double EnergySlotDelay() override { return 0; }
  std::vector<MarketItem> MainSpecial() override { return {}; }
  std::vector<Offer> ActiveOffers() override { return {}; }
  std::optional<SpecialOfferState> SpecialOfferItem(const std::string&) override { return std::nullopt; }
  bool IsOpenEnergyPack() override { return false; }
  std::optional<WorkerRow> ShopWorker(int) override { return std::nullopt; }
  void BuyProduct(const std::string&, std::function<void(const std::string&)> done) override {
    if (done) done(kNotAvailable);
  }
  static constexpr const char* kNotAvailable = "not available";
};
