/*
 * Plays scripted touches, mouse moves and wheel steps into a built board and checks where its
 * camera ends up, at which zoom, and what of that reaches the player record. Input is only queued
 * by the helpers; the board reacts when a frame is stepped, so each gesture is a run of input
 * changes with a frame between them. The fixture measures positions from the island's middle,
 * which keeps the expected numbers independent of where the island stands in the world. Tests that
 * need other ground, or that leave and reload the scene, build their own board. The last test
 * needs no board, as it checks the panel framing as plain arithmetic.
 */
#include "game/board/BoardCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Gestures.h"
#include "engine/input/PointerSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/testing/BoardRun.h"
#include "engine/json/JsonRecord.h"
#include "game/economy/DataUser.h"
#include "game/economy/DataUserSave.h"
#include "game/foundation/Define.h"
#include "game/panels/UIManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/testing/TestTutorial.h"

namespace {

using board::testing::BoardRun;
using namespace board_camera;

// One built 5 x 4 board with its camera. GoogleTest makes a new fixture object for each test, so
// zoom limits a test overwrites on the movers go away with its board.
class BoardCamera : public ::testing::Test {
 protected:
  // Runs after the members are built, so the board already exists here. The input is cleared
  // before the first frame so that the movers do not start with a finger still down. A failed
  // ASSERT here skips the test body, which would otherwise use null movers.
  void SetUp() override {
    engine::ScriptedInput::Reset();
    Step();  // the movers start
    cam = b.map->gameCamera.get();
    ASSERT_TRUE(b.map->dragCamera && b.map->pinchZoom) << "the board build puts both movers on its camera";
    const engine::Rect island = b.map->IslandGround();
    ASSERT_GT(island.width, 0) << "the build gives the camera the island's bounds";
    // z stays 0, so subtracting `mid` leaves the camera's own z in Pos().
    mid = {island.center().x, island.center().y, 0};
    Place({0, 0});
  }
  // The scripted input is static and outlives the fixture. TearDown also runs after a failed
  // assertion, so a test that stops in the middle of a drag leaves no finger down for the next
  // one.
  void TearDown() override { engine::ScriptedInput::Reset(); }

