// The level-3 obstacle hint on a real board: who gets it, the 10 s wait and its restarts.
#include <gtest/gtest.h>

#include <memory>

#include "game/board/BoardPorts.h"
#include "game/board/ObstacleManager.h"
#include "game/panels/UIBase.h"
#include "game/ports/Board.h"
#include "game/pieceviews/testing/FogBoardRun.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

namespace {

using P = FogBoardRun;

// Each level gets a fresh board, and the two runs of 9.8 s and 0.4 s bracket the 10 s limit.
TEST(ObstacleHint, OnlyAtLevelThreeAnObstacleIsHintedAfterTenQuietSeconds) {
  for (int level : {2, 3, 4}) {
    SCOPED_TRACE(level);
    P fx("[]");
    UIPiece* obstacle = fx.Put("OB2_A", 2, 1, 7);
    P::SetLevel(level);
    ObstacleManager* hint = ObstacleManager::Instance();
    hint->Init();
    PubSub::Broadcast(EventDefine::GAME_START);
    // 7 is the index the obstacle was put down with; 0 means that nothing is hinted.
    EXPECT_EQ(hint->globalObjectIndex, level == 3 ? 7 : 0);
    fx.run.app.RunFor(9.8);
    EXPECT_FALSE(obstacle->isShowArrow) << "not before 10 s";
    fx.run.app.RunFor(0.4);
    EXPECT_EQ(obstacle->isShowArrow, level == 3);
  }
}

TEST(ObstacleHint, AnotherGuideArrowRestartsTheWaitAndATutorialTipHoldsTheArrow) {
  // The tutorial's tips as the test sets them; its idle timer restarts counted.
  struct Tips final : Tutorial::Absent {
    bool showing = false;
    int timerStarts = 0;
    bool IsShowTips() override { return showing; }
    void StartGuideTimer() override { ++timerStarts; }
  };
  P fx("[]");
  auto owned = std::make_unique<Tips>();
  // Kept because the port takes the ownership, while the test still sets showing and reads
  // timerStarts.
  Tips& tutorial = *owned;
  ports::Install<Tutorial>(std::move(owned));
  UIPiece* obstacle = fx.Put("OB2_A", 2, 1, 7);
  P::SetLevel(3);
  ObstacleManager* hint = ObstacleManager::Instance();
  hint->ProcessGlobalObjectIndex();
  fx.run.app.RunFor(6);
  hint->ClearWaitTime();
  // 12 s have passed in all but only 6 since the restart, so the arrow must still be hidden.
  // Another 4.2 s make it 10.2.
  fx.run.app.RunFor(6);
  EXPECT_FALSE(obstacle->isShowArrow) << "the full 10 s again";
  EXPECT_EQ(tutorial.timerStarts, 0);
  fx.run.app.RunFor(4.2);
  EXPECT_TRUE(obstacle->isShowArrow);
  EXPECT_EQ(tutorial.timerStarts, 1) << "the hint restarts the tutorial's idle timer";
  hint->ClearWaitTime();
  EXPECT_FALSE(obstacle->isShowArrow) << "hidden while waiting again";

  tutorial.showing = true;
  // The wait began again at the last ClearWaitTime, so it has run out here and the tip is what
  // holds the arrow back. The idle timer is not restarted either and its count stays 1.
  fx.run.app.RunFor(10.2);
  EXPECT_FALSE(obstacle->isShowArrow) << "a tutorial tip is showing";
  EXPECT_EQ(tutorial.timerStarts, 1);
}

TEST(ObstacleHint, APanelsGuideArrowRestartsTheWaitThroughTheBoard) {
  P fx("[]");
  // Installed before the panel shows its arrow, because the panel's restart reaches the obstacle
  // hint through the board port.
  board::InstallPorts();
  UIPiece* obstacle = fx.Put("OB2_A", 2, 1, 7);
  P::SetLevel(3);
  ObstacleManager::Instance()->ProcessGlobalObjectIndex();
  fx.run.app.RunFor(6);
  auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel")->AddComponent<UIBase>();
  panel->ShowGuideArrow({0, 0, 0}, panel->transform());
  ASSERT_TRUE(panel->mIsShowGuideArrow);
  fx.run.app.RunFor(6);
  EXPECT_FALSE(obstacle->isShowArrow) << "the full 10 s again from the panel's arrow";
  fx.run.app.RunFor(4.2);
  EXPECT_TRUE(obstacle->isShowArrow);
}

TEST(ObstacleHint, NothingIsHintedWithoutAnObstacleAndARemovedOneGivesWayToAnother) {
  P fx("[]");
  P::SetLevel(3);
  ObstacleManager* hint = ObstacleManager::Instance();
  hint->ProcessGlobalObjectIndex();
  EXPECT_EQ(hint->globalObjectIndex, 0) << "no obstacle: no hint";
  fx.Put("OB2_A", 2, 1, 7);
  hint->ProcessGlobalObjectIndex();
  ASSERT_EQ(hint->globalObjectIndex, 7);
  fx.Put("OB2_A", 3, 1, 8);
  // 5 is not the hinted index, so the new obstacle 8 does not take over.
  hint->SwapGlobalObjectIndex(5);
  EXPECT_EQ(hint->globalObjectIndex, 7) << "another index keeps the hint";
  // The piece leaves the board before the swap, so that the new choice cannot fall on 7 again and
  // 8 is the one left.
  fx.Grass(2, 1)->RemovePiece(true);
  hint->SwapGlobalObjectIndex(7);
  EXPECT_EQ(hint->globalObjectIndex, 8);
}

}  // namespace
