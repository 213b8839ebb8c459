// The shop panel's tab table and the bought icon's flight: which toggles each island shows, the wind-up point on
// each side of the target and the icon's scale along both legs.
#include "game/shop/panels/ShopFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ShownOn(bool main) {
  std::vector<std::string> out;
  for (const shop_frame::TabRow& row : shop_frame::Tabs())
    if (shop_frame::Shown(row, main)) out.emplace_back(row.toggle);
  return out;
}

TEST(ShopFrame, TheMainIslandShowsFiveTabsAndAnEventIslandThreeTheGemsTabNeither) {
  EXPECT_EQ(ShownOn(true), (std::vector<std::string>{"CoinToggle", "MaterialToggle", "BuildingToggle", "EnergyToggle",
                                                      "SpecialToggle"}));
  EXPECT_EQ(ShownOn(false), (std::vector<std::string>{"CoinToggle", "EnergyToggle", "EventLandToggle"}));
  EXPECT_EQ(shop_frame::TabByIndex(0), nullptr);
  EXPECT_EQ(shop_frame::TabByIndex(8), nullptr);
  EXPECT_EQ(shop_frame::TabByToggle("EventLandToggle")->word, "") << "the island tab sends no tab event";
  EXPECT_TRUE(shop_frame::TabByIndex(shop_frame::kSpecial)->refreshBar);
  EXPECT_FALSE(shop_frame::TabByIndex(shop_frame::kEnergy)->refreshBar);
}

struct WaypointCase {
  const char* what;
  engine::Vector3 start, target, expected;
};

TEST(ShopFrame, TheFirstWaypointLies200AwayFromTheTargetsSideAndDownward) {
  const WaypointCase cases[] = {
      {"straight above", {100, 0, 5}, {100.5f, 400, 0}, {100, -200, 5}},
      {"same height, target to the right", {0, 50, 0}, {300, 50, 0}, {-200, 50, 0}},
      {"same height, target to the left", {0, 50, 0}, {-300, 50, 0}, {200, 50, 0}},
      // b = f: 45 degrees, 200 / sqrt(2) each way.
      {"target up and right", {0, 0, 0}, {300, 300, 0}, {-141.42136f, -141.42136f, 0}},
      {"target up and left", {0, 0, 0}, {-300, 300, 0}, {141.42136f, -141.42136f, 0}},
      // b = 3f: l = 200 / sqrt(10), o = 3l.
      {"far to the right, a little up", {0, 0, 0}, {300, 100, 0}, {-189.73666f, -63.245552f, 0}},
  };
  for (const WaypointCase& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Vector3 w0 = shop_frame::FirstWaypoint(c.start, c.target);
    EXPECT_NEAR(w0.x, c.expected.x, 1e-3);
    EXPECT_NEAR(w0.y, c.expected.y, 1e-3);
    EXPECT_EQ(w0.z, c.start.z);
  }
}

TEST(ShopFrame, TheIconGrowsTo1point8AtTheCentreAndShrinksBackTo1AtTheTarget) {
  // First leg: from the wind-up point at x = -300 to the centre.
  EXPECT_FLOAT_EQ(shop_frame::GrowingScale(-300, 300), 1.0f);
  EXPECT_FLOAT_EQ(shop_frame::GrowingScale(-150, 300), 1.4f);
  EXPECT_FLOAT_EQ(shop_frame::GrowingScale(0, 300), 1.8f);
  // Second leg: from the centre to the target's x = 400.
  EXPECT_FLOAT_EQ(shop_frame::ShrinkingScale(0, 400, 400), 1.8f);
  EXPECT_FLOAT_EQ(shop_frame::ShrinkingScale(200, 400, 400), 1.4f);
  EXPECT_FLOAT_EQ(shop_frame::ShrinkingScale(400, 400, 400), 1.0f);
  // A leg of no width, or an eased overshoot past its start, keeps the scale within 1 and 1.8.
  EXPECT_FLOAT_EQ(shop_frame::GrowingScale(0, 0), 1.8f);
  EXPECT_FLOAT_EQ(shop_frame::ShrinkingScale(0, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(shop_frame::GrowingScale(-350, 300), 1.0f);
}

}  // namespace