  // Each frame is a fixed 1/60 s, so frame counts translate directly into time: Step(30) is half a
  // second of glide or spring.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) b.run.app->Step(1.0f / 60);
  }
  // Camera positions from the island's middle.
  void Place(engine::Vector3 p) {
    // Moves the transform directly, past the movers and their bounds. The leftover pan must be
    // cleared with it, or the next frames would go on gliding away from the placed position.
    cam->transform()->SetPosition({mid.x + p.x, mid.y + p.y, kZ});
    b.map->dragCamera->remainingDelta = {};
  }
  engine::Vector3 Pos() const { return cam->transform()->position() - mid; }
  // One finger from `from` by `by` pixels over `frames` frames, then held still (not lifted).
  void Drag(engine::Vector2 from, engine::Vector2 by, int frames = 10) {
    // The press gets a frame of its own, so the pan has a starting point to measure the first move
    // from.
    engine::ScriptedInput::Press(1, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      // Each position is computed from the start, not added to the last one, so the final frame
      // lands exactly on `from + by`. By {-200, 0} over 10 frames the finger moves 20 pixels a
      // frame.
      engine::ScriptedInput::Move(1, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      Step();
    }
  }
  // Lifts the finger and runs a single frame. What remains of the glide is still ahead, so callers
  // step further when they need the resting position.
  void Lift() {
    engine::ScriptedInput::Release(1);
    Step();
  }
  // Two touches about the screen centre, `from` and then `to` pixels apart, over `frames` frames; lifted.
  void Pinch(float from, float to, int frames = 10) {
    const engine::Vector2 c{540, 960};
    // Both touches go down before the first step, and both are released before the last one. A
    // frame with only one of them would count as a one-finger pan and move the camera.
    engine::ScriptedInput::Press(1, c - engine::Vector2{from / 2, 0});
    engine::ScriptedInput::Press(2, c + engine::Vector2{from / 2, 0});
    Step();
    for (int i = 1; i <= frames; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
      engine::ScriptedInput::Move(1, c - engine::Vector2{d / 2, 0});
      engine::ScriptedInput::Move(2, c + engine::Vector2{d / 2, 0});
      Step();
    }
    engine::ScriptedInput::Release(1);
    engine::ScriptedInput::Release(2);
    Step();
  }

  // Declared first, so the board is built before the tutorial double is installed and before `cam`
  // and `mid` are read from it.
  BoardRun b;
  TestTutorial& tutorial = TestTutorial::Install();
  // Not owned: it points at the board's camera and is valid while that board is loaded.
  engine::Camera* cam = nullptr;
  engine::Vector3 mid;
};

TEST_F(BoardCamera, OneFingerPansAgainstTheFingerAndGlidesOnAfterTheLift) {
  Drag({540, 960}, {-200, 0});
  // Read with the finger still down. Dampening keeps the camera behind the finger, and that gap is
  // what the glide covers after the lift.
  const float held = Pos().x;
  EXPECT_GT(held, 20) << "the finger moved left, so the board's view moves right";
  EXPECT_NEAR(Pos().y, 0, 0.01);
  Lift();
  Step(30);
  const float glided = Pos().x;
  EXPECT_GT(glided, held) << "the dampened rest is covered after the lift";
  Step(60);
  EXPECT_NEAR(Pos().x, glided, 1.0f) << "and the glide fades";
  // The whole movement is the finger's: 200 px at the camera's scale.
  const float perPixel = 1 / cam->PixelsPerUnit();
  // World units per pixel times 200 pixels is the distance a point under the finger has to travel.
  // The 5 % tolerance allows for the part of the fading glide not yet covered.
  EXPECT_NEAR(Pos().x, 200 * perPixel, 200 * perPixel * 0.05f);
}

TEST_F(BoardCamera, APanStopsAtEachBoundAndTurnsBackAtOnce) {
  struct Case {
    const char* side;
    engine::Vector3 start;
    engine::Vector2 drag;
    engine::Vector3 stop;
  };
  // Half of 5 x 128 is 320 and half of 4 x 128 is 256. Each start is 10 units short of its stop,
  // so the drag must run into the bound and not merely end near it.
  const std::vector<Case> cases = {
      // The screen's middle stops over the island's edge: 5 x 4 tiles of 128.
      {"right", {310, 0, 0}, {-600, 0}, {320, 0, 0}},
      {"left", {-310, 0, 0}, {600, 0}, {-320, 0, 0}},
      {"top", {0, 246, 0}, {0, -600}, {0, 256, 0}},
      {"bottom", {0, -246, 0}, {0, 600}, {0, -256, 0}},
  };
  for (const Case& c : cases) {
    Place(c.start);
    Drag({540, 960}, c.drag);
    Lift();
    Step(10);
    EXPECT_NEAR(Pos().x, c.stop.x, 0.01) << c.side;
    EXPECT_NEAR(Pos().y, c.stop.y, 0.01) << c.side;
    EXPECT_EQ(cam->transform()->position().z, kZ) << c.side;
    // Exactly zero, not just small: the bound drops the rest of the glide. If it were kept, it
    // would push on toward the bound and swallow the first part of a drag the other way.
    EXPECT_EQ(b.map->dragCamera->remainingDelta.magnitude(), 0) << c.side << ": the glide stopped";
    const engine::Vector3 at = Pos();
    // Half the distance in the opposite direction, 300 pixels back. The position is compared one
    // frame after the lift, so a delayed turn would show.
    Drag({540, 960}, c.drag * -0.5f);
    Lift();
    EXPECT_GT((Pos() - at).magnitude(), 10) << c.side << ": back away from the bound";
    Step(60);
  }
}

// Ground tiles wholly inside a screen rectangle.
int TilesInside(const UIMap& map, const engine::Camera& camera, const engine::Rect& area) {
  // Skips empty entries, entries without data and entries whose transform is not a RectTransform.
  // A tile counts only if all four corners lie in `area`, with half a pixel allowed for rounding.
  int inside = 0;
  for (const auto& g : map.grassList) {
    auto* rt = g && g->data ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
    if (!rt) continue;
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    bool all = true;
    for (const engine::Vector3& w : c) {
      const engine::Vector3 p = camera.WorldToScreenPoint(w);
      all = all && p.x >= area.xMin() - 0.5f && p.x <= area.xMax() + 0.5f && p.y >= area.yMin() - 0.5f &&
            p.y <= area.yMax() + 0.5f;
    }
    inside += all;
  }
  return inside;
}

TEST_F(BoardCamera, AHundredDragsEachWayOrAFlickLeaveTheIslandOnTheScreenAtEitherEndOfTheZoom) {
  PinchZoom& zoom = *b.map->pinchZoom;
  const engine::Rect screen{0, 0, 1080, 1920};
  // The two sizes are 312 - 80 = 232 and 600 + 150 = 750. The list is evaluated once, before the
  // loop body overwrites ClampMin and ClampMax, so the second size still comes from the original
  // limits.
  for (const float size : {zoom.ClampMin - zoom.ClampMinDistance, zoom.ClampMax + zoom.ClampMaxDistance}) {
    // The pinch's reach, held there.
    zoom.ClampMin = zoom.ClampMax = zoom.currentZoom = size;
    // The pinch keeps its own `currentZoom`, so the camera and the mover are set to the same size.
    // With both clamps on that size too, nothing springs back during the one-finger drags.
    cam->SetOrthographicSize(size);
    for (const engine::Vector2 way : {engine::Vector2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      Place({0, 0});
      for (int i = 0; i < 100; ++i) {
        Drag({540, 960}, way * 300, 4);
        Lift();
      }
      Step(60);
      EXPECT_GE(TilesInside(*b.map, *cam, screen), 2) << "size " << size << " way " << way.x << "," << way.y;
      Place({0, 0});
      Drag({540, 960}, way * 900, 2);  // a flick: far in two frames, then the glide
      Lift();
      Step(120);
      EXPECT_GE(TilesInside(*b.map, *cam, screen), 2) << "flick at size " << size << " way " << way.x << "," << way.y;
    }
  }
}

// A main screen whose bars take the top 300 and the bottom 200 pixels.
class BarsOfAMainScreen final : public Hud::Absent {
 public:
  // In pixels from the bottom left: y runs from 200 to 1920 - 300 = 1620, a height of 1420.
  std::optional<engine::Rect> BoardArea() override { return engine::Rect(0, 200, 1080, 1920 - 500); }
};

TEST_F(BoardCamera, TheBoundsAndGlidesKeepToTheAreaTheMainScreensBarsLeave) {
  ports::Install<Hud>(std::make_unique<BarsOfAMainScreen>());
  const engine::Rect area = PlayableArea();
  EXPECT_EQ(area, engine::Rect(0, 200, 1080, 1420));
  // (540, 910), 50 pixels below the screen's own middle at 960, so the half-pixel tolerances below
  // tell the two apart.
  const engine::Vector2 middle = area.center();
  // A glide to a tile frames the island in the middle of what the bars leave, not of the screen.
  const engine::Rect island = b.map->IslandGround();
  // 0.2 s is 12 frames; the 30 that follow leave time for the glide to start and to finish.
  b.map->PlayCameraMoving(b.At(2, 2)->transform()->position(), 0.2f, nullptr);
  Step(30);
  const engine::Vector3 shown = cam->WorldToScreenPoint({island.center().x, island.center().y, 0});
  EXPECT_NEAR(shown.x, middle.x, 0.5f);
  EXPECT_NEAR(shown.y, middle.y, 0.5f);
  // Pulled far down, the island's top edge stops at that middle, below the top bar.
  for (int i = 0; i < 20; ++i) {
    // The finger goes down, so the camera goes up and the island sinks on the screen. Twenty pulls
    // of 400 pixels are far more than the island's half height, so the bound decides where it
    // ends.
    Drag({540, 960}, {0, -400}, 4);
    Lift();
  }
  Step(60);
  const engine::Vector3 top = cam->WorldToScreenPoint({island.center().x, island.yMax(), 0});
  EXPECT_NEAR(top.y, middle.y, 0.5f);
  // Puts the port back to having no main screen, which the last check relies on.
  ports::Install<Hud>(std::make_unique<Hud::Absent>());
  EXPECT_EQ(PlayableArea(), engine::Rect(0, 0, 1080, 1920)) << "without bars, the whole screen";
}

// Each case sets one blocker alone, drags, and removes it again, so a failure names the blocker
// that let the pan through.
TEST_F(BoardCamera, NothingPansDuringAGlideATutorialLockTheBoardsRuleOrWithTwoFingers) {
  struct Case {
    const char* why;
    std::function<void()> set, unset;
  };
  UIGame* game = BoardScene::Get().game.get();
  const std::vector<Case> cases = {
      {"a scripted glide", [&] { game->GameCameraMoving = true; }, [&] { game->GameCameraMoving = false; }},
      {"the tutorial", [&] { tutorial.locksCamera = true; }, [&] { tutorial.locksCamera = false; }},
      {"the board's rule", [&] { b.map->dragCamera->canMove = [] { return false; }; },
       [&] { b.map->dragCamera->canMove = nullptr; }},
      {"a second finger", [] { engine::ScriptedInput::Press(7, {100, 100}); },
       [] { engine::ScriptedInput::Release(7); }},
  };
  for (const Case& c : cases) {
    Place({0, 0});
    c.set();
    Drag({540, 960}, {-200, 0});
    Lift();
    Step(20);
    EXPECT_NEAR(Pos().x, 0, 0.01) << c.why;
    c.unset();
    // One frame without the blocker, so the movers see it gone before the next case places the
    // camera.
    Step();
  }
  Drag({540, 960}, {-200, 0});
  Lift();
  EXPECT_GT(Pos().x, 10) << "with everything lifted it pans again";
}

TEST_F(BoardCamera, APinchGoesPastTheRestingRangeAndSpringsBack) {
  PinchZoom& zoom = *b.map->pinchZoom;
  EXPECT_EQ(zoom.currentZoom, cam->orthographicSize()) << "the pinch starts from the camera's size";
  // At 1700 pixels over 30 frames a pinch changes by about 56.7 pixels a frame: 28.3 units inside
  // the range at 0.5 per pixel, 5.7 outside at 0.1. From 550 it passes 600 in the second frame and
  // needs about 26 more to reach 750, so 30 frames are enough.
  struct Case {
    const char* why;
    float start;     // resting size before the pinch
    float from, to;  // pixels apart (vertically)
    float limit;     // the soft limit the pinch stops at
    float rest;      // where it springs back to
  };
  const std::vector<Case> cases = {
      {"closing in zooms out, to 600 + 150 at most", 550, 1800, 100, 750, 600},
      {"spreading zooms in, to 312 - 80 at least", 360, 100, 1800, 232, 312},
  };
  for (const Case& c : cases) {
    // Mover, camera and player record all start from the same size. The record needs it too:
    // `stored != c.start` below then proves that the pinch itself wrote a size.
    zoom.currentZoom = c.start;
    cam->SetOrthographicSize(c.start);
    DataUser::Instance()->SetGameCameraSize(c.start);
    engine::ScriptedInput::Press(1, {540, 960 - c.from / 2});
    engine::ScriptedInput::Press(2, {540, 960 + c.from / 2});
    Step();
    for (int i = 1; i <= 30; ++i) {
      const float d = c.from + (c.to - c.from) * static_cast<float>(i) / 30.0f;
      engine::ScriptedInput::Move(1, {540, 960 - d / 2});
      engine::ScriptedInput::Move(2, {540, 960 + d / 2});
      Step();
    }
    EXPECT_FLOAT_EQ(cam->orthographicSize(), c.limit) << c.why;
    EXPECT_FLOAT_EQ(zoom.currentZoom, c.limit) << c.why;
    // Zooming out from 550, a size such as 578 is still in the range and is kept, while those past
    // 600 are not. The record thus holds the last resting size, not the limit the camera shows.
    const float stored = DataUser::Instance()->GetGameCameraSize();
    EXPECT_TRUE(stored >= 312 && stored <= 600 && stored != c.start) << c.why << ": only resting sizes are kept, "
                                                                     << stored;
    engine::ScriptedInput::Release(1);
    engine::ScriptedInput::Release(2);
    Step(6);  // 0.1 s at 600 a second
    // Toward the range: 750 goes down by 60 to about 690, 232 goes up to about 292. The tolerance
    // of 10.5 is one frame of spring, 10 units, as the lift may take a frame to count.
    const float back = c.rest > c.limit ? 60.0f : -60.0f;
    EXPECT_NEAR(cam->orthographicSize(), c.limit + back, 10.5f) << c.why;
    EXPECT_FLOAT_EQ(DataUser::Instance()->GetGameCameraSize(), stored) << c.why << ": still outside";
    Step(60);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), c.rest) << c.why;
    EXPECT_FLOAT_EQ(DataUser::Instance()->GetGameCameraSize(), c.rest) << c.why;
  }
  EXPECT_TRUE(DataUser::Instance()->GetScaledScene()) << "the player has zoomed";
}

