// The board's fingers, through the engine's scripted input and gestures: tap, long press, drag or pan, the 20 px
// and 0.2 s limits, the tutorial's lock, a second finger, and the dragged piece at the screen edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "game/board/BoardCamera.h"
#include "game/board/UIDragPiece.h"
#include "game/economy/DataUser.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/pieceviews/testing/RecordingViews.h"
#include "game/ports/testing/TestTutorial.h"

namespace {

// The members are initialised in the order they are declared: the board first, then the recorder
// installed over it, then calls, which refers into that recorder. Reordering them would bind calls
// to a views reference that is not yet set.
class BoardTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Supplies a bare object as the panel, so a long press in these tests has something to open.
    views.longTouchPanel = [] { return engine::GameObject::Create("LongTouchPanel"); };
  }
  // A drag is recognised by the UIDragPiece component on the view, which is there only while the
  // piece is being dragged.
  bool Dragging(UIPiece* view) const { return view->gameObject()->GetComponent<UIDragPiece>() != nullptr; }
  // Holds a finger on a tile for `seconds`, moved `pixels` to the right, then lifts it.
  void Hold(engine::Vector2 at, float seconds, float pixels) {
    b.Press(at);
    if (pixels != 0) b.MoveTo(at + engine::Vector2{pixels, 0});
    // The press and the move each use up a frame of 1/60 s, which is taken off the wait. With 0.1
    // s and a move, the wait is 0.1 - 2/60, about 0.067 s, so the finger is down for 0.1 s in
    // total.
    b.Wait(seconds - (pixels != 0 ? 2 : 1) / 60.0f);
    b.Release();
  }

  FingerBoard b;
  RecordingViews& views = RecordingViews::Install();
  std::vector<std::string>& calls = views.calls;
};

TEST_F(BoardTouch, ATapOpensThePiecesBubbleAndClosesThePreviousOne) {
  UIPiece* first = b.Put("A1", 1, 1);
  UIPiece* second = b.Put("B1", 3, 2);
  Hold(b.At(1, 1), 0.1f, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"open A1", "tap A1"}));
  calls.clear();
  Hold(b.At(3, 2), 0.1f, 0);
  // The order matters as well as the content: the old bubble closes before the new one opens.
  EXPECT_EQ(calls, (std::vector<std::string>{"close A1", "open B1", "tap B1"}));
  EXPECT_EQ(b.map()->lastPiece.get(), second);
  (void)first;
}

// Each case is a board of its own, one after the other (one run at a time).
TEST(BoardTouchLimits, TheTapAndMoveLimitsTellATapFromADragOrAPan) {
  // The first four fields set up the board and the gesture; the last three are what must come of
  // it. At most one of those is true in a case, and a press held too long or a piece that cannot
  // drag gives none.
  struct Case {
    const char* what;
    bool piece, draggable;
    float seconds, pixels;
    bool tap, drag, cameraSaved;
  };
  const std::vector<Case> cases = {
      {"a quick still press", true, true, 0.1f, 0, true, false, false},
      {"within 20 px", true, true, 0.1f, 19, true, false, false},
      {"held past 0.2 s", true, true, 0.3f, 0, false, false, false},
      {"moved past 20 px on a piece that drags", true, true, 0.1f, 25, false, true, false},
      {"moved past 20 px on a piece that does not drag", true, false, 0.1f, 25, false, false, false},
      {"moved past 20 px on empty ground", false, false, 0.1f, 25, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The board comes before the recorder, as in the fixture, and both are renewed for each case
    // so that counts start from zero.
    FingerBoard run;
    std::vector<std::string>& seen = RecordingViews::Install().calls;
    UIPiece* piece = nullptr;
    if (c.piece) {
      piece = run.Put("A1", 2, 2);
      piece->data->isDragable = c.draggable;
    }
    engine::Transform* cam = run.camera()->transform();
    run.Press(run.At(2, 2));
    if (c.pixels != 0) run.MoveTo(run.At(2, 2) + engine::Vector2{c.pixels, 0});
    // Read before the release, while a drag would still be under way.
    bool dragged = piece && piece->gameObject()->GetComponent<UIDragPiece>();
    run.Wait(c.seconds - (c.pixels != 0 ? 2 : 1) / 60.0f);
    // Shifting the camera by 7 gives it a position that only a save made at the release can match.
    // Without the shift, a position saved earlier could equal the current one and pass for a save.
    cam->SetPosition(cam->position() + engine::Vector3{7, 0, 0});  // somewhere no start or pan leaves it
    const engine::Vector3 atRelease = cam->position();
    run.Release();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "open A1"), c.tap ? 1 : 0);
    EXPECT_EQ(dragged, c.drag);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "begin A1"), c.drag ? 1 : 0);
    EXPECT_EQ(DataUser::Instance()->GetGameCameraPos() == atRelease, c.cameraSaved);
    EXPECT_FALSE(run.map()->IsDraging);
    EXPECT_EQ(run.map()->GetCurrentPiece(), nullptr);
  }
}

