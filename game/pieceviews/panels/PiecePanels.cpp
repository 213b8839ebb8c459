// The chests and starter packs, the ship reward and info panels, the tips and the speed-up panel: their template
// types and panel classes, and the castle's and the order panels' parts.
#include "game/pieceviews/panels/PiecePanels.h"

#include <functional>
#include <string>

#include "engine/assets/Template.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/panels/UIChestsLogic.h"
#include "game/pieceviews/panels/UICommonInfoLogic.h"
#include "game/pieceviews/panels/UICompleteNowLogic.h"
#include "game/pieceviews/panels/UISKPacksLogic.h"
#include "game/pieceviews/panels/UIShipRewardLogic.h"
#include "game/pieceviews/panels/UITipPanels.h"

namespace pieceview_panels {

void RegisterPanels() {
  engine::Templates::RegisterComponent<UIChestsLogic>("UIChestsLogic");
  UIModules::Register("UIChestsLogic", &UIChestsLogic::Create);
  engine::Templates::RegisterComponent<UISKPacksLogic>("UISKPacksLogic");
  UIModules::Register("UISKPacksLogic", &UISKPacksLogic::Create);
  engine::Templates::RegisterComponent<UIShipRewardLogic>("UIShipRewardLogic");
  UIModules::Register("UIShipRewardLogic", &UIShipRewardLogic::Create, std::string());
  engine::Templates::RegisterComponent<UICommonInfoLogic>("UICommonInfoLogic");
  UIModules::Register("UICommonInfoLogic", &UICommonInfoLogic::Create, std::function<void()>());
  engine::Templates::RegisterComponent<UIScaleTipsLogic>("UIScaleTipsLogic");
  UIModules::Register("UIScaleTipsLogic", &UIScaleTipsLogic::Create);
  engine::Templates::RegisterComponent<UICompleteNowLogic>("UICompleteNowLogic");
  UIModules::Register("UICompleteNowLogic", &UICompleteNowLogic::Create, static_cast<UIPiece*>(nullptr));
  RegisterCastlePanels();
  RegisterOrderPanels();
}

}  // namespace pieceview_panels