TEST_F(BoardCamera, APinchZoomsOnlyWithoutCountedPanelsOrATutorialLock) {
  const float before = cam->orthographicSize();
  UIManager* panels = UIManager::Instance();
  // An open panel is stood in for by its entry in the list; no panel is created.
  panels->uiList.push_back({ModuleEnum::UIShopLogic, {}});
  Pinch(1000, 800);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), before) << "with the shop open";
  panels->uiList.clear();
  // The main screen's entry stays in the list for both remaining pinches. The first is therefore
  // stopped by the tutorial alone, and the second shows that this entry does not block.
  panels->uiList.push_back({ModuleEnum::UIFrameLogic, {}});
  tutorial.locksCamera = true;
  Pinch(1000, 800);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), before) << "while the tutorial holds the camera";
  tutorial.locksCamera = false;
  Pinch(1000, 800);
  EXPECT_GT(cam->orthographicSize(), before) << "the main screen alone does not count";
}

TEST_F(BoardCamera, TheMouseWheelZoomsAndTheMouseDragPans) {
  const float before = cam->orthographicSize();
  engine::ScriptedInput::MouseMove({540, 960});
  engine::ScriptedInput::Wheel(-1);
  Step(2);
  EXPECT_GT(cam->orthographicSize(), before) << "a step down zooms out";
  const float out = cam->orthographicSize();
  engine::ScriptedInput::Wheel(1);
  Step(2);
  EXPECT_LT(cam->orthographicSize(), out);

  // A drag with the pinch modifier held is a two-finger pinch about the screen centre: it zooms, never pans.
  auto mouseDrag = [&](engine::Vector2 from, engine::Vector2 to) {
    engine::ScriptedInput::MouseMove(from);
    engine::ScriptedInput::MouseButton(true);
    Step();
    for (int i = 1; i <= 10; ++i) {
      engine::ScriptedInput::MouseMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
      Step();
    }
    engine::ScriptedInput::MouseButton(false);
    Step();
  };
  const float zoomed = cam->orthographicSize();
  engine::ScriptedInput::SetPinchModifier(true);
  // The mouse's distance from the centre at y 960 shrinks from 540 to 140 pixels. Staying on x 540
  // and checking both axes shows that no part of it became a pan.
  mouseDrag({540, 1500}, {540, 1100});  // towards the centre: the two fingers close in
  engine::ScriptedInput::SetPinchModifier(false);
  EXPECT_GT(cam->orthographicSize(), zoomed);
  EXPECT_NEAR(Pos().x, 0, 0.01);
  EXPECT_NEAR(Pos().y, 0, 0.01);

  mouseDrag({540, 960}, {340, 960});
  EXPECT_GT(Pos().x, 10) << "a plain mouse drag pans";
}

