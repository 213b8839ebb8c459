/*
 * Drives the timing wheel through an engine::App, one frame at a time with Step or for a stretch
 * of time with RunFor, and checks when handlers run, which ids still exist and what the wheel
 * clock reads. Frame time reaches the wheel through the step that Init registers, so nothing moves
 * before Init. The wheel state belongs to the app, which is why each test has its own and can
 * count on ids from 1 and a clock at 0.
 */
#include "game/startup/TimerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace {

using ::testing::ElementsAre;

class TimerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { TimerManager::Init(); }
  engine::App app;
};

// Uses no fixture, because the fixture would call Init. A refused Add returns before it touches
// the id counter, so the first timer after Init still gets id 1.
TEST(TimerManagerBeforeInit, AddsNothingAndTicksNothing) {
  engine::App app;
  bool ran = false;
  EXPECT_EQ(TimerManager::Add(0.0f, [&](int) { ran = true; }), -1);
  EXPECT_EQ(TimerManager::Add(0.0f, 0.02f, [&](int) { return ran = true; }), -1);
  TimerManager::Delete(-1);
  TimerManager::DeleteAll();
  app.RunFor(1.0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(TimerManager::now(), 0);

  TimerManager::Init();
  EXPECT_EQ(TimerManager::Add(0.0f, [](int) {}), 1) << "ids start at 1 once the wheel is set up";
}

TEST_F(TimerManagerTest, IdsCountUpAndAreNeverReused) {
  EXPECT_EQ(TimerManager::Add(1.0f, [](int) {}), 1);
  EXPECT_EQ(TimerManager::Add(1.0f, [](int) {}), 2);
  TimerManager::Delete(2);
  EXPECT_EQ(TimerManager::Add(1.0f, 1.0f, [](int) { return true; }), 3);
  EXPECT_TRUE(TimerManager::IsExist(1));
  EXPECT_FALSE(TimerManager::IsExist(2));
  TimerManager::Delete(2);  // already gone: nothing happens
  TimerManager::Delete(99);
  EXPECT_TRUE(TimerManager::IsExist(3));
}

TEST_F(TimerManagerTest, HandlerGetsItsIdAtTheNextJiffyNeverInsideAdd) {
  std::vector<int> ran;
  int id = TimerManager::Add(0.0f, [&](int got) { ran.push_back(got); });
  EXPECT_TRUE(ran.empty());
  app.Step(0.01f);  // half a jiffy: nothing counted yet
  EXPECT_TRUE(ran.empty());
  // The two halves add up in the pile: 10,000 + 10,000 microseconds make one jiffy, which empties
  // slot 0, where a delay of 0 was filed.
  app.Step(0.01f);
  EXPECT_THAT(ran, ElementsAre(id));
}

TEST_F(TimerManagerTest, OneShotIsRegisteredWhileItsHandlerRunsAndGoneAfter) {
  bool existedInside = false;
  int id = 0;
  id = TimerManager::Add(0.1f, [&](int) { existedInside = TimerManager::IsExist(id); });
  app.RunFor(0.2);
  EXPECT_TRUE(existedInside);
  EXPECT_FALSE(TimerManager::IsExist(id));
}

TEST_F(TimerManagerTest, RepeatingTimerRunsOncePerFrameAndEndsWhenItAnswersFalse) {
  int runs = 0;
  int id = TimerManager::Add(0.02f, 0.02f, [&](int) { return ++runs < 3; });
  // A delay of 20 ms files into slot 1, and the five jiffies empty slots 0 to 4. The handler then
  // runs at 100 ms and is refiled for 120 ms, so the next frame finds it due once more.
  app.Step(0.1f);
  EXPECT_EQ(runs, 1) << "five jiffies in one frame still run the handler once";
  app.Step(0.1f);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(TimerManager::IsExist(id));
  app.Step(0.1f);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(TimerManager::IsExist(id));
  app.RunFor(1.0);
  EXPECT_EQ(runs, 3);
}

TEST_F(TimerManagerTest, CycleUnderOneMillisecondRunsOnceWhateverTheAnswer) {
  int runs = 0;
  int id = TimerManager::Add(0.0f, 0.0005f, [&](int) {
    ++runs;
    return true;
  });
  app.RunFor(1.0);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(TimerManager::IsExist(id));
}

// Frames of 1/60 s: when (on the wheel clock) did the handler first run?
int64_t FiredAt(engine::App& app, float delay, double runFor) {
  // Times count from the call, since the clock may already be days in. runFor has to outlast
  // delay, because the handler writes to a local of this function.
  int64_t firedAt = -1;
  const int64_t start = TimerManager::now();
  TimerManager::Add(delay, [&](int) { firedAt = TimerManager::now() - start; });
  app.RunFor(runFor);
  return firedAt;
}

// The first wheel covers 20 ms * 256 = 5120 ms, so 6000 ms goes to slot 0 of the second. When the
// first wheel completes its turn, Cascade refiles the timer with about 880 ms left.
TEST_F(TimerManagerTest, TimerOfSixSecondsComesDownFromTheSecondWheelOnTime) {
  int64_t firedAt = -1;
  TimerManager::Add(6.0f, [&](int) { firedAt = TimerManager::now(); });
  app.RunFor(5.98);
  EXPECT_EQ(firedAt, -1);
  app.RunFor(0.1);
  EXPECT_GE(firedAt, 6000);
  EXPECT_LE(firedAt, 6040);  // within two jiffies
}

TEST_F(TimerManagerTest, TimerOfFourDaysOnTheLastWheelStillRunsAtItsDeadline) {
  const int64_t fourDaysMs = 4LL * 24 * 3600 * 1000;
  ASSERT_GT(fourDaysMs, 335544320) << "beyond the third wheel's range";
  int64_t firedAt = -1;
  TimerManager::Add(4.0f * 24 * 3600, [&](int) { firedAt = TimerManager::now(); });
  // Long frames up to a minute before the deadline, then ordinary ones.
  while (TimerManager::now() < fourDaysMs - 60'000) app.Step(30.0f);
  EXPECT_EQ(firedAt, -1);
  app.RunFor(59.9);
  EXPECT_EQ(firedAt, -1);
  app.RunFor(0.2);
  EXPECT_GE(firedAt, fourDaysMs);
  EXPECT_LE(firedAt, fourDaysMs + 40);

  // After days of play the clock still has its 20 ms grain.
  EXPECT_GE(FiredAt(app, 1.0f, 1.1), 1000);
  // 500 ms is 25 slots ahead and comes due on the 26th jiffy, 500 to 520 ms after Add depending on
  // the pile; waiting for the frame adds up to 17 ms more.
  EXPECT_LE(FiredAt(app, 0.5f, 0.6), 540);
}

TEST_F(TimerManagerTest, LongFrameRunsEveryDueTimerOnceAndRepeatsCountFromThen) {
  std::vector<std::string> ran;
  TimerManager::Add(9.0f, [&](int) { ran.push_back("9s"); });
  TimerManager::Add(1.0f, [&](int) { ran.push_back("1s"); });
  TimerManager::Add(5.0f, [&](int) { ran.push_back("5s"); });
  TimerManager::Add(11.0f, [&](int) { ran.push_back("11s"); });
  int repeats = 0;
  TimerManager::Add(1.0f, 1.0f, [&](int) {
    ++repeats;
    return true;
  });
  // 500 jiffies pass in this tick. Slots 50 and 250 give up the 1 s and 5 s timers; after jiffy
  // 256 Cascade refiles the 9 s timer with nothing left to wait, so it follows at once, while 11 s
  // stays in the second wheel's next slot.
  app.Step(10.0f);
  EXPECT_THAT(ran, ElementsAre("1s", "5s", "9s")) << "in the order they came due";
  EXPECT_EQ(repeats, 1) << "missed periods are not caught up";
  app.RunFor(0.9);
  EXPECT_EQ(repeats, 1);
  app.RunFor(0.2);
  EXPECT_EQ(repeats, 2) << "the next period counts from the run";
  EXPECT_THAT(ran, ElementsAre("1s", "5s", "9s", "11s"));
}

TEST_F(TimerManagerTest, DeletingInsideHandlers) {
  std::vector<std::string> ran;
  // Cancelled inside its own handler: never again, though it answers true.
  int self = 0;
  self = TimerManager::Add(0.1f, 0.1f, [&](int) {
    ran.push_back("self");
    // The running timer is still marked due, so Delete only flags it, and RunDue frees the entry
    // after the handler returns, whatever it answers.
    TimerManager::Delete(self);
    return true;
  });
  // The first of two due in the same tick cancels the second.
  int second = 0;
  TimerManager::Add(0.2f, [&](int) {
    ran.push_back("first");
    TimerManager::Delete(second);
  });
  // Filed in the same slot as the one before, so it is already in the due list when it is
  // cancelled; RunDue passes over it by its deleted flag.
  second = TimerManager::Add(0.2f, [&](int) { ran.push_back("second"); });
  app.Step(0.1f);
  app.Step(0.1f);
  app.RunFor(1.0);
  EXPECT_THAT(ran, ElementsAre("self", "first"));
  EXPECT_FALSE(TimerManager::IsExist(self));
  EXPECT_FALSE(TimerManager::IsExist(second));
}

TEST_F(TimerManagerTest, DeleteAllFromAHandlerCancelsTheRestOfTheTick) {
  std::vector<std::string> ran;
  TimerManager::Add(0.1f, [&](int) {
    ran.push_back("a");
    TimerManager::DeleteAll();
  });
  int b = TimerManager::Add(0.1f, [&](int) { ran.push_back("b"); });
  int later = TimerManager::Add(5.0f, [&](int) { ran.push_back("later"); });
  app.Step(0.1f);
  app.RunFor(6.0);
  EXPECT_THAT(ran, ElementsAre("a"));
  EXPECT_FALSE(TimerManager::IsExist(b));
  EXPECT_FALSE(TimerManager::IsExist(later));
  EXPECT_EQ(TimerManager::Add(0.0f, [](int) {}), 4) << "the wheel goes on after DeleteAll";
}

TEST_F(TimerManagerTest, TimerAddedByAHandlerWaitsForALaterFrame) {
  std::vector<int> frames;
  TimerManager::Add(0.02f, [&](int) {
    frames.push_back(engine::Time::frameCount());
    // Files into slot 5, the next to be emptied, but all five jiffies were counted before any
    // handler ran, so it waits for the next one.
    TimerManager::Add(0.0f, [&](int) { frames.push_back(engine::Time::frameCount()); });
  });
  app.Step(0.1f);
  ASSERT_EQ(frames.size(), 1u) << "five jiffies were counted, but the new timer is not run in this tick";
  app.Step(0.02f);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(TimerManagerTest, RunsAtTimeScaleZero) {
  engine::Time::SetTimeScale(0.0f);
  bool ran = false;
  TimerManager::Add(0.5f, [&](int) { ran = true; });
  app.RunFor(0.6);
  EXPECT_TRUE(ran);
}

TEST_F(TimerManagerTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  // Whatever is thrown, a std::exception or not.
  const struct {
    std::function<bool(int)> handler;
    std::string said;
  } cases[] = {{[](int) -> bool { throw std::runtime_error("boom"); }, "boom"},
               {[](int) -> bool { throw 1; }, "an exception of type int"}};
  engine::Log::SetConsoleEnabled(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    std::vector<std::string> lines;
    int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    bool otherRan = false;
    int failing = TimerManager::Add(0.1f, 0.1f, c.handler);
    // Filed behind the failing timer in the same slot, so it runs only if the walk of the due list
    // survives the throw.
    TimerManager::Add(0.1f, [&](int) { otherRan = true; });
    app.RunFor(0.5);
    engine::Log::RemoveListener(listener);
    EXPECT_TRUE(otherRan);
    EXPECT_FALSE(TimerManager::IsExist(failing)) << "a failing timer ends";
    // There is one line, though 0.5 s would hold several cycles: the contained failure counts as
    // answering false, so the timer is not refiled.
    EXPECT_THAT(lines, ElementsAre("Exception in timer " + std::to_string(failing) + ": " + c.said));
  }
  engine::Log::SetConsoleEnabled(true);
}

// Leaving the inner block destroys the first app together with its wheel and the timer still
// pending there; the second app has to call Init again.
TEST(TimerManagerRestart, ANewAppStartsANewWheel) {
  {
    engine::App app;
    TimerManager::Init();
    TimerManager::Add(1.0f, [](int) {});
    app.RunFor(0.5);
  }
  engine::App app;
  EXPECT_FALSE(TimerManager::inited());
  TimerManager::Init();
  EXPECT_EQ(TimerManager::Add(1.0f, [](int) {}), 1);
  EXPECT_EQ(TimerManager::now(), 0);
}

}  // namespace
