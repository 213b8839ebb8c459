#pragma once
// The 39 consumable products the game sells through the store, in the order it registers them, with what each is
// sold as and its analytics figures. Tables name a product by its id (a shop row's, an offer's or an island
// area's purchase key).
#include <span>
#include <string_view>

namespace store_products {

enum class SoldAs { CrystalPack, IslandArea, ExtraWorker, OfferPack, OrderResourcePack, DiamondCard };

struct Product {
  std::string_view constant;
  std::string_view id;
  SoldAs soldAs;
  float listPrice;           // US dollars, for the business event
  std::string_view type;     // analytics item type
  std::string_view cart;     // analytics cart type
  std::string_view revenue;  // the reported revenue, as the text it is sent as
  std::string_view event;    // the name part of the per-product events
};

std::span<const Product> All();
// None for an id the game does not sell.
const Product* Find(std::string_view id);
// An order-resource pack carries the ingredients its offer chose.
bool IsOrderResourcePack(std::string_view id);

}  // namespace store_products
