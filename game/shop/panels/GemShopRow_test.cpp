// The crystal shop's row: its cells in order, their widths, the centring padding, the prices and the countdown.
#include "game/shop/panels/GemShopRow.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/shop/OfferManager.h"
#include "game/shop/ShopManager.h"

namespace {

// The rewards stay at their defaults: the row's order and a cell's width are checked against their
// number alone.
OfferObject Offer(const char* uid, int rewards) {
  OfferObject o;
  o.Uid = uid;
  o.RewardsDef.resize(static_cast<size_t>(rewards));
  return o;
}

ShopItem Pack(int uid) {
  ShopItem s;
  s.uid = uid;
  return s;
}

TEST(GemShopRow, OffersWithMostRewardsFirstThenThePacksTwoToACell) {
  const OfferObject two = Offer("Two", 2), five = Offer("Five", 5), alsoTwo = Offer("AlsoTwo", 2);
  const std::vector<ShopItem> packs{Pack(1), Pack(2), Pack(3)};
  // The null offer is dropped, which is why three of the four pointers are left in the row.
  const gem_shop::Row row = gem_shop::MakeRow({&two, &five, nullptr, &alsoTwo}, packs);
  ASSERT_EQ(row.offers.size(), 3u);
  EXPECT_EQ(row.offers[0]->Uid, "Five");
  EXPECT_EQ(row.offers[1]->Uid, "Two") << "equal counts keep their record order";
  EXPECT_EQ(row.offers[2]->Uid, "AlsoTwo");
  EXPECT_FLOAT_EQ(gem_shop::OfferWidth(five), 417.9175f);
  EXPECT_FLOAT_EQ(gem_shop::OfferWidth(two), 334.543f);
  ASSERT_EQ(row.packs.size(), 2u);
  EXPECT_EQ(row.packs[0].first->uid, 1);
  EXPECT_EQ(row.packs[0].second->uid, 2);
  EXPECT_EQ(row.packs[1].first->uid, 3);
  EXPECT_EQ(row.packs[1].second, nullptr) << "the last cell holds one pack";

  const gem_shop::Row packsOnly = gem_shop::MakeRow({}, packs);
  // Three packs fill two cells with one gap of 60 between them: 599.0648 + 60 = 659.0648, the row
  // width used in the padding test below.
  EXPECT_FLOAT_EQ(packsOnly.Width(), 2 * 299.5324f + 60);
  EXPECT_FLOAT_EQ(row.Width(), 417.9175f + 2 * 334.543f + 2 * 299.5324f + 4 * 60);
  EXPECT_FLOAT_EQ(gem_shop::MakeRow({}, {}).Width(), 0);
}

TEST(GemShopRow, ANarrowRowIsCentredAndAWideOneKeepsTheTemplatesPadding) {
  // Half of the free space is (1080 - 659.0648) / 2 = 210.4676, and the padding is its whole part.
  EXPECT_EQ(gem_shop::CentringPadding(1080, 659.0648f), 210);
  EXPECT_EQ(gem_shop::CentringPadding(600, 659.0648f), std::nullopt);
  // A row exactly as wide as the view has no space to share out, so it counts as a wide one.
  EXPECT_EQ(gem_shop::CentringPadding(659.0648f, 659.0648f), std::nullopt);
}

TEST(GemShopRow, PricesAndCountdowns) {
  engine::OrderedMap<std::string, std::string> store;
  // The fallback is one cent under the number passed in, so 10 gives 9.99 and 5 gives 4.99.
  EXPECT_EQ(gem_shop::PriceText(store, "gems", 10), "$ 9.99") << "no store texts";
  store["gems"] = "";
  EXPECT_EQ(gem_shop::PriceText(store, "gems", 10), "$ 9.99") << "an empty text";
  store["gems"] = "€9,99";
  EXPECT_EQ(gem_shop::PriceText(store, "gems", 10), "€9,99");
  EXPECT_EQ(gem_shop::PriceText(store, "other", 5), "$ 4.99") << "a product the store does not list";
  EXPECT_EQ(gem_shop::CountdownText(65), "01:05");
  EXPECT_EQ(gem_shop::CountdownText(0), "00:00");
  EXPECT_EQ(gem_shop::CountdownText(-3), "00:00");
}

}  // namespace