// Whether a world point shows a tile and a half inside the screen.
bool WellInside(const engine::Camera& camera, engine::Vector3 at) {
  const engine::Vector3 p = camera.WorldToScreenPoint(at);
  // The margin is in pixels, so it grows as the camera zooms in: 1.5 tiles of 128 are 192 world
  // units, whatever the size. Half a pixel is taken off for rounding.
  const float margin = 1.5f * Define::MAP_TILE_SIZE * camera.PixelsPerUnit() - 0.5f;
  return p.x >= margin && p.x <= 1080 - margin && p.y >= margin && p.y <= 1920 - margin;
}

TEST(BoardCameraGlide, AGlideFramesItsTargetKeepsZStoresItAndCallsBackOnce) {
  // Ground far wider and taller than the screen, so the glide has to go to its target.
  BoardRun b(board::testing::LandTable(40, std::vector<int>(40 * 40, 1)));
  engine::Camera* cam = b.map->gameCamera.get();
  const engine::Rect island = b.map->IslandGround();
  const engine::Vector3 start{island.xMin() + 600, island.yMax() - 900, kZ};
  cam->transform()->SetPosition(start);
  // z is set to 77 on purpose: a glide that copied the target's z would fail the check against kZ.
  const engine::Vector3 target{island.xMax() - 300, island.yMin() + 300, 77};
  int calls = 0;
  b.map->PlayCameraMoving(target, 0.4f, [&] { ++calls; });
  b.run.app->Step(1.0f / 60);
  EXPECT_NEAR(cam->transform()->position().x, start.x, 0.01) << "it starts a frame later";
  // The glide takes 24 frames. Twelve are about half of them, and the 20 after that run past the
  // end.
  for (int i = 0; i < 12; ++i) b.run.app->Step(1.0f / 60);  // about half way
  EXPECT_GT(cam->transform()->position().x, start.x + 200);
  EXPECT_FALSE(WellInside(*cam, target));
  for (int i = 0; i < 20; ++i) b.run.app->Step(1.0f / 60);
  const engine::Vector3 end = cam->transform()->position();
  EXPECT_TRUE(WellInside(*cam, target)) << "the target stands a tile and a half inside the screen";
  EXPECT_FALSE(WellInside(*cam, target + engine::Vector3{200, 0, 0})) << "and no further in than that, toward the "
                                                                         "island's middle";
  EXPECT_EQ(end.z, kZ) << "the glide keeps the camera's z";
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(DataUser::Instance()->GetGameCameraPos().x, end.x, 0.01);
  // More frames after the end, to catch a callback that fires again.
  for (int i = 0; i < 10; ++i) b.run.app->Step(1.0f / 60);
  EXPECT_EQ(calls, 1);
}

