// The economy's tables as the build packs them, read the way the loading sequence reads them.
#include <gtest/gtest.h>

#include <memory>

#include "game/economy/ConstantsManager.h"
#include "game/economy/LevelManager.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/assets/testing/AssetsTesting.h"

namespace {

using PackedEconomyTables = Parcelo::testing::PackedTablesTest;

// Loads through LoadLevelData, so the packed table itself is read rather than a JSON text made by
// the test.
TEST_F(PackedEconomyTables, TheLevelTableLoadsAHundredRowsFromLevelOne) {
  LevelManager* levels = LevelManager::Instance();
  levels->LoadLevelData();
  const auto& rows = levels->levelConfig();
  ASSERT_EQ(rows.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(rows[i].level, i + 1);
    // A width of 0 would make two levels start at the same total, and the lower one could never be
    // the current level.
    EXPECT_GT(rows[i].exp, 0) << i;
  }
  levels->SetLevelData(0);
  EXPECT_EQ(levels->GetUserLevel(), 1);
}

TEST_F(PackedEconomyTables, TheConstantsTableHoldsEveryKeyTheGameReads) {
  ConstantsManager* constants = ConstantsManager::Instance();
  constants->LoadData();
  // EXPECT_NO_THROW lets the loop go on after a failure, so one run names all the missing keys.
  for (const char* key : {"DayBasePrice", "HourBasePrice", "MarketUpdatePrice", "MarketUpdateDelay", "ADEnergyDelay",
                          "ExtraWorkerDelay", "ExtraWorkerDelayTrail", "FreeEnergyPopupCount", "FreeEnergyPopupDelay",
                          "AdBuildingMinTime", "AdBuildingSkipTime", "LotteryEnergyFirstTime",
                          "GreetingCooldownDelay", "GreetingRewardLimit"})
    EXPECT_NO_THROW(constants->GetIntConstant(key)) << key;
  // Reports a running activity named Gnome, so that the gold price is asked for while a rush is
  // on.
  struct GnomeRush final : Rush::Absent {
    Progress CurrentProgress() override {
      Progress progress;
      progress.activityRush = "Gnome";
      return progress;
    }
  };
  // Must be installed before GetRushGoldPrice is called.
  ports::Install<Rush>(std::make_unique<GnomeRush>());
  EXPECT_GT(constants->GetRushGoldPrice(), 0);
  EXPECT_FALSE(constants->GetConstantsData("rushEventTime").empty());
}

}  // namespace
