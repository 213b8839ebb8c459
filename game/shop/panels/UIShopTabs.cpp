// The shop panel's tab fillers. Each gives its tab's cells back to the pool (false) or builds them (true) with the
// frame's services: ReturnCells, TakeCell (pool, content and staggered appearance), StopAppearance first, the
// deliveries (BuyLooks, BuyHoliday3Looks, FirstChestLoot), TimeUpdate and SnapTo. Until a tab has its cells it
// opens empty under its bar. The coin, material, building and special tabs are in ShopMarketTabs.cpp.
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/UIShopLogic.h"

void UIShopLogic::InitEnergys(bool isOpen) {
  StopAppearance();
  if (!isOpen && shopItemPool) ReturnCells(shop_frame::kEnergy, *shopItemPool);
}

void UIShopLogic::InitEventEnergys(bool isOpen) {
  StopAppearance();
  if (!isOpen && shopItemPool) ReturnCells(shop_frame::kEnergy, *shopItemPool);
}

void UIShopLogic::InitEventLand(bool isOpen) {
  StopAppearance();
  if (!isOpen && shopResItemPool) ReturnCells(shop_frame::kEventLand, *shopResItemPool);
}

void UIShopLogic::EnergyActivity() {}

void UIShopLogic::ShopNextEnergyActivityTip() {}