// What a kill during a long glide leaves in the player record: never more than a second behind the camera.
TEST_F(BoardCamera, ALongGlideWritesThePlayerRecordAtLeastOnceASecondAndAtItsEnd) {
  Place({0, 0});
  constexpr float kSeconds = 3;
  b.map->PlayCameraMoving({600, 0, 0}, kSeconds, {});
  // Reads the saved text, not DataUser's values in memory, because only the text would survive a
  // kill. Without a save it returns a value far below the glide, so the lower check fails.
  auto storedX = [this] {  // as Pos() reads it, from the island's middle
    const std::string text = engine::PlayerPrefs::GetString(DataUser::DataUserSaveName);
    if (text.empty()) return -1e9f;
    DataUserSave stored;
    engine::json::FromText(text, stored);
    return stored.gameCameraPos.x - mid.x;
  };
  // The camera's way, frame by frame (1/60 s each), to read where it stood a second ago.
  std::vector<float> way = {Pos().x};
  auto stepAndTrace = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step(1);
      way.push_back(Pos().x);
    }
  };
  // The checks fall 70 and 130 frames into a glide of 180, after about 1.2 and 2.2 seconds, so
  // each has a full second of movement behind it.
  for (int frames : {70, 60}) {
    stepAndTrace(frames);
    SCOPED_TRACE(Pos().x);
    // `way` holds the start plus one entry per frame, so the entry 61 from the end is 60 frames,
    // one second, older than the last.
    const float secondAgo = way[way.size() - 61], nowX = way.back();
    ASSERT_NE(secondAgo, nowX) << "the camera is still gliding";
    // The smaller and the larger of the two positions are used because the glide may run left or
    // right, depending on where the island's middle lies.
    EXPECT_GE(storedX(), std::min(secondAgo, nowX) - 0.01f) << "written within the last second of the glide";
    EXPECT_LE(storedX(), std::max(secondAgo, nowX) + 0.01f) << "written from the camera's own way";
  }
  // Frame 190, past the end at 180. Here the stored position has to match the camera itself, not
  // just the last second.
  stepAndTrace(60);
  EXPECT_NE(Pos().x, way.front()) << "the glide moved the camera";
  EXPECT_NEAR(storedX(), Pos().x, 0.01) << "the end is written at once, where the camera stands";
}

