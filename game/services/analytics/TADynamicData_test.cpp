#include "game/services/analytics/TADynamicData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/App.h"
#include "game/startup/GameManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::string> Names(const AnalyticsProps& props) {
  std::vector<std::string> names;
  for (const auto& [name, value] : props) names.push_back(name);
  return names;
}

AnalyticsValue Value(const AnalyticsProps& props, const std::string& name) {
  for (const auto& [n, v] : props)
    if (n == name) return v;
  ADD_FAILURE() << "no " << name;
  return {};
}

class TADynamicDataTest : public ::testing::Test {
 protected:
  TADynamicDataTest() {
    auto& h = TADynamicData::hooks();
    h.player = [] { return TADynamicDataHooks::Player{.curEnergy = 40, .level = 7, .crystal = 12, .coin = 300,
                                                      .mana = 5, .worker = 3, .clearedAreaCount = 4}; };
    h.rush = [] { return TADynamicDataHooks::Rush{.activityRush = "spring", .activitySteps = 3, .eventRush = "", .eventSteps = 0}; };
    h.workersWorking = [] { return 2; };
    h.remainTimeWorking = [] { return 600; };
    h.redWorkers = [] { return 1; };
    h.redWorkersRemainTime = [] { return 90; };
    h.mapResources = [] {
      return TADynamicDataHooks::MapResources{.worker = {{"chop", 2}}, .potion = 1, .coins = 50,
                                              .magic = {{"wand", 1}}, .crystal = 3, .rushChest = {}};
    };
    h.eventLand = [] { return TADynamicDataHooks::EventLand{.curEnergy = 25, .clearedAreaCount = 2}; };
    game = GameManager::Instance();
  }
  engine::App app;
  GameManager* game = nullptr;
};

TEST_F(TADynamicDataTest, BeforeTheGameIsEnteredOnlySixEmptyTexts) {
  const auto props = TADynamicData().GetDynamicSuperProperties();
  EXPECT_THAT(Names(props), ElementsAre("cur_stand_island", "cur_energy", "cur_level", "cur_ruby", "cur_coin",
                                        "cur_island"));
  for (const auto& [name, value] : props) EXPECT_EQ(value, AnalyticsValue("")) << name;
}

TEST_F(TADynamicDataTest, TheMainIslandReportsThePlayerTheWorkersAndTheRunsCounters) {
  game->enterGame = true;
  const auto props = TADynamicData().GetDynamicSuperProperties();
  EXPECT_THAT(Names(props),
              ElementsAreArray({"cur_stand_island", "activity_rush", "event_rush", "cur_energy", "cur_level",
                                "cur_ruby", "cur_coin", "cur_potion", "cur_island", "free_worker", "busy_worker",
                                "time", "red_worker", "red_time", "map_worker", "map_potion", "map_coins",
                                "map_magic", "map_crystal", "map_rushChest", "cur_time", "cur_activity_rush_level",
                                "cur_event_rush_level"}));
  EXPECT_EQ(Value(props, "cur_stand_island"), AnalyticsValue("Main"));
  EXPECT_EQ(Value(props, "activity_rush"), AnalyticsValue("spring"));
  EXPECT_EQ(Value(props, "event_rush"), AnalyticsValue(""));
  EXPECT_EQ(Value(props, "cur_level"), AnalyticsValue(7));
  EXPECT_EQ(Value(props, "free_worker"), AnalyticsValue(1));
  EXPECT_EQ(Value(props, "map_worker"), AnalyticsValue(AnalyticsCounts{{"chop", 2}}));
  EXPECT_EQ(Value(props, "cur_activity_rush_level"), AnalyticsValue(3));
  EXPECT_EQ(Value(props, "cur_event_rush_level"), AnalyticsValue(0));
  const AnalyticsValue now = Value(props, "cur_time");
  const auto* time = std::get_if<std::string>(&now.value());
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(std::regex_match(*time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << *time;
}

TEST_F(TADynamicDataTest, AnEventIslandReportsItsOwnEnergyAndAreasAndTheEventStepsAsItsLevel) {
  game->enterGame = true;
  game->currentLandName = "Frost";
  TADynamicData::hooks().rush = [] {
    return TADynamicDataHooks::Rush{.activityRush = "spring", .activitySteps = 3, .eventRush = "frost", .eventSteps = 5};
  };
  const auto props = TADynamicData().GetDynamicSuperProperties();
  EXPECT_THAT(Names(props), ElementsAre("cur_stand_island", "activity_rush", "event_rush", "cur_energy", "cur_level",
                                        "cur_ruby", "cur_coin", "cur_island", "cur_time", "cur_activity_rush_level",
                                        "cur_event_rush_level"));
  EXPECT_EQ(Value(props, "cur_stand_island"), AnalyticsValue("Frost"));
  EXPECT_EQ(Value(props, "cur_energy"), AnalyticsValue(25));
  EXPECT_EQ(Value(props, "cur_island"), AnalyticsValue(2));
  EXPECT_EQ(Value(props, "cur_level"), Value(props, "cur_event_rush_level"));
  EXPECT_EQ(Value(props, "cur_level"), AnalyticsValue(5));
}

}  // namespace
