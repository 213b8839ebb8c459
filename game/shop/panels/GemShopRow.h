#pragma once
// What the crystal shop's row holds and how wide it is: an offer cell for each running offer of the land, most
// rewards first (equal counts keep their record order), then the crystal packs two to a cell, the last cell
// holding one when their number is odd. The panel centres the row by padding it when it is narrower than its
// frame.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/OrderedMap.h"

struct OfferObject;
struct ShopItem;

namespace gem_shop {

inline constexpr float kNormalOfferWidth = 334.543f;
inline constexpr float kLargeOfferWidth = 417.9175f;  // an offer of four rewards or more
inline constexpr float kPackCellWidth = 299.5324f;
inline constexpr float kCellHeight = 906.0441f;
inline constexpr float kSpacing = 60;

struct Row {
  std::vector<const OfferObject*> offers;
  std::vector<std::pair<const ShopItem*, const ShopItem*>> packs;  // the second none in an odd last cell

  float Width() const;
};

Row MakeRow(std::vector<const OfferObject*> offers, const std::vector<ShopItem>& packs);
float OfferWidth(const OfferObject& offer);
// The padding each side that centres a row of `rowWidth` in a frame of `frameWidth`; none when it does not fit.
std::optional<int> CentringPadding(float frameWidth, float rowWidth);
// The store's text for the product when it holds one, else "$ " and the table amount less a cent.
std::string PriceText(const engine::OrderedMap<std::string, std::string>& storePrices, const std::string& product,
                      double amount);
// An offer cell's countdown: "00:00" once run out.
std::string CountdownText(int remaining);

}  // namespace gem_shop