TEST_F(BoardCamera, AGlideOnAnIslandTheScreenHoldsEndsOverItsMiddle) {
  Place({-200, 100});
  b.map->PlayCameraMoving(b.At(4, 3)->transform()->position(), 0.4f, nullptr);
  Step(40);
  EXPECT_NEAR(Pos().x, 0, 0.01) << "all of the open ground shows, the tile with it";
  EXPECT_NEAR(Pos().y, 0, 0.01);
}

TEST_F(BoardCamera, GlidesToATileHoldThePanAndWaitOutTheFirstTutorialSteps) {
  UIGame* game = BoardScene::Get().game.get();
  UIGrass* tile = b.At(4, 3);
  tutorial.early = true;
  Place({-200, 100});
  // Checked without stepping a frame: the flag is raised by the call that starts a glide, so it
  // already tells a refused call from an accepted one.
  game->CameraMoveToGrass(tile);
  EXPECT_FALSE(game->GameCameraMoving) << "too early in the tutorial";
  game->CameraMoveToPos(tile->transform()->position());
  EXPECT_TRUE(game->GameCameraMoving) << "a glide to a point always runs";
  Step(40);
  EXPECT_FALSE(game->GameCameraMoving);
  EXPECT_NEAR(Pos().x, 0, 0.01) << "the glide ran";

  tutorial.early = false;
  Place({-200, 100});
  BoardPiece* piece = b.Put("A1", 0, 0);
  game->CameraMoveToPiece(piece);
  EXPECT_TRUE(game->GameCameraMoving);
  // A drag to the left would take the camera right of the middle. Ending at 0 shows that the
  // finger added nothing during the glide or after it.
  Drag({540, 960}, {-300, 0});
  Lift();
  Step(40);
  EXPECT_NEAR(Pos().x, 0, 0.01) << "the finger does not fight the glide";
}