// The table varies one thing at a time: two obids that open the panel, one that does not, and A1
// again with the finger moved 25 px, past the 20 px limit, which must cancel the long press.
TEST(BoardTouchLimits, ALongPressOpensTheLongTouchPanelOnceForPiecesWithACodexCard) {
  struct Case {
    const char* obid;
    float pixels;
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{"A1", 0, true}, {"Soft1", 0, true}, {"OB1_A", 0, false}, {"A1", 25, false}}) {
    SCOPED_TRACE(std::string(c.obid) + " moved " + std::to_string(c.pixels));
    FingerBoard run;
    RecordingViews& views = RecordingViews::Install();
    run.Put(c.obid, 2, 2);
    int opened = 0;
    engine::Ref<engine::GameObject> panel;
    // Counts the openings and keeps a reference to the panel, so the test can see both a repeated
    // opening and the closing.
    views.longTouchPanel = [&] {
      ++opened;
      panel = engine::GameObject::Create("LongTouchPanel");
      return panel.get();
    };
    run.Press(run.At(2, 2));
    if (c.pixels != 0) run.MoveTo(run.At(2, 2) + engine::Vector2{0, c.pixels});
    run.Wait(2.5f);
    EXPECT_EQ(opened, c.opens ? 1 : 0) << "held 2.5 s: once, while it stays open";
    run.Release();
    // One more frame after the release, so that the panel is really gone when the reference is
    // read.
    run.Step();
    EXPECT_FALSE(panel) << "every release closes it";
  }
}

TEST_F(BoardTouch, WhileTheTutorialLocksTheMapOnlyTheHandsTileCanBePicked) {
  UIPiece* onHand = b.Put("A1", 1, 1);
  b.Put("B1", 3, 3);
  TestTutorial& tutorial = TestTutorial::Install();
  tutorial.finished = false;
  Tutorial::Step step;
  step.id = 5;
  step.isLockMap = true;
  // The hand is given in the tile's own originx and originy, the coordinates the lock is compared
  // in, and not as a screen point.
  step.handStart = {b.tile(1, 1)->originx, b.tile(1, 1)->originy};
  tutorial.step = step;
  Hold(b.At(3, 3), 0.1f, 0);
  EXPECT_EQ(calls, std::vector<std::string>{}) << "a tile away from the hand picks nothing";
  Hold(b.At(1, 1), 0.1f, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"open A1", "tap A1"}));
  EXPECT_EQ(b.map()->lastPiece.get(), onHand);
}

TEST_F(BoardTouch, ASecondFingerCancelsTheDragAndThePieceGoesBack) {
  UIPiece* piece = b.Put("A1", 2, 2);
  b.Press(b.At(2, 2));
  b.MoveTo(b.At(3, 2));
  ASSERT_TRUE(Dragging(piece));
  // The second argument is the finger's id; calls without it use finger 1, which is still down
  // here.
  b.Press(b.At(0, 0), 2);
  EXPECT_FALSE(Dragging(piece));
  EXPECT_FALSE(b.map()->IsTouchDown);
  b.Wait(0.3f);
  // The fingers lift in the reverse order of their presses, and neither release may start a new
  // drag or tap.
  b.Release(2);
  b.Release(1);
  b.Wait(0.3f);
  EXPECT_EQ(b.PieceOn(2, 2), piece);
  // Being on the right tile is not enough: the view must also be back at its exact resting
  // position.
  EXPECT_EQ(piece->transform()->position(),
            BoardScene::Get().game->FixGrassPosForPiece(b.tile(2, 2)->transform()->position()));
}

