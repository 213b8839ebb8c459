/*
 * Takes one of two exclusive routes: a broadcast when the shop says the pack is open, else a
 * UIShopLogic window.
 */
#include "game/pieceviews/EnergyOffer.h"

#include <any>
#include <string>

#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"

namespace pieceviews {

void OfferEnergy(std::optional<int> freeEnergyType) {
  if (ports::Use<Shop>().IsOpenEnergyPack()) {
    GameEvent::LACKOFRESOUCE.Broadcast(std::string("Energy"));
    return;
  }
  UIArgList args{std::any(kShopEnergyTab)};
  // Without a type the list has one entry; a given 0 still makes two.
  if (freeEnergyType) args.push_back(std::any(*freeEnergyType));
  UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, args);
}

}  // namespace pieceviews
