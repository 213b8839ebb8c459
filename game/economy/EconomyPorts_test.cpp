// The player record answering through its port, as in play: the crash marker of a rewarded video, and the
// analytics context that every event carries.
#include "game/economy/EconomyPorts.h"

#include <gtest/gtest.h>

#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TADynamicData.h"
#include "game/startup/GameManager.h"

namespace {

using economy_testing::EconomyRun;

// Takes the first property with the name. A missing one is recorded as a non-fatal failure and an
// empty value returned, so the test's remaining checks still run.
AnalyticsValue Value(const AnalyticsProps& props, const std::string& name) {
  for (const auto& [n, v] : props)
    if (n == name) return v;
  ADD_FAILURE() << "no " << name;
  return {};
}

class EconomyPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user->Init();
    economy::InstallPorts();
    game->InitWithActivities(R"([{"Name": "Main"}])");
    PubSub::Broadcast(EventDefine::GAME_START);
  }

  // Declared first because members are built in declaration order: the run has to exist before the
  // two Instance() lookups below.
  EconomyRun run;
  DataUser* user = DataUser::Instance();
  GameManager* game = GameManager::Instance();
};

TEST_F(EconomyPortsTest, ARewardedVideosCrashMarkerStandsWhileItPlaysAndGoesOnTheReturn) {
  // What the ad placement does once the facade has taken the show.
  ports::Use<PlayerRecord>().SetCrashVideoRewards(true);
  // Set by hand, since no real ad is shown; the return to the foreground is expected to clear it
  // along with the marker.
  game->isInVideo = true;
  EXPECT_EQ(user->GetCrashVideoRewards().size(), 1u);
  run.app->EnterBackground();
  EXPECT_EQ(user->GetCrashVideoRewards().size(), 1u) << "the marker is saved while the video plays";
  run.app->ReturnToForeground();
  EXPECT_TRUE(user->GetCrashVideoRewards().empty()) << "the video came back: nothing to compensate";
  EXPECT_FALSE(game->isInVideo);

  // A second trip to the background with no video playing must not bring the marker back.
  run.app->EnterBackground();
  run.app->ReturnToForeground();
  EXPECT_TRUE(user->GetCrashVideoRewards().empty());
}

TEST_F(EconomyPortsTest, TheAnalyticsContextReadsThePlayersCoinsLevelAndEnergy) {
  // A reference to the live record, so the assignments below are what the analytics context reads.
  DataUserSave& record = user->GetDataUser();
  record.coin = 345;
  record.crystal = 12;
  record.exp = 200;
  // Guards the cur_level check: if 200 experience still meant level 1, that check could pass
  // without the experience being read.
  ASSERT_GT(user->GetCurLevel(), 1) << "a level the empty record would not give";
  const AnalyticsProps props = TADynamicData().GetDynamicSuperProperties();
  EXPECT_EQ(Value(props, "cur_coin"), AnalyticsValue(345));
  EXPECT_EQ(Value(props, "cur_ruby"), AnalyticsValue(12));
  EXPECT_EQ(Value(props, "cur_level"), AnalyticsValue(user->GetCurLevel()));
  EXPECT_EQ(Value(props, "cur_energy"), AnalyticsValue(record.curEnergy));
  EXPECT_EQ(Value(props, "free_worker"), AnalyticsValue(record.worker)) << "no board: no busy worker";
}

// Checks the write through the port down to storage: the constant "rushEventTime" lands under the
// key "constant_value_rushEventTime".
TEST_F(EconomyPortsTest, ARemoteConstantIsKeptAsTheConstantsTablesLocalCopy) {
  EXPECT_TRUE(ports::Use<PlayerRecord>().SaveConstantLocally("rushEventTime", "events"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("constant_value_rushEventTime"), "events");
}

}  // namespace
