// The wait spinner as the purchase flow drives it through the game controller's events.
#include "game/cloudsave/UIWaitLoading.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelPorts.h"
#include "game/panels/testing/PanelRun.h"

namespace {

// Before the panel manager reads the panel classes.
struct Registered {
  Registered() { cloudsave::RegisterPanels(); }
};

class WaitSpinner : public ::testing::Test {
 public:
  // Registration has already happened here, because registered is declared before run and both are
  // built before this body.
  WaitSpinner() { panels::InstallPorts(); }
  // Whole seconds of frames.
  void Run(float seconds) {
    // Splits the time into 0.1 s frames so timers and updates advance step by step; 5.5 s is about
    // 55 frames.
    for (float t = 0; t < seconds; t += 0.1f) run.app.Step(0.1f);
  }
  // Counts the spinner objects in the scene, while Open asks the manager, so a panel that is
  // closed but not yet removed can be told apart.
  size_t Spinners() { return engine::FindObjectsOfType<UIWaitLoadingLogic>(true).size(); }
  bool Open() { return run.manager->GetOpenedUI(ModuleEnum::UIWaitLoadingLogic) != nullptr; }

  Registered registered;
  PanelRun run;
};

TEST_F(WaitSpinner, OpensOnceHoweverOftenAskedAndClosesItselfAfterSixSeconds) {
  GameEvent::OPEN_WAIT_LOADING.Broadcast();
  run.app.Step();
  ASSERT_TRUE(Open());
  GameEvent::OPEN_WAIT_LOADING.Broadcast();
  run.app.Step();
  EXPECT_EQ(Spinners(), 1u) << "a second ask while it is open opens nothing";
  // This stays short of the 6 s timer, and the further second below carries it past.
  Run(5.5f);
  EXPECT_TRUE(Open()) << "still waiting before 6 s";
  Run(1.0f);
  EXPECT_FALSE(Open()) << "closed by itself when the close never came";
  run.app.Step();
  EXPECT_EQ(Spinners(), 0u) << "and gone from the scene at once";
}

TEST_F(WaitSpinner, TheCloseEventClosesIt) {
  GameEvent::OPEN_WAIT_LOADING.Broadcast();
  run.app.Step();
  ASSERT_TRUE(Open());
  GameEvent::CLOSE_WAIT_LOADING.Broadcast();
  run.app.Step();
  EXPECT_FALSE(Open());
  run.app.Step();
  EXPECT_EQ(Spinners(), 0u);
  // Asking again checks that closing left nothing behind to block a new spinner.
  GameEvent::OPEN_WAIT_LOADING.Broadcast();
  run.app.Step();
  EXPECT_TRUE(Open()) << "and it opens again on the next ask";
}

}  // namespace
