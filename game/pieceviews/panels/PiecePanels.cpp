// The ship, the reward and info panels, the tips, the speed-up panel and the magic ball's panels: their template types and panel classes.
#include <functional>
#include <string>

#include "engine/assets/Template.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UIBoostCR.h"
#include "game/pieceviews/UICommonInfoLogic.h"
#include "game/pieceviews/UICompleteNowLogic.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/pieceviews/UIShipRewardLogic.h"
#include "game/pieceviews/UITipPanels.h"
#include "game/pieceviews/UITouchLongPanelLogic.h"

namespace pieceviews {

void RegisterPiecePanels() {
  engine::Templates::RegisterComponent<UIShipLogic>("UIShipLogic");
  engine::Templates::RegisterComponent<UIShipRewardLogic>("UIShipRewardLogic");
  UIModules::Register("UIShipRewardLogic", &UIShipRewardLogic::Create, std::string());
  engine::Templates::RegisterComponent<UITouchLongPanelLogic>("UITouchLongPanelLogic");
  engine::Templates::RegisterComponent<UICommonInfoLogic>("UICommonInfoLogic");
  UIModules::Register("UICommonInfoLogic", &UICommonInfoLogic::Create, std::function<void()>());
  engine::Templates::RegisterComponent<UIScaleTipsLogic>("UIScaleTipsLogic");
  UIModules::Register("UIScaleTipsLogic", &UIScaleTipsLogic::Create);
  engine::Templates::RegisterComponent<UICompleteNowLogic>("UICompleteNowLogic");
  UIModules::Register("UICompleteNowLogic", &UICompleteNowLogic::Create, static_cast<UIPiece*>(nullptr));
  engine::Templates::RegisterComponent<UIMagicUseTipsLogic>("UIMagicUseTipsLogic");
  engine::Templates::RegisterComponent<UIMagicBallPopUpLogic>("UIMagicBallPopUpLogic");
  UIModules::Register("UIMagicBallPopUpLogic", &UIMagicBallPopUpLogic::Create);
  engine::Templates::RegisterComponent<UIConfirmPopupLogic>("UIConfirmPopupLogic");
  UIModules::Register("UIConfirmPopupLogic", &UIConfirmPopupLogic::Create);
}

}  // namespace pieceviews
