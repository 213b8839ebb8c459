/*
 * Checks how LevelManager turns a total of experience into a level, and what it broadcasts on the
 * way. The tests build a synthetic table, pass it as JSON text through LoadFrom, then call
 * SetLevelData with chosen totals and read the getters or the recorded events. The fixture's
 * EconomyRun starts the App with the shipped table, which a test's own Load replaces. Where
 * level-up events matter, an earlier SetLevelData call sets the starting level, since the first
 * computation sends none.
 */
#include "game/economy/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "engine/core/testing/StepUntil.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/services/remoteconfig/RemoteConfigService.h"

namespace {

// A table of 100 rows whose first widths are given; the rest are 100 wide.
std::vector<LevelObject> Rows(std::vector<int> widths) {
  // With kTableRows entries the table just meets LoadFrom's minimum, so removing a single row
  // makes it invalid.
  std::vector<LevelObject> rows(LevelManager::kTableRows);
  for (int i = 0; i < LevelManager::kTableRows; ++i) {
    rows[i].Index = i + 1;
    // Rows({10, 20}) gives widths 10, 20, 100, 100 and so on, so level 3 starts at a total of 31.
    rows[i].Price.Amount = i < static_cast<int>(widths.size()) ? widths[i] : 100;
    // The reward grows with the row, so an amount tells which row it came from: 40 coins can only
    // be level 4.
    rows[i].Rewards.push_back({"Coins", 10 * (i + 1), "", ""});
  }
  return rows;
}

// Going through text makes the tests cover the JSON field names and parsing as well as
// BuildConfig.
std::string Text(const std::vector<LevelObject>& rows) { return engine::json::ToText(rows); }

// The level events in the order they arrive, as "event:argument".
struct LevelEvents {
  // The listeners capture this, so the recorder must stay in place, neither moved nor destroyed,
  // while events are still being sent.
  LevelEvents() {
    GameEvent::LEVEL_UP.AddListener([this](int l) { seen.push_back("level_up:" + std::to_string(l)); });
    GameEvent::UPDATE_USER_LEVEL_EFFECT.AddListener(
        [this](int l) { seen.push_back("effect:" + std::to_string(l)); });
    GameEvent::FORCE_UPDATE_ORDER.AddListener([this] { seen.push_back("orders"); });
    GameEvent::ORDER_REDPOINT.AddListener([this] { seen.push_back("order_redpoint"); });
    GameEvent::USER_UPDATE_LEVEL.AddListener([this] { seen.push_back("user_update_level"); });
    GameEvent::EVENT_CONFIG.AddListener([this](const std::string& t) { seen.push_back("event_config:" + t); });
    GameEvent::STORE_USER_DATA.AddListener(
        [this](StorageType t) { seen.push_back("store:" + std::to_string(static_cast<int>(t))); });
  }
  std::vector<std::string> seen;
};

class LevelManagerTest : public ::testing::Test {
 protected:
  void Load(const std::vector<int>& widths) { levels->LoadFrom(Text(Rows(widths))); }

