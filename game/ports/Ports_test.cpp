// Each port's absent answers: what the game does while the answering subsystem is not in it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

namespace {

TEST(Ports, AnUninstalledPortAnswersAbsentAndAnInstalledOneAnswersForItsRunOnly) {
  struct Running final : Tutorial::Absent {
    bool IsGuideFinished() override { return false; }
  };
  {
    engine::App app;
    EXPECT_FALSE(ports::Installed<Tutorial>());
    EXPECT_TRUE(ports::Use<Tutorial>().IsGuideFinished());
    ports::Install<Tutorial>(std::make_unique<Running>());
    EXPECT_TRUE(ports::Installed<Tutorial>());
    EXPECT_FALSE(ports::Use<Tutorial>().IsGuideFinished());
  }
  engine::App next;
  EXPECT_FALSE(ports::Installed<Tutorial>());
}

TEST(Ports, AnAbsentTutorialIsFinishedWithNoStepNoTipsAndAFreeCamera) {
  Tutorial::Absent t;
  EXPECT_TRUE(t.IsGuideFinished());
  EXPECT_FALSE(t.CurrentStep().has_value());
  EXPECT_FALSE(t.IsShowTips());
  EXPECT_FALSE(t.LocksCamera());
  EXPECT_FALSE(t.IsEarly());
}

}  // namespace
