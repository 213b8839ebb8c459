#pragma once
// What a market row's cell shows and how it is paid for, apart from any scene: the coin, material, building and
// special tabs share these rules, and the tests read them as a table.
//
//   shop_market::Payment pay = shop_market::PaymentOf(row, shop_frame::kBuildings);   // "coins" sells for coins
//   int left = shop_market::Left(row, DataShop::Instance()->GetCapacity(row.Uid));
#include <functional>
#include <string_view>
#include <vector>

#include "game/shop/MarketManager.h"

namespace shop_market {

enum class Payment { None, Coins, Crystals, Video, Free };

// The currency the row's button shows and charges on this tab. Only the building and special tabs also read the
// lower-case "coins"; a currency the tab does not sell gives None: the row shows no working buy button.
Payment PaymentOf(const MarketObject& row, int tab);
// Whether a tab can sell a row priced in `currency` at all (the content check's rule; empty: free).
bool TabSells(int tab, std::string_view currency);
// The units left this market period; a video row always has one.
int Left(const MarketObject& row, int bought);
bool IsFreeChest(std::string_view obid);

enum class CellState { Locked, SoldOut, Buy, Video, Claim, NoButton };
CellState StateOf(const MarketObject& row, int tab, int left);

// The special tab's free chests: the cell the tab scrolls to (0: no scroll) and the cells that point their arrow.
struct FreeChestPlan {
  int gotoIndex = 0;
  std::vector<int> arrows;
};
FreeChestPlan PlanFreeChests(const std::vector<MarketObject>& rows, const std::function<int(const MarketObject&)>& left);

// The video placements of the three tabs.
inline constexpr const char* kCoinVideo = "ShopFreeCoin";
inline constexpr const char* kMaterialVideo = "ShopFreeMaterials";
inline constexpr const char* kSpecialVideo = "ShopFreeSpecial";
inline constexpr const char* kFreeChestInterstitial = "FreeChest";
inline constexpr int kCoinsShortTip = 5;
inline constexpr int kCrystalsShortTip = 3;
inline constexpr int kNoVideoTip = 11;
inline constexpr int kFestivalBonus = 3;

}  // namespace shop_market
