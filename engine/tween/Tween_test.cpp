/*
 * Runs tweens through an App whose clock is stepped by hand and checks their values, callback
 * order and lifetime. Many cases step a linear 1 s tween by 0.25 s, because quarters add up
 * exactly in binary floating point and the expected value is then simply the fraction of time
 * passed. The fixture gives each test a new App and collects logged warnings and errors. Expected
 * times also follow the order of work in a frame: a tween made by a callback, or a routine waiting
 * for a tween, reacts one frame later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) problems_.emplace_back(text);
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture is destroyed.
    Log::RemoveListener(listener_);
    Log::SetConsoleEnabled(true);
  }
  // A linear float tween 0 → `to` over `seconds`, through `value`.
  Tween Linear(float& value, float to, float seconds) {
    // Both lambdas hold a reference, so the float must stay alive for as long as the tween can
    // still run. No target is given, so calls that select by target do not find these tweens.
    return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to, seconds)
        .SetEase(Ease::Linear);
  }

  // The remainder folds the difference into -180..180, so 359.9999 and 0 count as the same angle
  // although they differ by almost a full turn.
  static bool SameAngle(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 1e-3f; }

  App app_;
  int listener_ = 0;
  std::vector<std::string> problems_;
};

// The manual clock of a fresh app, stepped at 60 fps: the target is reached on the first frame whose clock
// reads the duration or more, and not a frame before.
TEST(TweenTiming, MoveReachesItsTargetOnTheFrameTheClockPassesItsDuration) {
  for (float duration : {0.2f, 0.5f, 1.0f / 60.0f, 0.25f}) {
    // A new app for each duration starts the clock at zero again, which the loop needs because it
    // compares the absolute time with the duration.
    App app;
    GameObject* go = GameObject::Create("mover");
    const Vector3 target{3, -2, 1};
    Tween t = Tweens::Move(go->transform(), target, duration);
    int frames = 0;
    while (Time::time() < duration) {
      EXPECT_NE(go->transform()->position(), target) << duration << " s, frame " << frames;
      ASSERT_TRUE(t.IsActive());
      app.Step();
      ++frames;
      // Bounds the loop, so a clock that stands still fails the test instead of hanging it.
      ASSERT_LT(frames, 100);
    }
    // Compared exactly: the last frame must land on the target itself, not on a rounded
    // interpolation near it.
    EXPECT_EQ(go->transform()->position().x, target.x) << duration;
    EXPECT_EQ(go->transform()->position().y, target.y) << duration;
    EXPECT_FALSE(t.IsActive()) << "auto-killed on completion";
    // At 60 steps a second, 0.2 s takes 12 frames, 0.5 s takes 30, 1/60 s takes 1 and 0.25 s takes
    // 15.
    EXPECT_EQ(frames, static_cast<int>(std::lround(duration * 60))) << duration;
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float v = 0;
  Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  app_.RunFor(0.5, 0.25f);
  // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
  EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheDelayEnds) {
  GameObject* go = GameObject::Create("late");
  std::vector<float> startedAt;
  Tweens::LocalMoveX(go->transform(), 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
    startedAt.push_back(Time::time());
  });
  app_.Step(0.25f);
  go->transform()->SetLocalPosition({4, 0, 0});  // moved during the delay
  app_.Step(0.25f);
  EXPECT_THAT(startedAt, ElementsAre(0.5f));
  // The second step ends the delay with no time left over, so the tween has started from 4 but has
  // not moved yet.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4.0f);
  app_.RunFor(0.5, 0.25f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 7.0f);  // halfway from 4, not from 0
}

TEST_F(TweenTest, ATweenMadeDuringTheTweenPhaseStartsInTheNextOne) {
  float a = 0, b = 0;
  Linear(a, 1, 0.25f).OnComplete([&] { Linear(b, 1, 0.5f); });
  app_.Step(0.25f);  // a completes and makes b
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  // Now b gets its first 0.25 s of 0.5 s. Had it joined the pass that created it, it would be
  // further along.
  app_.Step(0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdateWithCallbacksInOrder) {
  float v = 0;
  std::vector<std::string> calls;
  Linear(v, 5, 0)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&] { calls.push_back("update"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  // Creating a tween runs none of its callbacks, not even when it has no length; they wait for the
  // first update.
  EXPECT_TRUE(calls.empty());
  app_.Step();
  EXPECT_FLOAT_EQ(v, 5.0f);
  EXPECT_THAT(calls, ElementsAre("start", "update", "step", "complete", "kill"));
}

// Each list is one step longer than the tween, so the last entry checks that the final value
// holds. Restart shows 0 after the fourth step because a loop's end already counts as the next
// loop's start; only the final loop stops at 1. Yoyo ends at 0 after an even number of loops and
// at 1 after an odd one.
struct LoopCase {
  int loops;
  LoopType type;
  std::vector<float> expected;  // value after each 0.25 s step of a 1 s tween 0 → 1
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  const LoopCase cases[] = {
      {2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
      {3, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {2, LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f}},
  };
  for (const auto& c : cases) {
    float v = 0;
    int steps = 0, completes = 0;
    Tween t = Linear(v, 1, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    std::vector<float> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      app_.Step(0.25f);
      seen.push_back(v);
    }
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], c.expected[i], 1e-6f) << "loops " << c.loops << " type " << static_cast<int>(c.type)
                                                 << " step " << i;
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    // The callbacks refer to variables of this iteration, so the tween must have ended before the
    // next case begins.
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, InfiniteYoyoKeepsGoingAndOneLongFrameCrossesSeveralLoops) {
  float v = 0;
  int steps = 0;
  Tween t = Linear(v, 1, 1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  for (int i = 0; i < 41; ++i) app_.Step(0.25f);  // 10.25 s: loop 10 runs forwards
  EXPECT_NEAR(v, 0.25f, 1e-5f);
  EXPECT_EQ(steps, 10);
  app_.Step(1.0f / 3.0f);  // the longest frame
  EXPECT_TRUE(t.IsActive());
  float unscaledStep = 2.5f;
  t.SetUpdate(true);
  app_.Step(unscaledStep);  // unscaled time is not capped
  // The clock of the tween stood at 10.583 s; adding 2.5 s gives 13.083 s, so this one frame runs
  // the loop callback three times.
  EXPECT_EQ(steps, 13);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int killed = 0, completed = 0;
  Tweens::LocalMoveX(a->transform(), 10, 1).SetEase(Ease::Linear).OnKill([&] { ++killed; });
  Tweens::ScaleY(a->transform(), 3, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Tween other = Tweens::LocalMoveX(b->transform(), 10, 1).SetEase(Ease::Linear);
  app_.RunFor(0.5, 0.25f);
  EXPECT_TRUE(Tweens::IsTweening(a->transform()));
  // Both tweens on a count here, though only the first has a kill callback, which is why killed is
  // 1 below.
  EXPECT_EQ(Tweens::Kill(a->transform()), 2);
  EXPECT_FALSE(Tweens::IsTweening(a->transform()));
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(completed, 0);
  app_.Step(0.25f);
  // The tween on a stays where it was killed, halfway to 10, while the one on b goes on to three
  // quarters.
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 5.0f);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 7.5f);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(Tweens::Kill(a->transform()), 0);
  EXPECT_EQ(Tweens::Kill(nullptr), 0) << "no target is not everybody";
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
  GameObject* a = GameObject::Create("a");
  std::vector<std::string> calls;
  Tweens::Scale(a->transform(), 2.0f, 1).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
    calls.push_back("kill");
  });
  app_.Step(0.25f);
  EXPECT_EQ(Tweens::Kill(a->transform(), true), 1);
  EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
  // Completing already ends the tween through auto-kill, so the kill that follows must not run the
  // callback a second time.
  EXPECT_THAT(calls, ElementsAre("complete", "kill"));
}

TEST_F(TweenTest, KillByIdAndKillAll) {
  float x = 0, y = 0, z = 0;
  Linear(x, 1, 1).SetId("bar");
  Linear(y, 1, 1).SetId(7);
  Linear(z, 1, 1);
  app_.Step(0.25f);
  EXPECT_EQ(Tweens::KillById("bar"), 1);
  EXPECT_EQ(Tweens::KillById(7), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  // Only z is left, and completing it sets its end value at once, without a step. The two killed
  // by id keep the 0.25 they had reached.
  EXPECT_EQ(Tweens::KillAll(true), 1);
  EXPECT_FLOAT_EQ(z, 1.0f);
  app_.Step(0.25f);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.25f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenUntouched) {
  GameObject* go = GameObject::Create("doomed");
  Transform* tr = go->transform();
  bool completed = false, killed = false;
  Tween t = Tweens::Move(tr, {5, 5, 5}, 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  app_.Step(0.25f);
  Object::Destroy(go);
  app_.Step(0.25f);  // still alive during this frame's tween phase
  EXPECT_TRUE(t.IsActive());
  app_.Step(0.25f);  // the target is gone: the tween ends without touching it
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(killed);
  // Losing the target counts as a kill and not as a completion, so only the kill callback runs.
  EXPECT_FALSE(completed);

  // Destroyed at once from inside its own update callback: nothing touches it afterwards.
  GameObject* other = GameObject::Create("burnt");
  // Three loops of 1 s leave plenty of time, so within these two steps the tween can end only
  // because its target is gone.
  Tween u = Tweens::Scale(other->transform(), 2.0f, 1).SetLoops(3);
  u.OnUpdate([other] { Object::DestroyImmediate(other); });
  app_.Step(0.25f);
  app_.Step(0.25f);
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleAndTimeScalesChangeMidRun) {
  float scaled = 0, unscaled = 0, fast = 0;
  Linear(scaled, 1, 1);
  Linear(unscaled, 1, 1).SetUpdate(true);
  Tween f = Linear(fast, 1, 1);
  app_.Step(0.25f);
  f.SetTimeScale(2);
  Time::SetTimeScale(0);
  // With time scale 0 the scaled tweens get no time, whatever their own scale, and only the
  // unscaled one moves from 0.25 to 0.5.
  app_.Step(0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  EXPECT_FLOAT_EQ(fast, 0.25f);
  Time::SetTimeScale(1);
  app_.Step(0.25f);
  // The step counts double for this tween: 0.25 + 2 * 0.25 = 0.75.
  EXPECT_FLOAT_EQ(fast, 0.75f);
}

TEST_F(TweenTest, PauseAndPlay) {
  float v = 0;
  Tween t = Linear(v, 1, 1);
  app_.Step(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  app_.Step(0.25f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  t.Play();
  app_.Step(0.25f);
  // The paused step is not made up for: the tween goes on from 0.25 and reaches 0.5.
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(Tweens::Pause(&v), 0) << "no target was given";
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAtOnceAndRelativeAddsToTheStart) {
  GameObject* go = GameObject::Create("from");
  go->transform()->SetLocalPosition({1, 1, 0});
  Tweens::LocalMove(go->transform(), {5, 1, 0}, 1).SetEase(Ease::Linear).From();
  // Checked before any step, because From itself places the object at the given value. The tween
  // then runs back to the position it had, passing 3 halfway from 5 to 1.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5.0f);
  app_.RunFor(0.5, 0.25f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 3.0f);
  app_.RunFor(0.5, 0.25f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);

  Tweens::LocalMoveY(go->transform(), 2, 1).SetRelative().SetEase(Ease::Linear);
  app_.RunFor(1, 0.25f);
  // The given 2 is a distance here: y starts at 1 and ends at 3.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 3.0f);
}

TEST_F(TweenTest, RotationBeyond360TurnsFullyAndFastTakesTheShortWay) {
  GameObject* go = GameObject::Create("spinner");
  Tweens::LocalRotate(go->transform(), {0, 0, 360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  app_.RunFor(0.5, 0.25f);
  // The change of 360 is kept as a full turn, so half the time shows 180; reduced to the shortest
  // way it would not move at all.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 180.0f, 1e-3f);
  app_.Step(0.25f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 270.0f, 1e-3f);
  app_.Step(0.25f);
  EXPECT_EQ(go->transform()->localRotation(), Quaternion::identity());

  go->transform()->SetLocalEulerAngles({0, 0, 350});
  // From 350 to 30 the plain difference is -320, which Fast turns into +40. A quarter of that
  // reaches 360, the same angle as 0.
  Tweens::LocalRotate(go->transform(), {0, 0, 30}, 1).SetEase(Ease::Linear);
  app_.Step(0.25f);
  EXPECT_TRUE(SameAngle(go->transform()->localEulerAngles().z, 0)) << "a quarter of +40 degrees";
  app_.RunFor(0.75, 0.25f);
  EXPECT_TRUE(SameAngle(go->transform()->localEulerAngles().z, 30));
}

TEST_F(TweenTest, PunchesAndShakesSwingAndEndExactlyAtTheStart) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    Tween (*make)(Transform*);
    Vector3 (*read)(const Transform*);
  };
  const Case cases[] = {
      {"punch scale", [](Transform* t) { return Tweens::PunchScale(t, {0.2f, 0.2f, 0}, 0.3f, 10, 1); },
       [](const Transform* t) { return t->localScale(); }},
      {"shake scale", [](Transform* t) { return Tweens::ShakeScale(t, 0.5f, {0.3f, 0.3f, 0}); },
       [](const Transform* t) { return t->localScale(); }},
      {"punch position", [](Transform* t) { return Tweens::PunchPosition(t, {0, 30, 0}, 0.4f, 5, 0.5f); },
       [](const Transform* t) { return t->localPosition(); }},
      {"shake position", [](Transform* t) { return Tweens::ShakePosition(t, 0.4f, {10, 10, 0}, 20, 90, false); },
       [](const Transform* t) { return t->localPosition(); }},
  };
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    // Neither position nor scale is left at its default, so a tween that returned to 0 or 1
    // instead of its start would be noticed.
    go->transform()->SetLocalPosition({7, 8, 0});
    go->transform()->SetLocalScale({1.5f, 1.5f, 1});
    const Vector3 start = c.read(go->transform());
    Tween t = c.make(go->transform());
    bool moved = false;
    while (t.IsActive()) {
      app_.Step();
      // Without this, a tween that did nothing at all would pass the checks on the end value.
      moved = moved || !(c.read(go->transform()) == start);
    }
    EXPECT_TRUE(moved) << c.name;
    const Vector3 end = c.read(go->transform());
    EXPECT_EQ(end.x, start.x) << c.name;
    EXPECT_EQ(end.y, start.y) << c.name;
    EXPECT_EQ(end.z, start.z) << c.name;
  }
}

TEST_F(TweenTest, PunchOvershootsToTheOtherSideOnlyWithElasticity) {
  for (float elasticity : {0.0f, 1.0f}) {
    GameObject* go = GameObject::Create("punch");
    float lowest = 1;
    Tween t = Tweens::PunchScale(go->transform(), {0.5f, 0.5f, 0.5f}, 0.5f, 10, elasticity).SetEase(Ease::Linear);
    while (t.IsActive()) {
      app_.Step();
      lowest = std::min(lowest, go->transform()->localScale().x);
    }
    // Without elasticity the scale may only swing between 1 and the punched size, give or take
    // rounding; with full elasticity it must dip clearly below 1.
    if (elasticity == 0)
      EXPECT_GE(lowest, 1.0f - 1e-6f);
    else
      EXPECT_LT(lowest, 0.9f);
  }
}

TEST_F(TweenTest, ExceptionsAreContained) {
  float a = 0, b = 0;
  int updates = 0;
  Linear(a, 1, 1).OnUpdate([&] {
    ++updates;
    throw std::runtime_error("bad callback");
  });
  Tween broken = Tweens::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 1);
  // Made after the failing tween, so it shows that the rest of the list is still updated in the
  // same frame.
  Linear(b, 1, 1);
  app_.Step(0.25f);
  app_.Step(0.25f);
  EXPECT_EQ(updates, 2) << "a throwing callback does not stop its tween";
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FALSE(broken.IsActive()) << "a throwing setter ends its tween";
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_THAT(problems_, ::testing::Contains(::testing::HasSubstr("bad setter")));
}

TEST_F(TweenTest, CallbacksMayKillAndReplaceTheirOwnTween) {
  float v = 0;
  Tween t = Linear(v, 1, 1);
  int later = 0;
  t.OnUpdate([t, &later]() mutable {
    // Replaces the very slot that is running. This works because Call runs a copy, so the captured
    // handle outlives the replacement and can be used for Kill on the next line.
    t.OnUpdate([&later] { ++later; });
    t.Kill();
  });
  app_.Step(0.25f);
  app_.Step(0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(later, 0);
}

TEST_F(TweenTest, DelayedCallAndRoutinesWaitingForATween) {
  std::vector<float> calls;
  Tweens::DelayedCall(0.5f, [&] { calls.push_back(Time::time()); });
  float v = 0;
  Tween t = Linear(v, 1, 0.75f);
  // The -1 tells a routine that never resumed from one that did.
  auto flag = std::make_shared<float>(-1);
  struct Local {
    // Parameters are copied into the coroutine frame, so the handle and the pointer stay valid
    // while the routine is suspended.
    static Routine Wait(Tween tween, std::shared_ptr<float> out) {
      auto done = tween.WaitForCompletion();
      co_await done;
      *out = Time::time();
    }
  };
  Routines::Start(Local::Wait(t, flag));
  app_.RunFor(1.0, 0.25f);
  EXPECT_THAT(calls, ElementsAre(0.5f));
  // The tween completes in the tween phase at 0.75 s; the routine sees it in the next routine phase.
  EXPECT_FLOAT_EQ(*flag, 1.0f);
}

}  // namespace
