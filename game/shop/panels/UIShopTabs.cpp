// The shop panel's tab fillers. Each gives its tab's cells back to the pool (false) or builds them (true) with the
// frame's services: ReturnCells, TakeCell (pool, content and staggered appearance), StopAppearance first, the
// deliveries (BuyLooks, BuyHoliday3Looks, FirstChestLoot), TimeUpdate and SnapTo. Until a tab has its cells it
// opens empty under its bar. The energy tabs are ShopEnergyTab.cpp, the event island's market ShopEventLandTab.cpp.
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/UIShopLogic.h"

void UIShopLogic::InitCoins(bool isOpen) {
  StopAppearance();
  if (!isOpen && shopItemPool) ReturnCells(shop_frame::kCoins, *shopItemPool);
}

void UIShopLogic::InitMaterials(bool isOpen) {
  StopAppearance();
  if (!isOpen && shopResItemPool) ReturnCells(shop_frame::kMaterials, *shopResItemPool);
}

void UIShopLogic::InitBuildings(bool isOpen) {
  StopAppearance();
  if (!isOpen && shopResItemPool) ReturnCells(shop_frame::kBuildings, *shopResItemPool);
}

void UIShopLogic::InitSpecial(bool isOpen) {
  StopAppearance();
  if (!isOpen && shopResItemPool) ReturnCells(shop_frame::kSpecial, *shopResItemPool);
}
