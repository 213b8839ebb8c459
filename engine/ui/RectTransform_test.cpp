/*
 * Checks rectangle arithmetic, canvas scaling and camera conversions against values worked out by
 * hand. The first group lays out one small tree on several screen sizes; the next ones use parents
 * without a canvas, so world positions can be read straight from the numbers set. The last ones
 * compare canvas units, world units and pixels through an orthographic camera, then a perspective
 * one. Reads made without a step rely on setters taking effect at once.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeUi;
using test::Rt;
using test::ScreenRect;

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct ScreenCase {
  int w, h;
  float scale;  // canvas units → pixels
};

class AnchoredLayout : public ::testing::TestWithParam<ScreenCase> {};

// A stretched panel inset 40 units, a top-right badge and a bottom-centre bar, under two screens of the same
// shape and one taller: positions follow the canvas scale, stretched sizes follow the screen.
TEST_P(AnchoredLayout, AnchoredAndStretchedRectsFollowTheScreen) {
  App app;
  ScreenCase sc = GetParam();
  Screen::SetResolution(sc.w, sc.h);
  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();

  auto* panel = Rt(MakeUi("Panel", root));
  panel->SetAnchors({0, 0}, {1, 1});
  // On stretched anchors the two offsets are insets from the parent's edges; together they make a
  // size delta of -80 on each axis.
  panel->SetOffsetMin({40, 40});
  panel->SetOffsetMax({-40, -40});

  auto* badge = Rt(MakeUi("Badge", panel));
  badge->SetAnchors({1, 1}, {1, 1});
  // Pivot and anchor share the top-right corner, so the anchored position is simply the gap
  // between the two corners.
  badge->SetPivot({1, 1});
  badge->SetSizeDelta({200, 100});
  badge->SetAnchoredPosition({-20, -30});

  auto* bar = Rt(MakeUi("Bar", panel));
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetSizeDelta({-100, 150});
  bar->SetAnchoredPosition({0, 10});

  app.Step();
  const float k = sc.scale;
  // For 720x1560 the scale is 2/3, so the canvas measures 1080 by 2340 units, the same as the
  // 1080x2340 case.
  const float cw = sc.w / k, ch = sc.h / k;  // canvas size in units
  // The rectangle is relative to its pivot, here the centre, so its origin is minus half its size.
  ExpectRect(panel->rect(), {-(cw - 80) / 2, -(ch - 80) / 2, cw - 80, ch - 80});
  ExpectRect(ScreenRect(panel), {40 * k, 40 * k, (cw - 80) * k, (ch - 80) * k});
  // Measured from the canvas's right: panel inset 40, badge gap 20, badge width 200. On 1080x1920
  // the left edge is at 820 and the bottom at 1920 - 170 = 1750.
  ExpectRect(ScreenRect(badge), {(cw - 40 - 20 - 200) * k, (ch - 40 - 30 - 100) * k, 200 * k, 100 * k});
  // A delta of -100 with a centred pivot takes 50 from each end. On 1080x1920 the bar starts at 40
  // + 50 = 90 and is 1080 - 180 = 900 wide.
  ExpectRect(ScreenRect(bar), {(40 + 50) * k, (40 + 10) * k, (cw - 80 - 100) * k, 150 * k});
  EXPECT_NEAR(canvas->scaleFactor(), k, 1e-5f);
}

// Each scale is the screen width over 1080. The generator names cases by size, such as 540x960,
// using an x because test names allow no punctuation there.
INSTANTIATE_TEST_SUITE_P(Screens, AnchoredLayout,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f}, ScreenCase{540, 960, 0.5f},
                                           ScreenCase{1080, 2340, 1.0f}, ScreenCase{720, 1560, 720.0f / 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST(RectTransform, OffsetsSizesAndEdgesAgree) {
  App app;
  auto* parent = Rt(MakeUi("Parent", nullptr));
  parent->SetSizeDelta({400, 300});
  auto* r = Rt(MakeUi("Child", parent));
  r->SetAnchors({0, 0}, {1, 0});
  r->SetPivot({0, 0});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, 70});
  // Maximum minus minimum offset: -30 - 10 = -40 and 70 - 20 = 50. The width is then the parent's
  // 400 - 40 = 360.
  EXPECT_EQ(r->sizeDelta(), Vector2(-40, 50));
  EXPECT_EQ(r->anchoredPosition(), Vector2(10, 20));
  ExpectRect(r->rect(), {0, 0, 360, 50});

  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  // The anchors still span the parent's 400, so a width of 100 needs a delta of -300; the height
  // is untouched.
  EXPECT_EQ(r->sizeDelta(), Vector2(-300, 50));
  EXPECT_NEAR(r->rect().width, 100, 1e-4f);

  r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 40);
  EXPECT_EQ(r->anchorMin().y, 1.0f);
  EXPECT_EQ(r->anchorMax().y, 1.0f);
  // Top edge 5 below the parent's top.
  Vector3 c[4];
  r->GetWorldCorners(c);
  // The parent is 300 high around a centred pivot, so its top is at 150. The child's edges lie 5
  // and 5 + 40 = 45 below that.
  EXPECT_NEAR(c[1].y, 150 - 5, 1e-3f);
  EXPECT_NEAR(c[0].y, 150 - 45, 1e-3f);
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
  App app;
  auto* parent = Rt(MakeUi("Parent", nullptr));
  parent->SetSizeDelta({400, 300});
  parent->SetPivot({0, 0});
  auto* r = Rt(MakeUi("Child", parent));
  r->SetAnchors({1, 1}, {1, 1});
  r->SetAnchoredPosition({-50, -50});
  // The anchor is the parent's top-right corner, (400, 300), as the parent's pivot is at its
  // bottom left.
  EXPECT_EQ(r->position(), Vector3(350, 250, 0));
  r->SetPosition({300, 200, 0});
  // Worked back from the same anchor: 300 - 400 and 200 - 300.
  EXPECT_EQ(r->anchoredPosition(), Vector2(-100, -100));
  // The parent grows: an anchored child keeps its offset from its anchor.
  parent->SetSizeDelta({500, 300});
  // The anchor moves to (500, 300), and the offset of -100 on each axis now gives (400, 200).
  EXPECT_EQ(r->position(), Vector3(400, 200, 0));
}

TEST(RectTransform, ChildCreatedUnderAnOffCentreParentSitsAtItsAnchor) {
  App app;
  auto* parent = Rt(MakeUi("Parent", nullptr));
  parent->SetPivot({0, 0});
  parent->SetSizeDelta({200, 100});
  auto* child = Rt(MakeUi("Child", parent));
  // Default anchors are the parent's centre.
  EXPECT_EQ(child->rect().center(), Vector2(0, 0));
  // With the pivot in the parent's corner its centre is at (100, 50), so a child left at the
  // parent's origin would fail here.
  EXPECT_EQ(child->position(), Vector3(100, 50, 0));
}

TEST(RectTransform, ReparentingKeepsWorldPlacementOrLocalValues) {
  App app;
  auto* a = Rt(MakeUi("A", nullptr));
  a->SetSizeDelta({200, 200});
  auto* b = Rt(MakeUi("B", nullptr));
  b->SetSizeDelta({100, 100});
  b->SetPosition({500, 0, 0});
  auto* c = Rt(MakeUi("C", a));
  c->SetAnchoredPosition({10, 0});
  // Passing true keeps the world position: x 10 under a parent standing at 500 becomes -490.
  c->transform()->SetParent(b, true);
  EXPECT_EQ(c->position(), Vector3(10, 0, 0));
  EXPECT_EQ(c->anchoredPosition(), Vector2(-490, 0));
  // Passing false keeps the local values, so -490 now counts from A, which stands at the origin.
  c->transform()->SetParent(a, false);
  EXPECT_EQ(c->position(), Vector3(-490, 0, 0));
}

TEST(RectTransform, CopiesAreRectTransformsWithTheSameRectangle) {
  App app;
  auto* parent = Rt(MakeUi("Parent", nullptr));
  parent->SetSizeDelta({300, 300});
  auto* r = Rt(MakeUi("Item", parent));
  r->SetAnchors({0, 0}, {1, 0});
  r->SetSizeDelta({0, 40});
  GameObject* copy = GameObject::Instantiate(r->gameObject(), parent, false);
  auto* cr = copy->transformAs<RectTransform>();
  ASSERT_NE(cr, nullptr);
  // The size delta is 0 across, so the whole 300 comes from the copy's anchors spanning its
  // parent.
  EXPECT_NEAR(cr->rect().width, 300, 1e-4f);
  EXPECT_NEAR(cr->rect().height, 40, 1e-4f);
}

TEST(CanvasScaler, FactorBlendsWidthAndHeightOnALogScale) {
  CanvasScaler s;
  s.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  s.SetReferenceResolution({1920, 1080});
  struct Case {
    Vector2 screen;
    float match, expected;
  } cases[] = {
      {{2340, 1080}, 1, 1.0f},
      {{1080, 2340}, 0, 0.5625f},
      {{1920, 1080}, 0, 1.0f},
      {{3840, 1080}, 0.5f, std::sqrt(2.0f)},
  };
  // Width and height ratios are blended by their logarithms. For 3840x1080 they are 2 and 1, and
  // halfway gives the square root of 2, about 1.414, where a plain average would give 1.5.
  for (const auto& c : cases) {
    s.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
  s.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  // The ratios are 1080 / 1920 = 0.5625 and 2340 / 1080, about 2.167. Expand takes the smaller and
  // Shrink the larger.
  EXPECT_NEAR(s.ComputeScaleFactor({1080, 2340}), 0.5625f, 1e-5f);
  s.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
  EXPECT_NEAR(s.ComputeScaleFactor({1080, 2340}), 2340.0f / 1080, 1e-5f);
}

// An orthographic UI camera of size 600 shows a canvas 1,200 units high, wherever the camera stands.
TEST(Canvas, ScreenSpaceCameraCanvasFillsTheCameraView) {
  App app;
  Screen::SetResolution(1080, 1920);
  GameObject* camGo = GameObject::Create("UICamera");
  camGo->transform()->SetPosition({1000, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(600);
  Canvas* canvas = MakeCanvas("UIRoot", {1920, 1080}, 0);
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  canvas->SetPlaneDistance(0);
  app.Step();
  auto* rt = canvas->rectTransform();
  Vector3 c[4];
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[2].y - c[0].y, 1200, 0.01f);
  // The view is 1200 * 0.5625 = 675 world units wide, while the rectangle below still measures
  // 1920 of its own units; the canvas's scale makes up the difference.
  EXPECT_NEAR(c[2].x - c[0].x, 1200 * 1080.0f / 1920, 0.01f);
  // Left plus right is twice the centre, so 2000 puts the canvas at the camera's x of 1000.
  EXPECT_NEAR(c[0].x + c[2].x, 2000, 0.01f);
  // Match width: the canvas is 1920 units wide.
  EXPECT_NEAR(rt->rect().width, 1920, 0.01f);

  auto* button = test::MakeImage("Button", rt, {0, 0}, {400, 200});
  Vector2 local;
  // The middle of a 1080x1920 screen, where the button's pivot lies.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button->rectTransform(), {540, 960}, cam, local));
  EXPECT_NEAR(local.x, 0, 0.01f);
  EXPECT_NEAR(local.y, 0, 0.01f);
  // 100 canvas units right of centre: scale 1080 / 1920 pixels per unit.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button->rectTransform(), {540 + 190 * 0.5625f, 960}, cam));
  // The button is 400 wide, so its right edge is 200 units from the centre: 190 hits and 210
  // misses.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button->rectTransform(), {540 + 210 * 0.5625f, 960}, cam));
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  App app;
  Screen::SetResolution(1080, 1920);
  GameObject* g = GameObject::Create("Main Camera");
  g->transform()->SetPosition({3, 4, -10});
  auto* cam = g->AddComponent<Camera>();
  cam->SetOrthographicSize(8);
  EXPECT_EQ(Camera::main(), cam);
  Vector3 s = cam->WorldToScreenPoint({3, 4, 0});
  EXPECT_NEAR(s.x, 540, 1e-3f);
  EXPECT_NEAR(s.y, 960, 1e-3f);
  // Screen z is the distance in front of the camera: from -10 to 0 is 10.
  EXPECT_NEAR(s.z, 10, 1e-4f);
  Vector3 w = cam->ScreenToWorldPoint({1080, 1920, 10});
  // Size 8 is half the view's height, and half its width is 8 * 0.5625 = 4.5. The top-right pixel
  // is therefore at (7.5, 12).
  EXPECT_NEAR(w.x, 3 + 8 * 1080.0f / 1920, 1e-3f);
  EXPECT_NEAR(w.y, 12, 1e-3f);
  Vector3 hit;
  ASSERT_TRUE(cam->ScreenPointToRay({0, 0, 0}).IntersectPlaneZ(0, hit));
  // Pixel row 0 is the bottom of the view: 4 - 8 = -4.
  EXPECT_NEAR(hit.y, -4, 1e-3f);

  cam->SetOrthographic(false);
  cam->SetFieldOfView(90);
  Vector3 edge = cam->ScreenToWorldPoint({540, 1920, 10});
  // At 90 degrees the half height equals the distance, as the tangent of 45 degrees is 1, so the
  // top edge at depth 10 is 10 above the camera's y of 4.
  EXPECT_NEAR(edge.y, 4 + 10, 1e-3f);
  EXPECT_NEAR(cam->WorldToScreenPoint(edge).y, 1920, 1e-2f);
  cam->SetFieldOfView(500);
  // Too wide an angle is clamped to just below 180, where the half-angle's tangent has no finite
  // value.
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.9f);
}

}  // namespace
}  // namespace engine
