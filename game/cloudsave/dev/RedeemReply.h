#pragma once
// The developer server's answer to a gift code, read as strictly as an operators' gift list: the answer comes
// from outside the game, so a code can redeem only what a gift may hold.
//
// An answer is an object with "resultCode" 200 and a text "type": "defaultType" (100 coins) or entries
// "id#amount" joined by ";". An entry whose amount is not a whole number from 1 to the gift cap, or whose id is
// no currency, island area or catalogue piece, is skipped with one log line. Anything else (not JSON, not an
// object, another code, a "type" that is not text) redeems nothing, and so does a gift with no items left.
//
//   auto gift = dev_panels::ReadRedeemReply(reply, &KnownPiece, 7);
//   if (!gift) GameManager::ShowTip("redeem_is_not_exit");
#include <functional>
#include <optional>
#include <string_view>

#include "game/cloudsave/CompensationGifts.h"

namespace dev_panels {

inline constexpr const char* kRedeemGiftId = "9999999";
inline constexpr int64_t kDefaultRedeemCoins = 100;

// The gift a reply grants, its `UniqueID` kRedeemGiftId and its `CreateDate` the day of the month given; none
// (logged) when the reply grants nothing.
std::optional<cloudsave::CompensationObject> ReadRedeemReply(std::string_view reply,
                                                             const std::function<bool(std::string_view)>& knownPiece,
                                                             int dayOfMonth);

}  // namespace dev_panels
