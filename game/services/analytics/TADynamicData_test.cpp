/*
 * Checks which properties accompany an event, in which order and with which values, in three
 * situations: before the game is entered, on the main island and on an event island. The fixture
 * installs fake ports with fixed figures and fills the run's map tallies. A test then sets the
 * situation through GameManager and the shared rush record, builds the properties once and
 * compares names and values.
 */
#include "game/services/analytics/TADynamicData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/App.h"
#include "game/ports/Board.h"
#include "game/ports/Codex.h"
#include "game/ports/EventIsland.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Keeps the list's order, which the tests compare too: ElementsAre fails on the right names in the
// wrong order.
std::vector<std::string> Names(const AnalyticsProps& props) {
  std::vector<std::string> names;
  for (const auto& [name, value] : props) names.push_back(name);
  return names;
}

// Answers the first entry of that name. A missing name marks the test failed but lets it run on
// with a default value.
AnalyticsValue Value(const AnalyticsProps& props, const std::string& name) {
  for (const auto& [n, v] : props)
    if (n == name) return v;
  ADD_FAILURE() << "no " << name;
  return {};
}

// The player record, the board, the rushes and the event island as fakes; the map's tallies in the run's record.
struct Record final : PlayerRecord::Absent {
  // Level 7 and energy 40 belong to the main island; the event-island test expects 5 and 25
  // instead.
  Figures Holdings() override { return {.level = 7, .energy = 40, .coin = 300, .crystal = 12, .mana = 5, .worker = 3}; }
};
struct Board4 final : Board::Absent {
  int ClearedAreaCount() override { return 4; }
  int BusyWorkers() override { return 2; }
  int64_t BusyWorkersRemainTime() override { return 600; }
  int64_t RedWorkersRemainTime() override { return 90; }
};
struct RedWorkerEntry final : Codex::Absent {
  int RedWorkerEntries() override { return 1; }
};
struct Rushes final : Rush::Absent {
  // Holds a pointer, so a test can change the record after the port is installed and the next call
  // sees it.
  explicit Rushes(Progress* p) : p(p) {}
  Progress CurrentProgress() override { return *p; }
  Progress* p;
};
struct Frost final : EventIsland::Absent {
  Land CurrentLand() override { return {.curEnergy = 25, .clearedAreaCount = 2}; }
};

class TADynamicDataTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the App already exists when the ports and
  // the run's data are set.
  TADynamicDataTest() {
    ports::Install<PlayerRecord>(std::make_unique<Record>());
    ports::Install<Board>(std::make_unique<Board4>());
    ports::Install<Codex>(std::make_unique<RedWorkerEntry>());
    ports::Install<Rush>(std::make_unique<Rushes>(&rush));
    ports::Install<EventIsland>(std::make_unique<Frost>());
    UserMapResourceData map;
    // The tally is optional: without emplace the next line would dereference an empty one.
    map.map_worker.emplace();
    (*map.map_worker)["chop"] = 2;
    map.map_potion = 1;
    map.map_coins = 50;
    map.map_magic.emplace();
    (*map.map_magic)["wand"] = 1;
    map.map_crystal = 3;
    GamingData::Instance()->SetMapResourceData(map);
    game = GameManager::Instance();
  }
  // Declared ahead of app and so destroyed after it, since the Rushes fake points here.
  Rush::Progress rush{.activityRush = "spring", .activitySteps = 3, .eventRush = "", .eventSteps = 0};
  engine::App app;
  GameManager* game = nullptr;
};

TEST_F(TADynamicDataTest, BeforeTheGameIsEnteredOnlySixEmptyTexts) {
  // enterGame keeps its initial value. Numeric names such as cur_energy are expected as empty text
  // too, not as 0.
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
  // currentLandName was not set; its initial state is reported as "Main".
  EXPECT_EQ(Value(props, "cur_stand_island"), AnalyticsValue("Main"));
  EXPECT_EQ(Value(props, "activity_rush"), AnalyticsValue("spring"));
  // Without an event rush the name is still sent, with empty text here and 0 as its level below.
  EXPECT_EQ(Value(props, "event_rush"), AnalyticsValue(""));
  EXPECT_EQ(Value(props, "cur_level"), AnalyticsValue(7));
  // 3 workers held and 2 busy leave 1 free.
  EXPECT_EQ(Value(props, "free_worker"), AnalyticsValue(1));
  EXPECT_EQ(Value(props, "red_worker"), AnalyticsValue(1)) << "the codex's red-worker entries";
  EXPECT_EQ(Value(props, "map_worker"), AnalyticsValue(AnalyticsCounts{{"chop", 2}}));
  EXPECT_EQ(Value(props, "cur_activity_rush_level"), AnalyticsValue(3));
  EXPECT_EQ(Value(props, "cur_event_rush_level"), AnalyticsValue(0));
  // Needs a named local, because get_if answers a pointer into it.
  const AnalyticsValue now = Value(props, "cur_time");
  const auto* time = std::get_if<std::string>(&now.value());
  ASSERT_NE(time, nullptr);
  // The clock decides the value, so only the shape is checked: 09:03:07 fits, 9:03:07 does not.
  EXPECT_TRUE(std::regex_match(*time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << *time;
}

TEST_F(TADynamicDataTest, AnEventIslandReportsItsOwnEnergyAndAreasAndTheEventStepsAsItsLevel) {
  game->enterGame = true;
  game->currentLandName = "Frost";
  rush = {.activityRush = "spring", .activitySteps = 3, .eventRush = "frost", .eventSteps = 5};
  const auto props = TADynamicData().GetDynamicSuperProperties();
  // Potions, workers and the map tallies are left out here, although the fixture filled them in.
  EXPECT_THAT(Names(props), ElementsAre("cur_stand_island", "activity_rush", "event_rush", "cur_energy", "cur_level",
                                        "cur_ruby", "cur_coin", "cur_island", "cur_time", "cur_activity_rush_level",
                                        "cur_event_rush_level"));
  EXPECT_EQ(Value(props, "cur_stand_island"), AnalyticsValue("Frost"));
  EXPECT_EQ(Value(props, "cur_energy"), AnalyticsValue(25));
  // The island's own 2 cleared areas, not the board's 4.
  EXPECT_EQ(Value(props, "cur_island"), AnalyticsValue(2));
  EXPECT_EQ(Value(props, "cur_level"), Value(props, "cur_event_rush_level"));
  EXPECT_EQ(Value(props, "cur_level"), AnalyticsValue(5));
}

}  // namespace