TEST(BoardCameraStart, ACameraNeverMovedStartsOnTheIslandsMiddleAtARestingZoom) {
  // 12 x 16 like the shipped island, on a portrait screen.
  BoardRun b(board::testing::LandTable(12, std::vector<int>(192, 1)));
  engine::Camera* cam = b.map->gameCamera.get();
  EXPECT_GE(cam->orthographicSize(), kRestMin);
  EXPECT_LE(cam->orthographicSize(), kRestMax) << "a resting zoom";
  // Opposite corner tiles of the 12 x 16 ground, so the average of their points is the island's
  // middle to within a tile.
  const engine::Vector3 lo = b.At(0, 15)->transform()->position(), hi = b.At(11, 0)->transform()->position();
  const engine::Vector3 middle = cam->WorldToScreenPoint((lo + hi) * 0.5f);
  // Within a tile of the screen's centre (tile points sit on a corner of their picture).
  const float tile = Define::MAP_TILE_SIZE * cam->PixelsPerUnit();
  EXPECT_NEAR(middle.x, 540, tile);
  EXPECT_NEAR(middle.y, 960, tile);
  const engine::Vector3 at = cam->transform()->position();
  // Compared exactly: Bounded leaves a position that is already inside unchanged apart from z.
  EXPECT_EQ(Bounded(*cam, at), (engine::Vector3{at.x, at.y, kZ})) << "inside the pan bounds";
}

TEST(BoardCameraStart, ACameraMoveIsWrittenAtOnceWhenTheBoardIsLeft) {
  BoardRun b;
  DataUser* user = DataUser::Instance();
  user->SetGameCameraPos({120, -80, kZ});
  user->SetGameCameraSize(450);
  // Taken after both setters, so the text differs later only if leaving the board wrote the new
  // values.
  const std::string before = engine::PlayerPrefs::GetString(DataUser::DataUserSaveName);
  engine::SceneManager::UnloadSceneAsync(kMainScene);
  // The unload is asynchronous, so the scene goes during the following frames. Two frames are
  // about 0.03 s.
  b.run.app->Step(1.0f / 60);
  b.run.app->Step(1.0f / 60);
  ASSERT_FALSE(BoardScene::Get().map) << "the board is gone";
  const std::string after = engine::PlayerPrefs::GetString(DataUser::DataUserSaveName);
  EXPECT_NE(after, before) << "written without waiting out the delay";
  EXPECT_NE(after.find("450"), std::string::npos) << after.substr(0, 200);
}

}  // namespace

