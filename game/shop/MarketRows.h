#pragma once
// Which "Market" rows a tab can sell: read by the market's load, which refuses a damaged row, and by the content
// check, which names it.
//
//   if (std::string why = market_rows::Fault(row); !why.empty()) Log::Error(why);
#include <string>
#include <string_view>

struct MarketObject;

namespace market_rows {

// Whether the tab ("Coins", "Supplies", "Building", "Magic", "Island") sells for the price's currency; an empty
// currency (a free row) only on the special tab. Only the building, special and event-island tabs read the
// lower-case "coins".
bool TabSells(std::string_view tabType, std::string_view currency);
// Why the row cannot be sold (its currency, or no piece named for a tab of pieces); empty when it can.
std::string Fault(const MarketObject& row);

}  // namespace market_rows
