#pragma once
// Tests: the player at a level of the loaded Level table, with the least experience that level asks, in both the
// player record and the level manager (which tells the level's change as a level-up does).
#include <gtest/gtest.h>

#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"

namespace economy_testing {

inline void SetLevel(int level) {
  int exp = 1;
  for (const LevelConfig& row : LevelManager::Instance()->levelConfig()) {
    if (row.level >= level) break;
    exp += row.exp;
  }
  DataUser::Instance()->GetDataUser().exp = exp;
  LevelManager::Instance()->SetLevelData(exp);
  ASSERT_EQ(LevelManager::Instance()->GetUserLevel(), level);
  ASSERT_EQ(DataUser::Instance()->GetCurLevel(), level);
}

}  // namespace economy_testing
