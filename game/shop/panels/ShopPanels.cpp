/*
 * Ties template component names to the classes behind them and module names to the functions that
 * create them, so that the shop's panels can be opened by module; the last four calls let each
 * remaining group of panels add its own entries.
 */
#include "game/shop/panels/ShopPanels.h"

#include <string>

#include "engine/assets/Template.h"
#include "game/panels/UIModules.h"
#include "game/shop/panels/UIEnergyLottery.h"
#include "game/shop/panels/UIGemShopLogic.h"
#include "game/shop/panels/UIPurchasePanels.h"
#include "game/shop/panels/UIShopLogic.h"
#include "game/shop/panels/UISpendBoxes.h"

void shop_panels::RegisterPanels() {
  engine::Templates::RegisterComponent<UIPurchaseSucceedLogic>("UIPurchaseSucceedLogic");
  engine::Templates::RegisterComponent<UIPurchaseFailLogic>("UIPurchaseFailLogic");
  UIModules::Register("UIPurchaseSucceedLogic", &UIPurchaseSucceedLogic::Create);
  // The market opens it without a key after a failed purchase.
  UIModules::Register("UIPurchaseFailLogic", &UIPurchaseFailLogic::Create, std::string());
  RegisterGemShop();
  RegisterSpendBoxes();
  RegisterShop();
  RegisterEnergyLottery();
}
