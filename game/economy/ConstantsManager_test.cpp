/*
 * Checks the constants against small inline tables, with the game's surroundings supplied by
 * EconomyRun and by replaced ports. The fixture loads one table before each test; the tests then
 * read prices and delays, restart the run to see overrides take hold, and feed bad input to see
 * the errors. The expected values follow from the table's numbers, so a changed row in SetUp
 * changes them too.
 */
#include "game/economy/ConstantsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/economy/testing/EconomyRun.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"

namespace {

using economy_testing::EconomyRun;

// The rush and the market as the test sets them.
struct TestRush final : Rush::Absent {
  explicit TestRush(const std::string& activity) : activity(activity) {}
  Progress CurrentProgress() override {
    Progress progress;
    progress.activityRush = activity;
    return progress;
  }
  // Held by reference so that a test can change the running rush between calls without installing
  // a new port; the string must outlive the reads.
  const std::string& activity;
};
struct TestMarket final : Shop::Absent {
  explicit TestMarket(int refreshed) : refreshed(refreshed) {}
  int LastRefreshTime() override { return refreshed; }
  int refreshed;
};

class ConstantsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    constants->LoadFrom(R"([{"Key": "HourBasePrice", "Value": "10"}, {"Key": "DayBasePrice", "Value": "48"},
                            {"Key": "MarketUpdatePrice", "Value": "3"}, {"Key": "MarketUpdateDelay", "Value": "600"},
                            {"Key": "ActivityTokenPassPrise", "Value": "100,200,300"},
                            {"Key": "Broken", "Value": "12x"}])");
  }
  // Declared before constants because members are initialized in this order: the run is set up
  // before Instance() is called.
  EconomyRun run;
  ConstantsManager* constants = ConstantsManager::Instance();
};

TEST_F(ConstantsManagerTest, PricesAreCeilingsOfSinglePrecisionQuotients) {
  // 30 s is the last free wait and 31 s costs 1 at either rate; 3601 s steps just past a whole 10
  // per hour and costs 11.
  struct Case {
    int seconds, hourPrice, dayPrice;
  } cases[] = {{30, 0, 0}, {31, 1, 1}, {3600, 10, 2}, {3601, 11, 3}, {86400, 240, 48}};
  for (const Case& c : cases) {
    EXPECT_EQ(constants->CalBaseHourKillCdNeedDiamond(c.seconds), c.hourPrice) << c.seconds;
    EXPECT_EQ(constants->CalBaseDayKillCdNeedDiamond(c.seconds), c.dayPrice) << c.seconds;
  }
  EXPECT_EQ(constants->CalShopRefreshDiamond(7200), 6);
}

TEST_F(ConstantsManagerTest, StoredOverridesWinAtTheNextLoad) {
  const char* table = R"([{"Key": "MarketUpdateDelay", "Value": "600"}, {"Key": "rushEventTime", "Value": "t"}])";
  ConstantsManager::SaveToLocalStorage("MarketUpdateDelay", "7200");
  ConstantsManager::SaveToLocalStorage("rushEventTime", "");
  EXPECT_EQ(constants->GetConstantsData("MarketUpdateDelay"), "600");  // within the run the loaded value holds
  run.Restart();
  // Fetched anew, since the fixture's pointer dates from before the restart.
  ConstantsManager* next = ConstantsManager::Instance();
  next->LoadFrom(table);
  EXPECT_EQ(next->GetConstantsData("MarketUpdateDelay"), "7200");
  EXPECT_EQ(next->GetConstantsData("rushEventTime"), "t");  // an empty override leaves the table's value
  EXPECT_EQ(next->GetConstantsData("NoSuchKey"), "");
  ConstantsManager::ClearLocalStorage("MarketUpdateDelay");
  next->LoadFrom(table);
  EXPECT_EQ(next->GetConstantsData("MarketUpdateDelay"), "600");
}

TEST_F(ConstantsManagerTest, RushPricesAndShopDelayReadWhatTheirPortsReport) {
  EXPECT_EQ(constants->GetRushGoldPrice(), 600) << "no rush in the game";
  // The last refresh reads as 0 here, so 600 + 0 - now remains.
  EXPECT_EQ(constants->CalShopDelay(), 600 - run.Now()) << "no market in the game: never refreshed";
  std::string rush;
  ports::Install<Rush>(std::make_unique<TestRush>(rush));
  struct Case {
    const char* rush;
    int price;
  } cases[] = {{"", 600}, {"Chest", 100}, {"Order", 200}, {"Gnome", 300}, {"Holiday3", 600}};
  for (const Case& c : cases) {
    // TestRush sees this assignment through its reference.
    rush = c.rush;
    EXPECT_EQ(constants->GetRushGoldPrice(), c.price) << c.rush;
  }
  ports::Install<Shop>(std::make_unique<TestMarket>(run.Now() - 100));
  EXPECT_EQ(constants->CalShopDelay(), 500);
}

TEST_F(ConstantsManagerTest, StrictReadersAndBadTablesFailWithTheKey) {
  // The row loaded without complaint, since values stay text until GetIntConstant parses them.
  EXPECT_THROW(constants->GetIntConstant("Broken"), std::runtime_error);
  EXPECT_THROW(constants->GetIntConstant("Missing"), std::runtime_error);
  try {
    constants->LoadFrom(R"([{"Key": "A", "Value": "1"}, {"Key": "A", "Value": "2"}])");
    ADD_FAILURE() << "a key twice loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"A\""), std::string::npos);
  }
  EXPECT_EQ(constants->GetConstantsData("HourBasePrice"), "10");  // the earlier constants stay
}

}  // namespace
