/*
 * Builds and measures the crystal shop's row. MakeRow settles the order of offers and the pairing
 * of packs, Width adds up the cells it made, and CentringPadding turns that width into padding.
 * The two text functions stand apart and share no state with the row.
 */
#include "game/shop/panels/GemShopRow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/foundation/Utils.h"
#include "game/shop/OfferManager.h"
#include "game/shop/ShopManager.h"

namespace gem_shop {

float OfferWidth(const OfferObject& offer) {
  return offer.RewardsDef.size() > 3 ? kLargeOfferWidth : kNormalOfferWidth;
}

Row MakeRow(std::vector<const OfferObject*> offers, const std::vector<ShopItem>& packs) {
  Row row;
  // Nulls go before the sort, as the comparator and Width dereference each offer.
  std::erase(offers, nullptr);
  std::stable_sort(offers.begin(), offers.end(), [](const OfferObject* a, const OfferObject* b) {
    return a->RewardsDef.size() > b->RewardsDef.size();
  });
  row.offers = std::move(offers);
  // Cells point into packs, so that vector must outlive the row unchanged. Five packs give three
  // cells, the last with a null second.
  for (size_t i = 0; i < packs.size(); i += 2)
    row.packs.emplace_back(&packs[i], i + 1 < packs.size() ? &packs[i + 1] : nullptr);
  return row;
}

float Row::Width() const {
  float width = 0;
  for (const OfferObject* offer : offers) width += OfferWidth(*offer);
  width += kPackCellWidth * static_cast<float>(packs.size());
  const size_t cells = offers.size() + packs.size();
  // Gaps lie between cells: three cells add 2 × 60.
  if (cells > 1) width += kSpacing * static_cast<float>(cells - 1);
  return width;
}

std::optional<int> CentringPadding(float frameWidth, float rowWidth) {
  if (frameWidth <= rowWidth) return std::nullopt;
  return static_cast<int>(std::floor((frameWidth - rowWidth) / 2));
}

std::string PriceText(const engine::OrderedMap<std::string, std::string>& storePrices, const std::string& product,
                      double amount) {
  auto it = storePrices.find(product);
  if (it != storePrices.end() && !it->second.empty()) return it->second;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "$ %.2f", amount - 0.01);
  return buffer;
}

std::string CountdownText(int remaining) { return remaining < 1 ? std::string("00:00") : Utils::GetDayTimeText(remaining); }

}  // namespace gem_shop
