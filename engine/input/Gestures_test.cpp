/*
 * Scripts pointer input, steps an App frame by frame and checks the finger events, deltas, pinch
 * ratios and raw touches that come out. Input takes effect when a frame is stepped, so the tests
 * follow the order script, Step, check. The fixture's listeners append short strings to one shared
 * log, and Take hands that log over and empties it, so a comparison covers what happened since the
 * previous Take. The closing maths tests need no event log and do without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/FingerFilter.h"
#include "engine/input/Gestures.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestUtil.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class GesturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Update events stay out of the log: they fire in each frame a finger is held and would swamp
    // the expected lists.
    Gestures::OnFingerDown([this](Finger& f) { events_.push_back("down " + std::to_string(f.index)); });
    Gestures::OnFingerUp([this](Finger& f) { events_.push_back("up " + std::to_string(f.index)); });
    Gestures::OnFingerTap([this](Finger& f) {
      // The number after the x is the tap count, so "tap 0x2" is finger 0's second tap in a row.
      events_.push_back("tap " + std::to_string(f.index) + "x" + std::to_string(f.tapCount));
    });
    Gestures::OnFingerSwipe([this](Finger& f) { events_.push_back("swipe " + std::to_string(f.index)); });
    Gestures::OnFingerOld([this](Finger& f) { events_.push_back("old " + std::to_string(f.index)); });
  }
  // Holds touch `id` at `from` for `seconds`, moving it evenly to `to`, then lifts it.
  void Stroke(long long id, Vector2 from, Vector2 to, float seconds) {
    ScriptedInput::Press(id, from);
    app_.Step();
    // Assumes 60 frames a second. Rounding keeps a product just below a whole number from losing a
    // frame: 0.15 s gives 9 moves, 11 frames with press and release. Zero seconds skips the loop,
    // and with it the division by zero.
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 1; i <= frames; ++i) {
      ScriptedInput::Move(id, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      app_.Step();
    }
    // The release needs its own frame, in which the up event and the tap or swipe are reported.
    ScriptedInput::Release(id);
    app_.Step();
  }
  std::vector<std::string> Take() { return std::exchange(events_, {}); }

  App app_;
  std::vector<std::string> events_;
};

TEST_F(GesturesTest, ATapIsAQuickReleaseWithinTwentyPixels) {
  struct Case {
    float seconds;
    float pixels;
    std::vector<std::string> expected;
  };
  // Finger age and distance decide together. At 0.15 s and exactly 20 pixels it is still a tap; 25
  // pixels makes a swipe. After 0.5 s the finger is old, so neither follows, not even over 60
  // pixels.
  const Case cases[] = {
      {0.1f, 0, {"down 0", "up 0", "tap 0x1"}},
      {0.15f, 20, {"down 0", "up 0", "tap 0x1"}},
      {0.1f, 25, {"down 0", "up 0", "swipe 0"}},
      {0.5f, 0, {"down 0", "old 0", "up 0"}},
      {0.5f, 60, {"down 0", "old 0", "up 0"}},
  };
  for (const auto& c : cases) {
    Stroke(1, {500, 500}, {500 + c.pixels, 500}, c.seconds);
    EXPECT_EQ(Take(), c.expected) << c.seconds << " s, " << c.pixels << " px";
    app_.RunFor(0.5);  // apart from the next stroke: no double tap
  }
}

TEST_F(GesturesTest, QuickTapsInARowCountUp) {
  // The taps are a few frames apart at one spot, so the count runs on, where the half-second pause
  // in the table above starts it again at 1.
  for (int i = 0; i < 3; ++i) {
    Stroke(1, {100, 100}, {100, 100}, 0.05f);
    app_.Step();
  }
  EXPECT_THAT(Take(), ElementsAre("down 0", "up 0", "tap 0x1", "down 0", "up 0", "tap 0x2", "down 0", "up 0",
                                  "tap 0x3"));
}

TEST_F(GesturesTest, ALongPressGrowsOldOnceAndIsNoTap) {
  float ageAtRelease = 0;
  int oldAt = 0, frame = 0;
  // Reads the age in the release frame, which adds nothing to it: frame 61 is the last one held
  // and has age 60/60 = 1 s.
  Gestures::OnFingerUp([&](Finger& f) { ageAtRelease = f.age; });
  Gestures::OnFingerOld([&](Finger& f) {
    oldAt = frame;
    EXPECT_GT(f.age, Gestures::tapThreshold());
  });
  ScriptedInput::Press(1, {300, 300});
  for (frame = 1; frame <= 61; ++frame) app_.Step();
  ScriptedInput::Release(1);
  app_.Step();
  EXPECT_THAT(Take(), ElementsAre("down 0", "old 0", "up 0"));
  // The down frame has age 0, so frame n has age (n - 1)/60. Frame 13 sits at the 0.2 s threshold,
  // which is not enough, and frame 14 is the first above it.
  EXPECT_EQ(oldAt, 14) << "first frame with age above 0.2 s";
  EXPECT_NEAR(ageAtRelease, 1.0f, 1e-4f);
}

TEST_F(GesturesTest, DragMovesTheFingerAndItsScreenDelta) {
  std::vector<Vector2> deltas;
  Gestures::OnFingerUpdate([&](Finger& f) { deltas.push_back(f.screenDelta()); });
  ScriptedInput::Press(7, {100, 100});
  app_.Step();
  ScriptedInput::Move(7, {110, 104});
  app_.Step();
  auto fingers = Gestures::GetFingers();
  ASSERT_EQ(fingers.size(), 1u);
  // Touch 7 went from (100, 100) to (110, 104) in this frame, hence the delta (10, 4); the last
  // centre is still the press position.
  EXPECT_EQ(Gestures::GetScreenDelta(fingers), Vector2(10, 4));
  EXPECT_EQ(Gestures::GetScreenCenter(fingers), Vector2(110, 104));
  EXPECT_EQ(Gestures::GetLastScreenCenter(fingers), Vector2(100, 100));
  EXPECT_EQ(fingers[0]->startScreenPosition, Vector2(100, 100));
  EXPECT_EQ(Gestures::pointerPosition(), Vector2(110, 104));
  // Takes the whole stroke to about 50 pixels from its start, past the swipe threshold; the first
  // move alone, about 11 pixels, would have ended in a tap.
  ScriptedInput::Move(7, {150, 104});
  app_.Step();
  ScriptedInput::Release(7);
  app_.Step();
  // Updates run in the down frame and the release frame too, both without movement, so two moves
  // give four entries.
  EXPECT_THAT(deltas, ElementsAre(Vector2(0, 0), Vector2(10, 4), Vector2(40, 0), Vector2(0, 0)));
  EXPECT_THAT(Take(), ElementsAre("down 0", "up 0", "swipe 0"));
  EXPECT_TRUE(Gestures::fingers().size() == 1 && Gestures::fingers()[0]->up()) << "kept for the frame of release";
  app_.Step();
  EXPECT_TRUE(Gestures::fingers().empty());
}

TEST_F(GesturesTest, PinchRatioIsTheLastOverTheCurrentSpread) {
  ScriptedInput::Press(1, {400, 500});
  ScriptedInput::Press(2, {600, 500});
  app_.Step();
  EXPECT_THAT(Take(), ElementsAre("down 0", "down 1"));
  ScriptedInput::Move(1, {350, 500});
  ScriptedInput::Move(2, {650, 500});
  app_.Step();
  auto fingers = Gestures::GetFingers();
  // The fingers were 200 pixels apart and are now 300. Mean distances from the centre, 100 and
  // 150, give the same 2/3, and the scale is its inverse.
  EXPECT_FLOAT_EQ(Gestures::GetPinchRatio(fingers), 200.0f / 300.0f);
  EXPECT_FLOAT_EQ(Gestures::GetPinchScale(fingers), 1.5f);
  // The movements of -50 and +50 cancel out, so a symmetric pinch does not pan.
  EXPECT_EQ(Gestures::GetScreenDelta(fingers), Vector2(0, 0));
  ASSERT_EQ(RawTouches::count(), 2);
  EXPECT_EQ(RawTouches::Get(0).deltaPosition, Vector2(-50, 0));
  EXPECT_EQ(RawTouches::Get(1).deltaPosition, Vector2(50, 0));
  // Two fingers are down but exactly one is asked for, so the list is empty and the ratio falls
  // back to 1.
  EXPECT_FLOAT_EQ(Gestures::GetPinchRatio(Gestures::GetFingers(false, false, 1)), 1.0f) << "needs two fingers";
}

TEST_F(GesturesTest, DesktopModifierDragAndWheelPinch) {
  ScriptedInput::SetScreenSize({1000, 800});
  ScriptedInput::SetPinchModifier(true);
  ScriptedInput::MouseMove({600, 400});
  ScriptedInput::MouseButton(true);
  app_.Step();
  ASSERT_EQ(Gestures::fingers().size(), 2u);
  // The centre is (500, 400), so a mouse 100 pixels to its right puts the second finger 100 pixels
  // to its left.
  EXPECT_EQ(Gestures::fingers()[1]->screenPosition, Vector2(400, 400)) << "mirrored about the centre";
  ScriptedInput::MouseMove({700, 400});
  app_.Step();
  // The distance from the centre doubles from 100 to 200, so last over current is 0.5, while the
  // mirrored touch moves 100 pixels left.
  EXPECT_FLOAT_EQ(Gestures::GetPinchRatio(Gestures::GetFingers()), 0.5f);
  ASSERT_EQ(RawTouches::count(), 2);
  EXPECT_EQ(RawTouches::Get(1).deltaPosition, Vector2(-100, 0));
  ScriptedInput::MouseButton(false);
  ScriptedInput::SetPinchModifier(false);
  // The first frame still holds the released fingers; the second is free of them.
  app_.RunFrames(2);
  EXPECT_EQ(RawTouches::count(), 0);

  ScriptedInput::Wheel(1);
  app_.Step();
  EXPECT_TRUE(Gestures::fingers().empty()) << "the wheel makes no fingers";
  // No fingers are passed, so the ratio is the wheel's share alone: one step up at the default
  // sensitivity gives 1 - 0.1.
  EXPECT_FLOAT_EQ(Gestures::GetPinchRatio({}), 0.9f);
  ASSERT_EQ(RawTouches::count(), 2);
  RawTouch a = RawTouches::Get(0), b = RawTouches::Get(1);
  // Position minus delta is where a touch was in the last frame, so this rebuilds the spread
  // before the wheel step.
  float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  EXPECT_FLOAT_EQ(Vector2::Distance(a.position, b.position) - before, Gestures::kWheelPinchPixels);
  app_.Step();
  EXPECT_EQ(RawTouches::count(), 0);
  EXPECT_FLOAT_EQ(Gestures::GetPinchRatio({}), 1.0f);
}

TEST_F(GesturesTest, FingersStartedOverTheUiAreFilteredOut) {
  Gestures::SetOverGuiTest([](Vector2 p) { return p.y > 900; });
  FingerFilter use;  // leaves out fingers that started over the UI
  ScriptedInput::Press(1, {100, 950});
  ScriptedInput::Press(2, {100, 100});
  app_.Step();
  // Whether a finger started over the UI is settled at the press, so leaving the area does not let
  // it through the filter.
  ScriptedInput::Move(1, {100, 100});  // moving off the UI changes nothing
  app_.Step();
  auto fingers = use.GetFingers();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0]->index, 1);
  EXPECT_EQ(Gestures::GetFingers().size(), 2u);
  EXPECT_EQ(RawTouches::count(), 2) << "raw touches keep them";
  // The count is checked after filtering: one finger of the two remains, so asking for two gives
  // none.
  use.requiredFingerCount = 2;
  EXPECT_TRUE(use.GetFingers().empty());
}

// By default a finger started over the UI is one the UI's own hit test finds under it.
TEST_F(GesturesTest, StartedOverTheUiAsksTheUisHitTest) {
  Screen::SetResolution(1080, 1920);
  Canvas* canvas = test::MakeCanvas();
  test::MakeImage("Button", canvas->transform(), {0, 0}, {200, 100});
  // The middle of the 1080 by 1920 screen, where the button lies.
  ScriptedInput::Press(1, {540, 960});
  app_.Step();
  EXPECT_FALSE(Gestures::fingers()[0]->startedOverGui) << "no event system: nothing blocks";
  ScriptedInput::Release(1);
  // One frame to report the release and one to drop the finger, so the next press starts again at
  // index 0.
  app_.RunFrames(2);
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  ScriptedInput::Press(1, {540, 960});
  ScriptedInput::Press(2, {100, 100});
  app_.Step();
  EXPECT_TRUE(Gestures::fingers()[0]->startedOverGui);
  EXPECT_FALSE(Gestures::fingers()[1]->startedOverGui);
}

TEST_F(GesturesTest, ManualFiltersIndexesAndTouchesBetweenFrames) {
  ScriptedInput::Press(10, {1, 1});
  ScriptedInput::Press(20, {2, 2});
  app_.Step();
  FingerFilter manual;
  // A filter with fingers added by hand returns just those; this one holds touch 20, which has
  // index 1.
  manual.AddFinger(Gestures::fingers()[1]);
  ScriptedInput::Release(10);
  app_.Step();
  ASSERT_EQ(manual.GetFingers(true).size(), 1u);
  EXPECT_EQ(manual.GetFingers(true)[0]->screenPosition, Vector2(2, 2));
  ScriptedInput::Press(30, {3, 3});  // takes the free index 0 next frame
  app_.Step();
  app_.Step();
  ASSERT_EQ(Gestures::fingers().size(), 2u);
  EXPECT_EQ(Gestures::fingers()[0]->index, 0);
  EXPECT_EQ(Gestures::fingers()[0]->screenPosition, Vector2(3, 3));
  // The new finger at index 0 does not enter the manual filter, which still follows touch 20.
  EXPECT_EQ(manual.GetFingers().size(), 1u);
  manual.RemoveAllFingers();
  EXPECT_TRUE(manual.GetFingers().empty());
  // Discards the events so far, so the next check sees just touch 40. It gets index 2, as touches
  // 30 and 20 still hold 0 and 1.
  Take();

  // Pressed and lifted between two frames: still one frame down, then up.
  ScriptedInput::Press(40, {5, 5});
  ScriptedInput::Release(40);
  app_.Step();
  app_.Step();
  EXPECT_THAT(Take(), ElementsAre("down 2", "up 2", "tap 2x1"));
}

TEST_F(GesturesTest, ListenersDieWithTheirOwnerAndTheirExceptionsAreContained) {
  // The throwing listener gets logged, which would clutter the test output; the console is
  // switched back on at the end.
  Log::SetConsoleEnabled(false);
  GameObject* owner = GameObject::Create("board");
  int calls = 0;
  Gestures::OnFingerDown([&](Finger&) { ++calls; }, owner);
  int throwing = Gestures::OnFingerDown([](Finger&) { throw std::runtime_error("bad handler"); });
  Stroke(1, {1, 1}, {1, 1}, 0.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(Take(), ElementsAre("down 0", "up 0", "tap 0x1")) << "later listeners still run";
  Object::Destroy(owner);
  Gestures::RemoveListener(throwing);
  app_.Step();
  Stroke(1, {1, 1}, {1, 1}, 0.05f);
  // Still 1: the second stroke's down no longer reaches the listener whose owner was destroyed.
  EXPECT_EQ(calls, 1);
  Log::SetConsoleEnabled(true);
}

TEST_F(GesturesTest, SwitchedOffThereAreNoFingers) {
  Gestures::SetEnabled(false);
  ScriptedInput::Press(1, {1, 1});
  app_.Step();
  EXPECT_TRUE(Gestures::fingers().empty());
  EXPECT_EQ(RawTouches::count(), 1);
  // The touch pressed while the facility was off is still held, so the next frame takes it for a
  // new finger and reports its down.
  Gestures::SetEnabled(true);
  app_.Step();
  EXPECT_THAT(Take(), ElementsAre("down 0"));
}

// The window's event pump writes the input feed; the gestures read it without further wiring.
TEST_F(GesturesTest, TheWindowsPointerFeedDrivesFingers) {
  using K = PointerSample::Kind;
  Screen::SetResolution(800, 600);
  InputFeed::PushPointer(K::Down, 0, {100, 100});
  app_.Step();
  InputFeed::PushPointer(K::Move, 0, {130, 100});
  app_.Step();
  ASSERT_EQ(Gestures::fingers().size(), 1u);
  EXPECT_EQ(Gestures::fingers()[0]->screenDelta(), Vector2(30, 0));
  InputFeed::PushPointer(K::Up, 0, {130, 100});
  InputFeed::PushPointer(K::Down, 3, {10, 10});  // a touch: the mouse gives way
  InputFeed::PushPointer(K::Up, 3, {10, 10});     // and lifts within the same frame
  app_.Step();
  // The touch counts as pressed in the first frame and lifts in the second. Within the first, down
  // listeners run before up listeners, which puts "down 1" ahead of "up 0".
  app_.Step();
  // The mouse finger keeps index 0 in the frame it lifts, so the touch takes 1.
  EXPECT_THAT(Take(), ElementsAre("down 0", "down 1", "up 0", "swipe 0", "up 1", "tap 1x1"));

  InputFeed::PushKey(0x400000E0, true);  // left Ctrl held: the mouse drag pinches about the centre
  InputFeed::PushPointer(K::Down, 0, {500, 300});
  app_.Step();
  ASSERT_EQ(Gestures::fingers().size(), 2u);
  // The centre of the 800 by 600 screen is (400, 300), so x = 500 mirrors to 300.
  EXPECT_EQ(Gestures::fingers()[1]->screenPosition, Vector2(300, 300));
  InputFeed::PushPointer(K::Up, 0, {500, 300});
  InputFeed::PushKey(0x400000E0, false);
  InputFeed::PushPointer(K::Scroll, 0, {500, 300}, {0, 2});
  app_.Step();
  EXPECT_FLOAT_EQ(Gestures::wheel(), 2.0f);
}

TEST(GestureMaths, DampenFactor) {
  EXPECT_FLOAT_EQ(Gestures::DampenFactor(-1, 0.016f), 1.0f);
  EXPECT_FLOAT_EQ(Gestures::DampenFactor(0, 0.016f), 0.0f);
  // 12/60 = 0.2, so about 18% of the remaining movement is applied in this frame.
  EXPECT_FLOAT_EQ(Gestures::DampenFactor(12, 1.0f / 60), 1 - std::exp(-0.2f));
  EXPECT_NEAR(Gestures::DampenFactor(1000, 1), 1.0f, 1e-6f);
}

TEST(GestureMaths, WorldDeltaGoesThroughTheConversion) {
  App app;
  ScriptedInput::Press(1, {0, 0});
  app.Step();
  ScriptedInput::Move(1, {30, -60});
  app.Step();
  auto toWorld = [](Vector2 s) { return Vector3(s.x / 100, s.y / 100, 0); };
  // The centre moves by (30, -60) pixels, which the conversion divides by 100.
  EXPECT_EQ(Gestures::GetWorldDelta(Gestures::GetFingers(), toWorld), Vector3(0.3f, -0.6f, 0));
}

}  // namespace