namespace {

// The island stands in the world where a new player's camera finds it, wherever the saved camera looks, and the
// saved camera is put back over it: a pan comes back over the same tiles.
TEST(BoardCameraStart, TheIslandStandsInOnePlaceAndTheSavedCameraComesBackOverIt) {
  BoardRun b;
  // Copied by value, since the tile goes with the scene that is unloaded below.
  const engine::Vector3 tile = b.At(0, 0)->transform()->position();
  const engine::Vector3 pan{120, -80, kZ};
  DataUser::Instance()->SetGameCameraPos(pan);
  engine::SceneManager::UnloadSceneAsync(kMainScene);
  b.run.app->Step(1.0f / 60);
  b.run.app->Step(1.0f / 60);
  ASSERT_FALSE(BoardScene::Get().map);
  engine::SceneManager::LoadScene(kMainScene, engine::LoadSceneMode::Additive);
  // Waits for at most 20 frames. The map is tested before built() because it is still null while
  // the scene loads.
  for (int i = 0; i < 20 && !(BoardScene::Get().map && BoardScene::Get().map->built()); ++i) b.run.app->Step(1.0f / 60);
  // The reload makes a new map and camera, so both are fetched again and not taken from `b`.
  UIMap* again = BoardScene::Get().map.get();
  ASSERT_TRUE(again && again->built());
  const engine::Vector3 rebuilt = again->GetGrassByXY(0, 0)->transform()->position();
  EXPECT_NEAR(rebuilt.x, tile.x, 0.01f);
  EXPECT_NEAR(rebuilt.y, tile.y, 0.01f) << "the island did not move with the saved camera";
  const engine::Vector3 camera = again->gameCamera->transform()->position();
  EXPECT_NEAR(camera.x, pan.x, 0.01f);
  EXPECT_NEAR(camera.y, pan.y, 0.01f);
}

}  // namespace

namespace {

// Room for a tip panel: the camera at (0, 0), orthographic size 500, a 16:9 view (half width 888.9).
TEST(TipPanelCamera, TheCameraMovesJustFarEnoughForThePanelWithItsMargins) {
  struct Case {
    const char* name;
    engine::Vector2 size, pos;
    float aspect;
    engine::Vector2 camera;
  };
  // Half the view's width at 16:9, about 888.9. The left case reaches 888.9 - 200 + 100 + 150 =
  // 938.9 with its margin, 50 too far; the same panel on the right has no such margin and ends at
  // 788.9.
  const float hw = 500 * 16.0f / 9.0f;
  // The wide panel ends 200 units past the right border. The lower one reaches 450 + 150 = 600,
  // which is 100 past the half height of 500, and the extra 100 makes 200. On the 9:16 view the
  // half width is 281.25, so an edge at 350 moves the camera by 68.75.
  const Case cases[] = {
      {"in view: nothing moves", {200, 100}, {100, 50}, 16.0f / 9, {0, 0}},
      {"near the left border: the 150 margin moves it left", {200, 100}, {-hw + 200, 0}, 16.0f / 9, {-50, 0}},
      {"as near the right border: it fits", {200, 100}, {hw - 200, 0}, 16.0f / 9, {0, 0}},
      {"wide, near the right border", {600, 100}, {hw - 100, 0}, 16.0f / 9, {hw - 100 + 300 - hw, 0}},
      {"below the view: down, with 100 more", {200, 300}, {0, -450}, 16.0f / 9, {0, -(450 + 150 - 500 + 100)}},
      {"above the view: up", {200, 300}, {0, 450}, 16.0f / 9, {0, 450 + 150 - 500 + 100}},
      {"a narrower screen than 16:9 counts its own width", {200, 100}, {250, 0}, 9.0f / 16,
       {250 + 100 - 500 * 9.0f / 16, 0}},
  };
  for (const Case& c : cases) {
    const engine::Vector2 to = UIGame::CameraForPanel(c.size, c.pos, {0, 0}, 500, c.aspect);
    EXPECT_NEAR(to.x, c.camera.x, 0.01f) << c.name;
    EXPECT_NEAR(to.y, c.camera.y, 0.01f) << c.name;
  }
}

}  // namespace