  // Must be declared before levels: members are built in order, and this one starts the App and
  // loads the shipped table.
  economy_testing::EconomyRun run;
  LevelManager* levels = LevelManager::Instance();
};

TEST_F(LevelManagerTest, LevelAndExperienceInsideItComeFromCumulativeWidths) {
  Load({10, 20, 30});
  // Each boundary is tested on both sides. A total of 30 equals 10 + 20, so it is still level 2
  // with 30 - 10 = 20 inside it; 31 is above the sum and gives level 3 with 1.
  struct Case {
    int exp, level, levelExp;
  } cases[] = {{0, 1, 0}, {10, 1, 10}, {11, 2, 1}, {30, 2, 20}, {31, 3, 1}, {60, 3, 30}, {61, 4, 1}};
  for (const Case& c : cases) {
    levels->SetLevelData(c.exp);
    EXPECT_EQ(levels->GetUserLevel(), c.level) << c.exp;
    EXPECT_EQ(levels->GetLevelExp(), c.levelExp) << c.exp;
  }
  // Beyond the whole table nothing moves.
  levels->SetLevelData(10'000'000);
  // The widths add up to 10 + 20 + 30 + 97 * 100 = 9760, so no row holds this total and the result
  // for 61 stays.
  EXPECT_EQ(levels->GetUserLevel(), 4);
  EXPECT_EQ(levels->GetLevelExp(), 1);
}

// The bar's figures reach what the level needs exactly at the point that raises the level: never a full bar
// without a level-up, and a fresh level starts empty.
TEST_F(LevelManagerTest, TheGainedExperienceReachesWhatTheLevelNeedsExactlyWhenTheLevelRises) {
  Load({10, 20, 30});
  // Level 1 starts at 0 and needs 11 for a width of 10. Later levels start at levelExp 1, which
  // counts as 0 gained: a total of 30 is 20 inside level 2, shown as 19 of 20.
  struct Case {
    int exp, level, gained, needed;
  } cases[] = {{0, 1, 0, 11},  {10, 1, 10, 11}, {11, 2, 0, 20},  {30, 2, 19, 20},
               {31, 3, 0, 30}, {60, 3, 29, 30}, {61, 4, 0, 100}};
  for (const Case& c : cases) {
    levels->SetLevelData(c.exp);
    EXPECT_EQ(levels->GetUserLevel(), c.level) << c.exp;
    EXPECT_EQ(levels->GetExpGained(), c.gained) << c.exp;
    EXPECT_EQ(levels->GetExpNeeded(), c.needed) << c.exp;
    EXPECT_LT(levels->GetExpGained(), levels->GetExpNeeded()) << c.exp;
  }
}

TEST_F(LevelManagerTest, FirstComputationSendsNoLevelUpButAJumpSendsOneSetForTheFinalLevel) {
  Load({10, 10, 10, 10, 10, 10, 10});
  LevelEvents events;
  // Writes into the same list as the other listeners, so the place of the energy update among the
  // level events is checked too.
  GameEvent::ENERGY_UPDATED.AddListener([&](int) { events.seen.push_back("energy"); });
  levels->SetLevelData(25);  // level 3, first computation
  EXPECT_EQ(events.seen, (std::vector<std::string>{"energy", "user_update_level"}));
  // The capacity is the level plus 77, and it is set even by the first computation, which sends no
  // level-up.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().energy, 3 + 77);
  events.seen.clear();
  levels->SetLevelData(45);  // 3 -> 5
  // 45 is above 4 * 10, hence level 5. Level 4 is passed over without events of its own, and the
  // store request comes before level_up.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"effect:5", "store:1", "level_up:5", "orders", "energy",
                                                   "user_update_level"}));
  EXPECT_EQ(DataUser::Instance()->GetDataUser().energy, 5 + 77);
  ASSERT_TRUE(levels->GetLevelReward());
  // Row index 3 carries 10 * 4 = 40 coins; the reward belongs to the level completed, not to the
  // one reached.
  EXPECT_EQ(levels->GetLevelReward()->at(Define::Currency::COIN), 40);  // the row of level 4
  events.seen.clear();
  // The same total again changes no level, so only the two unconditional events remain.
  levels->SetLevelData(45);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"energy", "user_update_level"}));
}

TEST_F(LevelManagerTest, ReachingLevelFourHintsTheOrdersHalfASecondLater) {
  Load({10, 10, 10, 10});
  // Level 3 is the baseline. Without this call the step to level 4 would be the first computation
  // and send nothing.
  levels->SetLevelData(25);
  LevelEvents events;
  levels->SetLevelData(35);
  EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "order_redpoint"), 0);
  // The hint is delayed on the App's time: 0.4 seconds is still short of the half second, and the
  // further 0.2 passes it.
  run.app->RunFor(0.4);
  EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "order_redpoint"), 0);
  run.app->RunFor(0.2);
  EXPECT_EQ(events.seen.back(), "order_redpoint");
}

TEST_F(LevelManagerTest, ReachingLevelSevenDuesTheTutorialIslandAndSendsTheEventSchedule) {
  Load({10, 10, 10, 10, 10, 10, 10});
  struct Schedule final : Rush::Absent {
    void SetRushTutorialState(bool on) override { due = on; }
    bool due = false;
  };
  auto schedule = std::make_unique<Schedule>();
  // The reference is taken before the move because Install takes over the pointer; it still names
  // the same object afterwards.
  const Schedule& rush = *schedule;
  ports::Install<Rush>(std::move(schedule));
  // Before the remote configuration has started there is no remote schedule: the constant stands in.
  ConstantsManager::Instance()->LoadFrom(R"([{"Key": "rushEventTime", "Value": "local-schedule"}])");
  levels->SetLevelData(55);  // level 6
  LevelEvents events;
  levels->SetLevelData(65);
  EXPECT_TRUE(rush.due);
  ASSERT_FALSE(events.seen.empty());
  EXPECT_EQ(events.seen.front(), "event_config:local-schedule");

  // Once it has started, its value wins.
  const auto remote = std::filesystem::temp_directory_path() / ("level-remote-" + std::to_string(getpid()) + ".json");
  // The process id in the file name keeps test processes running side by side from sharing the
  // file.
  std::ofstream(remote) << R"({"fa_event_config": "remote-schedule"})";
  RemoteConfigService::SetSource(remote.string());
  FirebaseManager* firebase = FirebaseManager::Instance();
  firebase->Init();
  // Init does not finish at once, so frames are stepped until the flag is set; the source file is
  // removed only after that.
  ASSERT_TRUE(engine::testing::StepUntil(*run.app, [&] { return firebase->firebaseInitialized; }));
  std::filesystem::remove(remote);
  // Drops back to level 6 so that the next call crosses into level 7 again; the events of the way
  // down are cleared.
  levels->SetLevelData(55);
  events.seen.clear();
  levels->SetLevelData(65);
  ASSERT_FALSE(events.seen.empty());
  EXPECT_EQ(events.seen.front(), "event_config:remote-schedule");
}

