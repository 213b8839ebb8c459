/*
 * Turns a market row, a tab and a stock count into what the cell offers, keeping nothing between
 * calls. PaymentOf asks TabSells first and reads the currency only after that, and StateOf puts
 * the lock and the stock before the payment. PlanFreeChests walks a row list once and returns
 * indices into that same list.
 */
#include "game/shop/panels/ShopMarketRows.h"

#include "game/shop/MarketRows.h"
#include "game/shop/panels/ShopFrame.h"

namespace shop_market {

bool TabSells(int tab, std::string_view currency) {
  switch (tab) {
    case shop_frame::kCoins: return market_rows::TabSells("Coins", currency);
    case shop_frame::kMaterials: return market_rows::TabSells("Supplies", currency);
    case shop_frame::kBuildings: return market_rows::TabSells("Building", currency);
    case shop_frame::kSpecial: return market_rows::TabSells("Magic", currency);
    // The energy, gems and event island tabs sell no market rows, so PaymentOf gives None for
    // them.
    default: return false;
  }
}

Payment PaymentOf(const MarketObject& row, int tab) {
  const std::string& c = row.Price.Currency;
  if (!TabSells(tab, c)) return Payment::None;
  if (c.empty()) return Payment::Free;
  if (c == "AD") return Payment::Video;
  if (c == "Crystals") return Payment::Crystals;
  // Whatever else TabSells lets through is paid in coins, so a new currency needs its own test
  // above.
  return Payment::Coins;
}

int Left(const MarketObject& row, int bought) { return row.Price.Currency == "AD" ? 1 : row.Capacity - bought; }

bool IsFreeChest(std::string_view obid) { return obid == "CH_Free" || obid == "SN_CH_A_Free"; }

CellState StateOf(const MarketObject& row, int tab, int left) {
  if (!row.IsUnlock) return CellState::Locked;
  // Covers a negative count too, when more was bought than the row's capacity.
  if (left < 1) return CellState::SoldOut;
  switch (PaymentOf(row, tab)) {
    case Payment::Coins:
    case Payment::Crystals: return CellState::Buy;
    case Payment::Video: return CellState::Video;
    case Payment::Free: return CellState::Claim;
    case Payment::None: return CellState::NoButton;
  }
  return CellState::NoButton;
}

FreeChestPlan PlanFreeChests(const std::vector<MarketObject>& rows, const std::function<int(const MarketObject&)>& left) {
  FreeChestPlan plan;
  bool arrowSet = false;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (!IsFreeChest(rows[i].Weight.Uid)) continue;
    // A chest at the head of the list leaves the index at 0, so a later chest with stock is still taken.
    if (left(rows[i]) > 0 && plan.gotoIndex == 0) {
      plan.gotoIndex = i;
      arrowSet = true;
    }
    // Free chests with stock at 0 and 3 give arrows {0, 3} and gotoIndex 3.
    if (arrowSet) plan.arrows.push_back(i);
  }
  return plan;
}

}  // namespace shop_market
