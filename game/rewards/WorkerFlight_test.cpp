// The board's worker pieces fly through the reward flights once the rewards library is set up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/Rewards.h"
#include "game/rewards/testing/MainScreenRun.h"

namespace {

TEST(WorkerFlight, TheBoardsWorkerFlightsLandOnceEachInTheirNumberedTimes) {
  PanelRun run;
  MainScreenRun screen(run);  // the worker counter the pieces fly to
  ASSERT_NE(screen.hud, nullptr);
  SpritesManager::Instance()->Init();
  AnimateManager::Instance()->Init();
  rewards::InstallPorts();
  ASSERT_TRUE(ports::Installed<Rewards>()) << "the rewards' Init installs their port";
  Rewards& rewards = ports::Use<Rewards>();
  const double started = engine::Time::time();
  std::vector<float> landed[3];
  for (int index = 1; index <= 2; ++index)
    rewards.WorkerAnimate({-200, -400, 0}, [&, index] { landed[index].push_back(engine::Time::time() - started); }, index);
  run.app.RunFor(1.5);
  for (int index = 1; index <= 2; ++index) {
    SCOPED_TRACE(index);
    ASSERT_EQ(landed[index].size(), 1u);
    // 0.75 s and a tenth per number, plus the short pause between the drop and the swing.
    EXPECT_NEAR(landed[index][0], 0.75f + 0.1f * index + 0.06f, 2.0f / 60);
  }
}

}  // namespace
