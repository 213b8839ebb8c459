/*
 * Holds the fixed table of store products and answers lookups into it by store id. The rows are
 * compile-time constants, so nothing has to be set up before the first call and there is no shared
 * state to change. All hands out the whole table in its order, Find scans it for one id, and
 * IsOrderResourcePack asks Find and then looks at how the row is sold. The span and the pointers
 * they return lead into the table itself and stay valid for the whole run.
 */
#include "game/shop/StoreProducts.h"

#include <algorithm>
#include <array>

namespace store_products {
namespace {

using S = SoldAs;
// The size is written by hand and must grow with a new row: one row too many does not compile,
// while one too few leaves a trailing row with an empty id that All would still list. Fields are
// filled by position in the order Product declares them, so a new field in the middle of the
// struct shifts the values behind it. The strings are literals, which lets the string_view members
// point at them without owning anything.
constexpr std::array<Product, 39> kProducts{{
    {"XS_RUBY_PACK", "veloria_merge_ruby_0001", S::CrystalPack, 1.99f, "ruby_pack", "shop", "1.393", "xs"},
    {"S_RUBY_PACK", "veloria_merge_ruby_0002", S::CrystalPack, 4.99f, "ruby_pack", "shop", "3.493", "s"},
    {"M_RUBY_PACK", "veloria_merge_ruby_0003", S::CrystalPack, 9.99f, "ruby_pack", "shop", "6.993", "m"},
    {"L_RUBY_PACK", "veloria_merge_ruby_0004", S::CrystalPack, 19.99f, "ruby_pack", "shop", "13.993", "l"},
    {"XL_RUBY_PACK", "veloria_merge_ruby_0005", S::CrystalPack, 49.99f, "ruby_pack", "shop", "34.993", "xl"},
    {"XXL_RUBY_PACK", "veloria_merge_ruby_0006", S::CrystalPack, 99.99f, "ruby_pack", "shop", "69.993", "xxl"},
    {"NEWCOMER_ISLAND", "veloria_merge_island_0001", S::IslandArea, 3.99f, "island_pack", "shop", "2.793", "newcomer"},
    {"TREASURE_ISLAND", "veloria_merge_island_0002", S::IslandArea, 7.99f, "island_pack", "shop", "5.593", "treasure"},
    {"EXTRA_WORKER", "veloria_merge_worker_0001", S::ExtraWorker, 6.99f, "worker", "shop", "4.893", "worker"},
    {"EXTRA_WORKER1", "veloria_merge_worker_0002", S::ExtraWorker, 6.99f, "worker1", "shop", "4.193", "worker1"},
    {"EXTRA_WORKER2", "veloria_merge_worker_0003", S::ExtraWorker, 4.99f, "worker2", "shop", "3.493", "worker2"},
    {"STARTER_PACK_A", "veloria_merge_pack_starter_0001", S::OfferPack, 6.99f, "starter_pack_a", "offer", "4.893",
     "starter_pack_a"},
    {"STARTER_PACK_B", "veloria_merge_pack_starter_0002", S::OfferPack, 4.99f, "starter_pack_b", "offer", "3.493",
     "starter_pack_b"},
    {"STARTER_PACK_C", "veloria_merge_pack_starter_0003", S::OfferPack, 2.99f, "starter_pack_c", "offer", "2.093",
     "starter_pack_c"},
    {"STARTER_PACK_D", "veloria_merge_pack_starter_0004", S::OfferPack, 14.99f, "starter_pack_d", "offer", "10.493",
     "starter_pack_d"},
    {"HERO_COMPLETE_PACK_A", "veloria_merge_pack_hero_complete_0001", S::OfferPack, 4.99f, "hero_complete_pack_a",
     "offer", "3.493", "hero_complete_pack_a"},
    {"HERO_COMPLETE_PACK_B", "veloria_merge_pack_hero_complete_0002", S::OfferPack, 7.99f, "hero_complete_pack_b",
     "offer", "5.593", "hero_complete_pack_b"},
    {"HERO_COMPLETE_PACK_C", "veloria_merge_pack_hero_complete_0003", S::OfferPack, 7.99f, "hero_complete_pack_c",
     "offer", "5.593", "hero_complete_pack_c"},
    {"HERO_BOOST_PACK_A", "veloria_merge_pack_hero_boost_0001", S::OfferPack, 4.99f, "hero_boost_pack_a", "offer",
     "3.493", "hero_boost_pack_a"},
    {"ENERGY_BOOST_PACK_A", "veloria_merge_pack_energy_0001", S::OfferPack, 2.99f, "energy_boost_pack_a", "offer",
     "2.093", "energy_boost_pack_a"},
    {"ENERGY_BOOST_PACK_B", "veloria_merge_pack_energy_0002", S::OfferPack, 2.99f, "energy_boost_pack_b", "offer",
     "2.093", "energy_boost_pack_b"},
    {"SUPER_WORKER_PACK_A", "veloria_merge_pack_red_worker_0001", S::OfferPack, 3.99f, "super_worker_pack_a", "offer",
     "2.793", "super_worker_pack_a"},
    {"ENERGETIC_TIME_PACK_A", "veloria_merge_pack_event_energytic_0001", S::OfferPack, 4.99f,
     "energetic_time_pack_a", "offer", "3.493", "energetic_time_pack_a"},
    {"GOLDEN_TIMER_PACK_A", "veloria_merge_pack_event_goldentimer_0001", S::OfferPack, 5.99f, "golden_timer_pack_a",
     "offer", "4.193", "golden_timer_pack_a"},
    {"GROW_WILDLY_PACK_A", "veloria_merge_pack_event_growwildly_0001", S::OfferPack, 4.99f, "grow_wildly_pack_a",
     "offer", "3.493", "grow_wildly_pack_a"},
    {"CRAZY_WORKER_PACK_A", "veloria_merge_pack_rush_build_0001", S::OfferPack, 3.99f, "crazy_worker_pack_a", "offer",
     "2.793", "crazy_worker_pack_a"},
    {"VAULT_HUNTER_PACK_A", "veloria_merge_pack_rush_chest_0001", S::OfferPack, 7.99f, "vault_hunter_pack_a", "offer",
     "5.593", "vault_hunter_pack_a"},
    {"MASTER_CHEF_PACK_A", "veloria_merge_pack_rush_order_0001", S::OfferPack, 4.99f, "master_chef_pack_a", "offer",
     "3.493", "master_chef_pack_a"},
    {"ORDER_RESOURCE_PACK_A", "veloria_merge_pack_order_0001", S::OrderResourcePack, 1.99f, "order_resource_pack_a",
     "offer", "1.393", "order_resource_pack_a"},
    {"ORDER_RESOURCE_PACK_B", "veloria_merge_pack_order_0002", S::OrderResourcePack, 2.99f, "order_resource_pack_b",
     "offer", "2.093", "order_resource_pack_b"},
    {"ORDER_RESOURCE_PACK_C", "veloria_merge_pack_order_0003", S::OrderResourcePack, 3.99f, "order_resource_pack_c",
     "offer", "2.793", "order_resource_pack_c"},
    {"HAMMERCOURSE_SP_PACK", "veloria_merge_pack_event_island_basic", S::OfferPack, 9.99f, "hammercourse_sp_pack",
     "offer", "6.993", "hammercourse_sp_pack"},
    {"EVENT_ENERGY_PACK_1", "veloria_merge_pack_event_energy_pack1", S::OfferPack, 1.99f, "event_energy_pack_1",
     "offer", "1.393", "event_energy_pack_1"},
    {"EVENT_ENERGY_PACK_2", "veloria_merge_pack_event_energy_pack2", S::OfferPack, 0.99f, "event_energy_pack_2",
     "offer", "0.693", "event_energy_pack_2"},
    {"EVENT_DASH_PACK", "veloria_merge_pack_event_dash_pack", S::OfferPack, 4.99f, "event_dash_pack", "offer",
     "3.493", "event_dash_pack"},
    {"EVENT_SUPPLY_PACK", "veloria_merge_pack_event_supply_pack", S::OfferPack, 2.99f, "event_supply_pack", "offer",
     "2.093", "event_supply_pack"},
    {"DIAMOND_CARD_1", "veloria_merge_pack_diamond_card_0001", S::DiamondCard, 3.99f, "diamon_card_1", "offer",
     "2.793", "diamond_card_1"},
    {"DIAMOND_CARD_2", "veloria_merge_pack_diamond_card_0002", S::DiamondCard, 3.99f, "diamon_card_2", "offer",
     "5.593", "diamond_card_2"},
    {"CRAZY_WORKER_PACK_B", "veloria_merge_pack_rush_build_0002", S::OfferPack, 5.99f, "crazy_worker_pack_b", "offer",
     "4.193", "crazy_worker_pack_b"},
}};

}  // namespace

// A view without a copy: callers see the rows in table order, and the span needs no release since
// the array lives as long as the program.
std::span<const Product> All() { return kProducts; }

// A linear scan from the first row, over 39 entries at most. Ids have to be unique, since a
// duplicate further down would never be found.
const Product* Find(std::string_view id) {
  // Compares the store id exactly and with case: "veloria_merge_ruby_0001" finds the first row,
  // while its constant "XS_RUBY_PACK" finds none.
  auto it = std::find_if(kProducts.begin(), kProducts.end(), [&](const Product& p) { return p.id == id; });
  // The end iterator must not be dereferenced, so a miss, an empty id included, becomes null
  // before the address is taken.
  return it == kProducts.end() ? nullptr : &*it;
}

// Answers from the soldAs of the row and not from the wording of the id:
// "veloria_merge_pack_order_0001" is true because its row says OrderResourcePack.
bool IsOrderResourcePack(std::string_view id) {
  const Product* p = Find(id);
  // An unknown id gives null, and the check on p turns that into false instead of reading through
  // it.
  return p && p->soldAs == SoldAs::OrderResourcePack;
}

}  // namespace store_products
