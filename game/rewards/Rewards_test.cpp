// Crediting through the game controller's entry once the economy has installed the wallet and the rewards
// library its flights.
#include "game/rewards/Rewards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/board/MergeObject.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Money = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

// Uses the real wallet and the real flights, and notes each coin or energy announcement in order,
// so a test can tell a silent credit from an announced one.
class RewardsCreditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataUser::Instance()->Init();
    economy::InstallPorts();
    rewards::InstallPorts();
    // A round starting figure, written straight into the record before the listeners are added, so
    // it is not among the things heard.
    record.coin = 100;
    GameEvent::COIN_UPDATED.AddListener([this](int v) { heard.push_back("coin " + std::to_string(v)); });
    GameEvent::ENERGY_UPDATED.AddListener([this](int v) { heard.push_back("energy " + std::to_string(v)); });
  }

  economy_testing::EconomyRun run;
  // A reference to the live record: credits show in it without another read. It is declared after
  // the run, which is therefore set up before the record is fetched.
  DataUserSave& record = DataUser::Instance()->GetDataUser();
  std::vector<std::string> heard;
};

TEST_F(RewardsCreditTest, TheWalletIsCreditedBeforeTheCallReturnsAndOnlyTheWordFormAnnounces) {
  const int energy = record.curEnergy;
  GameManager::RewardCurrency("Energy", 5);
  GameManager::RewardCurrency(Money::ENERGY, 5);
  GameManager::RewardCurrency(Money::COIN, 7);
  EXPECT_EQ(record.curEnergy, energy + 10);
  EXPECT_EQ(record.coin, 107);
  // Both energy credits reach the record, but only the first was made by word, so the one
  // announcement carries the figure after 5 and not after 10.
  EXPECT_THAT(heard, ElementsAre("energy " + std::to_string(energy + 5)));
}

// The credit is made at once and silently; the queued flight shows it once the game is entered. With no
// counter to fly to, every icon lands at once and the shown figure catches up in the same frame.
TEST_F(RewardsCreditTest, AQueuedFlightWaitsForTheGameThenTheShownFigureCatchesUp) {
  GameManager::Instance()->InitWithActivities(R"([{"Name": "Main"}])");
  GameManager::PlayCurrencyAnimate(Money::COIN, 50, {}, ChangeType::PIECE);
  // Read before any frame has run, so the credit cannot depend on the flight landing.
  EXPECT_EQ(record.coin, 150);
  run.app->Step();
  EXPECT_THAT(heard, IsEmpty());
  PubSub::Broadcast(EventDefine::GAME_START);
  run.app->Step();
  // The shown figure climbs from 100 in steps of 8: six steps reach 148, and the last is cut to 2
  // so that it stops at 150. The final figure is heard twice.
  EXPECT_THAT(heard, ElementsAre("coin 108", "coin 116", "coin 124", "coin 132", "coin 140", "coin 148", "coin 150",
                                 "coin 150"));
}

TEST_F(RewardsCreditTest, EventEnergyAndTokensReachTheRecordsRegisteredForThem) {
  std::vector<std::string> seen;
  struct Island final : EventIsland::Absent {
    explicit Island(std::vector<std::string>& seen) : seen(seen) {}
    int EventEnergy() override { return 9; }
    void UpdateEventEnergy(int amount, bool silent) override {
      seen.push_back("event " + std::to_string(amount) + (silent ? " silent" : ""));
    }
    std::vector<std::string>& seen;
  };
  struct MainRush final : Rush::Absent {
    explicit MainRush(std::vector<std::string>& seen) : seen(seen) {}
    void CreditRushToken(int share) override { seen.push_back("rush " + std::to_string(share)); }
    std::vector<std::string>& seen;
  };
  ports::Install<EventIsland>(std::make_unique<Island>(seen));
  ports::Install<Rush>(std::make_unique<MainRush>(seen));
  // Event energy is asked for in both forms, yet the list below holds one entry for it, marked
  // silent.
  GameManager::RewardCurrency(Money::EVENTENERGY, 4);
  GameManager::RewardCurrency("EventEnergy", 4);
  // Two tokens arrive as two shares of 1, and without a frame being run.
  GameManager::PlayTokenAnimate({}, 2);
  GameManager::PlaySeasonTokenAnimate({}, 2);  // no season runs: credited nowhere
  EXPECT_THAT(seen, ElementsAre("event 4 silent", "rush 1", "rush 1"));
}

TEST_F(RewardsCreditTest, ACollectedPileCreditsItsCurrencyThroughTheRewardsPort) {
  ASSERT_TRUE(ports::Installed<Rewards>());
  ports::Use<Rewards>().PlayCurrencyAnimate(Money::COIN, 5, {}, "50101");
  // The 5 coins pass from the port through GameManager to the wallet, on top of the starting 100.
  EXPECT_EQ(record.coin, 105);
}

TEST_F(RewardsCreditTest, ChestsRollThroughTheRewardsPort) {
  Chest chest;
  chest.obid = "CH1_Z";
  EXPECT_THAT(ports::Use<Rewards>().CalChestObjects(chest), IsEmpty()) << "a chest without a row holds nothing";
}

}  // namespace
