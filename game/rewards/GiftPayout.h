#pragma once
// A gift's payout on the main island, shared by every panel that pays one: each currency credited at once and
// flown from `origin` to its counter with `changeType`, each island area still for sale freed (an area already open
// gets nothing more), and the pieces dropped on the free board tiles nearest the screen's centre, what does not fit
// stored as a reward ship and shown. Every record it changes is written with the caller's next flush, so a caller that also records the claim
// does both inside one `engine::PlayerPrefs::SavedTogether`.
//
//   engine::PlayerPrefs::SavedTogether together;
//   rewards::PayOnMainIsland({{"coin", 150}, {"PR_A1", 2}}, origin, Define::CurrencyChangeType::COMPENSATION);
//   DataCompensation::Instance()->AddCompensationObject(gift);
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"

namespace rewards {

struct GiftPaid {
  int areasFreed = 0;
  int piecesOnBoard = 0;
  int32_t shipIndex = 0;  // the reward ship of what did not fit; 0: none
};

// `loots`: item id and amount ("coin", "crystal", "energy", "mana", an area id, or a piece's object id); amounts
// below 1 pay nothing.
GiftPaid PayOnMainIsland(const std::vector<std::pair<std::string, int64_t>>& loots, engine::Vector3 origin,
                         Define::CurrencyChangeType changeType);

}  // namespace rewards
