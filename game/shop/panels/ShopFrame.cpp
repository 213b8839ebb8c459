/*
 * Looks up rows in one fixed tab table and computes the flight of a bought icon without keeping
 * any state. Both lookups return pointers into the constant table, so a found row stays valid for
 * the whole run and a miss is null. FirstWaypoint gives the start of the first leg; GrowingScale
 * covers the way from there to the centre and ShrinkingScale the way on to the target, and the two
 * meet at kLargest.
 */
#include "game/shop/panels/ShopFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace shop_frame {

namespace {

constexpr float kWindUp = 200;

constexpr std::array<TabRow, 7> kTabs{{
    {kCoins, "CoinToggle", true, true, false, "window.shop.coins.message", "coins"},
    {kMaterials, "MaterialToggle", true, false, true, "window.shop.materials.message", "material"},
    {kBuildings, "BuildingToggle", true, false, true, "window.shop.buildings.message", "building"},
    {kEnergy, "EnergyToggle", true, true, false, "window.shop.energy.message", "energy"},
    {kGems, "GemsToggle", false, false, false, "", ""},
    {kSpecial, "SpecialToggle", true, false, true, "window.shop.special.message", "special"},
    {kEventLand, "EventLandToggle", false, true, true, "window.shop.special.message", ""},
}};

// How far along a leg the icon still has to go, 0 to 1.
float Remaining(float offset, float dis) { return dis > 0 ? std::min(std::abs(offset / dis), 1.0f) : 0.0f; }

}  // namespace

std::span<const TabRow> Tabs() { return kTabs; }

const TabRow* TabByIndex(int index) {
  for (const TabRow& row : kTabs)
    if (row.index == index) return &row;
  return nullptr;
}

const TabRow* TabByToggle(std::string_view toggle) {
  for (const TabRow& row : kTabs)
    if (row.toggle == toggle) return &row;
  return nullptr;
}

engine::Vector3 FirstWaypoint(engine::Vector3 s, engine::Vector3 t) {
  const float b = std::abs(t.x - s.x);
  if (b <= 1) return {s.x, s.y - kWindUp, s.z};
  const float side = s.x < t.x ? -1.0f : 1.0f;
  const float f = std::abs(t.y - s.y);
  // Must come before the ratio b / f, which would divide by zero here.
  if (f == 0) return {s.x + side * kWindUp, s.y, s.z};
  // l is the drop and o the sideways part, chosen so that o / l = b / f and the distance is
  // kWindUp. A target 300 across and 400 up gives l = 160 and o = 120.
  const float l = std::sqrt(kWindUp * kWindUp / (1 + (b / f) * (b / f)));
  const float o = b * l / f;
  return {s.x + side * o, s.y - l, s.z};
}

float GrowingScale(float x, float dis) { return 1 + (1 - Remaining(x, dis)) * (kLargest - 1); }

float ShrinkingScale(float x, float targetX, float dis) {
  return kLargest - (1 - Remaining(x - targetX, dis)) * (kLargest - 1);
}

}  // namespace shop_frame
