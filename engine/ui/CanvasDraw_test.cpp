/*
 * Builds small canvas trees, steps the app once and reads back what a recording renderer was
 * given. The tests cover draw order across and within canvases, the alpha and rectangle a graphic
 * is drawn with, and the clip a rect mask imposes. The expected pixel numbers follow from the 1080
 * × 1920 screen set in SetUp, whose centre is (540, 960).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using ::testing::ElementsAre;
using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

class CanvasDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    SortingLayer::SetLayers({"Default", "UI2", "Top"});
    RenderPipeline::SetRenderer(&rec);
  }
  // The layer list is set through a static call and is not tied to the fixture, so it is put back
  // for whatever test runs next.
  void TearDown() override { SortingLayer::SetLayers({"Default"}); }
  App app;
  RecordingRenderer rec;
};

TEST_F(CanvasDraw, OrderFollowsSortingLayerThenOrderThenHierarchy) {
  Canvas* top = MakeCanvas("TopCanvas");
  top->SetSortingLayerName("Top");
  MakeImage("A1", top->transform(), {0, 0}, {10, 10});

  Canvas* b = MakeCanvas("B");
  b->SetSortingLayerName("UI2");
  b->SetSortingOrder(5);
  Image* b1 = MakeImage("B1", b->transform(), {0, 0}, {10, 10});
  MakeImage("B1child", b1->transform(), {0, 0}, {10, 10});
  GameObject* nested = MakeUi("Nested", b->transform());
  auto* nc = nested->AddComponent<Canvas>();
  nc->SetOverrideSorting(true);
  nc->SetSortingLayerName("UI2");
  nc->SetSortingOrder(10);
  MakeImage("N1", nested->transform(), {0, 0}, {10, 10});
  GameObject* plain = MakeUi("Plain", b->transform());
  plain->AddComponent<Canvas>();  // no override: draws in place with B
  MakeImage("M1", plain->transform(), {0, 0}, {10, 10});
  MakeImage("B2", b->transform(), {0, 0}, {10, 10});

  Canvas* c = MakeCanvas("C");
  c->SetSortingLayerName("UI2");
  c->SetSortingOrder(5);
  MakeImage("C1", c->transform(), {0, 0}, {10, 10});

  Canvas* low = MakeCanvas("Low");
  low->SetSortingLayerName("Default");
  low->SetSortingOrder(100);
  MakeImage("L1", low->transform(), {0, 0}, {10, 10});

  app.Step();
  // The layer is compared first, so L1 leads despite its order of 100. B and C tie on layer and
  // order and keep the order they were made in. N1 overrides sorting with order 10 and so leaves
  // B's run and follows C1, while M1, on a canvas without an override, stays between B1child and
  // B2.
  EXPECT_THAT(rec.DrawnSources(), ElementsAre("L1", "B1", "B1child", "M1", "B2", "C1", "N1", "A1"));

  // Moving a sibling changes the order within its canvas only.
  b1->transform()->SetAsLastSibling();
  app.Step();
  EXPECT_THAT(rec.DrawnSources(), ElementsAre("L1", "M1", "B2", "B1", "B1child", "C1", "N1", "A1"));
}

TEST_F(CanvasDraw, GroupsFadeAndHiddenOrDisabledGraphicsDrawNothing) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = MakeUi("Panel", canvas->transform());
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  Image* img = MakeImage("Img", panel->transform(), {0, 0}, {100, 50}, Color(1, 0, 0, 0.8f));
  Image* off = MakeImage("Off", panel->transform(), {0, 0}, {10, 10});
  off->SetEnabled(false);
  Image* hidden = MakeImage("Hidden", panel->transform(), {0, 0}, {10, 10});
  hidden->gameObject()->SetActive(false);
  app.Step();
  auto draws = rec.draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].source, "Img");
  // The image's own alpha of 0.8 times the group's 0.5.
  EXPECT_NEAR(draws[0].color.a, 0.4f, 1e-5f);
  // Device pixels: a 100 × 50 rectangle centred on the 1080 × 1920 screen.
  EXPECT_NEAR(draws[0].dest.x, 490, 1e-3f);
  // Half the screen height less half the image: 960 - 25. The x above is likewise 540 - 50.
  EXPECT_NEAR(draws[0].dest.y, 935, 1e-3f);
  EXPECT_NEAR(draws[0].dest.width, 100, 1e-3f);

  // At zero alpha the graphic is left out altogether, not drawn transparent.
  group->SetAlpha(0);
  app.Step();
  EXPECT_TRUE(rec.draws().empty());
  (void)img;
}

TEST_F(CanvasDraw, RectMaskClipsWhatIsBeneathIt) {
  Canvas* canvas = MakeCanvas();
  GameObject* view = MakeUi("View", canvas->transform());
  Rt(view)->SetSizeDelta({200, 200});
  view->AddComponent<RectMask2D>();
  // Spans 50 to 250 above the mask's centre, while the mask reaches only 100, so the image is
  // partly cut and still has to be drawn.
  MakeImage("Inside", view->transform(), {0, 150}, {100, 200});
  MakeImage("Outside", canvas->transform(), {0, 0}, {10, 10});
  app.Step();
  auto draws = rec.draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(draws[0].clipped);
  // The clip is the mask's whole rectangle, not its overlap with the image: 540 - 100 across and
  // 960 - 100 up.
  EXPECT_NEAR(draws[0].clip.x, 440, 1e-3f);
  EXPECT_NEAR(draws[0].clip.y, 860, 1e-3f);
  EXPECT_NEAR(draws[0].clip.width, 200, 1e-3f);
  EXPECT_NEAR(draws[0].clip.height, 200, 1e-3f);
  // Outside the mask, only the screen bounds apply.
  EXPECT_NEAR(draws[1].clip.width, 1080, 1e-3f);
}

}  // namespace
}  // namespace engine
