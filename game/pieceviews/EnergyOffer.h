#pragma once
// A player short of the energy a piece's task costs is sent on: to the energy pack offer when the shop may open
// it, else to the shop's energy tab. The tip that says so is the caller's.
#include <optional>

namespace pieceviews {

inline constexpr int kShopEnergyTab = 4;

// `freeEnergyType` (0: none), when given, goes to the shop after the tab.
void OfferEnergy(std::optional<int> freeEnergyType = std::nullopt);

}  // namespace pieceviews