TEST_F(LevelManagerTest, CapAndUnlockQueries) {
  Load({});
  levels->SetLevelData(0);
  EXPECT_TRUE(levels->IsCanUpgrade());
  EXPECT_FALSE(levels->IsMaxLevelTip());
  EXPECT_TRUE(levels->IsCanUnlockFog(32));  // the cap decides, not the level
  EXPECT_FALSE(levels->IsCanUnlockFog(33));
  // 31 rows of 100 end at 3100, so 3101 is the least total that gives level 32, the cap.
  levels->SetLevelData(31 * 100 + 1);
  EXPECT_EQ(levels->GetUserLevel(), 32);
  EXPECT_FALSE(levels->IsCanUpgrade());
  EXPECT_TRUE(levels->IsMaxLevelTip());
  EXPECT_FALSE(levels->CheckLevelUp());
}

TEST_F(LevelManagerTest, OrderUnlocksReadTheOrderWeights) {
  auto rows = Rows({});
  // Row index 1 is level 2: indices here are one less than the level.
  rows[1].OrdersWeights = {{"Soup", 2, 0, 0, ""}};
  rows[2].OrdersWeights = {{"Soup", 1, 0, 0, ""}, {"Pie", 0, 0, 0, ""}};
  rows[3].OrdersWeights = {{"Pie", 0, 0, 0, ""}};
  levels->LoadFrom(Text(rows));
  EXPECT_EQ(levels->GetOrderUnLockLevel("Soup"), 3);  // weight 2 at level 2 does not count
  EXPECT_EQ(levels->GetOrderUnLockLevel("Pie"), 0);
  levels->SetLevelData(250);  // level 3
  // One order with a weight above 0 is enough; Pie's 0 in the same row does not hide Soup.
  ASSERT_NE(levels->GetOrderNewUnlock(), nullptr);
  EXPECT_EQ(levels->GetOrderNewUnlock()->level, 3);
  levels->SetLevelData(350);  // level 4: only a weight of 0
  EXPECT_EQ(levels->GetOrderNewUnlock(), nullptr);
}

TEST_F(LevelManagerTest, BadTablesStopTheLoadAndKeepTheRowsThatWereThere) {
  // The width 7 differs from the filler 100, so the checks below can tell the kept rows from those
  // of a rejected table.
  Load({7});
  auto shortTable = Rows({});
  shortTable.pop_back();
  auto twiceWeight = Rows({});
  twiceWeight[4].PieceWeights = {{"PR_A1", 1, 0, 0, ""}, {"PR_A1", 2, 0, 0, ""}};
  auto twiceReward = Rows({});
  // Rows already gave this level a Coins reward, so this second one repeats the currency.
  twiceReward[4].Rewards.push_back({"Coins", 5, "", ""});
  for (const auto& bad : {shortTable, twiceWeight, twiceReward}) {
    EXPECT_THROW(levels->LoadFrom(Text(bad)), std::runtime_error);
    ASSERT_EQ(levels->levelConfig().size(), 100u);
    EXPECT_EQ(levels->levelConfig()[0].exp, 7);
  }
  // No packed content in this run: the table read fails with an error text, and the rows stay.
  EXPECT_THROW(levels->LoadLevelData(), std::runtime_error);
  EXPECT_EQ(levels->levelConfig()[0].exp, 7);
}

TEST_F(LevelManagerTest, RowsBeyondTheHundredthAreIgnoredAndMapsKeepTableOrder) {
  auto rows = Rows({});
  rows.push_back(rows.back());
  rows.back().Index = 101;
  rows[0].ResourcesWeights = {{"HL1_C", 1, 0, 0, ""}, {"HL1_A", 2, 0, 0, ""}, {"HL1_B", 3, 0, 0, ""}};
  // A hard order is a map of strings in the table; the loaded row keeps just its Uid value.
  rows[0].HardOrders.emplace_back().emplace("Uid", "Stew");
  levels->LoadFrom(Text(rows));
  ASSERT_EQ(levels->levelConfig().size(), 100u);
  std::vector<std::string> order;
  for (const auto& [id, w] : levels->levelConfig()[0].resourceWeight) order.push_back(id);
  // The ids are deliberately out of alphabetical order: a map sorted by key would give A, B, C and
  // fail.
  EXPECT_EQ(order, (std::vector<std::string>{"HL1_C", "HL1_A", "HL1_B"}));
  EXPECT_EQ(levels->levelConfig()[0].hardOrders, std::vector<std::string>{"Stew"});
}

}  // namespace
