#pragma once
// The shop panel's rules that need no scene: its seven tabs (toggle, island, bar, analytics word), the first point
// of a bought icon's flight and the icon's scale on the two legs of it.
//
//   const shop_frame::TabRow* row = shop_frame::TabByToggle("MaterialToggle");   // tab 2
//   engine::Vector3 w0 = shop_frame::FirstWaypoint(start, target);
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace shop_frame {

enum Tab : int { kCoins = 1, kMaterials = 2, kBuildings = 3, kEnergy = 4, kGems = 5, kSpecial = 6, kEventLand = 7 };

struct TabRow {
  int index;
  std::string_view toggle;   // the toggle's control name
  bool onMain;               // shown on the main island
  bool onEvent;              // shown on an event island
  bool refreshBar;           // its stock is counted per market period: the refresh bar, else the description bar
  std::string_view textKey;  // the bar's text; empty for the tab that is never opened
  std::string_view word;     // "change_detail" of "shop_process"; empty: no event
};

std::span<const TabRow> Tabs();
const TabRow* TabByIndex(int index);
const TabRow* TabByToggle(std::string_view toggle);
inline bool Shown(const TabRow& row, bool mainIsland) { return mainIsland ? row.onMain : row.onEvent; }

// The wind-up point 200 units from the icon's start, away from the target's side and downward along the line to
// it; straight down when the target is above.
engine::Vector3 FirstWaypoint(engine::Vector3 start, engine::Vector3 target);
// The centre of the flight, where the icon is largest.
inline constexpr float kLargest = 1.8f;
// Growing from 1 at the wind-up point (`dis` from the centre, at x = `dis`) to kLargest at the centre; shrinking
// from kLargest at the centre back to 1 at the target's x. A leg of no width keeps the scale it ends at.
float GrowingScale(float x, float dis);
float ShrinkingScale(float x, float targetX, float dis);

}  // namespace shop_frame
