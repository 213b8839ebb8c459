// The worker task's rules on plain model fields: its length, the time left at each check, its start, end and stop
// with the worker they give back, the tap's free-finish bound and a red worker's booking.
#include "game/pieceviews/logic/WorkerTask.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/foundation/testing/TimerCases.h"

namespace {

using worker_task::Ended;

// A model's task fields as the views hand them over (WorkerTaskOf.h reads them off a building or a special).
struct TaskFields {
  bool isBuildingActive = false;
  int32_t startBuildingTime = 0;
  int32_t castTime = 0;
  bool isRedWorker = false;
  worker_task::Task Task() { return {&isBuildingActive, &startBuildingTime, &castTime, &isRedWorker}; }
};

TEST(WorkerTask, TheLengthIsFixedAtTheStartElseTheRowTimesTheFestivalFactor) {
  struct Case {
    int fixed, row;
    float factor;
    int length;
  } cases[] = {
      {0, 3600, 1.0f, 3600},  {0, 3600, 0.75f, 2700},  // "FastWorker" with a modifier of 0.25
      {2700, 3600, 1.0f, 2700},                        // the festival ended during the build: its length stays
      {0, 0, 1.0f, 0},        {0, -5, 1.0f, 0},        // no build needed
      {0, 61, 0.5f, 30},                               // floored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fixed << " fixed, row " << c.row << ", factor " << c.factor);
    EXPECT_EQ(worker_task::CastTime(c.fixed, c.row, c.factor), c.length);
  }
}

// One building's task through its life, checked at each step: what is left, whether it runs, and what its end or
// stop gives back.
TEST(WorkerTask, ATaskRunsFromItsStartUntilItsLengthHasPassedAndEndsOnce) {
  TaskFields b;
  worker_task::Task t = b.Task();
  ASSERT_TRUE(t);
  EXPECT_FALSE(worker_task::IsRunning(t));
  EXPECT_EQ(worker_task::Finish(t), Ended::NotRunning) << "nothing to end before the start";
  EXPECT_FALSE(b.isBuildingActive);

  worker_task::Start(t, 1000, 60, false);
  EXPECT_TRUE(worker_task::IsRunning(t));
  EXPECT_EQ(b.castTime, 60);
  struct Check {
    int now, left;
  } checks[] = {{1000, 60}, {1030, 30}, {1059, 1}, {1060, 0}, {5000, 0}};  // the last: ended while closed
  for (const Check& c : checks) EXPECT_EQ(worker_task::Remaining(b.startBuildingTime, b.castTime, c.now), c.left);

  EXPECT_EQ(worker_task::Finish(t), Ended::WorkerBack);
  EXPECT_TRUE(b.isBuildingActive);
  EXPECT_EQ(b.startBuildingTime, 0);
  EXPECT_EQ(b.castTime, 0);
  EXPECT_EQ(worker_task::Finish(t), Ended::NotRunning) << "a second end gives nothing back";
}

// A clock set back or a start far ahead never lengthens a task past its length, and a task never ends early.
TEST(WorkerTask, TheTimeLeftStaysWithinTheLengthAtTheIntegerLimitsAndWithTheClockSetBack) {
  for (const timer_cases::Case& c : timer_cases::Cases(180))
    EXPECT_EQ(worker_task::Remaining(c.start, 180, c.now), c.left) << c.name;
  using timer_cases::kMax32;
  using timer_cases::kNow;
  EXPECT_EQ(worker_task::Remaining(kNow - 10, kMax32, kNow), kMax32 - 10) << "a length at the limit runs on";
  EXPECT_EQ(worker_task::Remaining(kMax32, kMax32, kNow), kMax32) << "both at the limit: just started";
}

TEST(WorkerTask, ATaskARedWorkerStartedGivesNoWorkerBackWhenItEndsOrStops) {
  struct Case {
    bool red, stop;
    Ended ended;
    bool active;
  } cases[] = {
      {false, false, Ended::WorkerBack, true}, {true, false, Ended::NoWorker, true},
      {false, true, Ended::WorkerBack, false}, {true, true, Ended::NoWorker, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.red ? "red worker, " : "worker, ") << (c.stop ? "stopped" : "ended"));
    TaskFields s;
    worker_task::Task t = s.Task();
    worker_task::Start(t, 500, 120, c.red);
    EXPECT_EQ(s.isRedWorker, c.red);
    EXPECT_EQ(c.stop ? worker_task::Stop(t) : worker_task::Finish(t), c.ended);
    EXPECT_EQ(s.isBuildingActive, c.active);
    EXPECT_FALSE(s.isRedWorker);
    EXPECT_EQ(s.startBuildingTime, 0);
  }
  worker_task::Task none;
  EXPECT_FALSE(none);
  worker_task::Start(none, 500, 120, false);  // writes nowhere
  EXPECT_FALSE(worker_task::IsRunning(none));
  EXPECT_EQ(worker_task::Finish(none), Ended::NotRunning) << "a kind without a task has nothing to end";
  EXPECT_EQ(worker_task::Stop(none), Ended::NotRunning);
}

TEST(WorkerTask, ATapUnder31SecondsFinishesForFreeAndFrom31OpensTheSpeedUp) {
  EXPECT_EQ(worker_task::OnTap(1), worker_task::Tap::FinishFree);
  EXPECT_EQ(worker_task::OnTap(30), worker_task::Tap::FinishFree);
  EXPECT_EQ(worker_task::OnTap(31), worker_task::Tap::SpeedUp);
  EXPECT_EQ(worker_task::OnTap(3600), worker_task::Tap::SpeedUp);
}

TEST(WorkerTask, ARedWorkerLeavesTwoSecondsWhenItHasMoreThanNeededElseGivesItsWholeBank) {
  struct Case {
    int remaining, bank, shift, left;
  } cases[] = {
      {100, 101, -98, 1},   // one second to spare: two seconds remain, the bank keeps 1
      {100, 3600, -98, 3500},
      {100, 100, -100, 0},  // exactly enough: used up, the task ends at once
      {100, 30, -30, 0},    // not enough: the task is 30 s shorter
      {1, 3600, 1, 3599},   // a task nearly done runs on for two seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.remaining << " left, bank " << c.bank);
    const worker_task::Booking b = worker_task::BookRedWorker(c.remaining, c.bank);
    EXPECT_EQ(b.startShift, c.shift);
    EXPECT_EQ(b.bankLeft, c.left);
  }
}

}  // namespace
