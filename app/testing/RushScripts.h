#pragma once
// Script steps the chest rush's sessions share (app/RushSession_test.cpp, TokenPanelsSession_test.cpp,
// RushPanelSession_test.cpp), over the every-kind board at level 7 on the rush's second day.
#include <string>

namespace rush_scripts {

// The board up, the rush panel the active phase opens closed, the rush button shown (`checks` then run), the chest
// at (5, 9) opened: its token sprite stands over the board. An open script list, ending in a comma.
inline std::string OpenTheCrownedChest(const std::string& checks = {}) {
  return R"js([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 3},
      {"do": "wait", "control": "UIRushChestActivity(Clone)/Panel/CloseBtn", "within": 20,
       "name": "the rush panel the active phase opens"},
      {"do": "tap", "control": "UIRushChestActivity(Clone)/Panel/CloseBtn"}, {"do": "wait", "seconds": 2},
      {"do": "wait", "control": "ActivityToKenBtn", "name": "the rush button, once the story is read"}, )js" +
         checks + R"js(
      {"do": "look", "tile": [5, 9], "size": 600}, {"do": "wait", "frames": 10},
      {"do": "tap", "tile": [5, 9]}, {"do": "wait", "control": "OpenBtn"}, {"do": "tap", "control": "OpenBtn"},
      {"do": "wait", "control": "UIActivitySprite", "name": "the opened chest leaves its token sprite"}, )js";
}

}  // namespace rush_scripts
