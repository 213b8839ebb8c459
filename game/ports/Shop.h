#pragma once
// What the economy asks of the shop (the market, the energy offers, the store, the offers and the special-offer
// cards). While the shop is not in the game: no refresh or ad claim yet, no store prices, nothing to clear.
#include <string>

#include "engine/json/OrderedMap.h"

class Shop {
 public:
  class Absent;
  virtual ~Shop() = default;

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
};

class Shop::Absent : public Shop {
 public:
  int LastRefreshTime() override { return 0; }
  int LastADEnergyTime() override { return 0; }
  engine::OrderedMap<std::string, std::string> StorePrices() override { return {}; }
  void ClearShopCapacity() override {}
  void DailyReset() override {}
  void OnDayCheck() override {}
  void OnNewDay() override {}
};
