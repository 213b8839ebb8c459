/*
 * Decides whether a market tab accepts a price's currency and gives the first reason a row cannot
 * be sold, checking the currency before the piece.
 */
#include "game/shop/MarketRows.h"

#include "game/shop/MarketManager.h"

namespace market_rows {

bool TabSells(std::string_view tabType, std::string_view currency) {
  const bool coins = currency == "Coins";
  const bool crystals = currency == "Crystals";
  const bool video = currency == "AD";
  const bool lowerCoins = currency == "coins";
  if (tabType == "Coins" || tabType == "Supplies") return coins || crystals || video;
  if (tabType == "Building" || tabType == "Island") return coins || lowerCoins || crystals;
  if (tabType == "Magic") return currency.empty() || coins || lowerCoins || crystals || video;
  return false;
}

std::string Fault(const MarketObject& row) {
  if (!TabSells(row.TabType, row.Price.Currency))
    return "the tab \"" + row.TabType + "\" cannot sell for \"" + row.Price.Currency + "\"";
  // The Coins tab needs no piece. Any other row passes with either a Weight uid or a non-empty
  // Weights list.
  if (row.TabType != "Coins" && row.Weight.Uid.empty() && row.Weights.empty()) return "it names no piece";
  return {};
}

}  // namespace market_rows
