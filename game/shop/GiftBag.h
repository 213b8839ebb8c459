#pragma once
// The gift-bag record a selling panel fills when it is built: what it sells, how it was opened, whether its buy
// button was pressed, and the player's figures at that moment (wallet, workers busy and free, the red workers).
#include <string>

#include "game/startup/GamingData.h"

namespace shop {
// change type: 2 for a panel the game opened by itself, 1 for one the player opened.
OfferProcessData GiftBagRecord(int changeType, const std::string& id, int btnClick);
}  // namespace shop