TEST_F(BoardTouch, FingersThatStartOverTheInterfaceNeverReachTheBoard) {
  b.Put("A1", 2, 2);
  // Reports every screen point as lying over the interface, so the press is turned away wherever
  // the tile is.
  engine::Gestures::SetOverGuiTest([](engine::Vector2) { return true; });
  Hold(b.At(2, 2), 0.1f, 0);
  EXPECT_EQ(calls, std::vector<std::string>{});
  EXPECT_FALSE(b.map()->IsTouchDown);
}

// Held 100 px from the left edge, the camera scrolls left at 0, a third, two thirds, then all of 530 units/s.
TEST_F(BoardTouch, AHeldPieceAtTheScreenEdgeScrollsTheCameraWithARamp) {
  UIPiece* piece = b.Put("A1", 2, 2);
  b.Press(b.At(2, 2));
  // 40 px is past the 20 px limit, so this move starts the drag.
  b.MoveTo(b.At(2, 2) + engine::Vector2{-40, 0});
  ASSERT_TRUE(Dragging(piece));
  engine::Transform* cam = b.camera()->transform();
  const float y = static_cast<float>(engine::Screen::height()) / 2;  // level with the middle: a straight scroll
  std::vector<float> moved;
  for (int frame = 0; frame < 6; ++frame) {
    const float x0 = cam->position().x;
    b.MoveTo({100, y});
    // Positive when the camera went left, one entry for each frame held in the zone.
    moved.push_back(x0 - cam->position().x);
  }
  // The distance of one frame at full speed: 530 / 60 is about 8.83 units, so the ramp expects 0,
  // 2.94, 5.89 and then 8.83.
  const float full = UIDragPiece::kEdgeSpeed / 60;
  const std::vector<float> ramp = {0, full / 3, full * 2 / 3, full, full, full};
  for (size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(moved[i], ramp[i], 0.01f) << "frame " << i;
  EXPECT_EQ(cam->position().z, board_camera::kZ);
  b.MoveTo({400, y});
  // Measured after the step out to 400, so only the first frame back in the zone counts, and that
  // one must be 0 again.
  const float x0 = cam->position().x;
  b.MoveTo({100, y});
  EXPECT_NEAR(x0 - cam->position().x, 0, 0.01f) << "leaving the zone restarts the ramp";

  // While the tutorial locks the camera, the edge does not scroll.
  TestTutorial::Install().locksCamera = true;
  const float locked = cam->position().x;
  // Five frames are enough for the ramp to reach full speed, so a lock that failed would show.
  for (int frame = 0; frame < 5; ++frame) b.MoveTo({100, y});
  EXPECT_EQ(cam->position().x, locked);
  b.Release();
}

TEST(BoardTouchLimits, WithTheDragOffsetSettingThePieceSitsAboveTheFinger) {
  struct Case {
    float zoom, lift;
  };
  // The lift grows with the zoom: 60 at size 312, and 60 + (600 / 312 - 1) * 20, about 78.5, at
  // size 600.
  for (const Case& c : std::vector<Case>{{312, 60}, {600, 60 + (600.0f / 312 - 1) * 20}}) {
    SCOPED_TRACE(c.zoom);
    FingerBoard run;
    UIPiece* piece = run.Put("A1", 2, 2);
    engine::Use<DragOffsetSetting>().on = true;
    // Set before the press, because At gives screen points and the tile's point shifts with the
    // zoom.
    run.camera()->SetOrthographicSize(c.zoom);
    run.Press(run.At(2, 2));
    const engine::Vector2 finger = run.At(2, 2) + engine::Vector2{300, 300};
    run.MoveTo(finger);
    run.MoveTo(finger + engine::Vector2{1, 0});
    run.Wait(0.2f);
    // Uses finger.x + 1 because the last move ended one pixel to the right.
    const engine::Vector3 w = run.camera()->ScreenToWorldPoint({finger.x + 1, finger.y, 0});
    EXPECT_NEAR(piece->transform()->position().y - w.y, c.lift, 0.5f);
    EXPECT_NEAR(piece->transform()->position().x, w.x, 0.5f);
    run.Release();
  }
}

}  // namespace
