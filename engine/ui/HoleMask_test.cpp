// The soft-holed cover: nothing drawn inside an enabled hole, a stepped fade around it, the whole cover without
// holes, and presses that reach what lies below through a hole only.
#include "engine/ui/HoleMask.h"

#include <gtest/gtest.h>

#include "engine/render/RenderPipeline.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

// Below comes first in the hierarchy, so the cover in Guide lies over it. The hole is a sibling of
// the cover, because a HoleMask looks for holes in its parent's subtree.
class HoleMaskDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    RenderPipeline::SetRenderer(&rec);
    canvas = MakeCanvas();
    below = MakeImage("Below", canvas->transform(), {0, 0}, {1080, 1920});
    root = MakeUi("Guide", canvas->transform());
    Rt(root)->SetSizeDelta({1080, 1920});
    GameObject* bkg = MakeUi("Bkg", root->transform());
    Rt(bkg)->SetSizeDelta({1080, 1920});
    cover = bkg->AddComponent<HoleMask>();
    cover->SetColor({0, 0, 0, 0.8f});
    cover->SetBands(4);
    GameObject* h = MakeUi("Hole", root->transform());
    Rt(h)->SetSizeDelta({200, 100});
    Rt(h)->SetAnchoredPosition({100, -300});
    hole = h->AddComponent<MaskHole>();
    // With 4 bands this makes each band 10 wide.
    hole->SetSoftness(40);
  }
  // Covered area of the drawn quads, in screen pixels, and whether any quad reaches into `r`.
  float CoveredArea() const {
    // An area drawn twice is counted twice, so the sum matches the expected area only if quads
    // neither overlap nor leave gaps.
    float area = 0;
    for (const auto& d : rec.draws())
      if (d.source == "Bkg") area += d.dest.width * d.dest.height;
    return area;
  }
  bool DrawsInto(Rect r) const {
    for (const auto& d : rec.draws())
      if (d.source == "Bkg" && d.dest.width > 0 && d.dest.height > 0) {
        const Rect i{std::max(d.dest.x, r.x), std::max(d.dest.y, r.y), 0, 0};
        // Negative when the rectangles lie apart, which the test below turns down as well.
        const float w = std::min(d.dest.xMax(), r.xMax()) - i.x, hgt = std::min(d.dest.yMax(), r.yMax()) - i.y;
        // Half a pixel of slack, so that a quad which merely touches the edge does not count.
        if (w > 0.5f && hgt > 0.5f) return true;
      }
    return false;
  }
  App app;
  RecordingRenderer rec;
  Canvas* canvas = nullptr;
  Image* below = nullptr;
  GameObject* root = nullptr;
  HoleMask* cover = nullptr;
  MaskHole* hole = nullptr;
};

TEST_F(HoleMaskDraw, AnEnabledHoleIsLeftClearAndItsEdgeFadesInBands) {
  app.Step();
  // The hole's screen rectangle: centred at (640, 1260) in pixels from the top left, 200 x 100.
  EXPECT_FALSE(DrawsInto({540, 1210, 200, 100})) << "nothing of the cover inside the hole";
  EXPECT_FLOAT_EQ(cover->CoverAt({100, -300}), 0);
  // 5 past the edge: floor(5 / 40 * 4) is band 0, and its middle is 0.5 / 4. At 35 it is band 3,
  // so 3.5 / 4; from 40 on the cover is whole.
  EXPECT_FLOAT_EQ(cover->CoverAt({100 + 100 + 5, -300}), 0.125f) << "first band past the edge";
  EXPECT_FLOAT_EQ(cover->CoverAt({100 + 100 + 35, -300}), 0.875f) << "last band";
  EXPECT_FLOAT_EQ(cover->CoverAt({100 + 100 + 41, -300}), 1);
  // Only the hole itself is missing from the area, since the bands are drawn too, just fainter.
  EXPECT_NEAR(CoveredArea(), 1080.0f * 1920.0f - 200 * 100, 1) << "no quad overlaps another";
}

TEST_F(HoleMaskDraw, WithoutAnEnabledHoleTheCoverIsWholeAndTakesEveryPress) {
  hole->SetEnabled(false);
  app.Step();
  EXPECT_TRUE(DrawsInto({540, 1210, 200, 100}));
  EXPECT_NEAR(CoveredArea(), 1080.0f * 1920.0f, 1);
  std::vector<RaycastResult> hits;
  // Raycasts count y from the bottom while draws count from the top, so the hole's centre, 1260
  // down, is at 660 here.
  EventSystem::RaycastAll({640, 1920 - 1260}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Bkg");
}

TEST_F(HoleMaskDraw, APressInsideAHoleReachesWhatLiesBelow) {
  app.Step();
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll({640, 1920 - 1260}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Below");
  hits.clear();
  // Near the bottom left corner, far beyond the hole and its bands.
  EventSystem::RaycastAll({100, 100}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Bkg") << "outside the hole the cover takes the press";
}

}  // namespace
}  // namespace engine
