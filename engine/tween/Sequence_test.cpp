/*
 * Exercises sequences through the public handles: where parts are placed, when they start and end,
 * how loops, eases and kills act on the whole timeline, and which parts are refused. The fixture
 * owns the App that advances time, and its helpers make linear tweens on plain floats and note
 * when named parts start and finish. Most tests step in quarter-second frames, so the expected
 * times and values are exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // Refused parts and control calls on nested tweens log warnings, which some tests cause on
  // purpose.
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }
  // The tween keeps a reference to value, so the variable must outlive the frames that run it.
  Tween Linear(float& value, float to, float seconds) {
    return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to, seconds)
        .SetEase(Ease::Linear);
  }
  // Records when a part starts and completes, in scaled seconds.
  Tween Part(const std::string& name, float& value, float seconds) {
    return Linear(value, 1, seconds)
        .OnStart([this, name] { starts_[name] = Time::time(); })
        .OnComplete([this, name] { ends_[name] = Time::time(); });
  }
  // A quarter second has an exact binary form, so the frame times add up without rounding.
  void Run(double seconds) { app_.RunFor(seconds, 0.25f); }

  App app_;
  std::map<std::string, float> starts_, ends_;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceParts) {
  float a = 0, b = 0, c = 0, d = 0, e = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Part("a", a, 1))
      .Join(Part("b", b, 0.5f))   // with a
      .Append(Part("c", c, 1))    // after the longer of a and b
      .Insert(0.25f, Part("d", d, 0.5f))
      .AppendInterval(0.5f)
      .Join(Part("e", e, 0.25f))  // at the interval's start
      .PrependInterval(0.25f);    // everything a quarter later
  // Before the last call a runs 0 to 1, b 0 to 0.5, c 1 to 2, d 0.25 to 0.75, the interval 2 to
  // 2.5 and e 2 to 2.25. Shifting by 0.25 makes 2.75.
  EXPECT_FLOAT_EQ(s.Duration(), 2.75f);
  Run(3);
  EXPECT_THAT(starts_, ElementsAre(Pair("a", 0.25f), Pair("b", 0.25f), Pair("c", 1.25f), Pair("d", 0.5f),
                                   Pair("e", 2.25f)));
  EXPECT_THAT(ends_, ElementsAre(Pair("a", 1.25f), Pair("b", 0.75f), Pair("c", 2.25f), Pair("d", 1.0f),
                                 Pair("e", 2.5f)));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EachPartTakesItsStartValueWhenItsTurnComes) {
  GameObject* go = GameObject::Create("walker");
  Transform* t = go->transform();
  // The prepended move takes 0 to 0.5, the first x move 0.5 to 1.5 and the second 1.5 to 2.5. At 2
  // s the second is halfway from 1 to 3.
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(t, 3, 1).SetEase(Ease::Linear))
      .Prepend(Tweens::LocalMoveY(t, 2, 0.5f).SetEase(Ease::Linear));
  Run(1);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(t->localPosition().y, 2.0f);
  Run(1);
  EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);  // second half starts from 1, not 0
  Run(0.5);
  EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);
}

TEST_F(SequenceTest, OneLongFrameRunsThePartsInTimelineOrder) {
  GameObject* go = GameObject::Create("jumper");
  Transform* t = go->transform();
  std::vector<std::string> order;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(t, 1, 0.05f).OnComplete([&] { order.push_back("first"); }))
      .AppendCallback([&] { order.push_back("callback"); })
      .Append(Tweens::LocalMoveX(t, 5, 0.05f).OnStart([&] { order.push_back("second"); }))
      .SetUpdate(true);
  // One step of a second crosses the whole 0.1 s timeline. The callback and the second tween both
  // sit at 0.05, and the stable sort keeps them in the order added.
  app_.Step(1.0f);
  EXPECT_THAT(order, ElementsAre("first", "callback", "second"));
  EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);
}

TEST_F(SequenceTest, CallbacksFireOncePerLoopIncludingAtTimeZero) {
  float v = 0;
  std::vector<float> atZero, atHalf;
  Tweens::NewSequence()
      .Append(Linear(v, 1, 1))
      .InsertCallback(0, [&] { atZero.push_back(Time::time()); })
      .InsertCallback(0.5f, [&] { atHalf.push_back(Time::time()); })
      .SetLoops(2);
  Run(2.5);
  // The frame at 1.0 ends one loop and opens the next, where time 0 is crossed afresh.
  EXPECT_THAT(atZero, ElementsAre(0.25f, 1.0f));  // the second loop begins at 1.0
  EXPECT_THAT(atHalf, ElementsAre(0.5f, 1.5f));
}

TEST_F(SequenceTest, RestartLoopsRewindThePartsAndYoyoRunsThemBack) {
  float a = 0, b = 0;
  Tweens::NewSequence().Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f)).SetLoops(2);
  // The second loop is 0.25 s in: a is halfway again and b has not had its turn.
  Run(1.25);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f) << "rewound at the new loop, not left at its end";

  float c = 0;
  std::vector<float> seen;
  Tweens::NewSequence().Append(Linear(c, 1, 1)).SetLoops(2, LoopType::Yoyo).OnUpdate([&] { seen.push_back(c); });
  Run(2.25);
  // The second loop reads the timeline from its end, so 0.25 s into it the time is 0.75.
  EXPECT_THAT(seen, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f));
}

TEST_F(SequenceTest, TheSequencesEaseShapesTheWholeTimeline) {
  float a = 0, b = 0;
  Tweens::NewSequence().Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).SetEase(Ease::InQuad);
  Run(1);
  EXPECT_FLOAT_EQ(a, 0.5f);  // timeline at 2 × 0.5² = 0.5 s
  EXPECT_FLOAT_EQ(b, 0.0f);
  Run(0.5);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.125f);  // 2 × 0.75² = 1.125 s
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsPartsWhichObeyOnlyIt) {
  float a = 0;
  Tween part = Linear(a, 1, 1);
  Sequence s = Tweens::NewSequence().Append(part).SetId("seq");
  Run(0.5);
  EXPECT_TRUE(part.IsActive());
  part.Kill();  // ignored: the sequence drives it
  Run(0.25);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "parts are not top-level tweens";
  EXPECT_EQ(Tweens::KillById("seq"), 1);
  // The part reads as ended because its sequence has.
  EXPECT_FALSE(part.IsActive());
  Run(0.25);
  // A plain kill leaves the value where it was instead of jumping to the end.
  EXPECT_FLOAT_EQ(a, 0.75f);
}

TEST_F(SequenceTest, ADestroyedPartTargetIsSkippedAndTheRestGoesOn) {
  GameObject* doomed = GameObject::Create("doomed");
  float b = 0;
  bool done = false;
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveX(doomed->transform(), 5, 1))
      .Join(Linear(b, 1, 1))
      .OnComplete([&] { done = true; });
  Run(0.25);
  // Only the tween on this object drops out; b and the sequence's own completion must not depend
  // on it.
  Object::DestroyImmediate(doomed);
  Run(1);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, NestedSequencesAndPartsThatCannotJoin) {
  float a = 0, b = 0;
  Sequence inner = Tweens::NewSequence().Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f));
  Sequence outer = Tweens::NewSequence().AppendInterval(0.5f).Append(inner);
  // The interval's 0.5 s plus the inner sequence's 1 s.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  outer.Append(inner);  // already placed: ignored
  outer.Append(outer);  // itself: ignored
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  // The inner sequence is then at 0.75 s: a has finished and b is halfway through its 0.5 s.
  Run(1.25);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Run(0.25);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace
