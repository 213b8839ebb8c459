#pragma once
// The shop panel's energy tab on the main island: the free scratch-ticket cell, the big pack and the spend-all
// item for coins, and the energy video. The rules without a scene live here; the cells are UIShopLogic's
// InitEnergys (ShopEnergyTab.cpp).
//
//   shop_energy::Skipped(0, FreeEnergyType::None, user, "Coins")   // does the i-th item get no cell?
#include <string>
#include <vector>

#include "game/shop/panels/UIShopLogic.h"

namespace shop_energy {

inline constexpr const char* kBigPackIcon = "icon_Energy3";
inline constexpr const char* kAdPlacement = "EnergyShop";
inline constexpr const char* kEventAdPlacement = "EventEnergyShop";
inline constexpr int kCoinsShortTip = 5;
inline constexpr int kAdUnavailableTip = 11;
inline constexpr int kFestivalBonus = 3;  // when the festival names no amount of its own

// The two first-time gifts of the player record.
struct Gifts {
  bool freeBigPack = false;
  bool freeScratch = false;
};

// Whether the i-th energy item gets no cell: the scratch cell gives way to the free big pack (or, opened for no
// reason, to the free first ticket), and the video waits until both gifts are used.
bool Skipped(int i, FreeEnergyType reason, Gifts gifts, const std::string& priceCurrency);

// What the scratch cell shows at `now`: the slot to claim and its window left, else the wait to the next slot.
struct Scratch {
  int claim = -1;   // the slot index to claim; -1 none
  int remain = 0;   // seconds left to claim it (below 1: locked)
  int next = 0;     // seconds to the next slot, or to 08:00 of the next day
};
template <class Taken>
Scratch ScratchAt(int now, const std::vector<int>& delays, Taken&& taken);

// The wait tip's text ("" when nothing is to be said): the whole hours until the next slot.
std::string WaitTipText(int now, const std::vector<int>& delays);

}  // namespace shop_energy

#include "game/foundation/FreeEnergySlots.h"

template <class Taken>
shop_energy::Scratch shop_energy::ScratchAt(int now, const std::vector<int>& delays, Taken&& taken) {
  const FreeEnergyTimes t = FreeEnergySlotTimes(now, delays, [&](int i) { return static_cast<bool>(taken(i)); });
  return {t.claimSlot, t.claimWindow, t.nextOpening};
}
