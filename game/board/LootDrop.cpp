#include "game/board/LootDrop.h"

#include <algorithm>

#include "engine/core/Contain.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "game/board/BoardHooks.h"
#include "game/board/MapTile.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace board {

std::vector<std::string> ExpandLoot(const LootTable& loots, int freeCount, LootTable& leftover) {
  std::vector<std::string> out;
  int taken = 0;
  for (const auto& [obid, count] : loots) {
    if (taken >= freeCount) {
      leftover[obid] = count;
      continue;
    }
    if (count < 1) continue;
    int mine = 0;
    while (mine < count && taken < freeCount) {
      out.push_back(obid);
      ++mine;
      ++taken;
    }
    if (mine < count) leftover[obid] = count - mine;
  }
  return out;
}

void SortLootIds(std::vector<std::string>& obids) {
  auto first = [](const std::string& s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); };
  std::stable_sort(obids.begin(), obids.end(),
                   [&](const std::string& a, const std::string& b) { return first(a) < first(b); });
}

}  // namespace board
