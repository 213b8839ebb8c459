/*
 * Checks the routine scheduler and the frame clock by stepping an App by hand, so frame numbers
 * and times are fixed in advance. Small coroutines append "what@frame" entries to a shared trace,
 * which the tests compare with the expected order and frames. Handles, the routine count and a
 * count of live locals show when a routine has ended and its frame is gone. Start runs the first
 * step itself, so entries made before the first suspension carry the frame number current at the
 * call; later ones need the App to step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_routineTrace;

void Mark(const std::string& what) { g_routineTrace.push_back(what + "@" + std::to_string(Time::frameCount())); }

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_routineTrace.clear();
    // Silences the console only: listeners still get the text, which the exception test relies on.
    Log::SetConsoleEnabled(false);
  }
  App app_;
};

struct Host : MonoBehaviour {};

// Leaves one entry before the first suspension and one per resumption, so Frames(2) started in
// frame 1 gives start@1, frame@2, frame@3 and ends in frame 3.
Routine Frames(int n) {
  Mark("start");
  for (int i = 0; i < n; ++i) {
    co_await NextFrame{};
    Mark("frame");
  }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameIsNeverThisFrame) {
  app_.Step();  // frame 1
  auto h = Routines::Start(Frames(2));
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"start@1"}));
  EXPECT_TRUE(Routines::IsRunning(h));
  app_.Step();
  app_.Step();
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"start@1", "frame@2", "frame@3"}));
  EXPECT_FALSE(Routines::IsRunning(h));
}

Routine Immediate() {
  Mark("only");
  co_return;
}

// The first step reaches co_return inside Start, so nothing is left to schedule: the handle comes
// back empty and the count stays at zero.
TEST_F(RoutineTest, RoutineEndingInItsFirstStepNeverJoinsTheList) {
  auto h = Routines::Start(Immediate());
  EXPECT_FALSE(h);
  EXPECT_EQ(Routines::Count(), 0);
}

Routine Seconds(float s, bool realtime) {
  if (realtime) {
    co_await WaitForSecondsRealtime{s};
  } else {
    co_await WaitForSeconds{s};
  }
  Mark("done");
}

TEST_F(RoutineTest, TimedWaitsResumeOnTheFrameNearestTheTarget) {
  // 1/60 s frames from frame 1: 0.1 s is the 6th frame on, scaled and real alike; 0.105 s is nearer the 6th
  // (0.1) than the 7th, 0.11 s nearer the 7th (0.1167).
  struct Case {
    bool realtime;
    float seconds;
    int frame;
  };
  // Half a frame is about 0.0083 s. In frame 7, with 0.1 s elapsed, 0.105 lacks 0.005 and resumes
  // there, while 0.11 lacks 0.01 and waits for frame 8. Zero seconds still costs one frame, hence
  // 2.
  for (Case c : {Case{false, 0.1f, 7}, Case{true, 0.1f, 7}, Case{false, 0.0f, 2}, Case{false, 0.105f, 7},
                 Case{true, 0.105f, 7}, Case{false, 0.11f, 8}, Case{true, 0.11f, 8}}) {
    SCOPED_TRACE(c.seconds);
    App app;
    g_routineTrace.clear();
    app.Step();  // frame 1
    Routines::Start(Seconds(c.seconds, c.realtime));
    app.RunFrames(10);
    ASSERT_EQ(g_routineTrace.size(), 1u);
    EXPECT_EQ(g_routineTrace[0], "done@" + std::to_string(c.frame));
  }
}

// A countdown as the game's timer bubbles run one: a one-second wait per second, noting the frame each ends on.
Routine CountSeconds(int seconds, bool realtime, std::shared_ptr<std::vector<int>> ends) {
  for (int i = 0; i < seconds; ++i) {
    if (realtime) {
      co_await WaitForSecondsRealtime{1};
    } else {
      co_await WaitForSeconds{1};
    }
    ends->push_back(Time::frameCount());
  }
}

// Float deltas of 1/50 s add up to just under a second in fifty frames, and a float clock a week on stands still
// (its step is 1/16 s): every second of an hour's countdown still ends on its own frame, the last one on the hour.
TEST(RoutineCountdownTest, EachSecondEndsOnItsFrameAtAnyFrameRateAndAfterAWeek) {
  constexpr double kWeek = 7 * 24 * 3600.0;
  struct Case {
    const char* name;
    int fps;
    double startAt;
    bool realtime;
  };
  const Case cases[] = {
      {"1/50 s", 50, 0, false},
      {"1/60 s", 60, 0, false},
      {"1/50 s, a week on", 50, kWeek, false},
      {"1/60 s, a week on", 60, kWeek, false},
      {"1/50 s, real time", 50, 0, true},
      {"1/60 s, real time a week on", 60, kWeek, true},
  };
  constexpr int kHour = 3600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App app;
    const float dt = 1.0f / static_cast<float>(c.fps);
    // A week of game time and of real time (real time moves while paused, with no frames).
    app.time().time = app.time().unscaledTime = c.startAt;
    app.SetPaused(true);
    app.Step(static_cast<float>(c.startAt));
    app.SetPaused(false);
    app.Step(dt);
    const int startFrame = Time::frameCount();
    auto ends = std::make_shared<std::vector<int>>();
    Routines::Start(CountSeconds(kHour, c.realtime, ends));
    // One frame beyond the hour, so a last second that ends a frame late is still recorded and
    // counted as off.
    app.RunFrames(kHour * c.fps + 1, dt);
    EXPECT_EQ(ends->size(), static_cast<size_t>(kHour)) << "seconds counted";
    int off = 0;
    // Second k must end k * fps frames after the start: at 50 fps the first at startFrame + 50,
    // the last at startFrame + 180000.
    for (size_t k = 1; k <= ends->size(); ++k)
      if ((*ends)[k - 1] != startFrame + static_cast<int>(k) * c.fps) ++off;
    EXPECT_EQ(off, 0) << "seconds ending off their frame";
    EXPECT_EQ(ends->empty() ? -1 : ends->back(), startFrame + kHour * c.fps) << "the end";
    // The step before the start, the hour and its spare frame: 1 + 180001 = 180002 at 50 fps. The
    // paused step is left out because it adds no scaled time.
    const int frames = kHour * c.fps + 2;
    EXPECT_NEAR(Time::time() - c.startAt, frames * static_cast<double>(dt), 1e-3) << "the clock keeps every frame";
  }
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroButRealtimeDoesNot) {
  // At scale 0 scaled time stands still, so a second of frames ends only the realtime wait. The
  // scaled one still has its full 0.1 s to go and ends within the later 0.2 s.
  Time::SetTimeScale(0);
  Routines::Start(Seconds(0.1f, false));
  Routines::Start(Seconds(0.1f, true));
  app_.RunFor(1.0);
  EXPECT_EQ(g_routineTrace.size(), 1u);
  Time::SetTimeScale(1);
  app_.RunFor(0.2);
  EXPECT_EQ(g_routineTrace.size(), 2u);
}

Routine Until(std::shared_ptr<bool> flag) {
  WaitUntil wait{[flag] { return *flag; }};
  co_await wait;
  Mark("until");
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenOncePerFrame) {
  auto flag = std::make_shared<bool>(true);
  Routines::Start(Until(flag));
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"until@0"}));  // held already: no suspension
  g_routineTrace.clear();
  *flag = false;
  // The flag is false now, so the routine suspends and three frames leave no entry; once the flag
  // is set it ends in frame 4.
  Routines::Start(Until(flag));
  app_.RunFrames(3);
  EXPECT_TRUE(g_routineTrace.empty());
  *flag = true;
  app_.Step();
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"until@4"}));
}

struct PhaseProbe : MonoBehaviour {
  void LateUpdate() override { Mark("late"); }
  void FixedUpdate() override { Mark("fixed"); }
};

Routine EndOfFrameThenFixed() {
  co_await WaitForEndOfFrame{};
  Mark("eof");
  co_await WaitForFixedUpdate{};
  Mark("after-fixed");
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateAndFixedWaitsForAFixedStep) {
  GameObject::Create("p")->AddComponent<PhaseProbe>();
  app_.Step(0.01f);  // frame 1: no fixed step yet (0.01 < 0.02)
  g_routineTrace.clear();
  // The end-of-frame wait ends in frame 2, after that frame's fixed step, so the fixed wait that
  // begins there cannot use it. Frame 3 has no fixed step, and the wait ends in frame 4, between
  // the component's FixedUpdate and its LateUpdate.
  Routines::Start(EndOfFrameThenFixed());
  app_.Step(0.01f);  // frame 2: 0.02 accumulated → one fixed step
  app_.Step(0.01f);  // frame 3: none
  app_.Step(0.01f);  // frame 4: one
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"fixed@2", "late@2", "eof@2", "late@3", "fixed@4", "after-fixed@4",
                                               "late@4"}));
}

Routine Child(std::string name, int frames) {
  Mark(name + ".begin");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  Mark(name + ".end");
}

Routine Parent() {
  Mark("parent.begin");
  co_await Child("child", 2);
  Mark("parent.after");
  co_await Child("quick", 0);
  Mark("parent.end");
}

TEST_F(RoutineTest, AwaitedChildStartsAtOnceAndParentResumesInThePhaseItEnds) {
  Routines::Start(Parent());
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"parent.begin@0", "child.begin@0"}));
  // The child's second resumption, in frame 2, ends it and the parent goes on in the same phase.
  // "quick" has no frames to wait for and never suspends, so the whole tail carries frame 2.
  app_.RunFrames(2);
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"parent.begin@0", "child.begin@0", "child.end@2", "parent.after@2",
                                               "quick.begin@2", "quick.end@2", "parent.end@2"}));
}

// As a local in a coroutine it shows what became of the frame: a leaked frame leaves the count
// above zero, one destroyed twice takes it below.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

Routine Forever(std::string name) {
  Counted local;
  for (;;) {
    co_await NextFrame{};
    Mark(name);
  }
}

Routine ParentForever() {
  Counted local;
  co_await Forever("nested");
}

TEST_F(RoutineTest, StopByHandleTagAndAllDestroysLocalsOnce) {
  auto a = Routines::Start(Forever("a"), {.tag = "board"});
  auto b = Routines::Start(Forever("b"), {.tag = "board"});
  auto c = Routines::Start(ParentForever());
  // One each for a and b, two for the parent and the child it awaits. StopTag removes the first
  // two; Stop(c) has to destroy both of the others.
  EXPECT_EQ(Counted::alive, 4);
  app_.Step();
  Routines::StopTag("board");
  EXPECT_FALSE(Routines::IsRunning(a));
  EXPECT_FALSE(Routines::IsRunning(b));
  EXPECT_EQ(Counted::alive, 2);
  Routines::Stop(a);  // stale handle: nothing
  Routines::Stop(c);
  EXPECT_EQ(Counted::alive, 0);
  auto d = Routines::Start(Forever("d"));
  Routines::StopAll();
  EXPECT_FALSE(Routines::IsRunning(d));
  EXPECT_EQ(Counted::alive, 0);
}

RoutineHandle g_self;
Routine StopsItself() {
  Counted local;
  // Suspends first because Start returns the handle only after the first step; without this,
  // g_self would be read before it is assigned.
  co_await NextFrame{};
  Mark("before");
  // Stopping the running routine does not destroy the frame under the executing code: it goes on
  // to the next co_await and ends there.
  Routines::Stop(g_self);
  Mark("goes on to its suspension");
  co_await NextFrame{};
  Mark("never");
}

TEST_F(RoutineTest, RunningRoutineStoppedEndsAtItsSuspension) {
  g_self = Routines::Start(StopsItself());
  app_.Step();
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"before@1", "goes on to its suspension@1"}));
  EXPECT_FALSE(Routines::IsRunning(g_self));
  EXPECT_EQ(Counted::alive, 0);
  app_.Step();
  EXPECT_EQ(g_routineTrace.size(), 2u);
}

Routine Owned(std::string name) {
  for (;;) {
    co_await NextFrame{};
    Mark(name);
  }
}

TEST_F(RoutineTest, ComponentRoutinesEndOnDeactivationAndDestroyButNotOnDisable) {
  auto* g = GameObject::Create("owner");
  auto* host = g->AddComponent<Host>();
  auto h = host->StartCoroutine(Owned("tick"));
  host->SetEnabled(false);
  app_.Step();
  EXPECT_EQ(g_routineTrace.size(), 1u);  // still running while only the component is disabled
  g->SetActive(false);
  EXPECT_FALSE(Routines::IsRunning(h));
  g->SetActive(true);
  app_.Step();
  EXPECT_EQ(g_routineTrace.size(), 1u);  // stays ended on reactivation

  // A new routine, as the first does not come back. It is never resumed, since the object is
  // marked before the next frame.
  h = host->StartCoroutine(Owned("tock"));
  Object::Destroy(g);  // marked: no further step even though the object is still alive this frame
  app_.Step();
  EXPECT_EQ(g_routineTrace.size(), 1u);
  EXPECT_FALSE(Routines::IsRunning(h));
}

TEST_F(RoutineTest, StartCoroutineOnAnInactiveObjectIsRefused) {
  auto* g = GameObject::Create("owner");
  auto* host = g->AddComponent<Host>();
  g->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(Owned("x")));
}

TEST_F(RoutineTest, TiedSchedulerRoutineEndsWithItsObject) {
  auto* g = GameObject::Create("tie");
  // Started with no owning component, so the tie alone links the routine to the object.
  auto h = Routines::Start(Owned("tied"), {.tie = g});
  app_.Step();
  Object::Destroy(g);
  app_.Step();
  EXPECT_FALSE(Routines::IsRunning(h));
  EXPECT_EQ(g_routineTrace.size(), 1u);
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("bad row");
}

TEST_F(RoutineTest, ExceptionLogsTheNameAndEndsOnlyThatRoutine) {
  std::vector<std::string> logged;
  int id = Log::AddListener([&](LogLevel, std::string_view t) { logged.emplace_back(t); });
  auto bad = Routines::Start(Throws(), {.name = "LoadBoard"});
  auto good = Routines::Start(Owned("good"));
  app_.Step();
  // The listener writes to a local vector, so it is removed before the ASSERT below can leave the
  // test early.
  Log::RemoveListener(id);
  EXPECT_FALSE(Routines::IsRunning(bad));
  EXPECT_TRUE(Routines::IsRunning(good));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("LoadBoard"), std::string::npos);
  EXPECT_NE(logged[0].find("bad row"), std::string::npos);
}

// Calls Start from inside its own first step, so the inner routine begins before the outer Start
// has returned.
Routine Starter() {
  Mark("outer");
  Routines::Start(Owned("late"));
  co_await NextFrame{};
}

TEST_F(RoutineTest, RoutineStartedDuringThePhaseWaitsForTheNext) {
  app_.Step();
  Routines::Start(Starter());
  app_.Step();  // the outer ends; the inner, started at frame 1, ticks first at frame 2
  EXPECT_EQ(g_routineTrace, (std::vector<std::string>{"outer@1", "late@2"}));
}

TEST(TimeTest, ManualClockStepsFloatDeltasAndCapsLongFrames) {
  App app;
  app.Step();
  EXPECT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  EXPECT_EQ(Time::frameCount(), 1);
  app.Step(2.0f);  // a long frame: scaled delta is capped, unscaled is not
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), static_cast<double>(1.0f / 60.0f) + 2.0);
  Time::SetTimeScale(0.5f);
  const double before = Time::time();
  app.Step(0.1f);
  EXPECT_EQ(Time::time() - before, static_cast<double>(0.1f * 0.5f)) << "times are double sums of float deltas";
  app.RunFor(1.0);
  // Two steps, the 0.1 s step and 60 frames of 1/60 s: RunFor counts unscaled time, so the scale
  // of 0.5 does not double the frames.
  EXPECT_EQ(Time::frameCount(), 2 + 1 + 60);
}

}  // namespace
