// The reward flights of a finished cut, over a step row with every currency, the crediting entry answered by
// recording ops: which flights start, in which order, and how far apart in game time.
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/rewards/ObstacleRewards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/time/Time.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/Port.h"
#include "game/rewards/Rewards.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the real reward code against small tables and a recording port, so a test sees what would
// be flown without icons or a wallet.
class CutRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PieceTypesManager::Instance()->Init();
    // The first obstacle row pays four currencies and the second only crystals; the tests reach
    // them with cut counts 1 and 2, and a count of 7 finds no row.
    PieceManager::Instance()->LoadData(board::testing::MapTables({
        {"Pieces", "[]"},
        {"Obstacles", R"([{"Uid": "OB1_A", "Price": {"Currency": "Energy", "Amount": 1},
          "StepRewards": [{"Currency": "Coins", "Amount": 20}, {"Currency": "Crystals", "Amount": 3},
                          {"Currency": "Mana", "Amount": 9}, {"Currency": "Experience", "Amount": 4}]},
          {"Uid": "OB2_A", "Price": {"Currency": "Energy", "Amount": 1},
           "StepRewards": [{"Currency": "Crystals", "Amount": 2}]}])"},
        {"CharacterLoot", R"({"PieceWeights": []})"},
        {"Castle", "[]"},
        {"piecesSpawn", "[]"},
        {"EventItemTemp", "[]"},
        {"CastleExchange", "[]"},
    }));
    // The real port goes in first and the recorder replaces it below; in the other order the
    // flights would go to the real animations and the lists would stay empty.
    rewards::InstallPorts();
    // The flights note what is queued and when; the wallet is not in this test.
    struct Flights final : Rewards::Absent {
      explicit Flights(CutRewardTest& t) : t(t) {}
      // Each entry is the currency's enum number and the amount, so 20 coins read "1 20".
      bool PushFlight(Define::Currency c, int amount, engine::Vector3, bool, int) override {
        t.flights.push_back(std::to_string(int(c)) + " " + std::to_string(amount));
        t.times.push_back(engine::Time::time() - t.started);
        return true;
      }
      CutRewardTest& t;
    };
    ports::Install<Rewards>(std::make_unique<Flights>(*this));
    // Taken last, so the recorded times count from the end of the setup.
    started = engine::Time::time();
  }

  static Obstacle CutOnce(int cutTimes) {
    Obstacle obj(Define::BuildingType::A, 2, false);
    obj.cutTimes = cutTimes;
    return obj;
  }

  PanelRun run;
  std::vector<std::string> flights;
  std::vector<float> times;
  double started = 0;
};

TEST_F(CutRewardTest, CoinsFlyAtOnceExperienceAfterThemAndDiamondsLast) {
  ObstacleRewards::UpdateRemoveObstacleReward(CutOnce(1), {0, 0, 0});
  // No frame has run yet, so this shows that coins start inside the call while the other two still
  // wait on their timers.
  EXPECT_THAT(flights, ElementsAre("1 20"));  // mana is not flown here
  run.app.RunFor(1.0);
  EXPECT_THAT(flights, ElementsAre("1 20", "2 4", "6 3"));
  ASSERT_EQ(times.size(), 3u);
  // The tolerance leaves room for a timer firing on the first frame past its due time.
  EXPECT_NEAR(times[1], 0.3f, 0.05f);
  EXPECT_NEAR(times[2], 0.6f, 0.05f);
}

TEST_F(CutRewardTest, DiamondsAloneFlyAtOnceAndAStepWithoutARowFliesNothing) {
  ObstacleRewards::UpdateRemoveObstacleReward(CutOnce(2), {0, 0, 0});
  ObstacleRewards::UpdateRemoveObstacleReward(CutOnce(7), {0, 0, 0});
  run.app.Step();
  // A single entry proves both halves: the crystals flew, and the cut without a row added nothing.
  EXPECT_THAT(flights, ElementsAre("6 2"));
  EXPECT_NEAR(times[0], 0, 1e-4);
}

}  // namespace
